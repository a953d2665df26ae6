#pragma once

#include "framework/report/report_canvas.h"

#include <QString>

// Routines every print of the program shares on the report canvas: the standard page set-up,
// printable width, fitting a text, a three-column title line, a wrapped text in one tab column,
// the bullet glyphs, frames, the pen record, a text at a point and a report file as PDF. They keep
// no state; all lengths are millimetres.

// Millimetres, margins left 20, right 20, top 10, bottom 10, one left tab over the printable width,
// line height by font.
void QuyRPSetupPage(ReportCanvas* canvas);
void QuyRPPortrait(ReportCanvas* canvas);
// Landscape with margins of at least the waste + 2 mm (top 20, left 5, right 5, bottom 10 at
// least); the line-height method stays as it was.
void QuyRPLandscape(ReportCanvas* canvas);
// Page width without the larger of margin and waste on each side.
double QuyRPPrintWidth(const ReportCanvas* canvas);
// The room left on the line: page width − the larger of right margin and right waste − X.
double QuyRPPrintableRight(const ReportCanvas* canvas);
// The longest beginning of the text no wider than width, built character by character; the text
// itself without a canvas, when empty or when it fits.
QString QuyRPFitText(const ReportCanvas* canvas, const QString& text, double width);
// One title line in three columns (left, centred, right) of a third of the printable width, 16 pt;
// the text's tab-separated parts go into the columns.
void QuyRPPrintThreeColumns(ReportCanvas* canvas, const QString& text, bool boxed, int shade);
// The text word-wrapped inside tab number tabNumber (from 1), padded to at least lineCount lines.
void QuyRPPrintMemoInTab(ReportCanvas* canvas, const QString& text, int tabNumber, int lineCount);

// The glyphs of the inline codes 1 to 7.
void QuyRPBulletGlyph1(ReportCanvas* canvas);
void QuyRPBulletGlyph2(ReportCanvas* canvas);
void QuyRPBulletGlyph3(ReportCanvas* canvas);
void QuyRPBulletGlyph4(ReportCanvas* canvas);
void QuyRPBulletGlyph5(ReportCanvas* canvas);
void QuyRPBulletGlyph6(ReportCanvas* canvas);
void QuyRPBulletGlyph7(ReportCanvas* canvas);
// The glyph by its number 1 to 7; false for another number.
bool QuyRPBulletGlyph(ReportCanvas* canvas, int number);

// "R" right, "Z" centred, anything else left, by the first character.
TabAlign QuyRPTabJustify(const QString& text);
// "L" left 1, "R" right 2, "O" top 4, "U" bottom 8, wherever they stand; combined.
int QuyRPFrameSides(const QString& text);
// Prints at (x, y): alignment 0 centred, 1 left, 2 right on x. A rotated text (angle in degrees)
// is shifted by half or a whole line height instead; the rotation is 0 again afterwards.
void QuyRPPrintTextAt(ReportCanvas* canvas, const QString& text, int alignment, double angle,
                      double y, double x);
void QuyRPSavePen(const ReportCanvas* canvas, ReportPen& pen);
void QuyRPRestorePen(ReportCanvas* canvas, const ReportPen& pen);
// Outlines the four quarters of the sheet inside the waste; the position is kept.
void QuyRPQuarterFrames(ReportCanvas* canvas);
// Draws the current section with a cross-hatch of the colour; the position is kept.
void QuyRPSectionFrame(ReportCanvas* canvas, int color);
// Writes the report file as a PDF file (an existing one is overwritten); false with the error
// box of a missing file when the report file is not there.
bool QuyRPRenderPDF(const QString& reportFile, const QString& pdfFile);
