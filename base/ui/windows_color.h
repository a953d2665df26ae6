#pragma once

#include <QColor>

// Colour values as the database and the settings keep them: 0x00BBGGRR (red in the low byte),
// or 0xFF000000 plus the index of a system colour ("clBtnFace" is 0xFF00000F).

// The Qt colour; system colours come from the application's palette where it has the role, else
// they are the classic defaults. clNone and clDefault give an invalid colour.
QColor QuyColorToQColor(int color);
// 0x00BBGGRR of an RGB colour.
int QuyQColorToColor(const QColor& color);
