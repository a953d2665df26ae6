/*
 * Creates and updates related rows in the VQ_ tables: addresses, rights, a child's Kommune
 * periods, follow-ups, contribution kinds and a sample accident. Callers lend a query, and a data
 * set where rows are looked up or walked; statements run here replace what was in them, so earlier
 * results must be read out first. Keys from newId are drawn before the INSERT, which lets them be
 * returned or stored in a dependent row, while new addresses go through AdrRows.
 */
#include "services/record_operations.h"

#include "base/constant_tables.h"
#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/dm_ot.h"
#include "services/sp_wrappers.h"
#include "services/tables/adr_rows.h"

#include <QCoreApplication>

namespace {

int newId(const char* table)
{
    return Datenbank()->NextId(QLatin1String(table), 0);
}

int fieldInt(fb::Query& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).asInteger();
}

int fieldInt(fb::DataSet& dataSet, const char* name)
{
    return dataSet.fieldByName(QLatin1String(name)).asInteger();
}

} // namespace

int record_operations::AddAdresse(fb::Query& query, const QString& art, const QString& kurz)
{
    // AdrRows works on the transaction of the caller's query, so the new address is committed or
    // rolled back with the caller's other changes. The query must have a transaction.
    return AdrRows(*query.transaction()).insert(art, kurz);
}

// Serves to pick some existing address of a kind. MAX over no rows is NULL in SQL, and
// AddDemoUnfall takes a result of 0 as none found.
int record_operations::GetMaxAdrId(fb::Query& query, const QString& art)
{
    return QuyQueryInt(query, QStringLiteral("SELECT MAX(ID) FROM VQ_ADR WHERE ART =:ART"),
                       {{"ART", art}});
}

// Rebuilds the right from nothing: the DELETE takes it from everybody, then each address with ART
// B gets one row. A second run therefore leaves no duplicates, and a holder of another ART loses
// the right. The data set and the query must be separate objects, because the inserts run while
// the data set is still being walked.
void record_operations::GrantRechtAllUsers(fb::DataSet& dataSet, fb::Query& query, int rechtId)
{
    QuyExecSQL(query, QStringLiteral("DELETE FROM VQ_RECHTE WHERE RECHT_ID=:RECHT_ID"),
               {{"RECHT_ID", rechtId}});
    QuyOpenSQL(dataSet, QStringLiteral("SELECT ID FROM VQ_ADR WHERE ART=\"B\" ORDER BY ID"), true);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_RECHTE ( BEARBEITER_ID,  RECHT_ID) "
                                        "VALUES  (:BEARBEITER_ID, :RECHT_ID)"));
        QuySetParamInt(query, QStringLiteral("BEARBEITER_ID"), fieldInt(dataSet, "ID"));
        QuySetParamInt(query, QStringLiteral("RECHT_ID"), rechtId);
        QuyExecQuery(query);
    }
}

