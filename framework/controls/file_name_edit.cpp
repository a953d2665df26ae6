#include "framework/controls/file_name_edit.h"

#include "base/text/file_name_text.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

namespace {

// "Text|*.a;*.b|..." in the file dialog's own notation "Text (*.a *.b);;...".
QString DialogFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString masks = parts.at(i + 1).split(QLatin1Char(';')).join(QLatin1Char(' '));
        const QString described = QStringLiteral("(%1)").arg(masks);
        filters.append(parts.at(i).endsWith(described)
                           ? parts.at(i)
                           : QStringLiteral("%1 %2").arg(parts.at(i), described));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TFilenameEdit::TFilenameEdit(QWidget* parent)
    : QLineEdit(parent), filter_(QStringLiteral("Alle Dateien(*.*)|*.*")),
      dialogTitle_(QStringLiteral("Datei wählen"))
{
    QAction* button =
        addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, &TFilenameEdit::ButtonClick);
}

bool TFilenameEdit::IsValidFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("<>\"|");
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (forbidden.contains(c))
            return false;
    }
    return !QuyLastPathPart(name).contains(QLatin1Char('\\'));
}

QString TFilenameEdit::FileName() const
{
    QString name = text().trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return IsValidFileName(name) ? name : QString();
}

void TFilenameEdit::SetFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!IsValidFileName(trimmed))
        throw EComboEditError(QStringLiteral("Datei %1 ungültig").arg(name));
    if (trimmed.contains(QLatin1Char(' ')) && !trimmed.startsWith(QLatin1Char('"')))
        setText(QStringLiteral("\"%1\"").arg(trimmed));
    else
        setText(trimmed);
}

void TFilenameEdit::ButtonClick()
{
    QString name = FileName();
    if (!name.isEmpty() && QFileInfo(name).dir().exists())
        initialDir_ = QFileInfo(name).absolutePath();
    QFileDialog dialog(this, dialogTitle_, initialDir_, DialogFilter(filter_));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!name.isEmpty())
        dialog.selectFile(name);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    setFocus();
    if (!chosen)
        return;
    setText(dialog.selectedFiles().constFirst());
    if (!FileName().isEmpty())
        initialDir_ = QFileInfo(FileName()).absolutePath();
}
