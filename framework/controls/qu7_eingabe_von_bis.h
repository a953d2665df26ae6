#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/d_button_form.h"

class TDateEdit;

// "Zeitraum festlegen": asks for a free period at the mouse position. "Speichern" is taken only
// with a date in "von" that lies strictly before the date in "bis".
class TQu7EingabeVonBis : public Td_ButtonForm
{
    Q_OBJECT

public:
    explicit TQu7EingabeVonBis(QWidget* owner = nullptr);

    // Shows the dialog preset with the period; true, with the period changed, on "Speichern".
    bool Execute(TDateTime& von, TDateTime& bis);
    // Whether the edits hold a period that may be taken; reports why not and focuses "von".
    bool CheckPeriod();

    TDateEdit* ed_Von;
    TDateEdit* ed_Bis;

protected:
    bool ZymFormCloseQuery() override;
    void ZymFormAfterCreate() override;
};

// The one dialog of the program, created on first use.
TQu7EingabeVonBis* qu7EingabeVonBis();
