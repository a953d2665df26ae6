/*
 * Replaces person placeholders in the stored purpose lines of a run. One query reads the payer
 * totals, a second one per payer reads the children, and each child adds its missing values to
 * both lines in memory. Lines that changed are written back through DtayRows on the query's
 * transaction.
 */
#include "payments/run_purposes.h"

#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/text/string_search.h"
#include "services/tables/dta_rows.h"

#include <algorithm>
#include <vector>

namespace {

// A payer's total of the run with its stored purposes.
struct Summe
{
    int ID = 0;
    int ZAHLER_ID = 0;
    QString BVAKTENZ;
    QString VZWECK1;
    QString VZWECK2;
};
constexpr RecordColumn<Summe> kSumme[] = {
    {"ID", &Summe::ID},           {"ZAHLER_ID", &Summe::ZAHLER_ID}, {"BVAKTENZ", &Summe::BVAKTENZ},
    {"VZWECK1", &Summe::VZWECK1}, {"VZWECK2", &Summe::VZWECK2},
};

// A child of one of the payer's lines.
struct Kind
{
    QString VOR;
    QString NAM;
    QString BVAKTENZ;
};
constexpr RecordColumn<Kind> kKind[] = {
    {"VOR", &Kind::VOR},
    {"NAM", &Kind::NAM},
    {"BVAKTENZ", &Kind::BVAKTENZ},
};

} // namespace

void ResolvePersonPurposes(fb::Query& qu, int dtaId, const QString& mask1, const QString& mask2)
{
    static const QString kPlatzhalter[] = {QStringLiteral("VORNAMEN"), QStringLiteral("NACHNAMEN"),
                                           QStringLiteral("PKKIND"), QStringLiteral("PKZAHLER")};
    const auto hatPlatzhalter = [](const QString& text) {
        return std::any_of(std::begin(kPlatzhalter), std::end(kPlatzhalter),
                           [&](const QString& p) { return text.contains(p); });
    };
    // The masks only decide whether there is work to do; the texts themselves come from the stored
    // rows.
    if (!hatPlatzhalter(mask1) && !hatPlatzhalter(mask2))
        return;
    QuyExecSQL(qu,
               QStringLiteral("SELECT Y.ID, Y.ZAHLER_ID, A.BVAKTENZ, Y.VZWECK1, Y.VZWECK2 FROM "
                              "VQ_DTAY Y JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID WHERE Y.DTA_ID = "
                              ":DTA_ID ORDER BY Y.ZAHLER_ID, Y.ID"),
               {{"DTA_ID", dtaId}});
    DtayRows dtay(*qu.transaction());
    // The totals are loaded into memory once, before the loop body reuses qu for the children.
    for (const Summe& summe : loadRecords(qu, kSumme)) {
        // The text as read stays untouched, because the first child's pass removes the
        // placeholders from zweck and later children must still know which ones were asked for.
        const QString gespeichert[2] = {summe.VZWECK1, summe.VZWECK2};
        QString zweck[2] = {summe.VZWECK1, summe.VZWECK2};
        QuyExecSQL(qu,
                   QStringLiteral("SELECT K.VOR, K.NAM, K.BVAKTENZ FROM VQ_DTAX D JOIN "
                                  "VQ_BEILISX X ON X.ID = D.BEILISX_ID JOIN VQ_KIND K ON K.ID = "
                                  "X.KIND_ID WHERE D.DTA_ID = :DTA_ID AND D.ZAHLER_ID = :ZAHLER_ID "
                                  "AND D.POSART <> 'M' ORDER BY D.ID"),
                   {{"DTA_ID", dtaId}, {"ZAHLER_ID", summe.ZAHLER_ID}});
        // A payer without a matching child keeps both lines as stored.
        for (const Kind& kind : loadRecords(qu, kKind)) {
            for (int i = 0; i < 2; ++i) {
                QString text = zweck[i];
                for (const QString& p : kPlatzhalter)
                    text = QuyReplaceAll(text, p, QString());
                const std::pair<const char*, QString> teile[] = {
                    {"NACHNAMEN", kind.NAM},
                    {"VORNAMEN", kind.VOR},
                    {"PKKIND", kind.BVAKTENZ},
                    {"PKZAHLER", summe.BVAKTENZ},
                };
                // The order here sets the order in the text. With both name placeholders, the
                // children Meier Anna and Meier Ben add "Meier Anna " and then "Ben ". An empty
                // value counts as contained and adds nothing.
                for (const auto& [platzhalter, wert] : teile) {
                    if (gespeichert[i].contains(QLatin1String(platzhalter)) && !text.contains(wert))
                        text += wert + u' ';
                }
                zweck[i] = text;
            }
        }
        if (zweck[0] != gespeichert[0] || zweck[1] != gespeichert[1])
            dtay.setVZweck(summe.ID, zweck[0], zweck[1]);
    }
}
