/*
 * Opens one cash-book entry and resolves the print variables for the institution and the entry's
 * category. LoadEntry puts the row into dt_QIVEA, and the category callback later takes its id
 * from that row through EntryInt, so the entry has to be loaded before the variable can yield a
 * value. The free functions at the end print long text fields and recognise loop names.
 */
#include "cashbook/prints/qiv_ea_druck.h"

#include "base/db/db_params.h"
#include "database/datenbank.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_kita.h"
#include "services/resolvers/dm_get_qiv.h"

TQivEADruck::TQivEADruck(QWidget* owner) : Td_DruckVorlage(owner), dt_QIVEA(&Tr, this)
{
    dt_QIVEA.setObjectName(QStringLiteral("dt_QIVEA"));
    // The older table name of the entry.
    Variablen.alias(QStringLiteral("KASBUCH"), QStringLiteral("QIVEA"));
    Variablen.add(*this, commonVariables());
}

const PrintVariableTable<TQivEADruck>& TQivEADruck::commonVariables()
{
    using M = VariableMatch;
    using C = PrintVariableCall<TQivEADruck>;
    // Built once and shared by all instances: the callbacks capture nothing and reach the current
    // dialog through c.form.
    static const PrintVariableTable<TQivEADruck> variables{
        {"KITA.", M::Prefix,
         [](C& c) {
             QString value;
             const int kita = Datenbank()->AktKita;
             if (kita != 0)
                 dmGetKita()->GetVariable(kita, c.field, value, c.name, c.form.NameBeiUnbekannt);
             else
                 dmGetAdr()->GetVariable(dmFast()->GetStammID(), c.field, value, TDateTime(0),
                                         c.name, c.form.NameBeiUnbekannt);
             return value;
         },
         "Feld der aktuellen Einrichtung, ohne sie der eigenen Adresse"},
        {"QIVKAT.", M::Prefix,
         [](C& c) {
             return QivCodeVariable(c, &TdmGetQIV::GetKategorieVariable, c.form.EntryInt("KAT_ID"));
         },
         "Feld der Kategorie der Buchung"},
    };
    return variables;
}

Currency TQivEADruck::LoadEntry(int id)
{
    // An earlier entry may still be open, so it is closed before the statement changes. The new
    // row stays open after the return, because the variables read from it.
    dt_QIVEA.close();
    dt_QIVEA.setSelectSql(QStringLiteral("SELECT * FROM VQ_QIVEA WHERE ID = :ID"));
    QuySetParamInt(dt_QIVEA.params(), QStringLiteral("ID"), id);
    dt_QIVEA.open();
    return dt_QIVEA.isEmpty() ? Currency()
                              : dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency();
}

// Gives 0 while the dataset is closed or empty, so a variable resolved without an entry passes id
// 0 on instead of reading a missing row.
int TQivEADruck::EntryInt(const char* field) const
{
    return dt_QIVEA.active() && !dt_QIVEA.isEmpty()
               ? dt_QIVEA.fieldByName(QLatin1String(field)).asInteger()
               : 0;
}

QString QivPrintMemo(ReportCanvas* writer, const fb::AbstractDataSet& row, const char* field)
{
    if (writer && row.active() && !row.isEmpty())
        QuyRPPrintMemoInTab(writer, row.fieldByName(QLatin1String(field)).asString(),
                            writer->currentTab() + 1, 0);
    return {};
}

bool QivIsEntryLoop(const QString& kennung)
{
    const QString name = kennung.trimmed();
    // The empty name is ruled out first because every string contains it. "liste" passes, being
    // part of KASBUCH_LISTE regardless of case.
    return !name.isEmpty() && QStringLiteral("KASBUCH_LISTE;QIVEA_TABELLENANFANG;")
                                  .contains(name, Qt::CaseInsensitive);
}
