#pragma once

#include <QString>

// Colour names and texts as Windows colour values 0x00BBGGRR (red in the low byte). Values of
// the system colours ("clBtnFace") are 0xFF000000 plus the system colour's index.

// A colour identifier ("clRed", "clBtnFace", any case) or an integer ("$00FF00", "255");
// Default for the empty text or anything else.
int QuyStringToColorDef(const QString& text, int defaultValue);
// A CSS colour keyword in lower case ("cornflowerblue"); 0 (black) for an unknown name.
int QuyWebColorByName(const QString& name);
// "#rrggbb" or "rrggbb"; when a pair is not hexadecimal, the text as a web colour name.
int QuyHtmlColorToColor(const QString& text);
// An integer text as its value; else a colour name with or without "cl" ("clRed", "RED");
// Default for anything else.
int QuyColorNameToColor(const QString& text, int defaultValue);
// The identifier of a classic colour constant ("clRed", "clBtnFace"), else "$" and eight
// hexadecimal digits; QuyStringToColorDef reads both back.
QString QuyColorToString(int color);
