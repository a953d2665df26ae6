#pragma once

#include "framework/forms/d_form_fib.h"

#include <array>

class QLabel;
class QLineEdit;

// The captions of the ten free fields of a record kind, kept as the settings <prefix>01 to
// <prefix>10. Only fields with a caption are shown on the record's card.
class Tam_Bez_FF : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_Bez_FF(QWidget* owner = nullptr);

    // The captions of the address fields (ADR_BEZ_FF_01 ...); true on OK, which stores all ten
    // and reloads the lookup cache.
    bool ExecuteAdr();

private:
    QString parName(int index) const;

    QLabel* lb_Info;
    std::array<QLineEdit*, 10> ed_FF;
    QString prefix_;
};

Tam_Bez_FF* am_Bez_FF();
