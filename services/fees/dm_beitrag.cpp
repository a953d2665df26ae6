#include "services/fees/dm_beitrag.h"

#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "database/datenbank.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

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

} // namespace

TdmBeitrag::TdmBeitrag(fb::Database* database, QObject* owner) : QObject(owner), tr(database)
{
    qu.setTransaction(&tr);
}

void TdmBeitrag::GetFeeParameters(int kitaId, TBeiTabOrtRecord& record, TDateTime date)
{
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_KITA_BEITABORT(:AKITA_ID,:ADATUM)"),
               {{"AKITA_ID", kitaId}, {"ADATUM", date}});
    TBeiTabOrtRecord r;
    r.KitaID = kitaId;
    if (!qu.eof())
        loadRecord(qu, feeParameterColumns, r);
    QuyCloseQueryCommit(qu);
    record = r;
}

TdmBeitrag* dmBeitrag()
{
    static QPointer<TdmBeitrag> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmBeitrag(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
