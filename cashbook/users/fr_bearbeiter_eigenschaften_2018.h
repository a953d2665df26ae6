#pragma once

#include "cashbook/frames/d4_frame_eingabe_odt.h"

class TQuyDBCheckBox;
class TQuyDBKeyComboBox;
class TQuyKeyComboBox;

// What makes an address a user: whether he is active, the carrier and the institution he is
// restricted to, and the role ("Benutzergruppe") his rights come from. The carrier is no field
// of the row; the dialog keeps it as an address variable.
class Tfr_BearbeiterEigenschaften_2018 : public Td4FrameEingabeODT
{
    Q_OBJECT
    friend class Td4FrameEingabeODT;

public:
    // The carrier chosen in cb_Traeger; 0 for none.
    int TraegerId() const;
    void SetTraegerId(int id);

protected:
    Tfr_BearbeiterEigenschaften_2018(QWidget* sheet, fb::AbstractDataSet* dataSource,
                                     int ownerValue);

    void Init() override;

private:
    TQuyDBCheckBox* cb_MITAKTIV;
    TQuyKeyComboBox* cb_Traeger;
    TQuyDBKeyComboBox* cb_Kita;
    TQuyDBKeyComboBox* cb_ROLLE_ID;
};
