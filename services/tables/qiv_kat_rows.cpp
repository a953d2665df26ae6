/*
 * Gives categories their GUIDs and writes a category found by its GUID, so that rows can be
 * matched by GUID instead of by ID. An export needs giveMissingGuids first, since writeByGuid has
 * nothing else to recognise a category by. Both work on the caller's transaction.
 */
#include "services/tables/qiv_kat_rows.h"

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/fb/query.h"
#include "base/system_info.h"
#include "database/datenbank.h"

#include <QList>

// Works in two passes, as one query object serves both statements: the ids are read to the end and
// kept in a list, then the query takes the UPDATE. NULL and the empty string both count as
// missing.
void QivKatRows::giveMissingGuids()
{
    fb::Query query(&transaction_);
    QuySetSQL(query, QStringLiteral("SELECT ID FROM VQ_QIVKAT WHERE GUID IS NULL OR GUID = ''"));
    QList<int> ohneGuid;
    for (query.execute(); !query.eof(); query.next())
        ohneGuid << query.field(0).asInteger();
    query.close();
    QuySetSQL(query, QStringLiteral("UPDATE VQ_QIVKAT SET GUID = :GUID WHERE ID = :ID"));
    for (int id : ohneGuid) {
        query.param(QStringLiteral("GUID")).setAsString(QuyNewGuidStr());
        query.param(QStringLiteral("ID")).setAsInteger(id);
        query.execute();
        query.close();
    }
}

// An id of 0 from the lookup means that no category has the GUID, and chooses the INSERT. Both
// statements use the same parameter names, so one list serves either.
void QivKatRows::writeByGuid(const QString& guid, const QString& kurz, const QString& bez)
{
    fb::Query query(&transaction_);
    const int id = QuyQueryInt(query, QStringLiteral("SELECT ID FROM VQ_QIVKAT WHERE GUID=:GUID"),
                               {{"GUID", guid}});
    const QString sql =
        id == 0 ? QStringLiteral("INSERT INTO VQ_QIVKAT (ID, KURZ, BEZ, ERFASSTVON, ERFASSTAM, "
                                 "GUID) VALUES (:ID, :KURZ, :BEZ, :ERFASSTVON, :ERFASSTAM, :GUID)")
                : QStringLiteral("UPDATE VQ_QIVKAT SET KURZ=:KURZ, BEZ=:BEZ, "
                                 "ERFASSTVON=:ERFASSTVON, ERFASSTAM=:ERFASSTAM, GUID=:GUID "
                                 "WHERE ID=:ID");
    // NextId is called for a new category alone; an update draws no number.
    QuyExecSQL(query, sql,
               {{"ID", id != 0 ? id : Datenbank()->NextId(QStringLiteral("VQ_QIVKAT"), 0)},
                {"KURZ", kurz},
                {"BEZ", bez.isEmpty() ? fb::Value() : fb::Value(bez)},
                {"ERFASSTVON", Datenbank()->BearbeiterID},
                {"ERFASSTAM", QuyNow()},
                {"GUID", guid}});
}
