#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/d_form_f2.h"

class QGroupBox;
class TQuyKeyComboBox;
class TZymcxDateEdit;

namespace fb {
class Query;
}

// "ParHis Eingabe": one dated value of a history setting, a meal-money mode (kind 1 for the
// children, kind 2 for the staff) and the day it applies from.
class Td_ParHis_EingabeIntWert : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Td_ParHis_EingabeIntWert(QWidget* owner = nullptr);

    // Edits a stored value; the id of the stored row on "Speichern", else 0. A kind other than
    // 1 and 2 is an internal error.
    static int Bearbeiten(fb::Query& query, int kind, TDateTime date, int value);
    // A new value, nothing preselected.
    static int Neu(fb::Query& query, int kind);

protected:
    bool ZymFormCloseQuery() override;

private:
    int run(fb::Query& query, int kind, TDateTime date, int value, bool preselect);

    QGroupBox* gb_IntWert;
    TQuyKeyComboBox* cb_IntWert;
    QGroupBox* gb_Von;
    TZymcxDateEdit* ed_Von;
    int kind_ = 0;
};

Td_ParHis_EingabeIntWert* d_ParHis_EingabeIntWert();
