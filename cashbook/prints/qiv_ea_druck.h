#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "printing/dialog/d_druck_vorlage.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"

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

    fb::DataSet dt_QIVEA;

private:
    // The variables every entry print knows: the institution, and the category of the entry.
    static const PrintVariableTable<TQivEADruck>& commonVariables();
};

// A field of the entry row, as the cash-book prints resolve it.
template <typename Form>
QString QivEntryVariable(const PrintVariableCall<Form>& c, const fb::AbstractDataSet& row)
{
    QString value;
    dmGet_DT()->GetQivEAVariable(row, c.field, value, c.name, c.form.NameBeiUnbekannt);
    return value;
}

// A field of the code row (account, category, cost centre) of that id.
template <typename Form>
QString QivCodeVariable(const PrintVariableCall<Form>& c, TQivCodeResolver resolver, int id)
{
    QString value;
    (dmGetQIV()->*resolver)(id, c.field, value, c.name, c.form.NameBeiUnbekannt);
    return value;
}

// Prints the row's text field word-wrapped in the tab the variable stands in; the variable
// itself is empty. Nothing is printed outside a run or without a row.
QString QivPrintMemo(ReportCanvas* writer, const fb::AbstractDataSet& row, const char* field);

// The entry lists walk their entries only for the loops named "KASBUCH_LISTE" and
// "QIVEA_TABELLENANFANG", or a part of one of these names.
bool QivIsEntryLoop(const QString& kennung);
