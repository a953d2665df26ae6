#pragma once

#include "cashbook/prints/qiv_ea_druck.h"

// The entry lists with totals and a running balance: the selected entries of a grid and the
// cash book of an account. Amounts are summed exactly; dates are day values, 0 for none.
class TQivUmsatzDruck : public TQivEADruck
{
    Q_OBJECT

public:
    explicit TQivUmsatzDruck(QWidget* owner = nullptr);

protected:
    // The totals of the current run.
    struct Summen
    {
        TDateTime Von;
        TDateTime Bis;
        Currency Anfangssaldo;
        Currency Endsaldo;
        Currency VonBisSaldo;
        Currency SummeEinnahmen;
        Currency SummeAusgaben;
        Currency Stand;
        int Anzahl = 0;
        int Zaehler = 0;
    };

    // Adds the amount to the income or expense sum and the date to the period.
    void AddToTotals(Currency betrag, TDateTime datum);
    // SUM(BETRAG) of the account's entries matching the condition on :VON and :BIS.
    Currency KontoSumme(const QString& bedingung, TDateTime von, TDateTime bis);

    int KontoID = 0;
    QString Titel;
    Summen s_;

private:
    QString Ueberschrift() const;
    // The account, the period, its totals and the fields of the entry being printed.
    static const PrintVariableTable<TQivUmsatzDruck>& umsatzVariables();
};
