#pragma once

#include <QString>
#include <QStringList>

// File and folder dialogs; each returns true when the user confirmed, and then updates the
// name it was given.

// ".txt" becomes "*.txt"; other texts stay.
QString QuyExtToMask(const QString& text);
// Chooses a folder while showing the files of the mask.
bool QuySelectFolderMask(QString& folder, const QString& mask);
bool QuySelectFolder(QString& folder);
bool QuyOpenFileDialog(const QString& title, QString& fileName, const QString& extension);
bool QuyOpenFileDialog2(const QString& title, QString& fileName, const QString& extension1,
                        const QString& extension2);
// One filter per mask, in their order, and one for all files.
bool QuyOpenFileDialogMasks(const QString& title, QString& fileName, const QStringList& masks);
// Asks before overwriting an existing file, except on a developer machine.
bool QuySaveFileDialog(const QString& title, QString& fileName, const QString& extension);
// One filter per entry ("PDF-Datei (*.pdf)"), the first chosen; the name gets the suffix of the
// filter chosen at the end, in place of another offered one.
bool QuySaveFileDialogFilters(const QString& title, QString& fileName, const QStringList& filters);
