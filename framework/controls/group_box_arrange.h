#pragma once

class QWidget;

// Stretches the editors inside the direct child group boxes of the container so that an edit
// and its "..." button fill the box. By the box's first two controls (in creation order): one
// control stretched right; a data-aware key combo box with its TQuySpeedbuttonFuerCB, or a
// data-aware text edit with a "..." button (either order), widened, the button moved to its right;
// a key combo box then a check box both stretched right; two data-aware text edits one fifth and
// the rest; three all stretched right; anything else unchanged.
void QuyCxArrangeGroupBoxes(QWidget* container);
