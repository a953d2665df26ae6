#pragma once

#include "framework/forms/d_form_f2.h"

class QGroupBox;
class QLineEdit;

// Creates or changes a password: the old one (when there is one), the new one and its
// repetition. Only hashes cross its interface.
class Tam_PasswortAendern : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_PasswortAendern(QWidget* owner = nullptr);

    // True on "Speichern", with the hash of the new password; the stored hash of the empty
    // text means that no password exists yet.
    bool Execute(qint32 storedHash, qint32& newHash);

protected:
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;

private:
    QGroupBox* gb_Alt;
    QGroupBox* gb_Neu;
    QGroupBox* gb_Neu2;
    QLineEdit* ed_alt;
    QLineEdit* ed_Neu;
    QLineEdit* ed_Neu2;

    qint32 storedHash_ = 0;
    qint32 newHash_ = 0;
};

Tam_PasswortAendern* am_PasswortAendern();
