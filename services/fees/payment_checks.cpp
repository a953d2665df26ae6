/*
 * Checks the bank data of payers, books open dunning fees into a debit run, lists the kitas of a
 * run as text and fills in missing IBANs. The functions do not call one another and keep no state
 * between calls; rows and results pass through the queries, datasets and reference arguments of
 * the caller. Where a function takes two of these objects, the first holds the rows being walked
 * through and the second runs the statements for each row, so they must be different objects. New
 * row IDs come from the global database object.
 */
#include "services/fees/payment_checks.h"

#include "base/banking/bic.h"
#include "base/banking/iban.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/text/string_join.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"

#include <QStringList>

namespace {

// Reads the row the query stands on, and a text of spaces only counts as missing too.
bool blank(fb::Query& query, const char* field)
{
    return QuyTrimSpaces(query.fieldByName(QLatin1String(field)).asString()).isEmpty();
}

// The ID is fetched before the insert, so that dependent rows can refer to it without reading the
// new row back.
int newId(const char* table)
{
    return Datenbank()->NextId(QLatin1String(table), 0);
}

} // namespace

// Judges the current row of the query without moving it, so the caller runs the loop. The switches
// in pruefung choose the checks, and the query must supply the fields of those switched on.
// Findings are collected rather than stopping at the first one; an empty meldung means that none
// of the chosen checks found anything.
void payment_checks::CheckSEPAZahlerDaten(fb::Query& query, const TSEPAPruefung& pruefung,
                                          QString& meldung)
{
    meldung.clear();
    const auto add = [&meldung](const QString& text) { meldung = QuyJoinComma(meldung, text); };
    if (pruefung.personenkonto && blank(query, "BVAKTENZ"))
        add(QStringLiteral(" Personenkonto fehlt"));
    // The remaining checks concern payment kind "L" only; for other payers the missing account
    // entry above is the only possible finding.
    if (query.fieldByName(QStringLiteral("ZAHLART")).asString() != u"L")
        return;
    if (pruefung.blzKonto) {
        if (blank(query, "BLZ"))
            add(QStringLiteral(" BLZ fehlt"));
        if (blank(query, "KONTO"))
            add(QStringLiteral(" Kontonummer fehlt"));
    }
    const QString iban = query.fieldByName(QStringLiteral("IBAN")).asString();
    if (pruefung.iban) {
        if (QuyTrimSpaces(iban).isEmpty()) {
            add(QStringLiteral(" IBAN fehlt"));
        } else {
            bool valid = false;
            // An exception from the IBAN check counts as a wrong IBAN, so one odd entry becomes a
            // message and does not end the caller's loop.
            try {
                valid = IsValidIBAN(iban);
            } catch (const std::exception&) {
                valid = false;
            }
            if (!valid)
                add(QStringLiteral(" IBAN falsch"));
        }
    }
    // Runs even if the IBAN was found missing or wrong, so a payer can get a message for each. The
    // wording comes from the BIC check itself.
    if (pruefung.bic) {
        QString message;
        if (!CheckBICAgainstIBAN(query.fieldByName(QStringLiteral("BIC")).asString(), iban,
                                 pruefung.ohneBICBeiDE, message))
            add(QStringLiteral(" ") + message);
    }
    // A date value of 0 or below counts as not entered.
    if (pruefung.mandatDatum &&
        query.fieldByName(QStringLiteral("MANDATDATUM")).asDateTime().value() <= 0)
        add(QStringLiteral(" Mandatsdatum fehlt"));
    if (pruefung.mandatReferenz && blank(query, "MANDATSREFERENZ"))
        add(QStringLiteral(" Mandatsreferenz fehlt"));
}

