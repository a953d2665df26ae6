/*
 * Limits a child's contribution to 60 % of what another fee kind would cost. One function computes
 * the capped amount from values passed in; the other loads those values from a contract row, calls
 * it and writes the result back when needed. Both share the one query they are given, so a result
 * set is closed before the next statement runs on it.
 */
#include "services/fees/sanhalt_cap.h"

#include "base/curr_round.h"
#include "base/db/db_exec.h"
#include "services/sp_wrappers.h"

#include <algorithm>

Currency SAnhalt60Capped(fb::Query& query, int kappung, const SAnhaltFeeBasis& basis,
                         Currency beitrag)
{
    if (kappung == 0)
        return beitrag;
    if (kappung == -1)
        return Currency();
    const BeitragResult fee =
        GetBeitragKQuery(query, basis.kitaId, kappung, basis.datum, basis.einkommen,
                         basis.freistell, basis.maxBeitrag, basis.personen);
    query.close();
    // A fee of 150.00 gives a limit of 90.00: a contribution of 120.00 drops to 90.00, one of
    // 80.00 stays.
    return std::min(beitrag, QuyRoundCurr2(fee.beitrag * 0.6));
}

void ApplySAnhalt60Cap(fb::Query& query, int kindHisId)
{
    QuyExecSQL(query,
               QStringLiteral("SELECT SANHALT_60VON, NACHKITA, DATUM, EINKOMMEN, FREISTELL, "
                              "MAXBEITRAG, ELTHISPERSONENANZ, BEITRAG FROM VQ_KINDHIS WHERE "
                              "ID=:ID"),
               {{"ID", fb::Value(kindHisId)}});
    // A missing row is no error; nothing is written then.
    if (query.eof()) {
        query.close();
        return;
    }
    const int kappung = query.field(0).asInteger();
    const SAnhaltFeeBasis basis{query.field(1).asInteger(),  query.field(2).asDateTime(),
                                query.field(3).asCurrency(), query.field(4).asString(),
                                query.field(5).asCurrency(), query.field(6).asInteger()};
    const Currency beitrag = query.field(7).asCurrency();
    query.close();
    const Currency neu = SAnhalt60Capped(query, kappung, basis, beitrag);
    // Freeing writes the 0 also over an empty contribution.
    if (neu == beitrag && kappung != -1)
        return;
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_KINDHIS SET BEITRAG=:BEITRAG WHERE ID=:ID"),
               {{"BEITRAG", fb::Value(neu)}, {"ID", fb::Value(kindHisId)}});
    query.close();
}
