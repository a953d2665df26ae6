/*
 * Works out what the municipality pays for one contract in one month and enters it as positions in
 * a fee list. It passes the parameter checks, loads the contract with its joined data, determines
 * the payer and the side of the city, fetches the amounts, scales them for a part month and writes
 * those that are not zero before the list is totalled. One query object serves all steps, so each
 * result is copied into local values and closed before the next statement runs.
 */
#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "services/dm_ot.h"
#include "services/fees/berlin_platzkosten.h"
#include "services/sp_wrappers.h"
#include "services/tools/tools_part_month.h"

namespace {

// A contract row with what its child, day-care centre, fee kind and fee place add to it.
struct Vertragszeile
{
    int eltId = 0;
    int kindId = 0;
    int kitaId = 0;
    int kindKommune = 0;
    int kitaKommune = 0;
    int beiOrtId = 0;
    int staBerlin = 0;
    TDateTime geburt;
    bool brennpunktKind = false;
    int brennpunktHistorie = 0;
    bool brennpunktAdresse = false;
};

// The names must match the column names or aliases of the SELECT below. BRENNPHIS, KIND_KOMMUNE
// and KITA_KOMMUNE are aliases because their source columns have the same names in two joined
// tables.
const RecordColumn<Vertragszeile> vertragszeileColumns[] = {
    {"ELT_ID", &Vertragszeile::eltId},
    {"KIND_ID", &Vertragszeile::kindId},
    {"NACHKITA", &Vertragszeile::kitaId},
    {"KIND_KOMMUNE", &Vertragszeile::kindKommune},
    {"KITA_KOMMUNE", &Vertragszeile::kitaKommune},
    {"BEIORT_ID", &Vertragszeile::beiOrtId},
    {"STA_BERLIN", &Vertragszeile::staBerlin},
    {"GEB", &Vertragszeile::geburt},
    {"BRENNPUNKT", &Vertragszeile::brennpunktKind},
    {"BRENNPHIS", &Vertragszeile::brennpunktHistorie},
    {"BRENNP", &Vertragszeile::brennpunktAdresse},
};

// The row's period [from, to] touches the month [:MONATSANFANG, :MONATSENDE]; no end is open.
QString periodInMonth(const char* from, const char* to)
{
    // For September, a period from 15 August to 3 September matches and one starting on 1 October
    // does not. Each placeholder occurs twice and is filled in both places.
    return QStringLiteral("((%1<=:MONATSENDE AND %2>=:MONATSANFANG) OR (%1<=:MONATSENDE AND %2 IS "
                          "NULL))")
        .arg(QLatin1String(from), QLatin1String(to));
}

} // namespace

