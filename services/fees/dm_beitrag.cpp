/*
 * Looks up the fee parameters of an institution, starts the building of one child's fee targets
 * and prices the stored contract fees anew. Two transactions keep the work apart: GetFeeParameters
 * reads and commits in trCache, while CreateKindJahressoll and RecalcKindHisBeitrag work in tr and
 * end it with a commit or a retaining rollback. GetEltHisId reads through tr as well but does not
 * end it. readFeeParameters and eltHisId take the query as an argument, so the row loop of
 * RecalcKindHisBeitrag can run them on its own kept queries inside tr.
 */
#include "services/fees/dm_beitrag.h"

#include "base/busy_cursor.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/fees/sanhalt_cap.h"
#include "services/sp_wrappers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <vector>

namespace {

// Ties the result columns of VQ_KITA_BEITABORT to the record. KitaID has no column here;
// readFeeParameters sets it from its argument.
const RecordColumn<TBeiTabOrtRecord> feeParameterColumns[] = {
    {"ABEIORT_ID", &TBeiTabOrtRecord::BeiOrtID},
    {"AORT_ID", &TBeiTabOrtRecord::OrtID},
    {"AVON", &TBeiTabOrtRecord::Von},
    {"ABIS", &TBeiTabOrtRecord::Bis},
    {"AVERPFLEG", &TBeiTabOrtRecord::Verpfleg},
    {"AZUSBETR", &TBeiTabOrtRecord::Zusbetr},
    {"AEINKOMMEN", &TBeiTabOrtRecord::Einkommen},
    {"AOHNEELTHIS", &TBeiTabOrtRecord::OhneElthis},
    {"APERSONEN", &TBeiTabOrtRecord::Personen},
    {"AOHNEBEITRAG", &TBeiTabOrtRecord::OhneBeitrag},
    {"AGEFUNDEN", &TBeiTabOrtRecord::Gefunden},
    {"ABV_MODUS", &TBeiTabOrtRecord::BVModus},
    {"AINFOMATAG", &TBeiTabOrtRecord::InfomaTag},
};

// A contract-history row as it is priced.
struct KindHisRow
{
    int ID = 0;
    int ELT_ID = 0;
    int NACHKITA = 0;
    int NACHART = 0;
    TDateTime DATUM;
    Currency EINKOMMEN;
    QString FREISTELL;
    Currency MAXBEITRAG;
    int ELTHISPERSONENANZ = 0;
    Currency BEITRAG;
    int SANHALT_60VON = 0;
};

const RecordColumn<KindHisRow> kindHisColumns[] = {
    {"ID", &KindHisRow::ID},
    {"ELT_ID", &KindHisRow::ELT_ID},
    {"NACHKITA", &KindHisRow::NACHKITA},
    {"NACHART", &KindHisRow::NACHART},
    {"DATUM", &KindHisRow::DATUM},
    {"EINKOMMEN", &KindHisRow::EINKOMMEN},
    {"FREISTELL", &KindHisRow::FREISTELL},
    {"MAXBEITRAG", &KindHisRow::MAXBEITRAG},
    {"ELTHISPERSONENANZ", &KindHisRow::ELTHISPERSONENANZ},
    {"BEITRAG", &KindHisRow::BEITRAG},
    {"SANHALT_60VON", &KindHisRow::SANHALT_60VON},
};

// The income data of a household-history row.
struct EltHisRow
{
    Currency EINKOMMEN;
    QString FREISTELL;
    Currency MAXBEITRAG;
    int PERSONENANZ = 0;
};

const RecordColumn<EltHisRow> eltHisColumns[] = {
    {"EINKOMMEN", &EltHisRow::EINKOMMEN},
    {"FREISTELL", &EltHisRow::FREISTELL},
    {"MAXBEITRAG", &EltHisRow::MAXBEITRAG},
    {"PERSONENANZ", &EltHisRow::PERSONENANZ},
};

// Gives the first column of the first result row, or 0 when there is no row, so callers test for
// 0. The query is closed before returning and can be reused at once.
int eltHisId(fb::Query& query, int eltId, TDateTime datum)
{
    QuyExecSQL(query, QStringLiteral("SELECT * FROM VQ_GET_ELTHIS_ID(:AELT_ID,:ADATUM)"),
               {{"AELT_ID", eltId}, {"ADATUM", datum}});
    const int id = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return id;
}

} // namespace

// Each statement is bound to its transaction here. The members are declared with the transaction
// before its statements, so on destruction the statements go first.
TdmBeitrag::TdmBeitrag(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), trCache(database)
{
    dt.setTransaction(&tr);
    qu.setTransaction(&tr);
    quCache.setTransaction(&trCache);
}

void TdmBeitrag::readFeeParameters(fb::Query& query, int kitaId, TBeiTabOrtRecord& record,
                                   TDateTime date)
{
    QuyExecSQL(query, QStringLiteral("SELECT * FROM VQ_KITA_BEITABORT(:AKITA_ID,:ADATUM)"),
               {{"AKITA_ID", kitaId}, {"ADATUM", date}});
    // Filling a fresh record keeps values of an earlier call out of the caller's record: without a
    // result row it gets the defaults, Gefunden false among them, plus the institution's ID.
    TBeiTabOrtRecord r;
    r.KitaID = kitaId;
    if (!query.eof())
        loadRecord(query, feeParameterColumns, r);
    query.close();
    record = r;
}

