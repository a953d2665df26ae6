#pragma once

class QLabel;
class QSplitter;
class QStatusBar;
class QVBoxLayout;
class QWidget;

// The frame of the older list windows: a horizontal splitter over a status bar of three panels
// (100, 100 and the rest), and the left panel "pa_Left" in the splitter with an empty layout.
struct SplitBrowserFrame
{
    QSplitter* splitter = nullptr;
    QStatusBar* statusBar = nullptr;
    QLabel* panels[3] = {};
    QWidget* left = nullptr;
    QVBoxLayout* leftLayout = nullptr;
};

// Builds the frame into the client area of a form.
SplitBrowserFrame QuyBuildSplitBrowserFrame(QWidget* clientArea);
