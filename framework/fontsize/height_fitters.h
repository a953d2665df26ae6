#pragma once

class QGroupBox;
class QTabWidget;
class QWidget;
class TZymFrame;

// Heights that follow the font size: group boxes re-stack their rows, panels, frames and page
// controls grow to hold their children. While sizing is off each returns the current height and
// changes nothing.

// Re-stacks the children of a group box row by row (rows 2 × size + 4 apart, from size div 2
// below the topmost child) and returns the box's new height.
int QuyResizeGroupBoxAfterFontSizeChanging(QWidget* control, int fontSize);
// The same with the box's own font size.
int QuyResizeGroupBox(QGroupBox* box);
int QuyResizeCxGroupBox(QGroupBox* box);

// The sum of the children's heights (panels and group boxes fitted first), never less than now.
int QuyFitPanelHeight(QWidget* panel);
int QuyFitFrameHeight(TZymFrame* frame);
// The tallest page's content plus four times the font size.
int QuyFitPageControlHeight(QTabWidget* pageControl);
