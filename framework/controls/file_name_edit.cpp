/*
 * Gives line edits a dialog button and file drops, and adds the handling of single file names. A
 * button click reaches the virtual ButtonClick, which runs its dialog through runDialog between
 * the two events; a drop goes to the virtual ReceptFileDir. FileName and SetFileName convert
 * between the plain name and the quoted text.
 */
#include "framework/controls/file_name_edit.h"

#include "base/text/file_name_text.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/edit_dialogs.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStyle>

TFileDirEdit::TFileDirEdit(QWidget* parent) : QLineEdit(parent)
{
    // QLineEdit accepts drops by default; here they stay off until SetAcceptFiles.
    setAcceptDrops(false);
    QAction* button =
        addAction(style()->standardIcon(QStyle::SP_DialogOpenButton), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("bb_Button"));
    connect(button, &QAction::triggered, this, QuyGuard([this] { ButtonClick(); }));
}

void TFileDirEdit::dragEnterEvent(QDragEnterEvent* event)
try {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragEnterEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TFileDirEdit::dropEvent(QDropEvent* event)
try {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Only the first dropped file counts, cut to 511 characters. If the name is refused with an
    // exception, OnDropFiles is not called.
    ReceptFileDir(urls.constFirst().toLocalFile().left(511));
    if (OnDropFiles)
        OnDropFiles(this);
    event->acceptProposedAction();
} catch (...) {
    QuyShowCaught();
}

bool TFileDirEdit::runDialog(QString& name, const std::function<bool(QString&)>& dialog)
{
    const QString current = QDir::currentPath();
    bool action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(this, name, action);
    // When OnBeforeDialog clears the flag, the dialog is skipped but OnAfterDialog still runs, and
    // the flag it leaves is the result.
    if (action) {
        action = dialog(name);
        setFocus();
    }
    if (OnAfterDialog)
        OnAfterDialog(this, name, action);
    // Undoes a change of the working directory made by the dialog or the handlers.
    QDir::setCurrent(current);
    return action;
}

TFilenameEdit::TFilenameEdit(QWidget* parent)
    : TFileDirEdit(parent), filter_(QStringLiteral("Alle Dateien(*.*)|*.*")),
      dialogTitle_(QStringLiteral("Datei wählen"))
{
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
    // The length test keeps a lone quote from counting as both ends; it then fails the name check
    // and gives an empty result.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    return IsValidFileName(name) ? name : QString();
}

void TFilenameEdit::SetFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!IsValidFileName(trimmed))
        throw EComboEditError(QStringLiteral("Datei %1 ungültig").arg(name));
    // Quotes are added for display only; FileName takes them off again.
    if (trimmed.contains(QLatin1Char(' ')) && !trimmed.startsWith(QLatin1Char('"')))
        setText(QStringLiteral("\"%1\"").arg(trimmed));
    else
        setText(trimmed);
}

void TFilenameEdit::ButtonClick()
{
    QString name = FileName();
    const bool taken = runDialog(name, [this](QString& chosen) {
        // Opens in the folder of the current name if that exists, otherwise in the last
        // initialDir_.
        if (!chosen.isEmpty() && QFileInfo(chosen).dir().exists())
            initialDir_ = QFileInfo(chosen).absolutePath();
        if (!QuyEditDialogs().openFile(dialogTitle_, initialDir_, filter_, filterIndex_, chosen))
            return false;
        // With "txt" as default, "plan" becomes "plan.txt", while "plan.v2" already has a suffix
        // and stays.
        if (!defaultExt_.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + defaultExt_;
        return true;
    });
    if (!taken)
        return;
    setText(name);
    if (!FileName().isEmpty())
        initialDir_ = QFileInfo(FileName()).absolutePath();
}
