#include "services/fees/sanhalt_cap.h"

#include "base/curr_round.h"
#include "base/db/db_exec.h"
#include "services/sp_wrappers.h"

void ApplySAnhalt60Cap(fb::DataSet& dataSet, fb::Query& query, int kindHisId)
{
    QuyExecSQL(query,
               QStringLiteral("SELECT SANHALT_60VON, NACHKITA, DATUM, EINKOMMEN, FREISTELL, "
                              "MAXBEITRAG, ELTHISPERSONENANZ, BEITRAG FROM VQ_KINDHIS WHERE "
                              "ID=:ID"),
               {{"ID", fb::Value(kindHisId)}});
    if (query.eof()) {
        query.close();
        return;
    }
    const int kappung = query.field(0).asInteger();
    const int kitaId = query.field(1).asInteger();
    const TDateTime datum = query.field(2).asDateTime();
    const Currency einkommen = query.field(3).asCurrency();
    const QString freistell = query.field(4).asString();
    const Currency maxBeitrag = query.field(5).asCurrency();
    const int personen = query.field(6).asInteger();
    const Currency beitrag = query.field(7).asCurrency();
    query.close();
    if (kappung == 0)
        return;

    Currency neu = Currency();
    if (kappung != -1) {
        const BeitragResult fee = GetBeitragK(dataSet, kitaId, kappung, datum, einkommen, freistell,
                                              maxBeitrag, personen);
        dataSet.close();
        neu = QuyRoundCurr2(fee.beitrag * 0.6);
        if (beitrag <= neu)
            return;
    }
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_KINDHIS SET BEITRAG=:BEITRAG WHERE ID=:ID"),
               {{"BEITRAG", fb::Value(neu)}, {"ID", fb::Value(kindHisId)}});
    query.close();
}
