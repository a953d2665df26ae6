/*
 * Fills a window's client area with a splitter that takes the spare height, a status bar below it
 * and an empty left pane inside the splitter. The widgets are created under Qt parents, so the
 * returned struct only lends pointers and must not outlive clientArea.
 */
#include "framework/browsers/split_browser_frame.h"

#include "framework/forms/form_parts.h"

#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

SplitBrowserFrame QuyBuildSplitBrowserFrame(QWidget* clientArea)
{
    SplitBrowserFrame frame;
    // Installs itself on clientArea, which must not have a layout yet, because Qt refuses a second
    // one.
    auto* client = new QVBoxLayout(clientArea);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    frame.splitter = new QSplitter(Qt::Horizontal, clientArea);
    frame.splitter->setObjectName(QStringLiteral("Splitter1"));
    client->addWidget(frame.splitter, 1);
    frame.statusBar = new QStatusBar(clientArea);
    frame.statusBar->setObjectName(QStringLiteral("sb"));
    frame.statusBar->setSizeGripEnabled(false);
    const int widths[3] = {100, 100, 592};
    for (int i = 0; i < 3; ++i) {
        frame.panels[i] = new QLabel(frame.statusBar);
        frame.panels[i]->setObjectName(QStringLiteral("sb_Panel%1").arg(i));
        frame.panels[i]->setMinimumWidth(widths[i]);
        // Only the last panel has a stretch factor, so it alone takes the width the others leave.
        frame.statusBar->addWidget(frame.panels[i], i == 2 ? 1 : 0);
    }
    client->addWidget(frame.statusBar);

    frame.left = QuyNewPanel(frame.splitter, "pa_Left");
    frame.leftLayout = new QVBoxLayout(frame.left);
    frame.leftLayout->setContentsMargins(0, 0, 0, 0);
    frame.leftLayout->setSpacing(0);
    return frame;
}
