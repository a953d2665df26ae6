#pragma once

#include <QString>
#include <QStringList>

// Files of template projects. Authors wrote the names on Windows, and the command line
// upper-cases picture names, so names are found without regard to case.

// The path of the existing file whose name matches the path's name in any case (the folder as
// given); empty when there is none.
QString QuyFindFileIgnoringCase(const QString& path);
// The letter-paper folder for a folder: the folder itself when it contains "Briefpapier/",
// else the folder "Briefpapier" beside it.
QString QuyLetterPaperFolder(const QString& folder);
// The lines of a Windows-1252 text file (CR LF, LF or CR); empty when it cannot be read.
QStringList QuyReadTemplateLines(const QString& fileName);
