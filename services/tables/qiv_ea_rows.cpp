/*
 * Writes, changes and deletes VQ_QIVEA rows on a transaction it neither commits nor rolls back.
 * The constructor gives three member queries their SQL; insert, toggleIgnorieren and
 * setKurzMonatlich then just bind, execute and close them, so repeated calls share one statement.
 * The other methods build a local query per call. The object holds the transaction by reference
 * and must not outlive it.
 */
#include "services/tables/qiv_ea_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "database/datenbank.h"

namespace {

// Holds for both KURZ and BELEG. It has to follow the width of these columns, or cut texts would
// fail the insert again.
constexpr int kKurzLaenge = 60;

} // namespace

QivEARows::QivEARows(fb::Transaction& transaction)
    : transaction_(transaction), insert_(&transaction), ignorieren_(&transaction),
      kurzMonatlich_(&transaction)
{
    // A further column needs three matching changes: the column list, the value list and a binding
    // under the same name in insert().
    insert_.setSql(QStringLiteral(
        "INSERT INTO VQ_QIVEA (ID, QIV_ID, KAT_ID, KST_ID, ZAHLER_ID, PROJEKT_ID, BELEG, BETRAG, "
        "KURZ, BEZ, BEM, SEPAINFO, GEGENKENNUNG, DATUM, GEGENKONTO, GEGENBLZ, GEGENIBAN, "
        "GEGENINHABER, ERFASSTVON, ERFASSTAM) VALUES (:ID, :QIV_ID, :KAT_ID, :KST_ID, :ZAHLER_ID, "
        ":PROJEKT_ID, :BELEG, :BETRAG, :KURZ, :BEZ, :BEM, :SEPAINFO, :GEGENKENNUNG, :DATUM, "
        ":GEGENKONTO, :GEGENBLZ, :GEGENIBAN, :GEGENINHABER, :ERFASSTVON, :ERFASSTAM)"));
    // The database flips the value itself, so no prior read is needed. COALESCE counts NULL as 0:
    // NULL and 0 become 1, any other value becomes 0.
    ignorieren_.setSql(
        QStringLiteral("UPDATE VQ_QIVEA SET IGNORIEREN = CASE WHEN COALESCE(IGNORIEREN, 0) = 0 "
                       "THEN 1 ELSE 0 END WHERE ID = :ID"));
    kurzMonatlich_.setSql(
        QStringLiteral("UPDATE VQ_QIVEA SET KURZ = :KURZ, MONATLICH = :MONATLICH WHERE ID = :ID"));
}

int QivEARows::insert(const TQivEARow& row, Texts texts)
{
    // A length of 0 means no cut, so with AsGiven the text reaches the column whole.
    const int kurzLaenge = texts == Texts::CutToColumns ? kKurzLaenge : 0;
    // Drawn before the insert, so the id can be returned without reading the row back. The
    // generator does not follow a rollback, which leaves a gap in the ids.
    const int id = Datenbank()->NextId(QStringLiteral("VQ_QIVEA"), 1);
    QuySetParamInt(insert_, QStringLiteral("ID"), id);
    QuySetParamInt(insert_, QStringLiteral("QIV_ID"), row.QIV_ID);
    QuySetParamInt(insert_, QStringLiteral("KAT_ID"), row.KAT_ID);
    QuySetParamInt(insert_, QStringLiteral("KST_ID"), row.KST_ID);
    QuySetParamInt(insert_, QStringLiteral("ZAHLER_ID"), row.ZAHLER_ID);
    QuySetParamInt(insert_, QStringLiteral("PROJEKT_ID"), row.PROJEKT_ID);
    QuySetParamStr(insert_, QStringLiteral("BELEG"), row.BELEG, kurzLaenge);
    QuySetParamCurr(insert_, QStringLiteral("BETRAG"), row.BETRAG);
    QuySetParamStr(insert_, QStringLiteral("KURZ"), row.KURZ, kurzLaenge);
    QuySetParamStr(insert_, QStringLiteral("BEZ"), row.BEZ);
    QuySetParamStr(insert_, QStringLiteral("BEM"), row.BEM);
    QuySetParamStr(insert_, QStringLiteral("SEPAINFO"), row.SEPAINFO);
    QuySetParamStr(insert_, QStringLiteral("GEGENKENNUNG"), row.GEGENKENNUNG);
    QuySetParamDate(insert_, QStringLiteral("DATUM"), row.DATUM);
    QuySetParamStr(insert_, QStringLiteral("GEGENKONTO"), row.GEGENKONTO);
    QuySetParamStr(insert_, QStringLiteral("GEGENBLZ"), row.GEGENBLZ);
    QuySetParamStr(insert_, QStringLiteral("GEGENIBAN"), row.GEGENIBAN);
    QuySetParamStr(insert_, QStringLiteral("GEGENINHABER"), row.GEGENINHABER);
    QuySetParamInt(insert_, QStringLiteral("ERFASSTVON"), row.ERFASSTVON);
    QuySetParamDateTime(insert_, QStringLiteral("ERFASSTAM"), row.ERFASSTAM);
    QuyExecQuery(insert_);
    insert_.close();
    return id;
}

// The text is passed on uncut, unlike BELEG in insert() with CutToColumns; keeping to the column's
// width is up to the caller.
void QivEARows::setBeleg(int id, const QString& beleg)
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_QIVEA SET BELEG = :BELEG WHERE ID = :ID"),
               {{"BELEG", beleg}, {"ID", id}});
}

void QivEARows::toggleIgnorieren(int id)
{
    QuySetParamInt(ignorieren_, QStringLiteral("ID"), id);
    QuyExecQuery(ignorieren_);
    ignorieren_.close();
}

// Trimming serves the blank test alone: a text with leading blanks is stored with them, and they
// count towards the 60 characters.
void QivEARows::setKurzMonatlich(int id, const QString& kurz, int monatlich)
{
    // KURZ may not be NULL: a blank one is stored empty.
    kurzMonatlich_.param(QStringLiteral("KURZ"))
        .setAsString(kurz.trimmed().isEmpty() ? QString() : kurz.left(kKurzLaenge));
    QuySetParamIntValue(kurzMonatlich_, QStringLiteral("MONATLICH"), monatlich);
    QuySetParamInt(kurzMonatlich_, QStringLiteral("ID"), id);
    QuyExecQuery(kurzMonatlich_);
    kurzMonatlich_.close();
}

// Overwrites short names typed by hand too, in every account. KAT_ID > 0 leaves out entries
// without a category; for these the inner SELECT would find nothing and yield NULL, which KURZ
// does not take.
void QivEARows::setKurzFromKategorie()
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_QIVEA E SET E.KURZ = (SELECT K.KURZ FROM "
                                     "VQ_QIVKAT K WHERE K.ID = E.KAT_ID) WHERE E.KAT_ID > 0"));
}

// The condition becomes part of the SQL as it stands and must not be empty, as the statement would
// end at WHERE. Names in params are the placeholders without the colon: "QIV_ID = :KONTO" with
// KONTO 5 deletes the entries of account 5.
void QivEARows::removeWhere(const QString& condition, const Params& params)
{
    fb::Query query(&transaction_);
    query.setSql(QStringLiteral("DELETE FROM VQ_QIVEA WHERE ") + condition);
    for (const auto& [name, value] : params)
        query.param(name).setValue(value);
    QuyExecQuery(query);
}