void berlin_place_costs::WriteBerlinPositionen(fb::Query& query, int kindHisId, int beiLisId,
                                               int tage, int behinderungB, int behinderungA,
                                               bool historie, Currency elternBeitrag,
                                               TDateTime monatsBeginn)
{
    // With the municipal share switched off, the function leaves before touching the list, so the
    // total is not recalculated either.
    if (!dmOT()->GetParBool(query, QStringLiteral("BV_MITKOMMUNALANTEIL"), false))
        return;
    const TDateTime beginn =
        dmOT()->GetParDate(query, QStringLiteral("BV_MITKOMMUNALANTEIL_BEGINNTAM"));
    CheckKommunalanteilBeginn(true, beginn);
    // A start date of 1 August leaves July without positions; August itself is calculated.
    if (beginn.value() > monatsBeginn.value())
        return;
    const int brennpunktModus = dmOT()->GetParInt(query, QStringLiteral("BRENNPUNKTMODUS"));

    const TDateTime monatsAnfang = QuyStartOfMonth(monatsBeginn);
    const TDateTime monatsEnde = QuyEndOfMonth(monatsBeginn);
    QuyExecSQL(
        query,
        QStringLiteral(
            "SELECT H.ELT_ID,H.NACHKITA, H.KIND_ID, K.KURZ, K.GEB, K.BV_KOMMUNE AS KIND_KOMMUNE, "
            "K.BRENNPUNKT, R.BRENNPUNKT AS BRENNPHIS, E.BV_KOMMUNE AS KITA_KOMMUNE, "
            "B.ART,B.STA_BERLIN, A.BRENNP, T.ID AS BEIORT_ID, T.BV_MODUS  FROM VQ_KINDHIS H LEFT "
            "JOIN VQ_KIND K ON K.ID=H.KIND_ID LEFT JOIN VQ_KITA E ON E.ID=H.NACHKITA LEFT JOIN "
            "VQ_ADR A ON A.ID = K.ADRESSEVON LEFT JOIN VQ_BEITRAG B ON B.ID = H.NACHART LEFT "
            "JOIN VQ_KINDBRENNP R ON R.KIND_ID = H.KIND_ID AND ") +
            periodInMonth("R.VON", "R.BIS") +
            QStringLiteral(" LEFT JOIN VQ_BEIORT T ON T.ORT_ID = B.ORT_ID AND ") +
            periodInMonth("T.VON", "T.BIS") + QStringLiteral(" WHERE H.ID=:ID"),
        {{"ID", kindHisId}, {"MONATSANFANG", monatsAnfang}, {"MONATSENDE", monatsEnde}});
    // Without a contract row there is nothing to charge, and the list stays as it is.
    if (query.eof()) {
        query.close();
        return;
    }
    Vertragszeile zeile;
    loadRecord(query, vertragszeileColumns, zeile);
    query.close();
    // The child's own municipality takes precedence; the day-care centre's is used when the child
    // has none.
    const int kommune = zeile.kindKommune != 0 ? zeile.kindKommune : zeile.kitaKommune;
    bool brennpunkt = false;
    // The parameter chooses the source of the hot spot: 1 the flag of the child, 2 the child's
    // dated record for this month, any other value the flag of the address.
    if (brennpunktModus == 1)
        brennpunkt = zeile.brennpunktKind;
    else if (brennpunktModus == 2)
        brennpunkt = zeile.brennpunktHistorie != 0;
    else
        brennpunkt = zeile.brennpunktAdresse;
    // No municipality means no payer, so neither positions nor a new total are written.
    if (kommune == 0)
        return;

    QuyExecSQL(query,
               QStringLiteral("SELECT * FROM VQ_KITA_V WHERE KITA_ID=:KITA_ID AND ART_ID=901"),
               {{"KITA_ID", zeile.kitaId}});
    // Without such a row the location stays empty, which the cost lookups treat as the west.
    const QString lage =
        query.eof() ? QString() : query.fieldByName(QStringLiteral("BEZ")).asString();
    query.close();

    Currency betreuung = GetPlatzkostenBetreuung(query, zeile.beiOrtId, lage, zeile.geburt,
                                                 zeile.staBerlin, monatsBeginn);
    Currency integration =
        GetPlatzkostenIntegration(query, zeile.beiOrtId, behinderungB, behinderungA, historie, lage,
                                  zeile.kindId, monatsBeginn);
    Currency qm = brennpunkt ? GetPlatzkostenQM(query, zeile.beiOrtId, lage) : Currency();

    QuyExecSQL(
        query,
        QStringLiteral(
            "SELECT * FROM VQ_BERLINPASS WHERE KIND_ID=:KIND_ID AND :MONAT BETWEEN VON AND BIS"),
        {{"KIND_ID", zeile.kindId}, {"MONAT", monatsBeginn.datePart()}});
    const Currency pass =
        query.eof() ? Currency() : query.fieldByName(QStringLiteral("VKP_BETRAG")).asCurrency();
    const Currency mittag =
        query.eof() ? Currency() : query.fieldByName(QStringLiteral("MITTAGESSEN")).asCurrency();
    query.close();
    // Lunch is taken out of the care amount and entered as its own position "1", so the sum does
    // not change: 651.00 with 20.00 for lunch becomes 631.00 and 20.00. This comes before the
    // scaling, so lunch itself is entered in full.
    betreuung = betreuung - mittag;

    // The test uses the real length of the month: 30 days are a full September but a part of
    // October. The Berlin pass amount is not scaled.
    if (tage != QuyDaysInMonthOf(monatsBeginn)) {
        betreuung = AnteilTage30AufZehnCent(tage, betreuung);
        integration = AnteilTage30AufZehnCent(tage, integration);
        qm = AnteilTage30AufZehnCent(tage, qm);
    }
    // The parents' contribution is subtracted as passed in, after the scaling, so the caller must
    // supply the amount that applies to these days. Should it exceed the care amount, the share is
    // negative and is still entered.
    const Currency anteil = betreuung - elternBeitrag;
    const std::pair<const char*, Currency> positions[] = {
        {"K", anteil}, {"I", integration}, {"Q", qm}, {"P", pass}, {"1", mittag}};
    // Zero amounts get no position, so a child without integration or hot spot has no such line in
    // the list.
    for (const auto& [posArt, betrag] : positions)
        if (!betrag.isZero())
            BeiLisXEintragX(query, beiLisId, kommune, zeile.eltId, zeile.kindId, monatsBeginn,
                            QLatin1String(posArt), 0, betrag);

    // Runs after the positions are entered so that the total can take them in.
    BeiLisGesamt(query, beiLisId);
}
