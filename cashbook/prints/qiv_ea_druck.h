#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "printing/dialog/d_druck_vorlage.h"

// The common ground of the cash-book entry prints: the entry dataset on the dialog's transaction
// and the variables every entry print knows (institution, account, category, cost centre).
class TQivEADruck : public Td_DruckVorlage
{
    Q_OBJECT

public:
    explicit TQivEADruck(QWidget* owner = nullptr);

protected:
    // Opens the entry into dt_QIVEA; 0 when it does not exist, else its amount.
    Currency LoadEntry(int id);
    int EntryInt(const char* field) const;
    // The variables shared by every entry print. The table part "KASBUCH" becomes "QIVEA";
    // true when the variable was answered here, false leaves "QIVEA" to the form.
    bool CommonVariable(const QString& name, QString& value, const QString& feld, QString& tabelle,
                        int kontoId, bool mitKostenstelle);

    fb::DataSet dt_QIVEA;
};

// The entry lists walk their entries only for the loops named "KASBUCH_LISTE" and
// "QIVEA_TABELLENANFANG", or a part of one of these names.
bool QivIsEntryLoop(const QString& kennung);