// Makes Kommune periods reach back to a child's earliest VQ_KINDHIS date. A sole existing row is
// moved to that date; with no row, or several that all start later, a new one is inserted;
// otherwise the child is left alone. The progress argument has no effect.
void record_operations::FillKindKommune(fb::DataSet& dataSet, fb::Query& query,
                                        bool /*showProgress*/)
{
    QuyOpenSQL(dataSet,
               QStringLiteral("SELECT H.KIND_ID, MIN(H.DATUM) AS DATUM,K.BV_KOMMUNE  FROM "
                              "VQ_KINDHIS H LEFT JOIN VQ_KIND K ON K.ID=H.KIND_ID GROUP "
                              "BY H.KIND_ID,K.BV_KOMMUNE"),
               true);
    const TDateTime earliest = TDateTime::encodeDate(1990, 1, 1);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        // Keeps the window responsive during a long run; event handlers may therefore run between
        // two children.
        QCoreApplication::processEvents();
        // Null for a child without a Kommune and, through the LEFT JOIN, for history whose child
        // is not in VQ_KIND.
        if (dataSet.fieldByName(QStringLiteral("BV_KOMMUNE")).isNull())
            continue;
        const int kind = fieldInt(dataSet, "KIND_ID");
        const int kommune = fieldInt(dataSet, "BV_KOMMUNE");
        const TDateTime datum = dataSet.fieldByName(QStringLiteral("DATUM")).asDateTime();
        // A start up to and including 01.01.1990 is not accepted, and the Kommune must exist in
        // VQ_ADR, so that no period points to a missing address.
        if (datum.value() <= earliest.value() ||
            QuyQueryInt(query, QStringLiteral("SELECT COUNT(*) FROM VQ_ADR    WHERE ID=:ID"),
                        {{"ID", kommune}}) != 1)
            continue;
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM VQ_KINDKOMMUNE    WHERE KIND_ID=:KIND_ID");
        if (QuyQueryInt(query, count, {{"KIND_ID", kind}}) == 1) {
            // Only VON changes here; the row keeps its Kommune and its BIS.
            QuySetSQL(query, QStringLiteral("UPDATE VQ_KINDKOMMUNE SET   VON = :VON   WHERE "
                                            "KIND_ID=:KIND_ID"));
            QuySetParamDateTime(query, QStringLiteral("VON"), datum);
            QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kind);
            QuyExecQuery(query);
            continue;
        }
        // Reached with no row or at least two. With rows from 2012 and 2015, a date in 2013 is
        // skipped because the 2012 row starts before it, while a date in 2010 gets a new row.
        if (QuyQueryInt(query, count + QStringLiteral("   AND VON<=:VON"),
                        {{"KIND_ID", kind}, {"VON", datum.datePart()}}) != 0)
            continue;
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_KINDKOMMUNE ( ID,  KIND_ID,  BV_KOMMUNE,  "
                                        "VON,  BIS,  BEZ,  BEM) VALUES  (:ID, :KIND_ID, "
                                        ":BV_KOMMUNE, :VON, :BIS, :BEZ, :BEM)"));
        QuySetParamInt(query, QStringLiteral("ID"), newId("VQ_KINDKOMMUNE"));
        QuySetParamInt(query, QStringLiteral("KIND_ID"), kind);
        QuySetParamInt(query, QStringLiteral("BV_KOMMUNE"), kommune);
        QuySetParamDateTime(query, QStringLiteral("VON"), datum);
        QuySetParamDateTime(query, QStringLiteral("BIS"), TDateTime(0));
        QuySetParamStr(query, QStringLiteral("BEZ"), QString());
        QuySetParamStr(query, QStringLiteral("BEM"), QString());
        QuyExecQuery(query);
        // Must follow the insert so that it finds the new row, whose BIS was written as day 0.
        SetKindKommuneBis(query, kind);
    }
    dataSet.close();
}

// Looks for a follow-up with the same WVFUERWEN_ID, kind, reason and day before creating one, and
// returns the ID either way. A match that was marked done is reopened; it keeps its stored remark,
// as bemerkung is used only for a new row.
int record_operations::SetWiedervorlage(fb::DataSet& dataSet, fb::Query& query,
                                        const QString& bemerkung, int grund, TDateTime datum,
                                        int fuerWenId, const QString& art)
{
    QuyOpenSQL(dataSet,
               QStringLiteral("SELECT * FROM VQ_WIEDERV WHERE WVFUERWEN_ID=:WVFUERWEN_ID AND "
                              "WVART=:WVART AND WVGRUND=:WVGRUND AND WVDATUM=:WVDATUM"),
               {{"WVFUERWEN_ID", fuerWenId},
                {"WVART", art},
                {"WVGRUND", grund},
                {"WVDATUM", datum.datePart()}});
    if (!dataSet.eof()) {
        const int id = fieldInt(dataSet, "ID");
        const bool done = dataSet.fieldByName(QStringLiteral("WVERLEDIGT")).asString() == u"J";
        dataSet.close();
        if (done) {
            QuySetSQL(query, QStringLiteral(
                                 "UPDATE VQ_WIEDERV SET   WVERLEDIGT = :WVERLEDIGT WHERE ID =:ID"));
            QuySetParamStr(query, QStringLiteral("WVERLEDIGT"), QStringLiteral("N"));
            QuySetParamInt(query, QStringLiteral("ID"), id);
            QuyExecQuery(query);
        }
        return id;
    }
    dataSet.close();
    const int id = newId("VQ_WIEDERV");
    QuySetSQL(query, QStringLiteral("INSERT INTO VQ_WIEDERV ( ID,WVFUERWEN_ID,WVART,WVDATUM,"
                                    "WVGRUND,WVBEM,WVERLEDIGT,ERSTELLTAM,ERSTELLTVON ) VALUES  "
                                    "(:ID,:WVFUERWEN_ID,:WVART,:WVDATUM,:WVGRUND,:WVBEM,"
                                    ":WVERLEDIGT,:ERSTELLTAM,:ERSTELLTVON)"));
    QuySetParamInt(query, QStringLiteral("ID"), id);
    QuySetParamInt(query, QStringLiteral("WVFUERWEN_ID"), fuerWenId);
    QuySetParamStr(query, QStringLiteral("WVART"), art);
    QuySetParamDateTime(query, QStringLiteral("WVDATUM"), datum);
    QuySetParamInt(query, QStringLiteral("WVGRUND"), grund);
    QuySetParamStr(query, QStringLiteral("WVBEM"), bemerkung);
    QuySetParamStr(query, QStringLiteral("WVERLEDIGT"), QStringLiteral("N"));
    QuySetParamDateTime(query, QStringLiteral("ERSTELLTAM"), QuyNow());
    QuySetParamInt(query, QStringLiteral("ERSTELLTVON"), Datenbank()->BearbeiterID);
    QuyExecQuery(query);
    return id;
}

