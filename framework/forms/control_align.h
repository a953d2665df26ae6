#pragma once

class QWidget;

// Where a panel or form is docked in its parent. Widgets placed in code carry it as a property,
// so the layout helpers and the form settings see the docking the window was built with.
enum class QuyAlign
{
    None,
    Top,
    Bottom,
    Left,
    Right,
    Client
};

void QuySetAlign(QWidget* widget, QuyAlign align);
QuyAlign QuyAlignOf(const QWidget* widget);