void TdmBeitrag::GetFeeParameters(int kitaId, TBeiTabOrtRecord& record, TDateTime date)
{
    readFeeParameters(quCache, kitaId, record, date);
    QuyCommit(&trCache);
}

int TdmBeitrag::GetEltHisId(int eltId, TDateTime datum)
{
    return eltHisId(qu, eltId, datum);
}

bool TdmBeitrag::CreateKindJahressoll(int kindId, bool showErrors, TDateTime bis, bool lock)
{
    Q_UNUSED(lock); // the shared operation never locks the household
    QuySqlBusyOn();
    // The guard takes the busy cursor off on every way out, the rethrows included.
    const auto busyOff = qScopeGuard([] { QuyHourglassOff(); });
    bool done = false;
    try {
        done = dmOT()->CreateKindJahressoll(dt, qu, bis, dmFast()->Par().BV_BEGINNTAM, kindId);
    } catch (const fb::Error&) {
        // Database errors and aborts pass on even with showErrors; only the last handler may turn
        // an error into a message. Each handler rolls back first, so no half-built targets stay
        // pending in tr for a later commit.
        QuyRollbackRetaining(&tr);
        throw;
    } catch (const QuyAbort&) {
        QuyRollbackRetaining(&tr);
        throw;
    } catch (const QuyException& error) {
        // A month that cannot be computed.
        QuyRollbackRetaining(&tr);
        if (!showErrors)
            throw;
        QuyInfoBox(QLatin1Char(' ') + error.message());
        return false;
    }
    if (done)
        QuyCommit(&tr);
    else
        QuyRollbackRetaining(&tr);
    return done;
}

void TdmBeitrag::RecalcKindHisBeitrag()
{
    try {
        QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_KINDHIS H ORDER BY H.ELT_ID,H.KIND_ID,"
                                      "H.DATUM"));
        // The rows are read completely before the loop, because the loop updates the same table.
        std::vector<KindHisRow> rows;
        for (; !qu.eof(); qu.next())
            loadRecord(qu, kindHisColumns, rows.emplace_back());
        qu.close();

        const TDateTime beginntAm = dmFast()->Par().BV_BEGINNTAM;
        // Each statement of the row loop is prepared once for all rows.
        fb::KeptQuery placeQuery(&tr);
        fb::KeptQuery eltHisIdQuery(&tr);
        fb::KeptQuery incomeQuery(&tr);
        fb::KeptQuery feeQuery(&tr);
        fb::KeptQuery updateQuery(&tr);
        // With fee management starting on 1 August, a contract of 1 March that year is priced as
        // on 1 August, one of 1 October as on its own date.
        for (const KindHisRow& row : rows) {
            // A contract from before fee management is priced as on its first day.
            const TDateTime stichtag = row.DATUM < beginntAm ? beginntAm : row.DATUM;
            TBeiTabOrtRecord place;
            readFeeParameters(placeQuery, row.NACHKITA, place, stichtag);
            SAnhaltFeeBasis basis{row.NACHKITA,  stichtag,       row.EINKOMMEN,
                                  row.FREISTELL, row.MAXBEITRAG, row.ELTHISPERSONENANZ};
            // Without the household's income row the fee is 0.
            bool priced = true;
            // Decides whose income data counts. Without Einkommen, or with OhneElthis, the values
            // of the contract row stay in the basis; otherwise the household's row valid on
            // stichtag replaces all four of them.
            if (place.Einkommen && !place.OhneElthis) {
                const int incomeId = eltHisId(eltHisIdQuery, row.ELT_ID, stichtag);
                priced = incomeId != 0;
                if (priced) {
                    QuyExecSQL(incomeQuery,
                               QStringLiteral("SELECT * FROM VQ_ELTHIS WHERE ID = :ID"),
                               {{"ID", incomeId}});
                    EltHisRow income;
                    if (!incomeQuery.eof())
                        loadRecord(incomeQuery, eltHisColumns, income);
                    incomeQuery.close();
                    basis.einkommen = income.EINKOMMEN;
                    basis.freistell = income.FREISTELL;
                    basis.maxBeitrag = income.MAXBEITRAG;
                    basis.personen = income.PERSONENANZ;
                }
            }
            Currency fee;
            if (priced) {
                fee =
                    GetBeitragKQuery(feeQuery, row.NACHKITA, row.NACHART, stichtag, basis.einkommen,
                                     basis.freistell, basis.maxBeitrag, basis.personen)
                        .beitrag;
                feeQuery.close();
                // The cap gets the same basis the fee was computed from, so replaced household
                // values count here too. The query is closed beforehand because the cap uses it
                // again.
                fee = SAnhalt60Capped(feeQuery, row.SANHALT_60VON, basis, fee);
            }
            // A row whose fee comes out the same is not written. An unpriced row arrives here with
            // 0, so an older stored fee of 120.00 is overwritten with 0.
            if (row.BEITRAG != fee)
                QuyExecSQL(updateQuery,
                           QStringLiteral("UPDATE VQ_KINDHIS SET   BEITRAG = :BEITRAG WHERE "
                                          "ID =:ID"),
                           {{"BEITRAG", fee}, {"ID", row.ID}});
        }
        QuyCommit(&tr);
    } catch (...) {
        // A later run must not commit half of this one.
        QuyRollbackRetaining(&tr);
        throw;
    }
}

TdmBeitrag* dmBeitrag()
{
    // The application object owns the module and deletes it; the QPointer then turns null instead
    // of dangling.
    static QPointer<TdmBeitrag> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmBeitrag(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