// Adds two linked rows for each entry of the constant table: the contribution kind in VQ_BEITRAG,
// then its rate in VQ_BEITAB, which refers to the first by BEITRAG_ID. It does not look for
// existing rows, so each call adds a full set.
void record_operations::AddHamburgBeitragsarten(fb::Query& query, int ortId, Currency betrag,
                                                int beiOrtId)
{
    for (const THamburger_Beitragsart_Record& row : HamburgerBeitragsarten()) {
        const int id = newId("VQ_BEITRAG");
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_BEITRAG ( ID,  BETREUUNG,  ART,  BEZ,    "
                                        "ORT_ID,  STUNDEN,   STUNDENKURZ, PERSONAL, FLAECHE ) "
                                        "VALUES  (:ID, :BETREUUNG, :ART, :BEZ,   :ORT_ID, "
                                        ":STUNDEN,  :STUNDENKURZ, :PERSONAL, :FLAECHE)"));
        QuySetParamInt(query, QStringLiteral("ID"), id);
        QuySetParamStr(query, QStringLiteral("BETREUUNG"), QString(row.careKind));
        QuySetParamStr(query, QStringLiteral("ART"), row.careCode);
        QuySetParamStr(query, QStringLiteral("BEZ"), row.caption);
        QuySetParamInt(query, QStringLiteral("ORT_ID"), ortId);
        QuySetParamCurr(query, QStringLiteral("STUNDEN"), row.hours);
        // The decimal point is swapped for a comma: 7.5 hours become "7,5 Stunden", 8 become "8
        // Stunden".
        QuySetParamStr(query, QStringLiteral("STUNDENKURZ"),
                       QString::number(row.hours.toDouble()).replace(u'.', u',') +
                           QStringLiteral(" Stunden"));
        QuySetParamCurr(query, QStringLiteral("PERSONAL"), Currency::fromDouble(row.rateFactor));
        QuySetParamCurr(query, QStringLiteral("FLAECHE"), Currency::fromDouble(row.secondFactor));
        QuyExecQuery(query);

        QuySetSQL(query,
                  QStringLiteral("INSERT INTO VQ_BEITAB ( ID,  BEIORT_ID,  BEITRAG_ID,  "
                                 "EKVON,  EKBIS,  BEITRAG,  FAKTOR,  CALCMODUS,  FIXBETRAG,  "
                                 "MONBEIFREI,  UNGUELTIG,  UNGEKUERZT,  ANTEILLAND,  "
                                 "ANTEILKREIS,  ANTEILKOMMUNE,  ZAT_INTEGR,  JABEITRAG) "
                                 "VALUES  (:ID, :BEIORT_ID, :BEITRAG_ID, :EKVON, :EKBIS, "
                                 ":BEITRAG, :FAKTOR, :CALCMODUS, :FIXBETRAG, :MONBEIFREI, "
                                 ":UNGUELTIG, :UNGEKUERZT, :ANTEILLAND, :ANTEILKREIS, "
                                 ":ANTEILKOMMUNE, :ZAT_INTEGR, :JABEITRAG)"));
        // Of these columns only UNGEKUERZT may be filled further down, so the clearing has to stay
        // after QuySetSQL and before that assignment.
        for (const char* name : {"FIXBETRAG", "MONBEIFREI", "UNGUELTIG", "UNGEKUERZT", "ANTEILLAND",
                                 "ANTEILKREIS", "ANTEILKOMMUNE", "ZAT_INTEGR", "JABEITRAG"})
            query.param(QLatin1String(name)).clear();
        QuySetParamInt(query, QStringLiteral("ID"), newId("VQ_BEITAB"));
        QuySetParamInt(query, QStringLiteral("BEIORT_ID"), beiOrtId);
        QuySetParamInt(query, QStringLiteral("BEITRAG_ID"), id);
        QuySetParamCurr(query, QStringLiteral("EKVON"), Currency());
        // Raw values count ten-thousandths, so this is 999999.99, the upper end of a range that
        // starts at 0.
        QuySetParamCurr(query, QStringLiteral("EKBIS"), Currency::fromRaw(9999999900LL));
        QuySetParamCurr(query, QStringLiteral("BEITRAG"), Currency());
        QuySetParamFloat(query, QStringLiteral("FAKTOR"), 1.0);
        QuySetParamStr(query, QStringLiteral("CALCMODUS"), QStringLiteral("N"));
        // A zero amount leaves UNGEKUERZT cleared. Otherwise careKind decides the addition: for
        // 100, U gives 1080, K gives 880 and other kinds give 580.
        if (!betrag.isZero()) {
            const int add = row.careKind == u'U' ? 980 : row.careKind == u'K' ? 780 : 480;
            QuySetParamCurr(query, QStringLiteral("UNGEKUERZT"), betrag + Currency(add));
        }
        QuyExecQuery(query);
    }
}

