/*
 * Checks that a wheel notch over a list moves its current row by one, as an arrow key would, with
 * a single test that sends wheel events to the list's viewport.
 */
#include "framework/forms/wheel_to_arrow_keys.h"
#include "tests/framework/key_input.h"

#include <QApplication>
#include <QListWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace vt::test;

TEST(WheelToArrowKeys, OneNotchMovesOneRowUpOrDown)
{
    WheelToArrowKeys::Install();
    QListWidget list;
    for (int i = 0; i < 10; ++i)
        list.addItem(QString::number(i));
    showActive(&list);
    list.setFocus();

    struct Case
    {
        QPoint angle;
        int expectedRow;
    };
    // Up from row 5, down, a step without distance counts as down, sideways changes nothing.
    const Case cases[] = {{{0, 120}, 4}, {{0, -120}, 6}, {{0, 0}, 6}, {{120, 0}, 5}};
    for (const Case& c : cases) {
        // Starting each case from row 5 keeps the cases independent and leaves room both ways: up
        // gives 4, down gives 6.
        list.setCurrentRow(5);
        const QPointF centre = list.viewport()->rect().center();
        QWheelEvent wheel(centre, list.viewport()->mapToGlobal(centre), QPoint(), c.angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &wheel);
        EXPECT_EQ(list.currentRow(), c.expectedRow) << c.angle.x() << "," << c.angle.y();
    }
}
