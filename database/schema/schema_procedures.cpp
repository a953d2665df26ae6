/*
 * Fills a database definition with the source text of the stored procedures and triggers, which
 * come in groups from other functions. The procedure groups are merged into one lookup by name,
 * and the fixed order then draws each procedure out of it, so a name without source and a source
 * without place both end in an exception. Triggers follow, each attached to its table, and for
 * that the tables have to be in the definition beforehand. Whatever was added before an exception
 * stays in the definition.
 */
#include "database/schema/schema_procedures.h"

#include "base/errors.h"
#include "database/ib_def.h"
#include "database/schema/schema_procedure_specs.h"

#include <QHash>
#include <QString>

namespace schema {
namespace {

// The collection order. A procedure may call only procedures before it: the script creates them
// in this order and an upgrade drops them in the reverse one.
constexpr const char* kProcedureOrder[] = {
    "VQ_MODULUS",
    "VQ_IS_SCHALTJAHR",
    "VQ_ERSTERDIESESJAHR",
    "VQ_ERSTERDIESERMONAT",
    "VQ_INCMONTH",
    "VQ_LETZTERDIESERMONAT",
    "VQ_ALTER_IN_MM",
    "VQ_ALTER_IN_MM_BERLIN",
    "VQ_GET_SEMIKOLONSTRING",
    "VQ_CAST_HHMM_TO_TIME",
    "VQ_GET_PARNUM",
    "VQ_GET_PAR_01",
    "VQ_KITA_BEITABORT",
    "VQ_GET_BEIORT",
    "VQ_GET_BEIORT_BFM",
    "VQ_GET_EGKINDHIS",
    "VQ_GET_KINDHIS",
    "VQ_KITA_EINKOMMEN",
    "VQ_GET_KINDHIS_ID",
    "VQ_GET_ELTHIS",
    "VQ_GET_ELTHIS_ID",
    "VQ_GET_BEITRAG_FRIEDLAND",
    "VQ_GET_BEITRAG_WOLTERSDORF",
    "VQ_GET_BEITRAG_E_FAKTOR",
    "VQ_GET_BEITRAG_A_FAKTOR",
    "VQ_GET_BEITRAG_T_FAKTOR",
    "VQ_GET_BEITRAG_G_FAKTOR",
    "VQ_GET_BEITRAG_K_FAKTOR",
    "VQ_GET_BEITRAG_J_FAKTOR",
    "VQ_GET_BEITRAG_S_FAKTOR",
    "VQ_GET_BEITRAGC",
    "VQ_GET_BEITRAGX",
    "VQ_GET_BEITRAGK",
    "VQ_GET_BEITRAG",
    "VQ_BEILISX_EINTRAGX",
    "VQ_BEILISX_EINTRAG",
    "VQ_BEILIS_GESAMT",
    "VQ_AKT_KINDSTATUS",
    "VQ_DATE2STR",
    "VQ_MONATSSOLL",
    "VQ_JAHRESSOLL",
    "VQ_GET_BEITRAGID",
    "VQ_GET_BEITRAGV",
    "VQ_GET_BELEGUNG_KM",
    "VQ_BEILIS_ADD",
    "VQ_GET_BELEGUNG_KJ",
    "VQ_DTAX_MICOS",
    "VQ_DTAX_DTA",
    "VQ_DTAX_DTA2IN1",
    "VQ_DTAX_ALLGEMEIN",
    "VQ_DTAX_POSMASKE",
    "VQ_DTAX_VAXO",
    "VQ_DTA_ROLLBACK",
    "VQ_DTAX_A4O",
    "VQ_DTAX_DATEV",
    "VQ_CHECK_BANKV",
    "VQ_CHECK_BANKVM",
    "VQ_BEILIS_DTAX",
    "VQ_CHECK_BANKVD",
    "VQ_SET_ELTHISBIS",
    "VQ_SET_KINDBEHINBIS",
    "VQ_SET_KINDBRENNPBIS",
    "VQ_SET_KINDGRUPPEBIS",
    "VQ_SET_KINDFOERDBIS",
    "VQ_SET_MITHISBIS",
    "VQ_SET_MITANW",
    "VQ_SET_KINDHISBIS",
    "VQ_AKT_MITSTATUS",
    "VQ_DATE2JJJJXMM",
    "VQ_BEILISY_ZUS",
    "VQ_BEIZAHL_UPDATE",
    "VQ_GET_BEILIS_STATUS",
    "VQ_BEILISE_NACHRECHNEN",
    "VQ_ELTHAUS_SPERREN",
    "VQ_ELTHAUS_FREIGEBEN",
    "VQ_MAHNUNG_MK",
    "VQ_MAHNGEBUEHR",
    "VQ_MAHNUNG",
    "VQ_MAHNUNG_KITA",
    "VQ_MAHNUNG1",
    "VQ_MAHNUNG1_KITA",
    "VQ_KITA_UPDATE",
    "VQ_GET_KIND",
    "VQ_GET_KINDSTATUS",
    "VQ_KIND_NEUEBEITRAEGE",
    "VQ_STATK_EINTRAGII",
    "VQ_STATK_EINTRAGSI",
    "VQ_STATK_EINTRAGKI",
    "VQ_STATK_EINTRAGB_II",
    "VQ_STATK_EINTRAGBS_II",
    "VQ_STATK_KIND",
    "VQ_STATK_CREATE",
    "VQ_KIND_SUCHE",
    "VQ_BEILISEX_ADEL",
    "VQ_ELTERN_VERTRAEGE",
    "VQ_ELTERN_VERTRAEGE_A",
    "VQ_REPORT_ELT_BEILIS",
    "VQ_REPORT_ELT_BEILISE",
    "VQ_REPORT_KONTOINHABER",
    "VQ_REPORT_OPLISTE",
    "VQ_REPORT_ZAHLER_EX",
    "VQ_REPORT_ZAHLER_BEILIS",
    "VQ_GET_KITA_VERTRAEGE",
    "VQ_AKT_KINDUEBERGANG",
    "VQ_REPORT_KINDZAHLER",
    "VQ_SET_MITGRUPPEBIS",
    "VQ_GET_BEILIS_CLASSIC",
    "VQ_GET_BEILIS_BSA",
    "VQ_GET_BEITAB_ID",
    "VQ_GET_BEITAB",
    "VQ_GET_KIND_KOMMUNE_LANDKREIS",
    "VQ_BEIZAHL_KINDHIS",
    "VQ_GET_KIND_IMPFUNG",
    "VQ_GET_KIND_KRANKHEIT",
    "VQ_SET_INVNEXTINSP",
    "VQ_GET_BEILIS_ELTHAUS",
    "VQ_BV_TAGGENAU",
    "VQ_SET_VVWHISBIS",
    "VQ_VIEW_EGKASS",
    "VQ_VIEW_EGKASS_M",
    "VQ_VIEW_EGOP",
    "VQ_VIEW_EGOP_M",
    "VQ_VIEW_EGSTATISTIK",
    "VQ_VIEW_EGSTATISTIK_M",
    "VQ_VIEW_ANMELDUNGEN",
    "VQ_VIEW_ANMELD_ZEITRAUM",
    "VQ_IS_KITA_ADRESSE",
    "VQ_VIEW_ADRESSEN",
    "VQ_VIEW_ADRESSEN_KITA",
    "VQ_AKTIVE_KINDER",
    "VQ_VIEW_KINDER",
    "VQ_VIEW_MITARBEITER",
    "VQ_VIEW_MITARBEITER_ALL",
    "VQ_VIEW_KINDER_ZAT",
    "VQ_VIEW_KINDER_MONAT",
    "VQ_VIEW_KINDER_ZEITRAUM",
    "VQ_VIEW_KINDER_EG_ZEITRAUM",
    "VQ_VIEW_KINDER_AX",
    "VQ_CHECK_BEIMON_BI",
    "VQ_VIEW_BV_REST_PROELT",
    "VQ_VIEW_BV_REST_PROKIND",
    "VQ_VIEW_PREISE",
    "VQ_VIEW_KINDHIS",
    "VQ_DTAX_2009",
    "VQ_GET_KINDHIS_KOMPLETT",
    "VQ_VIEW_BEILISYB_ZEITRAUM",
    "VQ_SET_PARHISBIS",
    "VQ_SET_PARHIS_INT",
    "VQ_VIEW_ZAHLER_KITA",
    "VQ_VIEW_BV_RESTE",
    "VQ_VIEW_EG_HARVEL",
    "VQ_SET_PLANER",
    "VQ_GET_ANWESENHEIT_DD",
    "VQ_GET_ANWESENHEIT_MM",
    "VQ_SET_PLANER_PE",
    "VQ_SET_MITSCHICHT",
    "VQ_VIEW_KINDER_AKTSTATUS",
    "VQ_GET_KINDARCHIVIERBAR",
    "VQ_VIEW_ARCHIVIERBARE_KINDER",
    "VQ_ELTERN_SUCHE",
    "VQ_VIEW_QIVPROJEKT_RX",
    "VQ_VIEW_QIVPROJEKT_EA",
    "VQ_VIEW_KINDERFRAME",
    "VQ_VIEW_XBELEGUNG_JAHR",
    "VQ_SET_BEILISX",
    "VQ_SET_BEILISY",
    "VQ_SET_WV_MANDATSREFERENZ",
    "VQ_VIEW_KINDHISA_STICHTAG",
    "VQ_VIEW_KINDHISA_ZEITRAUM",
    "VQ_VIEW_POSTEINGANG",
    "VQ_SET_KINDKOMMUNEBIS",
    "VQ_VIEW_GEAENDERTEKOKHT_A",
    "VQ_VIEW_GEAENDERTEKOKHT_H",
    "VQ_VIEW_GEAENDERTEKOKH",
    "VQ_KIND_FILTER",
    "VQ_KIND_FILTER_G",
    "VQ_KIND_FILTER_X",
    "VQ_VIEW_KINDERFRAME_2",
    "VQ_GET_BEITRAG_2021",
};

// Merging the groups frees the order list from knowing which group a procedure belongs to. The
// hash stores pointers to the specs, not copies, so the arrays behind the spans have to outlive
// it.
QHash<QString, const ProcedureSpec*> proceduresByName()
{
    QHash<QString, const ProcedureSpec*> byName;
    for (auto group : {helperProcedures(), historyProcedures(), recordProcedures(), feeProcedures(),
                       monthlyListProcedures(), paymentRunProcedures(), dunningProcedures(),
                       statisticsProcedures(), childViewProcedures(), viewProcedures()}) {
        // insert overwrites an existing key: a name used twice would keep only the later spec,
        // without any message. Names therefore have to be unique across all groups.
        for (const ProcedureSpec& spec : group)
            byName.insert(QString::fromUtf8(spec.name), &spec);
    }
    return byName;
}

} // namespace
} // namespace schema

