#pragma once

#include "framework/params/d_par_adr_global.h"

class TQuyKeyComboBox;

// Each user's default contract templates for registrations, admissions, transfers and
// deregistrations, chosen among the released templates of "Verträge".
class Tam_StandardDruckvorlagen : public Td_ParAdrGlobal
{
    Q_OBJECT

public:
    explicit Tam_StandardDruckvorlagen(QWidget* owner = nullptr);

    // True when closed with "Speichern".
    bool Bearbeiten(int userId);
    void InitControls() override;

private:
    TQuyKeyComboBox* ED_KINDVORL_ANMELD;
    TQuyKeyComboBox* ED_KINDVORL_AUFNAH;
    TQuyKeyComboBox* ED_KINDVORL_UMMELD;
    TQuyKeyComboBox* ED_KINDVORL_ABMELD;
};

Tam_StandardDruckvorlagen* am_StandardDruckvorlagen();
