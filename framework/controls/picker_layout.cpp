/*
 * Sizes both controls from the combo box's preferred height: a panel 100 wide with height 22 gets
 * a button of 20 at x 80 and a combo box 78 wide.
 */
#include "framework/controls/picker_layout.h"

#include <QPushButton>
#include <QWidget>

void QuyArrangePickerControls(QWidget* panel, QWidget* combo, QPushButton* button)
{
    const int height = combo->sizeHint().height();
    if (panel->height() != height)
        panel->setFixedHeight(height);
    const int side = height - 2;
    const int width = panel->contentsRect().width();
    button->setGeometry(width - side, 0, side, side);
    combo->setGeometry(0, 0, qMax(0, width - side - 2), height);
}
