/*
 * Turns care, age and location details into an ART_ID and reads or writes the amount stored for it
 * in VQ_BEIORTV. The lookups build a text code from a side prefix and an ending, PlatzkostenArtId
 * translates it through kArten, and GetBeiOrtVBetrag fetches the amount for the fee place. The
 * amounts in kArten serve only to fill a fee place with the standard table; lookups return what
 * the database holds.
 */
#include "services/fees/berlin_platzkosten.h"

#include "base/dates/date_time.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/errors.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"

#include <QDate>

namespace {

// One kind of cost for both sides of the city. The ending is the part of the code after
// "PLATZKOSTEN_BO_" or "PLATZKOSTEN_BW_", and the ids are the ART_ID values in VQ_BEIORTV. Amounts
// are whole cents, so 74100 stands for 741.00.
struct PlatzkostenArt
{
    const char* ending;
    int ostId;
    int westId;
    qint64 ostCent;
    qint64 westCent;
};

// In the order the standard table is written.
constexpr PlatzkostenArt kArten[] = {
    {"0GE", 16104, 16204, 74100, 78300},  {"0GT", 16105, 16205, 69900, 73600},
    {"0TZ", 16106, 16206, 63000, 66100},  {"0HT", 16107, 16207, 53800, 56100},
    {"2GE", 16108, 16208, 67200, 70800},  {"2GT", 16109, 16209, 63000, 65100},
    {"2TZ", 16110, 16210, 57700, 60500},  {"2HT", 16111, 16211, 50500, 52700},
    {"3GE", 16112, 16212, 54700, 57400},  {"3GT", 16113, 16213, 50500, 52700},
    {"3TZ", 16114, 16214, 45700, 47400},  {"3HT", 16115, 16215, 40900, 42400},
    {"HORT", 16116, 16216, 33000, 33900}, {"IA", 16101, 16201, 84700, 85400},
    {"IB", 16102, 16202, 169000, 176400}, {"QM", 16103, 16203, 3200, 3200},
};
// NDHS has one id and one amount for both sides, so it stays outside the table and is handled
// separately when looked up and written.
constexpr int kNdhsId = 16117;
constexpr qint64 kNdhsCent = 6990;

Currency cents(qint64 value)
{
    return Currency::fromRaw(value * (Currency::Scale / 100));
}

QString prefix(const QString& lage)
{
    return QStringLiteral("PLATZKOSTEN_B") +
           (QuyTrimSpaces(lage).compare(QStringLiteral("O"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("O_")
                : QStringLiteral("W_"));
}

// Values above 6 never get here, since the caller treats them as HORT. Below 1 the suffix is
// empty, the code ends after the age digit, and PlatzkostenArtId reports it as unknown.
QString careSuffix(int staBerlin)
{
    if (staBerlin == 1)
        return QStringLiteral("GE");
    if (staBerlin == 2)
        return QStringLiteral("GT");
    if (staBerlin == 3)
        return QStringLiteral("TZ");
    if (staBerlin >= 4 && staBerlin <= 6)
        return QStringLiteral("HT");
    return {};
}

// 0 up to two years old, 1 in the third year, 2 from then on; counted from the month's start.
int ageStep(TDateTime geburt, TDateTime monat)
{
    // For any day in September 2024 the limits are 2022-09-01 and 2021-09-01. A child born on
    // 2022-09-01 is still step 0, one born on 2022-08-31 is step 1, and one born on 2021-08-31 is
    // step 2.
    const QDate start = monat.toQDate();
    const QDate month = QDate(start.year(), start.month(), 1);
    const QDate born = geburt.toQDate();
    const QDate twoYears = month.addMonths(-24);
    if (born >= twoYears)
        return 0;
    if (born >= twoYears.addMonths(-12))
        return 1;
    return 2;
}

} // namespace

int berlin_place_costs::PlatzkostenArtId(const QString& code)
{
    const QString upper = QuyUpperCase(QuyTrimSpaces(code));
    // Tested before the loop because this code carries no side letter, which the loop needs to
    // find its prefix.
    if (upper == QStringLiteral("PLATZKOSTEN_BNDHS") || upper.endsWith(QStringLiteral("NDHS")))
        return kNdhsId;
    for (const char* side : {"O_", "W_"}) {
        const QString head = QStringLiteral("PLATZKOSTEN_B") + QLatin1String(side);
        if (!upper.startsWith(head))
            continue;
        // "PLATZKOSTEN_BW_2GT" leaves "2GT" and gives 16209; with "BO_" the same ending gives
        // 16109.
        const QString ending = upper.mid(head.size());
        for (const PlatzkostenArt& art : kArten)
            if (ending == QLatin1String(art.ending))
                return side[0] == 'O' ? art.ostId : art.westId;
    }
    QuyRaiseInternalError(QStringLiteral("dm_OT"),
                          QStringLiteral("Unbekannte Berliner Platzkosten ") + code);
}

Currency berlin_place_costs::GetBeiOrtVBetrag(fb::Query& query, int beiOrtId, int artId)
{
    QuyExecSQL(query,
               QStringLiteral(
                   "SELECT * FROM VQ_BEIORTV WHERE BEIORT_ID = :BEIORT_ID AND ART_ID = :ART_ID"),
               {{"BEIORT_ID", beiOrtId}, {"ART_ID", artId}});
    // A fee place without a row for this kind yields a default amount, not an error.
    const Currency amount =
        query.eof() ? Currency() : query.fieldByName(QStringLiteral("BETRAG")).asCurrency();
    query.close();
    return amount;
}

void berlin_place_costs::SetBeiOrtVBetrag(fb::Query& query, int beiOrtId, Currency betrag,
                                          int artId)
{
    // An id of 0 means there is no fee place or kind to store for, so nothing is written.
    if (beiOrtId == 0 || artId == 0)
        return;
    QuyExecSQL(query,
               QStringLiteral(
                   "SELECT * FROM VQ_BEIORTV WHERE BEIORT_ID = :BEIORT_ID AND ART_ID = :ART_ID"),
               {{"BEIORT_ID", beiOrtId}, {"ART_ID", artId}});
    // The lookup picks between update and insert, which keeps one row per fee place and kind when
    // amounts are set repeatedly.
    const bool exists = !query.eof();
    QuySetSQL(query, exists ? QStringLiteral("UPDATE VQ_BEIORTV SET   BETRAG = :BETRAG WHERE "
                                             "BEIORT_ID = :BEIORT_ID AND ART_ID = :ART_ID")
                            : QStringLiteral("INSERT INTO VQ_BEIORTV ( BEIORT_ID,  ART_ID,  "
                                             "BETRAG) VALUES  (:BEIORT_ID, :ART_ID, :BETRAG)"));
    QuySetParamInt(query, QStringLiteral("BEIORT_ID"), beiOrtId);
    QuySetParamInt(query, QStringLiteral("ART_ID"), artId);
    QuySetParamCurr(query, QStringLiteral("BETRAG"), betrag);
    QuyExecQuery(query);
}

// Writes 33 rows: 16 for the east, 16 for the west and NDHS. Amounts already stored for the fee
// place are overwritten, including any that were adjusted.
void berlin_place_costs::WriteBeiOrtVStandard(fb::Query& query, int beiOrtId)
{
    if (beiOrtId == 0)
        return;
    for (const PlatzkostenArt& art : kArten)
        SetBeiOrtVBetrag(query, beiOrtId, cents(art.ostCent), art.ostId);
    for (const PlatzkostenArt& art : kArten)
        SetBeiOrtVBetrag(query, beiOrtId, cents(art.westCent), art.westId);
    SetBeiOrtVBetrag(query, beiOrtId, cents(kNdhsCent), kNdhsId);
}

Currency berlin_place_costs::GetPlatzkostenBetreuung(fb::Query& query, int beiOrtId,
                                                     const QString& lage, TDateTime geburt,
                                                     int staBerlin, TDateTime monat)
{
    // Born on 2021-10-15, with staBerlin 2 in the west in September 2024, a child is in age step
    // 1, which is written as digit 2. The code becomes "PLATZKOSTEN_BW_2GT". HORT has no age
    // digit.
    QString code = prefix(lage);
    if (staBerlin > 6)
        code += QStringLiteral("HORT");
    else
        code += QString::number(ageStep(geburt, monat) == 0   ? 0
                                : ageStep(geburt, monat) == 1 ? 2
                                                              : 3) +
                careSuffix(staBerlin);
    return GetBeiOrtVBetrag(query, beiOrtId, PlatzkostenArtId(code));
}

Currency berlin_place_costs::GetPlatzkostenIntegration(fb::Query& query, int beiOrtId,
                                                       int behinderungB, int behinderungA,
                                                       bool historie, const QString& lage,
                                                       int kindId, TDateTime monat)
{
    int behinderung = 0;
    // With historie the value comes from the period that covers monat, where a missing BIS means
    // still valid. Without it the value in the child's own row is used, whatever the month.
    if (historie) {
        QuyExecSQL(query,
                   QStringLiteral("SELECT * FROM VQ_KINDBEHIN WHERE KIND_ID=:KIND_ID AND ((:MONAT "
                                  "BETWEEN VON AND BIS) OR (:MONAT >= VON AND BIS IS NULL))"),
                   {{"KIND_ID", kindId}, {"MONAT", monat.datePart()}});
        if (!query.eof())
            behinderung = query.fieldByName(QStringLiteral("BEHINDERUNG_ID")).asInteger();
    } else {
        QuyExecSQL(query, QStringLiteral("SELECT * FROM VQ_KIND WHERE ID=:ID"), {{"ID", kindId}});
        if (!query.eof())
            behinderung = query.fieldByName(QStringLiteral("BEHINDERUNG")).asInteger();
    }
    query.close();
    QString ending;
    // An unset value of 0 never matches, even if a parameter is 0 too. When both parameters are
    // equal, IA wins because it is tested first.
    if (behinderung != 0 && behinderung == behinderungA)
        ending = QStringLiteral("IA");
    else if (behinderung != 0 && behinderung == behinderungB)
        ending = QStringLiteral("IB");
    if (ending.isEmpty())
        return {};
    return GetBeiOrtVBetrag(query, beiOrtId, PlatzkostenArtId(prefix(lage) + ending));
}

Currency berlin_place_costs::GetPlatzkostenQM(fb::Query& query, int beiOrtId, const QString& lage)
{
    return GetBeiOrtVBetrag(query, beiOrtId, PlatzkostenArtId(prefix(lage) + QStringLiteral("QM")));
}

void berlin_place_costs::CheckKommunalanteilBeginn(bool mitKommunalanteil, TDateTime beginntAm)
{
    if (!mitKommunalanteil || beginntAm.value() > 0)
        return;
    QuyInfoBox(QStringLiteral("Um den Kommunalanteil in der Beitragsverwaltung mit zu berechnen,\r"
                              "müssen Sie in den Globalen Parametern BV festlegen,\r"
                              "wann diese Berechnung beginnen soll."));
    throw QuyAbort();
}
