#pragma once

#include <QString>

// The open log: a plain text file of the start for support, written by the database component
// and the schema component into the maker's LogFiles folder, and only while the marker file
// "zym_log_datei_on.txt" lies in the maker's user data folder. No password is ever written.

inline const QString kOpenLogName = QStringLiteral("datenbank.open.log");

// One line "date time - text". The first line of a run starts the file anew (with append: adds
// it after an empty line); later lines are appended. A line that cannot be written is dropped.
void ZymWriteLog(const QString& fileName, const QString& text, bool append = false);
// Whether the marker file exists; tested once per run.
bool ZymLogEnabled();
// Forgets the marker test and the files written, as at a new run (for tests).
void ZymResetLog();
