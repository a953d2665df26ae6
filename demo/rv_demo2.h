#pragma once

#include "framework/reportpages/rv_vorlage.h"

class QAction;
class QPushButton;
class TQuyKeyComboBox;

// The page of the demo install dialog: the scenario list above a description of the chosen
// scenario, and the install action.
class Tam_frDemo2 : public Tam_rvVorlage
{
    Q_OBJECT

public:
    explicit Tam_frDemo2(QWidget* parent = nullptr);

    void Init() override;
    void BuildHeader() override;
    void FontSizeChanged() override;

    // Asks first; true when the chosen scenario was installed.
    bool InstallSelected();
    void ShowDescription();

    QWidget* pa_Top;
    TQuyKeyComboBox* cb_Demo2;
    QPushButton* bb_Demo2;
    QAction* ax_Demo2;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pa_TopResize();
};
