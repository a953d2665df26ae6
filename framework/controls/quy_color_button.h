#pragma once

#include <QColor>
#include <QList>
#include <QPushButton>
#include <functional>

// Runs a colour dialog preset with the colour and the custom colours; on confirmation it returns
// true and leaves the chosen colour and the dialog's custom colours in its arguments.
using QuyColorDialogRunner =
    std::function<bool(QWidget* parent, QColor& color, QList<QColor>& customColors)>;
// Replaces the colour dialog (tests); an empty runner restores the system dialog.
void QuySetColorDialogRunner(QuyColorDialogRunner runner);

// The custom colours offered by every colour dialog of the run, as "ColorA=RRGGBB;..." (hex).
QString QuyColorButtonCustomColors();

// A button showing a colour swatch under its caption; a click opens the colour dialog and takes
// the chosen colour. Colours are 0x00BBGGRR integers as the settings store them.
class TQuyColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TQuyColorButton(QWidget* parent = nullptr);

    int Color() const { return color_; }
    void SetColor(int color);

    using TNotifyEvent = std::function<void(TQuyColorButton* sender)>;
    TNotifyEvent OnBeforeDialog;
    // Only after a confirmed dialog.
    TNotifyEvent OnColorChanged;
    // After every dialog, confirmed or not.
    TNotifyEvent OnAfterDialog;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void runDialog();

    int color_;
};
