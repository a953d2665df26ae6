#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/d_form_f2.h"

class TZymcxDateEdit;

// "Datum eingeben": asks for one date; an empty date cannot be confirmed.
class Tam_EingabeDatum : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_EingabeDatum(QWidget* owner = nullptr);

    // Shows the date; on "Speichern" the date takes the entered one and the result is true.
    bool Execute(const QString& caption, TDateTime& date);

    // The date edit as wide as its date needs, in place of the button bar.
    void FontSizeChanged() override;

protected:
    bool ZymFormCloseQuery() override;

private:
    TZymcxDateEdit* ed_Datum;
};

Tam_EingabeDatum* am_EingabeDatum();
