#pragma once

#include "cashbook/prints/qiv_umsatz_druck.h"

class QComboBox;

// Prints the cash book of an account over a period, optionally only one category's or cost
// centre's entries, or the entries of a ready statement, with opening and closing balance and a
// running balance. The account's totals always cover the whole account in the period.
class Tam_qivKassenbuchVorlage : public TQivUmsatzDruck
{
    Q_OBJECT

public:
    explicit Tam_qivKassenbuchVorlage(QWidget* owner = nullptr);

    // von and bis of 0 leave that end of the period open; filter ids of 0 are no filter.
    bool PrintKonto(int accountId, const QString& title, int costCentreId, int categoryId,
                    TDateTime von, TDateTime bis);
    // The statement yields rows of VQ_QIVEA; it comes from the program, never from user input.
    bool PrintSQL(const QString& statement, const QString& title);

protected:
    void ZymFormCreate() override;
    bool CanPrint() override { return true; }
    void BeforePrint(ReportCanvas* writer) override;
    void NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende, bool first) override;

private:
    void prepareKonto();
    void prepareSQL();
    void startRows();
    QString orderBy() const;

    QComboBox* cb_OrderBy;
    QString sql_;
    int kostenstelleId_ = 0;
    int kategorieId_ = 0;
    TDateTime von_;
    TDateTime bis_;
};

Tam_qivKassenbuchVorlage* am_qivKassenbuchVorlage();
