/*
 * Supplies what the export runs have in common: reading a run header into a record, the default
 * output folder and the select of the run's positions. Writing files is left to derived classes,
 * and the base reports false for it. SystemName is virtual and feeds DefaultDir, so a derived
 * class also changes its folder by naming its system.
 */
#include "payments/exports/finanz_lauf.h"

#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "database/datenbank.h"
#include "services/dm_ot.h"
#include "services/dm_par.h"

namespace {

// Pairs each column of VQ_DTA with its field. Dir and LaufartKitas are missing because ReadRun
// gets them from elsewhere.
constexpr RecordColumn<TFinanzLaufRecord> kLaufKopf[] = {
    {"ID", &TFinanzLaufRecord::DtaId},
    {"ERSTELLTAM", &TFinanzLaufRecord::ErstelltAm},
    {"ERSTELLTVON", &TFinanzLaufRecord::ErstelltVon},
    {"VON", &TFinanzLaufRecord::Von},
    {"BIS", &TFinanzLaufRecord::Bis},
    {"DATUM", &TFinanzLaufRecord::Datum},
    {"BEZ", &TFinanzLaufRecord::Bez},
    {"LAUFART_ID", &TFinanzLaufRecord::LaufartId},
    {"NURFUERKITA", &TFinanzLaufRecord::NurFuerKita},
};

} // namespace

TdmFinanzLauf::TdmFinanzLauf(QObject* owner)
    : QObject(owner), qu(&tr), dt(&tr), dt_BeiLis(&tr), dt_DTA(&tr), tacho(this)
{
    QuySetDatabaseAndTransaction(this, &tr, &Datenbank()->dbMandant, -1);
    dt_DTA.setSelectSql(QStringLiteral("SELECT * FROM VQ_DTA WHERE ID = :ID"));
    dt_DTA.keyFields = QStringLiteral("ID");
}

TdmFinanzLauf::~TdmFinanzLauf() = default;

bool TdmFinanzLauf::WriteFiles(int, bool)
{
    return false;
}

QString TdmFinanzLauf::SystemName() const
{
    return {};
}

QString TdmFinanzLauf::DefaultDir() const
{
    return Datenbank()->DatenPfad + SystemName() + u'/';
}

void TdmFinanzLauf::ReadRun(int dtaId, TFinanzLaufRecord& r)
{
    // Clears what an earlier run left in the record; without this a missing header would keep the
    // old DtaId instead of 0.
    r = TFinanzLaufRecord();
    r.Dir = dmPAR()->GetStr(QStringLiteral("FINANZLAUF_DIR"), DefaultDir());
    dt_DTA.param(QStringLiteral("ID")).setAsInteger(dtaId);
    QuyOpenTraced(dt_DTA);
    if (!dt_DTA.eof())
        loadRecord(dt_DTA, kLaufKopf, r);
    dt_DTA.close();
    // Must follow the loading of the header, which supplies LaufartId.
    dmOT()->GetMicosKitaList(qu, r.LaufartId, r.LaufartKitas);
}

QString TdmFinanzLauf::PositionsSQL(const TFinanzLaufRecord&) const
{
    // The left joins keep a position whose payer, child or cost centre is missing; those columns
    // are then null. VQ_KITA_PK is matched by institution and kind, so a second row for the same
    // pair would return the position twice.
    return QStringLiteral(
        "SELECT X.ID, X.ZAHLER_ID, A.KURZ, A.BVAKTENZ, A.ZAHLART, X.BETRAG, X.POSART, X.DATUM, "
        "X.BEZ, X.DTA_ID, D.EINREICHER_ID, D.DATUM AS FINANZLAUF_DATUM, D.BIS, "
        "K.KURZ AS KIND_KURZ, K.BVAKTENZ AS KIND_BVAKTENZ, L.KITA_ID, "
        "PK.KOSTENSTELLE AS KITA_PK "
        "FROM VQ_DTAX X "
        "LEFT JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
        "LEFT JOIN VQ_DTA D ON D.ID = X.DTA_ID "
        "LEFT JOIN VQ_BEILISX BX ON BX.ID = X.BEILISX_ID "
        "LEFT JOIN VQ_KIND K ON K.ID = BX.KIND_ID "
        "LEFT JOIN VQ_BEILIS L ON L.ID = BX.BEILIS_ID "
        "LEFT JOIN VQ_KITA KI ON KI.ID = L.KITA_ID "
        "LEFT JOIN VQ_KITA_PK PK ON PK.KITA_ID = L.KITA_ID AND PK.POSART = X.POSART "
        "WHERE X.DTA_ID = :DTA_ID AND X.BETRAG IS NOT NULL AND X.BETRAG <> 0 "
        "ORDER BY A.BVAKTENZ, X.POSART, A.KURZ, K.KURZ, X.BEZ");
}
