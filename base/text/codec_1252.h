#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of files that Windows programs and peers write ("ANSI").
// The five bytes the code page leaves undefined map to the control characters of the same code,
// so every byte survives a round trip.
QString fromWindows1252(QByteArrayView bytes);
// A character the code page cannot hold becomes "?".
QByteArray toWindows1252(QStringView text);
// True when every character of the text can be written in the code page.
bool fitsWindows1252(QStringView text);
