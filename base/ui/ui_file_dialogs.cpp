/*
 * Turns extensions and masks into Qt file dialogs, runs them modally and hands the chosen path
 * back through the caller's string. The file functions build name filters and a default suffix,
 * preselect the incoming name with startIn and finish in run, which writes the result only after a
 * confirmed choice. Folder choice takes the same way out but adds a closing slash. Saving with
 * several filters also adjusts the suffix after the dialog has closed.
 */
#include "base/ui/ui_file_dialogs.h"

#include "base/developer_flag.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// "*.txt" becomes "*.txt (*.txt)"; Qt takes the patterns from the parentheses and shows the rest
// as the label.
QString filterOf(const QString& mask)
{
    return mask + QStringLiteral(" (") + mask + QLatin1Char(')');
}

// The default suffix of a mask such as "*.txt".
QString suffixOf(const QString& mask)
{
    // "*.txt" gives "txt". "*" has no dot and "*.*" leaves a wildcard, so both give an empty
    // suffix and nothing is appended to a typed name.
    const qsizetype dot = mask.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : mask.mid(dot + 1);
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString()
                                                                                  : suffix;
}

// Folder and name are applied separately: when the folder of "/alt/a.txt" is gone, "a.txt" is
// still proposed in the dialog's own starting folder. A bare name counts as lying in the current
// directory.
void startIn(QFileDialog& dialog, const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!fileName.isEmpty() && info.dir().exists())
        dialog.setDirectory(info.dir());
    if (!info.fileName().isEmpty())
        dialog.selectFile(info.fileName());
}

// A save dialog offering the filters; it asks before overwriting, except on a developer machine.
void prepareSave(QFileDialog& dialog, const QStringList& filters, const QString& suffix,
                 const QString& fileName)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, QuyIsMeinComputer());
    startIn(dialog, fileName);
}

// The name stays untouched on cancel. The file modes used here allow a single choice, so the first
// entry is the whole result.
bool run(QFileDialog& dialog, QString& fileName)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

} // namespace

QString QuyExtToMask(const QString& text)
{
    return text.startsWith(QLatin1Char('.')) ? QLatin1Char('*') + text : text;
}

bool QuySelectFolderMask(QString& folder, const QString& mask)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, false);
    dialog.setNameFilter(filterOf(mask));
    dialog.setDirectory(folder);
    QString chosen;
    if (!run(dialog, chosen))
        return false;
    // Callers can append a file name directly: "/home/a" becomes "/home/a/", while the root "/" is
    // not doubled.
    folder = chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/');
    return true;
}

bool QuySelectFolder(QString& folder)
{
    return QuySelectFolderMask(folder, QStringLiteral("*"));
}

bool QuyOpenFileDialog(const QString& title, QString& fileName, const QString& extension)
{
    const QString mask = QuyExtToMask(extension);
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filterOf(mask));
    dialog.setDefaultSuffix(suffixOf(mask));
    startIn(dialog, fileName);
    return run(dialog, fileName);
}

bool QuyOpenFileDialog2(const QString& title, QString& fileName, const QString& extension1,
                        const QString& extension2)
{
    return QuyOpenFileDialogMasks(title, fileName, {extension1, extension2});
}

bool QuyOpenFileDialogMasks(const QString& title, QString& fileName, const QStringList& masks)
{
    QStringList filters;
    for (const QString& mask : masks)
        filters << filterOf(QuyExtToMask(mask));
    // Added last, because the dialog starts with the first filter. With no masks it is the only
    // filter, and no default suffix is set.
    filters << filterOf(QStringLiteral("*"));
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!masks.isEmpty())
        dialog.setDefaultSuffix(suffixOf(QuyExtToMask(masks.first())));
    startIn(dialog, fileName);
    return run(dialog, fileName);
}

bool QuySaveFileDialog(const QString& title, QString& fileName, const QString& extension)
{
    const QString mask = QuyExtToMask(extension);
    QFileDialog dialog(QApplication::activeWindow(), title);
    prepareSave(dialog, {filterOf(mask)}, suffixOf(mask), fileName);
    return run(dialog, fileName);
}

bool QuySaveFileDialogFilters(const QString& title, QString& fileName, const QStringList& filters)
{
    // Takes the first suffix in the filter text: "Bilder (*.png *.jpg)" gives "png", and "Alle
    // (*)" gives an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const auto suffixOfFilter = [](const QString& filter) {
        return pattern.match(filter).captured(1);
    };
    QFileDialog dialog(QApplication::activeWindow(), title);
    // value(0) yields an empty string for an empty list, where first() would not be allowed.
    prepareSave(dialog, filters, suffixOfFilter(filters.value(0)), fileName);
    if (!run(dialog, fileName))
        return false;
    const QString chosen = suffixOfFilter(dialog.selectedNameFilter());
    const QFileInfo info(fileName);
    // A filter without a suffix leaves the name as chosen, and so does a matching suffix in other
    // case, such as "A.PDF" under "*.pdf".
    if (chosen.isEmpty() || info.suffix().compare(chosen, Qt::CaseInsensitive) == 0)
        return true;
    // With filters for txt and pdf and pdf chosen, "bericht.txt" loses ".txt" and becomes
    // "bericht.pdf". The ending of "bericht.v2" is not an offered one, so it stays and the result
    // is "bericht.v2.pdf".
    QString stem = fileName;
    for (const QString& filter : filters)
        if (info.suffix().compare(suffixOfFilter(filter), Qt::CaseInsensitive) == 0)
            stem.chop(info.suffix().size() + 1);
    fileName = stem + u'.' + chosen;
    return true;
}
