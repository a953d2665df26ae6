#include "services/fees/dm_beitrag.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/string_numbers.h"
#include "database/datenbank.h"

#include <QCoreApplication>
#include <QPointer>

TdmBeitrag::TdmBeitrag(fb::Database* database, QObject* owner) : QObject(owner), tr(database)
{
    qu.setTransaction(&tr);
}

void TdmBeitrag::GetFeeParameters(int kitaId, TBeiTabOrtRecord& record, TDateTime date)
{
    QuySetSQL(qu, QStringLiteral("SELECT * FROM VQ_KITA_BEITABORT(:AKITA_ID,:ADATUM)"));
    qu.param(QStringLiteral("AKITA_ID")).setValue(kitaId);
    qu.param(QStringLiteral("ADATUM")).setValue(date);
    QuyExecQuery(qu);
    TBeiTabOrtRecord r;
    r.KitaID = kitaId;
    if (!qu.eof()) {
        const auto text = [this](const char* name) {
            return qu.fieldByName(QLatin1String(name)).asString();
        };
        const auto integer = [this](const char* name) {
            return qu.fieldByName(QLatin1String(name)).asInteger();
        };
        r.BeiOrtID = integer("ABEIORT_ID");
        r.OrtID = integer("AORT_ID");
        r.Von = qu.fieldByName(QStringLiteral("AVON")).asDateTime();
        r.Bis = qu.fieldByName(QStringLiteral("ABIS")).asDateTime();
        r.Verpfleg = qu.fieldByName(QStringLiteral("AVERPFLEG")).asCurrency();
        r.Zusbetr = qu.fieldByName(QStringLiteral("AZUSBETR")).asCurrency();
        r.Einkommen = QuyIsJa(text("AEINKOMMEN"));
        r.OhneElthis = QuyIsJa(text("AOHNEELTHIS"));
        r.Personen = QuyIsJa(text("APERSONEN"));
        r.OhneBeitrag = QuyIsJa(text("AOHNEBEITRAG"));
        r.Gefunden = QuyIsJa(text("AGEFUNDEN"));
        r.BVModus = integer("ABV_MODUS");
        r.InfomaTag = integer("AINFOMATAG");
    }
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
