/*
 * Repeated calls reuse the bar's first direct child label, so the text is replaced and no widgets
 * pile up.
 */
#include "base/ui/ui_status_bar.h"

#include <QLabel>
#include <QStatusBar>

void QuyStatusBarText(QStatusBar* statusBar, const QString& text)
{
    if (!statusBar)
        return;
    auto* panel = statusBar->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    if (!panel) {
        panel = new QLabel(statusBar);
        statusBar->addWidget(panel);
    }
    panel->setText(text);
}
