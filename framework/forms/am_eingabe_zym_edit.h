#pragma once

#include "framework/forms/d_form_f2.h"

class TZymEdit;

// Asks the user for one line of text.
class Tam_EingabeZymEdit : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_EingabeZymEdit(QWidget* owner = nullptr);

    // Shows the text under the caption, the window at least minWidth wide when that is above 0.
    // On OK the text becomes what the user typed and the result is true; otherwise it stays.
    bool Execute(const QString& caption, QString& text, int minWidth);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TZymEdit* ed;
};

// The dialog, created on first use.
Tam_EingabeZymEdit* am_EingabeZymEdit();
