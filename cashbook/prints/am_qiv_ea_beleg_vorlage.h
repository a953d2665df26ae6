#pragma once

#include "cashbook/prints/qiv_ea_druck.h"

// Prints the voucher of one cash-book entry.
class Tam_qivEABelegVorlage : public TQivEADruck
{
    Q_OBJECT

public:
    explicit Tam_qivEABelegVorlage(QWidget* owner = nullptr);

    bool PrintBeleg(int entryId);

protected:
    void BeforePrint(ReportCanvas* writer) override;

private:
    // The account, the cost centre and the fields of the entry.
    static const PrintVariableTable<Tam_qivEABelegVorlage>& belegVariables();

    int id_ = 0;
};

Tam_qivEABelegVorlage* am_qivEABelegVorlage();
