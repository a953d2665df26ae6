/*
 * Styles a tool bar with a vertical gradient derived from its palette.
 */
#include "framework/tools/tools_toolbar.h"

#include <QLayout>
#include <QToolBar>

void SetToolBarGradient(QToolBar* toolBar)
{
    const QColor face = toolBar->palette().color(QPalette::Button);
    // The shades are fixed as colour names at this moment; after a palette change the function
    // must be called again.
    toolBar->setStyleSheet(QStringLiteral("QToolBar { background: qlineargradient(x1:0, y1:0, "
                                          "x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                               .arg(face.lighter(115).name(), face.darker(115).name()));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (QLayout* layout = toolBar->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
}
