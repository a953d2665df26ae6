/*
 * Saves the lines of one statistic by re-using its stored rows. The calls must come as markStale,
 * then write once per line in display order, then removeStale, all in one transaction. QUELLE 0 is
 * the mark of a free row, so a line to be kept needs a quelle other than 0: otherwise the next
 * write takes its row or removeStale deletes it.
 */
#include "services/tables/qiv_statx_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/fb/query.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"

void QivStatXRows::markStale()
{
    fb::Query query(&transaction_);
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_QIVSTATX SET QUELLE = 0 WHERE QIVSTAT_ID = :ID"),
               {{"ID", statistikId_}});
}

void QivStatXRows::removeStale()
{
    fb::Query query(&transaction_);
    QuyExecSQL(query,
               QStringLiteral("DELETE FROM VQ_QIVSTATX WHERE QUELLE = 0 AND QIVSTAT_ID = :ID"),
               {{"ID", statistikId_}});
}

// Takes the stale row with the lowest ID. With stale rows 11, 12 and 13 and two lines to write, 11
// and 12 are overwritten and 13 is left for removeStale; a fourth line would get a new id.
void QivStatXRows::write(const TQivStatXZeile& zeile)
{
    fb::Query query(&transaction_);
    int id = QuyQueryInt(query,
                         QStringLiteral("SELECT ID FROM VQ_QIVSTATX WHERE QIVSTAT_ID=:ID AND "
                                        "QUELLE=0 ORDER BY ID"),
                         {{"ID", statistikId_}});
    QString sql;
    if (id != 0) {
        sql = QStringLiteral("UPDATE VQ_QIVSTATX SET ID = :ID, QIVSTAT_ID = :QIVSTAT_ID, KURZ = "
                             ":KURZ, BEZ = :BEZ, QUELLE = :QUELLE, QUELLE_ID = :QUELLE_ID, "
                             "VATER_ID = :VATER_ID, LFDNR = :LFDNR, EBENE = :EBENE WHERE ID = :ID");
    } else {
        id = Datenbank()->NextId(QStringLiteral("VQ_QIVSTATX"), 0);
        sql = QStringLiteral("INSERT INTO VQ_QIVSTATX (ID, QIVSTAT_ID, KURZ, BEZ, QUELLE, "
                             "QUELLE_ID, VATER_ID, LFDNR, EBENE) VALUES (:ID, :QIVSTAT_ID, "
                             ":KURZ, :BEZ, :QUELLE, :QUELLE_ID, :VATER_ID, :LFDNR, :EBENE)");
    }
    // Cut before the blank test, so what counts is whether the first 128 characters are blank.
    const QString bez = QuyTruncate(zeile.text, 128);
    QuyExecSQL(query, sql,
               {{"ID", id},
                {"QIVSTAT_ID", statistikId_},
                {"KURZ", QuyTruncate(zeile.text, 60)},
                {"BEZ", bez.trimmed().isEmpty() ? fb::Value() : fb::Value(bez)},
                {"QUELLE", zeile.quelle},
                {"QUELLE_ID", zeile.quelleId},
                {"VATER_ID", zeile.vaterId},
                {"LFDNR", zeile.lfdNr},
                {"EBENE", zeile.ebene}});
}
