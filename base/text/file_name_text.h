#pragma once

#include <QString>

// Pieces of file names and paths as texts. Folders end with "/"; nothing touches the disk.

// "/" appended to a non-empty text that does not end with one.
QString QuyIncludeBackslash(const QString& text);
// The file name without folder and extension.
QString QuyFileNameNoExt(const QString& path);
// The folder part with its trailing "/"; empty without a folder.
QString QuyFilePath(const QString& path);
// The extension with its dot; empty without one.
QString QuyFileExt(const QString& path);
// Folder and name with the extension `ext` (a leading "." is not doubled; an empty `ext`
// leaves a trailing ".").
QString QuyChangeFileExt(const QString& path, const QString& ext);
bool QuyHasSlash(const QString& text);
// After the last "/" when there is one, else after the last "\".
QString QuyLastPathPart(const QString& text);
// The folder above the file's folder, with its trailing "/".
QString QuyParentFolder(const QString& path);
