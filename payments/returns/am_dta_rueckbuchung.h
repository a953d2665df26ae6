#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "framework/forms/d_form_fib.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TQuyDatumButton;
class TZymEdit;

// Takes back what a payment run booked for one payer when the bank returns the debit: removes
// the payer from the run or only reverses the payment, reopens the paid items and charges the
// bank fee on a fee list of the payer's child. The fee, its text, the month and the choice are
// kept between uses. Works in the form's own transaction.
class Tam_DTARueckbuchung : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_DTARueckbuchung(QWidget* owner = nullptr);

    // Reads the payer's booking of the run into the form; false when the run holds none.
    bool Load(int runId, int zahlerId);
    // Books the return of the payer's booking with the form's settings, without showing the
    // form, and commits (a refused booking commits nothing but an empty transaction). False when
    // the run holds no booking of the payer; a database error rolls back and passes on.
    bool BookReturn(int runId, int zahlerId);
    // The booking of the loaded payer; false after a refusal, which has changed nothing.
    bool ReverseDebit();
    // The fee position on the child's fee list of the month; its id.
    int InsertBeiLisY(int beilisId, int kindId, const QString& text, Currency betrag,
                      TDateTime datum);

protected:
    bool ZymFormCloseQuery() override;

private:
    void PARBeforeLaden();
    int feeList() const;

    QGroupBox* gb_Betrag;
    QGroupBox* gb_Gebuehr;
    QGroupBox* gb_Datum;
    TZymEdit* ed_Betrag;
    QLineEdit* ed_BezBetrag;
    TZymEdit* ed_Gebuehr;
    QLineEdit* ed_BezGebuehr;
    TQuyDatumButton* bb_Datum;
    QCheckBox* cx_DTAEintragDelete;

    int runId_ = 0;
    int zahlerId_ = 0;
    int kindId_ = 0;
    int eltId_ = 0;
};

// The one instance, created on first use with the application as owner.
Tam_DTARueckbuchung* am_DTARueckbuchung();
