#pragma once

class QWidget;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TRadioGroup;

// Widths that fit a control's caption in its current font, with a margin of
// pad = |font height in pixels| div 5 + 8. Each routine sets the width and returns it; while font
// sizing is off it changes nothing and returns the current width.

// The width of an absolutely placed control; one that sits in its parent's layout keeps it as
// its minimum width, so the layout does not squeeze it again.
void QuySetControlWidth(QWidget* control, int width);
void QuySetControlHeight(QWidget* control, int height);
bool QuyInParentLayout(const QWidget* control);
// The pad of the control's font.
int QuyFontPad(const QWidget* control);

int QuyFitButtonWidth(QPushButton* button, int minWidth);
int QuyFitSpeedButtonWidth(QToolButton* button, int minWidth);
int QuyFitBitBtnWidth(QPushButton* button, int minWidth);
int QuyFitCheckBoxWidth(QCheckBox* box);
int QuyFitLabelWidth(QLabel* label);
int QuyFitCxLabelWidth(QLabel* label);
int QuyFitRadioGroupWidth(TRadioGroup* group);
// Wide enough for "01.01.2018".
int QuyFitDateEditWidth(QWidget* edit);

// A check box or group box without a hint gets its caption as hint.
void QuySetHintFromCaption(QWidget* control);