// Adds the payer's unpaid dunning fees up to the cut-off date to the run and returns their sum.
// Each fee with an open amount gets a VQ_DTAX row, a share in the payment beiLisEId with its
// VQ_BEILISEX row, and is then marked as paid. beiLisEId goes in and out: 0 creates the payment at
// the first such fee, and passing the ID in again adds later fees to the same payment.
Currency payment_checks::MahngebuehrToDTA(fb::Query& query, fb::Query& query2, int& beiLisEId,
                                          const TMahngebuehrToDTARecord& record)
{
    // If the payer already has lines in this run, the one with the highest ID is extended. Its
    // amount is remembered here because the final update writes an absolute value.
    QuyExecSQL(query2,
               QStringLiteral("SELECT Y.ID,Y.BETRAG FROM VQ_DTAY Y  WHERE Y.DTA_ID=:DTA_ID AND "
                              "Y.ZAHLER_ID=:ZAHLER_ID ORDER BY Y.ID DESC"),
               {{"DTA_ID", record.dtaId}, {"ZAHLER_ID", record.zahlerId}});
    int lineId = query2.eof() ? 0 : query2.fieldByName(QStringLiteral("ID")).asInteger();
    const Currency lineAmount =
        query2.eof() ? Currency() : query2.fieldByName(QStringLiteral("BETRAG")).asCurrency();
    query2.close();
    // With a kita given, the payer must have a payer row on one of its lists; otherwise nothing is
    // written and the result is 0. A kitaId of 0 skips this test.
    if (record.kitaId != 0) {
        const int count = QuyQueryInt(
            query2,
            QStringLiteral("SELECT COUNT(*) FROM  VQ_BEILISX X LEFT JOIN VQ_BEILIS L ON "
                           "L.ID=X.BEILIS_ID WHERE L.KITA_ID=:KITA_ID AND X.ZAHLER_ID=:ZAHLER_ID"),
            {{"KITA_ID", record.kitaId}, {"ZAHLER_ID", record.zahlerId}});
        if (count == 0)
            return {};
    }
    // AND binds before OR, so the second branch catches fees whose IST is still null, for which
    // SOLL<>IST is not true. Sorting by date makes the oldest open fee supply the text of a new
    // line and, if record.bez is empty, of a new payment.
    QuyExecSQL(query,
               QStringLiteral("SELECT G.ID,G.SOLL,G.IST,G.DATUM,A.KURZ FROM  VQ_MAHNG G  LEFT JOIN "
                              "VQ_ADR A ON A.ID=G.ZAHLER_ID WHERE G.ZAHLER_ID=:ZAHLER_ID AND "
                              "(G.SOLL<>G.IST OR G.SOLL>0 AND G.IST IS NULL) AND "
                              "G.DATUM<=:STICHTAG ORDER BY G.DATUM"),
               {{"ZAHLER_ID", record.zahlerId}, {"STICHTAG", record.stichtag.datePart()}});
    Currency total;
    const int user = Datenbank()->BearbeiterID;
    for (; !query.eof(); query.next()) {
        const int feeId = query.fieldByName(QStringLiteral("ID")).asInteger();
        // Can be negative if more was paid than asked; such a fee passes the filter as well and
        // lowers the total.
        const Currency open = query.fieldByName(QStringLiteral("SOLL")).asCurrency() -
                              query.fieldByName(QStringLiteral("IST")).asCurrency();
        const TDateTime feeDate = query.fieldByName(QStringLiteral("DATUM")).asDateTime();
        total = total + open;
        const QString text = QStringLiteral("Mahngebühr ") + QuyDateToStr(feeDate);
        if (open.isZero())
            continue;
        // Created only when there is an amount to book, so a payer without open fees gets no empty
        // line. The amount is provisional and is replaced after the loop.
        if (lineId == 0) {
            lineId = newId("VQ_DTAY");
            QuySetSQL(query2, QStringLiteral("INSERT INTO VQ_DTAY ( ID,  DTA_ID,  ZAHLER_ID,  "
                                             "BETRAG,  KOSTENST_ID,  VZWECK1,  VZWECK2,   "
                                             "RUECKBUCHUNG) VALUES  (:ID, :DTA_ID, :ZAHLER_ID, "
                                             ":BETRAG, :KOSTENST_ID, :VZWECK1, :VZWECK2,  "
                                             ":RUECKBUCHUNG)"));
            QuySetParamInt(query2, QStringLiteral("ID"), lineId);
            QuySetParamInt(query2, QStringLiteral("DTA_ID"), record.dtaId);
            QuySetParamInt(query2, QStringLiteral("ZAHLER_ID"), record.zahlerId);
            QuySetParamCurr(query2, QStringLiteral("BETRAG"), open);
            QuySetParamInt(query2, QStringLiteral("KOSTENST_ID"), 0);
            QuySetParamStr(query2, QStringLiteral("VZWECK1"), text);
            QuySetParamStr(query2, QStringLiteral("VZWECK2"),
                           query.fieldByName(QStringLiteral("KURZ")).asString());
            QuySetParamInt(query2, QStringLiteral("RUECKBUCHUNG"), 0);
            QuyExecQuery(query2);
        }
        QuySetSQL(query2,
                  QStringLiteral("INSERT INTO VQ_DTAX ( ID,  DTA_ID,  ZAHLER_ID,  "
                                 "BEILISX_ID,  BETRAG,  DATUM,  POSART,  BEZ) VALUES  (:ID, "
                                 ":DTA_ID, :ZAHLER_ID, :BEILISX_ID, :BETRAG, :DATUM, "
                                 ":POSART, :BEZ)"));
        QuySetParamInt(query2, QStringLiteral("ID"), newId("VQ_DTAX"));
        QuySetParamInt(query2, QStringLiteral("DTA_ID"), record.dtaId);
        QuySetParamInt(query2, QStringLiteral("ZAHLER_ID"), record.zahlerId);
        // Holds the ID of the VQ_MAHNG row, not of a VQ_BEILISX row. Position kind "M" is written
        // along with it, here and in VQ_BEILISEX below.
        QuySetParamInt(query2, QStringLiteral("BEILISX_ID"), feeId);
        QuySetParamCurr(query2, QStringLiteral("BETRAG"), open);
        QuySetParamDateTime(query2, QStringLiteral("DATUM"), feeDate);
        QuySetParamStr(query2, QStringLiteral("POSART"), QStringLiteral("M"));
        QuySetParamStr(query2, QStringLiteral("BEZ"), text);
        QuyExecQuery(query2);
        if (beiLisEId == 0) {
            beiLisEId = newId("VQ_BEILISE");
            QuySetSQL(query2,
                      QStringLiteral("INSERT INTO VQ_BEILISE ( ID,  ELT_ID,  KIND_ID,  DTA_ID,  "
                                     "ZAHLER_ID,  DATUM,  BETRAG,  REST,  BEZ,   BELEG,  "
                                     "ERFASSTVON,  ERFASSTAM,  ZE2CSV_BETRAG,  SAMMEL_ID) VALUES  "
                                     "(:ID, :ELT_ID, :KIND_ID, :DTA_ID, :ZAHLER_ID, :DATUM, "
                                     ":BETRAG, :REST, :BEZ,  :BELEG, :ERFASSTVON, :ERFASSTAM, "
                                     ":ZE2CSV_BETRAG, :SAMMEL_ID)"));
            // These columns are stored as null, as the payment belongs to a payer and not to one
            // child or parent.
            for (const char* name : {"ELT_ID", "KIND_ID", "ZE2CSV_BETRAG", "SAMMEL_ID"})
                query2.param(QLatin1String(name)).clear();
            QuySetParamStr(query2, QStringLiteral("BELEG"), record.beleg);
            QuySetParamInt(query2, QStringLiteral("ID"), beiLisEId);
            QuySetParamInt(query2, QStringLiteral("DTA_ID"), record.dtaId);
            QuySetParamInt(query2, QStringLiteral("ZAHLER_ID"), record.zahlerId);
            QuySetParamDateTime(query2, QStringLiteral("DATUM"), record.datum);
            QuySetParamCurr(query2, QStringLiteral("BETRAG"), open);
            // Nothing remains to be distributed, since each amount added to the payment here also
            // gets a VQ_BEILISEX row of the same size.
            QuySetParamCurr(query2, QStringLiteral("REST"), Currency());
            QuySetParamStr(query2, QStringLiteral("BEZ"), record.bez.isEmpty() ? text : record.bez);
            QuySetParamInt(query2, QStringLiteral("ERFASSTVON"), user);
            QuySetParamDateTime(query2, QStringLiteral("ERFASSTAM"), QuyNow());
        } else {
            QuySetSQL(
                query2,
                QStringLiteral("UPDATE VQ_BEILISE SET   BETRAG = BETRAG + :BETRAG WHERE ID =:ID"));
            QuySetParamCurr(query2, QStringLiteral("BETRAG"), open);
            QuySetParamInt(query2, QStringLiteral("ID"), beiLisEId);
        }
        QuyExecQuery(query2);
        QuySetSQL(query2, QStringLiteral("INSERT INTO VQ_BEILISEX ( ID,  BEILISE_ID,  BETRAG,  "
                                         "POSART,  BEILISX_ID,  KIND_ID,  ELT_ID) VALUES  (:ID, "
                                         ":BEILISE_ID, :BETRAG, :POSART, :BEILISX_ID, :KIND_ID, "
                                         ":ELT_ID)"));
        QuySetParamInt(query2, QStringLiteral("ID"), newId("VQ_BEILISEX"));
        QuySetParamInt(query2, QStringLiteral("BEILISE_ID"), beiLisEId);
        QuySetParamCurr(query2, QStringLiteral("BETRAG"), open);
        QuySetParamStr(query2, QStringLiteral("POSART"), QStringLiteral("M"));
        QuySetParamInt(query2, QStringLiteral("BEILISX_ID"), feeId);
        QuySetParamInt(query2, QStringLiteral("KIND_ID"), 0);
        QuySetParamInt(query2, QStringLiteral("ELT_ID"), 0);
        QuyExecQuery(query2);
        // Marks the fee as settled; the filter above no longer finds it, so a second call does not
        // book it again.
        QuySetSQL(query2, QStringLiteral("UPDATE VQ_MAHNG SET   IST = SOLL WHERE ID =:ID"));
        QuySetParamInt(query2, QStringLiteral("ID"), feeId);
        QuyExecQuery(query2);
    }
    query.close();
    // Without an earlier line and without a booked fee there is nothing to update. An earlier line
    // of 120.00 with fees of 5.00 and 7.50 becomes 132.50. A new line was inserted with 5.00 and
    // now gets 0 + 12.50, so the first fee is not counted twice.
    if (lineId != 0) {
        QuySetSQL(query2, QStringLiteral("UPDATE VQ_DTAY SET   BETRAG = :BETRAG WHERE ID =:ID"));
        QuySetParamCurr(query2, QStringLiteral("BETRAG"), lineAmount + total);
        QuySetParamInt(query2, QStringLiteral("ID"), lineId);
        QuyExecQuery(query2);
    }
    return total;
}

