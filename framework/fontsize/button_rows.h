#pragma once

class QWidget;

// Lays out a bar of absolutely placed controls after a change of the font size: the controls
// are grouped into rows by their top (a check box within 16 pixels of a row belongs to it, any
// other control within 10), each row is placed from x = 4 in steps of width + 4, buttons fitted
// to their captions (at least 75 pixels), labels, check boxes, radio groups, date edits, period
// buttons and key combo boxes to their texts. Right-aligned panels and group boxes in a row are
// laid out the same way and take the width they need. Returns the width the last row needs;
// 0 while sizing is off or for an empty panel.
int QuyResizeButtonsAfterFontSizeChanging(QWidget* panel);