// Stores a sample work accident for the employee mitId and returns its ID; an employee without a
// health insurer is also given one. One query serves the lookups, the employee's data and the
// insert in turn, so each result is copied to a local variable before the next statement.
int record_operations::AddDemoUnfall(fb::Query& query, int mitId)
{
    const int versicherung = GetMaxAdrId(query, QStringLiteral("K"));
    const int arzt = GetMaxAdrId(query, QStringLiteral("A"));
    // The address comes from the employee's Kita, not from the employee. The LEFT JOINs keep the
    // row without a Kita, so that KRK_ID can still be read.
    QuySetSQL(query, QStringLiteral("SELECT  M.KITA_ID, M.KRK_ID, K.ADR_ID, A.STR, A.ORT, A.PLZ  "
                                    "FROM VQ_ADR M  LEFT JOIN VQ_KITA K ON K.ID=M.KITA_ID LEFT "
                                    "JOIN VQ_ADR A ON A.ID=K.ADR_ID WHERE M.ID=:ID"));
    QuySetParamIntValue(query, QStringLiteral("ID"), mitId);
    QuyExecQuery(query);
    // If mitId has no row, the Kita becomes 0, the texts stay empty and the insurer counts as
    // missing.
    const int kita = query.eof() ? 0 : fieldInt(query, "KITA_ID");
    const bool ohneKasse = query.eof() || fieldInt(query, "KRK_ID") == 0;
    const QString str =
        query.eof() ? QString() : query.fieldByName(QStringLiteral("STR")).asString();
    const QString ort =
        query.eof() ? QString() : query.fieldByName(QStringLiteral("ORT")).asString();
    const QString plz =
        query.eof() ? QString() : query.fieldByName(QStringLiteral("PLZ")).asString();
    query.close();
    // An insurer already set is kept, and without any insurer address nothing is assigned.
    if (ohneKasse && versicherung != 0) {
        AdrRows(*query.transaction()).setKrankenkasse(mitId, versicherung);
    }
    const int id = newId("VQ_UNFALL_MIT");
    const int user = Datenbank()->BearbeiterID;
    // Read once, so that the times derived from it keep their exact distances.
    const TDateTime now = QuyNow();
    const TDateTime today = QuyToday();
    QuySetSQL(
        query,
        QStringLiteral(
            "INSERT INTO VQ_UNFALL_MIT ( ID, QUELLE, ADR_ID, KITA_ID, ARZT_ID, BEARBEITER_ID, "
            "DATUM, U_TOEDLICH, U_ZEITPUNKT, U_ORT, U_PLZ, U_STR, U_LOHNFORTZAHLUNG, U_BEM, "
            "U_SCHILDERUNG_V, U_SCHILDERUNG_A, U_KORPERTEILE, U_VERLETZUNGSART, U_ENTDECKER, "
            "U_AUGENZEUGE, U_ARBEIT_VON, U_ARBEIT_BIS, U_BESCHAEFTIGT_SEIT, U_BESCHAEFTIGT_ALS, "
            "U_BESCHAEFTIGT_IN, U_ARBEITEINGESTELLT, U_ARBEITEINGESTELLT_AM, U_ARBEITWAUFNAHME, "
            "U_ARBEITWAUFNAHME_AM, U_UNTERNEHMER, U_BETRIEBSRAT, U_ANSPRECHPARTNER_TEL, "
            "ERFASST_AM, ERFASST_VON, U_ISUNTERNEHMER, U_ISAZUBI, U_ISLEIHARBEITER) VALUES  (:ID, "
            ":QUELLE, :ADR_ID, :KITA_ID, :ARZT_ID, :BEARBEITER_ID, :DATUM, :U_TOEDLICH, "
            ":U_ZEITPUNKT, :U_ORT, :U_PLZ, :U_STR, :U_LOHNFORTZAHLUNG, :U_BEM, :U_SCHILDERUNG_V, "
            ":U_SCHILDERUNG_A, :U_KORPERTEILE, :U_VERLETZUNGSART, :U_ENTDECKER, :U_AUGENZEUGE, "
            ":U_ARBEIT_VON, :U_ARBEIT_BIS, :U_BESCHAEFTIGT_SEIT, :U_BESCHAEFTIGT_ALS, "
            ":U_BESCHAEFTIGT_IN, :U_ARBEITEINGESTELLT, :U_ARBEITEINGESTELLT_AM, "
            ":U_ARBEITWAUFNAHME, :U_ARBEITWAUFNAHME_AM, :U_UNTERNEHMER, :U_BETRIEBSRAT, "
            ":U_ANSPRECHPARTNER_TEL, :ERFASST_AM, :ERFASST_VON, :U_ISUNTERNEHMER, :U_ISAZUBI, "
            ":U_ISLEIHARBEITER)"));
    const auto setInt = [&query](const char* name, int value) {
        QuySetParamIntValue(query, QLatin1String(name), value);
    };
    // Record ids go through this helper and plain codes through setInt, which use different
    // setters; a new field should follow the same split.
    const auto setId = [&query](const char* name, int value) {
        QuySetParamInt(query, QLatin1String(name), value);
    };
    // Takes days as a double, with the time of day as the fraction, so offsets can be subtracted
    // directly.
    const auto setDate = [&query](const char* name, double value) {
        QuySetParamDateTime(query, QLatin1String(name), TDateTime(value));
    };
    const auto setText = [&query](const char* name, const QString& value) {
        QuySetParamStr(query, QLatin1String(name), value);
    };
    setId("ID", id);
    setInt("QUELLE", 3);
    setId("ADR_ID", mitId);
    setId("KITA_ID", kita);
    setId("ARZT_ID", arzt);
    setId("BEARBEITER_ID", user);
    setDate("DATUM", today.value());
    setDate("U_ZEITPUNKT", now.value() - 3);
    setText("U_TOEDLICH", QStringLiteral("N"));
    setText("U_SCHILDERUNG_V", QStringLiteral("J"));
    setText("U_SCHILDERUNG_A", QStringLiteral("N"));
    setInt("U_LOHNFORTZAHLUNG", 6);
    setInt("U_ISUNTERNEHMER", 3);
    setText("U_ORT", ort);
    setText("U_PLZ", plz);
    setText("U_STR", str);
    setInt("U_ARBEITEINGESTELLT", 2);
    // 0.2 days, or 4 hours 48 minutes, after the accident three days ago; the return to work below
    // is six hours ago, which keeps the events in order.
    setDate("U_ARBEITEINGESTELLT_AM", now.value() - 2.8);
    setInt("U_ARBEITWAUFNAHME", 1);
    setDate("U_ARBEITWAUFNAHME_AM", now.value() - 0.25);
    // A time of day on day 0: 7/24 is 07:00, and 16/24 below is 16:00.
    setDate("U_ARBEIT_VON", 7.0 / 24.0);
    setDate("U_ARBEIT_BIS", 16.0 / 24.0);
    setDate("U_BESCHAEFTIGT_SEIT", today.value() - 360);
    setText("U_AUGENZEUGE", QStringLiteral("J"));
    setText("U_BESCHAEFTIGT_ALS", QStringLiteral("Hausmeister"));
    setText("U_BESCHAEFTIGT_IN", QStringLiteral("Freigelände"));
    setInt("U_ISAZUBI", 0);
    setInt("U_ISLEIHARBEITER", 0);
    setDate("ERFASST_AM", now.value());
    setId("ERFASST_VON", user);
    setText("U_BEM", QStringLiteral("Beim Schneiden der Hecke im Freigelände von der Leiter "
                                    "abgerutscht und mit dem linken Fuß umgeknickt."));
    setText("U_KORPERTEILE", QStringLiteral("linkes Sprunggelenk"));
    setText("U_VERLETZUNGSART", QStringLiteral("Verstauchung"));
    setText("U_ENTDECKER", QStringLiteral("Lena Vogt, Erzieherin"));
    setText("U_UNTERNEHMER", QStringLiteral("Jonas Albers, Geschäftsführung"));
    setText("U_BETRIEBSRAT", QStringLiteral("Mira Petersen"));
    setText("U_ANSPRECHPARTNER_TEL", QStringLiteral("0123 456789"));
    QuyExecQuery(query);
    return id;
}
