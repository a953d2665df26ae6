// The list positions of a child's additional contracts (kinds W, U, A, H and E).
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_record_columns.h"
#include "services/fees/meal_money.h"
#include "services/fees/yearly_fee_target.h"
#include "services/tables/beilisy_rows.h"

// Rebuilds the positions of source "W": rows of deleted contracts go first, the amounts of the
// contracts found are set to 0, the monthly sums are written again through WritePosition, and what
// is still 0 is deleted. The months come from the child's existing lists in VQ_BEILIS, so a
// contract with no list in its period gets no position. One query object serves the steps, which
// is why its rows are read into a vector and closed first.
bool TdmPreiseOT::CalcZusatzvertraege(fb::Query& query, int kindId)
{
    struct Monat
    {
        TDateTime datum;
        int zusId = 0;
        QString bez;
    };
    static const RecordColumn<Monat> monatColumns[] = {
        {"DATUM", &Monat::datum},
        {"ID", &Monat::zusId},
        {"BEZ", &Monat::bez},
    };
    std::vector<Monat> monate;
    // The EXISTS repeats the join condition and drops lists that no contract covers, which the
    // LEFT JOIN alone would return with a null contract. For a list dated 1 March and a contract
    // from 1 January without an end, COALESCE puts 1 March in place of the end, so the contract
    // covers it.
    QuySetSQL(query,
              // A contract without an end runs from its start on.
              QStringLiteral("SELECT L.DATUM, Z.ID,Z.VON,Z.BIS,Z.SUMME,Z.BEZ FROM VQ_BEILIS L "
                             " LEFT JOIN VQ_KINDZUS Z ON Z.KIND_ID=L.KIND_ID AND (L.DATUM "
                             "BETWEEN Z.VON AND COALESCE(Z.BIS, L.DATUM))  WHERE L.KIND_ID=:KIND_ID"
                             "  AND EXISTS(SELECT * FROM VQ_KINDZUS WHERE "
                             "KIND_ID=L.KIND_ID AND (L.DATUM BETWEEN VON AND "
                             "COALESCE(BIS, L.DATUM)))  ORDER BY L.DATUM"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, monatColumns, monate.emplace_back());
    query.close();

    BeilisyRows positionen(*query.transaction());
    const BeilisyRows::Params vertragsPositionen = {{QStringLiteral("QUELLE"), fb::Value("W")},
                                                    {QStringLiteral("KIND_ID"), fb::Value(kindId)}};
    // Comes before the early return, so a child whose last contract was deleted still loses the
    // positions.
    positionen.removeWhere(QStringLiteral("QUELLE = :QUELLE AND KIND_ID = :KIND_ID AND NOT "
                                          "EXISTS(SELECT * FROM VQ_KINDZUS WHERE ID = QUELLE_ID)"),
                           vertragsPositionen);
    QuyExecSQL(query,
               QStringLiteral("DELETE FROM VQ_BEILISX X WHERE (X.SOLL = 0 OR X.SOLL IS NULL) "
                              "AND (X.IST=0 OR X.IST IS NULL) AND X.KIND_ID=:KIND_ID"),
               {{"KIND_ID", kindId}});
    if (monate.empty())
        return true;

    // The contracts in the order met; each is zeroed before its months are written again.
    std::vector<int> vertraege;
    // Only neighbouring repeats are dropped. Contracts 4 and 9 over the same two months can give
    // 4, 9, 4, 9, which does no harm because zeroing and deleting zero amounts can be repeated.
    for (const Monat& m : monate)
        if (vertraege.empty() || vertraege.back() != m.zusId)
            vertraege.push_back(m.zusId);
    const auto vertrag = [](int zusId) {
        return BeilisyRows::Params{{QStringLiteral("QUELLE"), fb::Value("W")},
                                   {QStringLiteral("QUELLE_ID"), fb::Value(zusId)}};
    };
    for (int zusId : vertraege)
        positionen.setBetragWhere(Currency(),
                                  QStringLiteral("QUELLE = :QUELLE AND QUELLE_ID = :QUELLE_ID"),
                                  vertrag(zusId));

    static const struct
    {
        int wofuer;
        const char* posArt;
    } kinds[] = {{2, "W"}, {5, "U"}, {6, "A"}, {8, "H"}, {9, "E"}};
    for (const Monat& m : monate) {
        for (const auto& k : kinds) {
            // One sum per contract and kind: two price lines of 10.00 and 5.00 with WOFUER 5
            // become one "U" position of 15.00.
            const Currency summe =
                QuyQueryCurr(query,
                             QStringLiteral("SELECT SUM(BETRAG)  FROM VQ_KINDZUSX Z LEFT JOIN "
                                            "VQ_PREISE P ON P.ID=Z.PREIS_ID WHERE "
                                            "Z.ZUS_ID=:ZUS_ID AND P.WOFUER=:WOFUER"),
                             {{"ZUS_ID", m.zusId}, {"WOFUER", k.wofuer}});
            WritePosition(query, kindId, m.zusId, m.bez, QStringLiteral("W"), 0,
                          QString::fromLatin1(k.posArt), summe, QuyStartOfMonth(m.datum));
        }
    }

    // Removes contract positions whose date no history row with a status other than "Z" covers.
    // Comparing year and month keeps the month in which such a row starts: a position dated 1
    // March stays if the row starts on 15 March.
    positionen.removeWhere(
        QStringLiteral("KIND_ID = :KIND_ID AND QUELLE=:QUELLE AND NOT "
                       "EXISTS (SELECT * FROM VQ_KINDHIS H  WHERE H.KIND_ID = Y.KIND_ID AND "
                       "STATUS<>\"Z\"  AND (((Y.DATUM BETWEEN H.DATUM AND H.BIS)  OR "
                       "(Y.DATUM>=H.DATUM AND H.BIS IS NULL))  OR ((EXTRACT (YEAR FROM "
                       "Y.DATUM)=EXTRACT (YEAR FROM H.DATUM) AND       EXTRACT (MONTH FROM "
                       "Y.DATUM)=EXTRACT (MONTH FROM H.DATUM))))  )"),
        vertragsPositionen);

    // Has to follow the writing, because before it a 0 may only mean that the month has not been
    // written again.
    for (int zusId : vertraege)
        positionen.removeWhere(
            QStringLiteral("QUELLE = :QUELLE AND QUELLE_ID = :QUELLE_ID AND BETRAG=0"),
            vertrag(zusId));

    // Spares empty payer rows whose list still has a position, so it has to follow the removals
    // above.
    QuySetSQL(query, QStringLiteral("DELETE FROM VQ_BEILISX X WHERE KIND_ID = :AKIND_ID AND "
                                    "(X.SOLL = 0 OR X.SOLL IS NULL) AND (X.IST=0 OR X.IST IS NULL) "
                                    "AND NOT EXISTS(SELECT * FROM VQ_BEILISY Y WHERE "
                                    "Y.BEILIS_ID=X.BEILIS_ID)"));
    QuySetParamInt(query, QStringLiteral("AKIND_ID"), kindId);
    QuyExecQuery(query);
    DeleteEmptyBeiLis(query, kindId);
    return true;
}