// Stands outside the namespace schema, so it needs the using directive to reach the order list and
// the lookup. It reports errors only by QuyException, and a caller that catches one should not go
// on with the half-filled definition.
void addSuiteProceduresAndTriggers(TZymIBDef& def)
{
    using namespace schema;

    // This copy is used up by the loop: each placed procedure is removed, and what remains shows
    // the sources that the order forgets.
    QHash<QString, const ProcedureSpec*> byName = proceduresByName();
    for (const char* name : kProcedureOrder) {
        // take fetches and removes in one step and gives a null pointer for an unknown name. A
        // name listed twice in the order thus fails at its second turn, as the first has already
        // removed it.
        const ProcedureSpec* spec = byName.take(QString::fromUtf8(name));
        if (!spec)
            throw QuyException(QStringLiteral("Prozedur ohne Quelltext: ") +
                               QString::fromUtf8(name));
        // The order of these calls makes the order of the collection. trimmed cuts whitespace only
        // at both ends, so line breaks around the source text vanish while the layout of the body
        // is kept.
        def.addProcedure(QString::fromUtf8(name), {})
            .setSourceText(QString::fromUtf8(spec->source).trimmed());
    }
    // A source whose name is not in the order would silently be left out.
    if (!byName.isEmpty())
        throw QuyException(QStringLiteral("Prozedur ohne Platz in der Reihenfolge: ") +
                           byName.keys().join(QStringLiteral(", ")));

    // Triggers have no order list of their own; they are added group by group, in the order of
    // each array.
    for (auto group : {settingsTriggers(), institutionTriggers(), childTriggers(), feeTriggers()}) {
        for (const TriggerSpec& spec : group) {
            // Each trigger looks up its table afresh, so specs for the same table need not stand
            // together.
            const int index = def.tables().IndexOfName(QString::fromUtf8(spec.table));
            // A negative index means that the table is not in the definition. Without this stop it
            // would be passed on to itemAt.
            if (index < 0)
                throw QuyException(QStringLiteral("Trigger ohne Tabelle: ") +
                                   QString::fromUtf8(spec.table));
            // The cast is not checked at run time and relies on the table collection holding
            // TTableItem objects. spec.actions carries the trigger actions as flags in one int,
            // which fromInt turns into the set type.
            static_cast<TTableItem&>(def.tables().itemAt(index))
                .addTrigger(QString::fromUtf8(spec.name), spec.typ,
                            TibTriggerActions::fromInt(spec.actions), {})
                .setSourceText(QString::fromUtf8(spec.body).trimmed());
        }
    }
}
