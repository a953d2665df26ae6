#pragma once

class QWidget;

// The user's font size for the whole program. While the switch is off (the default) every
// helper of this folder does nothing, so the designed layout stays untouched until the user
// picks a size.
bool FontSizingEnabled();
void SetFontSizingEnabled(bool on);

// The widget's font at the point size; children that take their parent's font follow.
void QuySetFontPointSize(QWidget* widget, int size);

// Applies the main form's font size to the form, while sizing is on and a main form exists.
void QuyApplyMainFormFontSize(QWidget* form);
// Applies the size to the control by its kind (forms, memos at size + 2, report pages, browser
// panels, date edits widened to size × 8 + 20), then to every child control.
void QuyApplyFontSize(QWidget* control, int size);
