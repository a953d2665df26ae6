#pragma once

#include "framework/forms/d_form_f2.h"

class QLineEdit;

// The password prompt.
class Tam_Passwort : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_Passwort(QWidget* owner = nullptr);

    // Shows the prompt as the window caption over an empty edit; the typed text on "Anmelden",
    // else the empty text.
    QString Execute(const QString& prompt);

protected:
    bool event(QEvent* event) override;

private:
    QLineEdit* ed;
};

// The prompt, created on first use.
Tam_Passwort* am_Passwort();
