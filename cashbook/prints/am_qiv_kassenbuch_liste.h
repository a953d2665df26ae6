#pragma once

#include "cashbook/prints/qiv_umsatz_druck.h"

class QTableView;

// Prints a chosen set of entries, the selected rows of a grid or any table of entry ids, with
// the totals of the set and, given the account, its balance before the first printed day.
class Tam_qivKassenbuchListe : public TQivUmsatzDruck
{
    Q_OBJECT

public:
    explicit Tam_qivKassenbuchListe(QWidget* owner = nullptr);

    // The selected rows of the grid; idColumn is the model column of the entry id.
    bool PrintGrid(QTableView* view, int idColumn, int accountId, const QString& title);
    // The ids of the table's field ID, in its order; nothing is printed for count <= 0.
    bool PrintIds(fb::AbstractDataSet* idTable, int count, int accountId, const QString& title);

protected:
    bool CanPrint() override { return true; }
    void BeforePrintRun() override;
    void NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende, bool first) override;

private:
    void loadCurrent();

    fb::AbstractDataSet* ids_ = nullptr;
};

Tam_qivKassenbuchListe* am_qivKassenbuchListe();
