#pragma once

#include "framework/forms/d_form_f2.h"

#include <QStringList>

class TQuyKeyComboBox;

// Lets the user choose one entry of a key combo box.
class Tam_EingabeKeyComboBox : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_EingabeKeyComboBox(QWidget* owner = nullptr);

    // Asks for the federal state until one is chosen (the dialog offers no cancel button); the
    // state's region id. False, with 0, when the user closed the window: the program cannot
    // go on without a state, and must not be stuck in the question either.
    bool SelectBundesland(int& bundesland);
    // The search mode of the list filters: 0 contains, 1 starts with. False when cancelled.
    bool SelectSuchArt(int& suchArt);

    TQuyKeyComboBox* cb;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Texts of this form's settings that it keeps unchanged for other users of its section.
    QStringList letztePdfVorlagen_;
};

// The dialog, created on first use.
Tam_EingabeKeyComboBox* am_EingabeKeyComboBox();
