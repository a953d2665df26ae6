/*
 * Lets the user pick a folder by dialog or drop and puts it into the text. ButtonClick prepares
 * the start folder, runs the dialog through runDialog and remembers an existing choice in
 * initialDir_ for the next time.
 */
#include "framework/controls/directory_edit.h"

#include "base/program_folders.h"
#include "framework/controls/edit_dialogs.h"

#include <QDir>
#include <QFileInfo>

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : TFileDirEdit(parent) {}

void TDirectoryEdit::ReceptFileDir(const QString& name)
{
    const QFileInfo info(name);
    setText(info.isFile() ? TrimPath(info.absolutePath()) : name);
}

void TDirectoryEdit::ButtonClick()
{
    QString name = text().isEmpty() ? QString() : TrimPath(text());
    // The test for an empty name is needed because QDir of an empty path means the working
    // directory, which exists.
    if (initialDir_.isEmpty() && QDir(name).exists() && !name.isEmpty() && !newStyle_)
        initialDir_ = name;
    const bool taken = runDialog(name, [this](QString& chosen) {
        // Checked inside the callback so that a name changed by OnBeforeDialog is covered too.
        if (chosen.isEmpty())
            chosen = initialDir_.isEmpty() ? QStringLiteral("/") : initialDir_;
        if (!QDir(chosen).exists())
            chosen = QStringLiteral("/");
        return QuyEditDialogs().selectFolder(QStringLiteral("Verzeichnis wählen"), initialDir_,
                                             chosen);
    });
    if (!taken)
        return;
    if (hasSelectedText())
        del();
    // With "/a" in the text, choosing "/b" gives "/a;/b"; a selected part was deleted before and
    // is thus replaced.
    if (multipleDirs_ && !text().isEmpty())
        setText(text() + QLatin1Char(';') + name);
    else
        setText(name);
    if (!name.isEmpty() && QDir(name).exists())
        initialDir_ = name;
}
