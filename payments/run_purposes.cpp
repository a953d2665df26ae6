#include "payments/run_purposes.h"

#include "base/db/db_exec.h"
#include "base/text/string_search.h"
#include "services/tables/dta_rows.h"

#include <algorithm>
#include <vector>

void ResolvePersonPurposes(fb::Query& qu, int dtaId, const QString& mask1, const QString& mask2)
{
    static const QString kPlatzhalter[] = {QStringLiteral("VORNAMEN"), QStringLiteral("NACHNAMEN"),
                                           QStringLiteral("PKKIND"), QStringLiteral("PKZAHLER")};
    const auto hatPlatzhalter = [](const QString& text) {
        return std::any_of(std::begin(kPlatzhalter), std::end(kPlatzhalter),
                           [&](const QString& p) { return text.contains(p); });
    };
    if (!hatPlatzhalter(mask1) && !hatPlatzhalter(mask2))
        return;
    struct Summe
    {
        int id;
        int zahler;
        QString zahlerKonto;
        QString vzweck[2];
    };
    QuyExecSQL(qu,
               QStringLiteral("SELECT Y.ID, Y.ZAHLER_ID, A.BVAKTENZ, Y.VZWECK1, Y.VZWECK2 FROM "
                              "VQ_DTAY Y JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID WHERE Y.DTA_ID = "
                              ":DTA_ID ORDER BY Y.ZAHLER_ID, Y.ID"),
               {{"DTA_ID", dtaId}});
    std::vector<Summe> summen;
    for (; !qu.eof(); qu.next())
        summen.push_back({qu.field(0).asInteger(),
                          qu.field(1).asInteger(),
                          qu.field(2).asString(),
                          {qu.field(3).asString(), qu.field(4).asString()}});
    qu.close();
    DtayRows dtay(*qu.transaction());
    for (const Summe& summe : summen) {
        QString zweck[2] = {summe.vzweck[0], summe.vzweck[1]};
        QuyExecSQL(qu,
                   QStringLiteral("SELECT K.VOR, K.NAM, K.BVAKTENZ FROM VQ_DTAX D JOIN "
                                  "VQ_BEILISX X ON X.ID = D.BEILISX_ID JOIN VQ_KIND K ON K.ID = "
                                  "X.KIND_ID WHERE D.DTA_ID = :DTA_ID AND D.ZAHLER_ID = :ZAHLER_ID "
                                  "AND D.POSART <> 'M' ORDER BY D.ID"),
                   {{"DTA_ID", dtaId}, {"ZAHLER_ID", summe.zahler}});
        for (; !qu.eof(); qu.next()) {
            const QString vor = qu.field(0).asString();
            const QString nam = qu.field(1).asString();
            const QString kindKonto = qu.field(2).asString();
            for (int i = 0; i < 2; ++i) {
                QString text = zweck[i];
                for (const QString& p : kPlatzhalter)
                    text = QuyReplaceAll(text, p, QString());
                const std::pair<const char*, QString> teile[] = {
                    {"NACHNAMEN", nam},
                    {"VORNAMEN", vor},
                    {"PKKIND", kindKonto},
                    {"PKZAHLER", summe.zahlerKonto},
                };
                for (const auto& [platzhalter, wert] : teile) {
                    if (summe.vzweck[i].contains(QLatin1String(platzhalter)) &&
                        !text.contains(wert))
                        text += wert + u' ';
                }
                zweck[i] = text;
            }
        }
        qu.close();
        if (zweck[0] != summe.vzweck[0] || zweck[1] != summe.vzweck[1])
            dtay.setVZweck(summe.id, zweck[0], zweck[1]);
    }
}
