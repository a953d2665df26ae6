/*
 * Supplies the file, folder and date dialogs as replaceable functions built on Qt. QuyEditDialogs
 * returns a reference to one shared set, created on first use, so a function assigned to openFile
 * or selectFolder stays in use until QuyResetEditDialogs. On cancel the Qt versions return false
 * and leave the caller's values untouched.
 */
#include "framework/controls/edit_dialogs.h"

#include "framework/controls/popup_calendar.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// "Text|*.a;*.b|..." as the file dialog's filters "Text (*.a *.b)".
QStringList dialogFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs; a last description without masks is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = parts.at(i + 1).split(QLatin1Char(';')).join(QLatin1Char(' '));
        const QString described = QStringLiteral("(%1)").arg(masks);
        // A description that already ends with its masks is kept: "Alle Dateien(*.*)|*.*" stays
        // "Alle Dateien(*.*)", while "Text|*.a;*.b" becomes "Text (*.a *.b)".
        filters.append(parts.at(i).endsWith(described)
                           ? parts.at(i)
                           : QStringLiteral("%1 %2").arg(parts.at(i), described));
    }
    return filters;
}

TEditDialogs qtDialogs()
{
    TEditDialogs dialogs;
    dialogs.openFile = [](const QString& title, const QString& initialDir, const QString& filter,
                          int& filterIndex, QString& name) {
        QFileDialog dialog(QApplication::activeWindow(), title, initialDir);
        const QStringList filters = dialogFilters(filter);
        dialog.setNameFilters(filters);
        // The index counts from 1, the list from 0; an index out of range leaves the dialog's own
        // preselection.
        if (filterIndex >= 1 && filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(filterIndex - 1));
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!name.isEmpty())
            dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        name = dialog.selectedFiles().constFirst();
        // indexOf gives -1 for a filter not in the list, which becomes 0; the second filter gives
        // 2.
        filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    };
    dialogs.selectFolder = [](const QString& title, const QString& initialDir, QString& folder) {
        const QString chosen = QFileDialog::getExistingDirectory(
            QApplication::activeWindow(), title, folder.isEmpty() ? initialDir : folder);
        // getExistingDirectory returns an empty string when the user cancels.
        if (chosen.isEmpty())
            return false;
        folder = chosen;
        return true;
    };
    dialogs.selectDate = [](const QString& title, TDateTime& date) {
        TSelectDateDlg dialog(title, QApplication::activeWindow());
        const TDateTime start = date.value() > 0 ? date : TDateTime::currentDateTime();
        dialog.panel->setDate(start.toQDate());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Built from a QDate, so a time of day in the date passed in is not kept.
        date = TDateTime::fromQDate(dialog.panel->date());
        return true;
    };
    return dialogs;
}

TEditDialogs& instance()
{
    static TEditDialogs dialogs = qtDialogs();
    dialogs.selectDate = [](const QString& title, TDateTime& date) {
        TSelectDateDlg dialog(title, QApplication::activeWindow());
        const TDateTime start = date.value() > 0 ? date : TDateTime::currentDateTime();
        dialog.panel->setDate(start.toQDate());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        date = TDateTime::fromQDate(dialog.panel->date());
        return true;
    };
    return dialogs;
}

} // namespace

TEditDialogs& QuyEditDialogs()
{
    return instance();
}

void QuyResetEditDialogs()
{
    // Assigns into the shared object, so references fetched earlier stay valid and see the Qt
    // dialogs again.
    instance() = qtDialogs();
}