// Produces a bracketed list such as (3,7,12), in ascending order of ID. The text stays empty for
// run 0 and for a run without kitas, so a caller who puts it after an SQL IN has to handle that
// case first.
void payment_checks::GetMicosKitaList(fb::Query& query, int lauf, QString& text)
{
    text.clear();
    if (lauf == 0)
        return;
    QuyExecSQL(query,
               QStringLiteral("SELECT K.ID FROM VQ_KITA K WHERE K.MICOSLAUF=:LAUF ORDER BY K.ID"),
               {{"LAUF", lauf}});
    QStringList ids;
    for (; !query.eof(); query.next())
        ids << QString::number(query.field(0).asInteger());
    query.close();
    if (!ids.isEmpty())
        text = u'(' + ids.join(u',') + u')';
}

// Works out the IBAN from bank code and account number for cash books that have both but no IBAN.
// Existing IBANs are left alone because only null ones are selected. A row that cannot be
// converted stays null and is picked up again by the next call.
void payment_checks::FillQivIBAN(fb::DataSet& dataSet, fb::Query& query)
{
    QuyOpenSQL(dataSet,
               QStringLiteral("SELECT * FROM VQ_QIV B  WHERE B.BLZ <> \"\"  AND B.BKONTO "
                              "<>\"\"  AND IBAN IS NULL ORDER BY B.ID"),
               true);
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        // The try lies inside the loop and also covers the update, so an exception from either the
        // conversion or the write skips just this row.
        try {
            const QString iban =
                BlzKontoTextToIBAN(dataSet.fieldByName(QStringLiteral("BLZ")).asString(),
                                   dataSet.fieldByName(QStringLiteral("BKONTO")).asString());
            if (QuyTrimSpaces(iban).isEmpty())
                continue;
            QuySetSQL(query, QStringLiteral("UPDATE VQ_QIV SET   IBAN = :IBAN WHERE ID =:ID"));
            QuySetParamStr(query, QStringLiteral("IBAN"), iban);
            QuySetParamInt(query, QStringLiteral("ID"),
                           dataSet.fieldByName(QStringLiteral("ID")).asInteger());
            QuyExecQuery(query);
        } catch (const std::exception&) {
            // One cash book with bad bank data must not stop the others.
        }
    }
    dataSet.close();
}
