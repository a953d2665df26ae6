/*
 * Prints one cash-book entry by its id. PrintBeleg stores the id and starts the report,
 * BeforePrint loads that entry, and the print variables then take their values from it: the
 * account and cost centre through the ids held in the entry, the other fields straight from
 * dt_QIVEA.
 */
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"

#include "framework/forms/form_instance.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"

Tam_qivEABelegVorlage::Tam_qivEABelegVorlage(QWidget* owner) : TQivEADruck(owner)
{
    setObjectName(QStringLiteral("am_qivEABelegVorlage"));
    setWindowTitle(QStringLiteral("Tessaro Beleg drucken"));
    Variablen.add(*this, belegVariables());
}

bool Tam_qivEABelegVorlage::PrintBeleg(int entryId)
{
    // Must be set before the report starts, because BeforePrint reads it from here.
    id_ = entryId;
    return ExecuteSimple(QStringLiteral("Qiv_BelegEA"), QString());
}

void Tam_qivEABelegVorlage::BeforePrint(ReportCanvas* writer)
{
    TQivEADruck::BeforePrint(writer);
    LoadEntry(id_);
}

const PrintVariableTable<Tam_qivEABelegVorlage>& Tam_qivEABelegVorlage::belegVariables()
{
    using M = VariableMatch;
    using C = PrintVariableCall<Tam_qivEABelegVorlage>;
    // Built once and shared by all instances, so the lambdas capture nothing and reach the form
    // only through the call.
    static const PrintVariableTable<Tam_qivEABelegVorlage> variables{
        {"QIVKONTO.", M::Prefix,
         [](C& c) {
             return QivCodeVariable(c, &TdmGetQIV::GetKontoVariable, c.form.EntryInt("QIV_ID"));
         },
         "Feld des Kontos der Buchung"},
        {"QIVKST.", M::Prefix,
         [](C& c) {
             return QivCodeVariable(c, &TdmGetQIV::GetKostenstelleVariable,
                                    c.form.EntryInt("KST_ID"));
         },
         "Feld der Kostenstelle der Buchung"},
        {"QIVEA.", M::Prefix, [](C& c) { return QivEntryVariable(c, c.form.dt_QIVEA); },
         "Feld der Buchung"},
    };
    return variables;
}

Tam_qivEABelegVorlage* am_qivEABelegVorlage()
{
    static TQuyInstance<Tam_qivEABelegVorlage> instance;
    return instance.Get();
}
