#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/d_form_fib.h"

class QGroupBox;
class QWidget;
class Tam_frZeitraum;
class TDBDateEdit;
class TQuyDBKeyComboBox;
class TZymEdit;

// Creates and edits one budget of a category (VQ_QIVUDGET): an amount other than 0 over a period
// with a first and a last day, for one institution or for all. The budgets of one category and
// one institution never share a day; the form refuses a period that would. Nothing in the
// database guards that rule, so two users saving at the same moment are not stopped.
class Tam_qivBudgetEingabe : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_qivBudgetEingabe(QWidget* owner = nullptr);

    // True when the user saved; false at once, without a window, when no row has that id.
    bool EditBudget(int id);
    // The new budget's id, 0 when cancelled. A date other than 0 proposes its calendar year.
    int NewBudget(int kategorieId, TDateTime datum);

protected:
    bool ZymFormCloseQuery() override;
    bool ReloadRecord() override;

private:
    void prepare();
    int run();
    void zeitraumGeaendert();
    void beforePost(fb::AbstractDataSet& row);
    // Writes the amount and typed dates into the row; false when a date is no date.
    bool writeControls();
    // Shows the row's budget in its unbound edit.
    void readBudget();
    bool overlaps();

    QGroupBox* gb_Zeitraum;
    QWidget* pa_Zeitraum;
    Tam_frZeitraum* frZeitraum;
    TDBDateEdit* ed_Von;
    TDBDateEdit* ed_Bis;
    QGroupBox* gb_Kita;
    TQuyDBKeyComboBox* cb_Kita;
    QGroupBox* gb_Budget;
    TZymEdit* ed_Budget;
};

// The one budget form, made on first use.
Tam_qivBudgetEingabe* am_qivBudgetEingabe();
