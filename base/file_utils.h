#pragma once

#include "base/dates/date_time.h"
#include "base/file_check.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The extension with a leading "." (an empty extension stays empty).
QString QuyDotExt(const QString& extension);
// The first "@Quy" + four digits for which folder + name + extension is free; the name alone.
QString QuyNewTempFileName(const QString& folder, const QString& extension);
// A free file path in the program's temporary folder.
QString QuyNewTempFile(const QString& extension);
// The base name when free, else base + "_0001", "_0002", ... ; without folder and extension.
QString QuyUniqueFileName(const QString& folder, const QString& baseName, const QString& extension);
// The path unchanged when free, else with a numbered name from QuyUniqueFileName.
QString QuyUniqueFileNameIfExists(const QString& path);
// The program's log file in its temporary folder.
QString QuyLogFileName();

// Whether the file exists; an empty name fails without a reason.
FileCheck QuyCheckFileExists(const QString& fileName);
// Whether the file can be opened for writing; an existing file is left as it was.
FileCheck QuyCheckWriteFile(const QString& fileName);
// Makes the folder and, when asked, creates the missing file with a first line.
bool QuyCreateTextFile(const QString& fileName, bool create, const QString& firstLine);
// True when the file no longer exists.
bool QuyDeleteFileIfExists(const QString& fileName);
// Copies the bytes and gives the target the source's file date.
bool QuyCopyFileKeepDate(const QString& source, const QString& target);
// prefix + name in the file's folder, numbered "(01)", "(02)", ... while taken.
QString QuyPrefixedFreeName(const QString& fileName, const QString& prefix);
// Appends a line (CR LF); errors are ignored.
void QuyAppendLineToFile(const QString& fileName, const QString& line);
// The lines of the file with blanks trimmed off; empty when the file is missing.
void QuyLoadTrimmedLines(const QString& fileName, QStringList& lines);

// Replaces every old text by its new text in each line; the number of occurrences, -1 for lists
// of different length. A changed file is replaced through a working file written out in full
// first, so that the file is at every moment either the old or the new text; with keepBackup
// the original stays as ".BAK". An unchanged file is not touched. I/O errors raise QuyException.
int QuyReplaceInTextFileMulti(const QString& fileName, const QStringList& oldTexts,
                              const QStringList& newTexts, bool keepBackup);
int QuyReplaceInTextFile(const QString& fileName, const QString& oldText, const QString& newText,
                         bool keepBackup);

// Open a text file for reading or for writing (emptied); failures raise QuyException.
void QuyResetReadOnly(QFile& file);
void QuyRewriteChecked(QFile& file);

// The file's modification time, -1 when it is missing.
TDateTime QuyFileDateTime(const QString& fileName);
// The size text of the file's length, that of 0 bytes when it is missing.
QString QuyFileSizeTextOfFile(const QString& fileName);
// The label of the volume holding the path (at most 11 characters), empty when unknown.
QString QuyVolumeLabel(const QString& path);
