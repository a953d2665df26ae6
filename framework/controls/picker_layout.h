#pragma once

class QPushButton;
class QWidget;

// Lays out a combo box with its "..." button: the panel as high as the combo box, the button
// square at the right edge, the combo box filling the rest.
void QuyArrangePickerControls(QWidget* panel, QWidget* combo, QPushButton* button);
