#pragma once

class QToolBar;

// Draws the tool bar with a gradient from the light to the dark shade of the button face; the
// bar and its buttons size themselves to their content.
void SetToolBarGradient(QToolBar* toolBar);
