/*
 * Inserts and updates rows of VQ_ADR with small, separate statements on the caller's transaction.
 * Most methods create a query for the one call, while the report mark keeps its statement in the
 * object for repeated use. Some updates touch a single address by id; others run over many rows at
 * once, so check the WHERE clause before calling them.
 */
#include "services/tables/adr_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"

// The statement is set once here and run by setGemeldet for one payer after another. It is bound
// to the transaction, so the object must not be used after that has ended.
AdrRows::AdrRows(fb::Transaction& transaction) : transaction_(transaction), gemeldet_(&transaction)
{
    gemeldet_.setSql(QStringLiteral("UPDATE VQ_ADR SET BVMELDUNG = 'A' WHERE ID = :ID"));
}

int AdrRows::insert(const QString& art, const QString& kurz)
{
    // Drawn before the insert because the substitute name contains it: kind B with a blank short
    // name and id 42 becomes "B - 42". The test ignores surrounding spaces, but a name that is not
    // blank is stored with them.
    const int id = Datenbank()->NextId(QStringLiteral("VQ_ADR"), 0);
    const QString name =
        QuyTrimSpaces(kurz).isEmpty() ? art + QStringLiteral(" - ") + QString::number(id) : kurz;
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, ZAHLART, GESCHL, "
                                    "BVMELDUNG, BERUFSTAETIG, MITMELDEBOGEN) VALUES (:ID, :ART, "
                                    ":KURZ, :ZAHLART, :GESCHL, :BVMELDUNG, :BERUFSTAETIG, "
                                    ":MITMELDEBOGEN)"));
    QuySetParamInt(query, QStringLiteral("ID"), id);
    QuySetParamStr(query, QStringLiteral("ART"), art);
    QuySetParamStr(query, QStringLiteral("KURZ"), name);
    QuySetParamStr(query, QStringLiteral("ZAHLART"), QStringLiteral("B"));
    QuySetParamStr(query, QStringLiteral("GESCHL"), QStringLiteral("W"));
    QuySetParamStr(query, QStringLiteral("BVMELDUNG"), QStringLiteral("N"));
    QuySetParamStr(query, QStringLiteral("BERUFSTAETIG"), QStringLiteral("N"));
    QuySetParamStr(query, QStringLiteral("MITMELDEBOGEN"), QStringLiteral("N"));
    QuyExecQuery(query);
    return id;
}

void AdrRows::setKrankenkasse(int id, int krkId)
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR SET KRK_ID = :KRK_ID WHERE ID = :ID"));
    QuySetParamInt(query, QStringLiteral("KRK_ID"), krkId);
    QuySetParamInt(query, QStringLiteral("ID"), id);
    QuyExecQuery(query);
}

void AdrRows::setGemeldet(int id)
{
    // Only the id is bound, as the constructor has set the text; closing afterwards readies the
    // statement for the next payer.
    QuySetParamIntValue(gemeldet_, QStringLiteral("ID"), id);
    QuyExecQuery(gemeldet_);
    gemeldet_.close();
}

void AdrRows::setMahnstop(int id)
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_ADR SET MAHNSTOP = 'J' WHERE ID = :ID"),
               {{"ID", id}});
}

void AdrRows::setPasswort(int id, qint32 hash)
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR SET PASSWORT = :PASSWORT WHERE ID = :ID"));
    query.param(QStringLiteral("PASSWORT")).setAsInteger(hash);
    // The mark has to be set before the statement runs, as the trace is written with the
    // execution.
    query.param(QStringLiteral("PASSWORT")).setSecret(true);
    query.param(QStringLiteral("ID")).setAsInteger(id);
    QuyExecQuery(query);
}

void AdrRows::clearPasswoerter()
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_ADR SET PASSWORT = NULL WHERE ART = 'B'"));
}

void AdrRows::setBank(int id, const Bank& bank)
{
    fb::Query query(&transaction_);
    // Without a bank code the two columns are left out of the statement altogether; binding empty
    // texts instead would overwrite the stored bank code and account number with NULL.
    const QString konto =
        bank.blz.isEmpty() ? QString() : QStringLiteral("BLZ = :BLZ, KONTO = :KONTO, ");
    // KONTOINHABER is copied from the row's own KURZ within the update, so a changed short name
    // must be stored before this call.
    QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR SET ") + konto +
                         QStringLiteral("IBAN = :IBAN, BIC = :BIC, MANDATDATUM = :MANDATDATUM, "
                                        "MANDATSREFERENZ = :MANDATSREFERENZ, KONTOINHABER = KURZ, "
                                        "ZAHLART = :ZAHLART WHERE ID = :ID"));
    // The same condition as above, because these parameters exist only when the columns are in the
    // text.
    if (!bank.blz.isEmpty()) {
        QuySetParamStr(query, QStringLiteral("BLZ"), bank.blz);
        QuySetParamStr(query, QStringLiteral("KONTO"), bank.konto);
    }
    QuySetParamStr(query, QStringLiteral("IBAN"), bank.iban);
    QuySetParamStr(query, QStringLiteral("BIC"), bank.bic);
    QuySetParamDateTime(query, QStringLiteral("MANDATDATUM"), bank.mandatDatum);
    QuySetParamStr(query, QStringLiteral("MANDATSREFERENZ"), bank.mandatsreferenz);
    QuySetParamStr(query, QStringLiteral("ZAHLART"), bank.zahlArt);
    QuySetParamInt(query, QStringLiteral("ID"), id);
    QuyExecQuery(query);
}

void AdrRows::clearDomesticBic()
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_ADR SET BIC = NULL WHERE IBAN STARTING WITH :LAND"),
               {{"LAND", fb::Value(QStringLiteral("DE"))}});
}

// Has no WHERE clause and overwrites existing file numbers. With prefix "K-" and width 6, id 42
// becomes "K-000042". LPAD also cuts longer text, so the width must cover the longest id: width 3
// would turn 1234 into 123.
void AdrRows::setAktenzeichen(const QString& prefix, int width)
{
    fb::Query query(&transaction_);
    QuyExecSQL(query,
               QStringLiteral("UPDATE VQ_ADR SET BVAKTENZ = :PREFIX || LPAD(ID, :BREITE, '0')"),
               {{"PREFIX", fb::Value(prefix)}, {"BREITE", fb::Value(width)}});
}

// The values are read by subqueries inside the update, so nothing passes through the program. If
// the source address does not exist, the subqueries give NULL and the target's fields are emptied.
void AdrRows::copyOrt(int fromId, int toId, bool mitStrasse)
{
    fb::Query query(&transaction_);
    const QString strasse =
        mitStrasse ? QStringLiteral(", STR = (SELECT A.STR FROM VQ_ADR A WHERE A.ID = :VON)")
                   : QString();
    // VON appears two or three times in the text, depending on the street, but is bound once by
    // name.
    QuyExecSQL(query,
               QStringLiteral("UPDATE VQ_ADR SET PLZ = (SELECT A.PLZ FROM VQ_ADR A WHERE A.ID = "
                              ":VON), ORT = (SELECT A.ORT FROM VQ_ADR A WHERE A.ID = :VON)") +
                   strasse + QStringLiteral(" WHERE ID = :ID"),
               {{"VON", fb::Value(fromId)}, {"ID", fb::Value(toId)}});
}
