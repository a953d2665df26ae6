// The split of a meal-money position between the default payer and the further payers of the
// child's payer rules.
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/fees/meal_money.h"
#include "services/resolvers/dm_get_kind.h"

namespace {

// The mode letter is one of the letters of modes.
bool isMode(const QString& mode, QLatin1StringView modes)
{
    // Without the length check an empty mode would match, since an empty string is contained in
    // every string, and so would a mode of several letters such as "EF".
    return mode.size() == 1 && QString(modes).contains(mode, Qt::CaseInsensitive);
}

} // namespace

// Rebuilds the payer split of one position from the month rows of the child. The detail rows in
// VQ_BEILISZ are cleared first; the payer rows in VQ_BEILISX keep their ID and only have SOLL set
// to 0, and writeZahlerAnteil then adds the shares up again. The detail rows go even if no rule is
// found, while VQ_BEILISX is touched only when there are rules.
void TdmPreiseOT::SplitZahler(fb::Query& query, int beilisId, int uPosArt, const QString& posArt,
                              TDateTime date, int kindId, int eltId)
{
    const int mode = fast_.GetEssengeldModusKinder(date);
    // Leaves before the first delete, so positions of other kinds and dates with other modes keep
    // their split unchanged.
    if ((mode != 2 && mode != 3) || posArt.compare(QLatin1String("V"), Qt::CaseInsensitive) != 0)
        return;
    // The three values together identify the position, as a list can hold several kinds. They are
    // bound after QuySetSQL because they belong to the statement just set.
    const auto setPosition = [&] {
        QuySetParamIntValue(query, QStringLiteral("BEILIS_ID"), beilisId);
        QuySetParamStr(query, QStringLiteral("POSART"), posArt);
        QuySetParamIntValue(query, QStringLiteral("UPOSART"), uPosArt);
    };
    QuySetSQL(query, QStringLiteral("DELETE FROM VQ_BEILISZ WHERE BEILIS_ID=:BEILIS_ID AND "
                                    "POSART=:POSART AND UPOSART=:UPOSART"));
    setPosition();
    QuyExecQuery(query);

    static const RecordColumn<Regel> regelColumns[] = {
        {"VON", &Regel::von},
        {"BIS", &Regel::bis},
        {"BETRAG", &Regel::betrag},
        {"WOFUER", &Regel::wofuer},
        {"ZAHLER_ID", &Regel::zahlerId},
        {"UPOSART", &Regel::uPosArt},
        {"CALCMODUS", &Regel::calcModus},
    };
    Aufteilung a{beilisId, uPosArt, posArt, kindId, eltId, {}};
    // Rules that touch the month of the date.
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_BEIZAHL WHERE KIND_ID=:KIND_ID AND "
                                    "CALCMODUS IN (\"P\",\"Q\",\"E\",\"F\",\"R\") AND "
                                    "WOFUER=:WOFUER AND UPOSART=:UPOSART AND ((VON<=:MONATSENDE "
                                    "AND BIS>=:MONATSANFANG) OR (VON<=:MONATSENDE AND BIS IS "
                                    "NULL))"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuySetParamStr(query, QStringLiteral("WOFUER"), posArt);
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), uPosArt);
    // The bounds are those of the whole month, so a rule that holds for a few days only is loaded
    // too. For a date in March, a rule from 20 February to 5 March passes: it starts by 31 March
    // and ends after 1 March. Whether it holds on a given day is decided later in findRegel.
    QuySetParamDate(query, QStringLiteral("MONATSANFANG"), QuyStartOfMonth(date));
    QuySetParamDate(query, QStringLiteral("MONATSENDE"), QuyEndOfMonth(date));
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, regelColumns, a.regeln.emplace_back());
    query.close();
    // Without rules the position keeps the payer rows it has.
    if (a.regeln.empty())
        return;

    // Needed because writeZahlerAnteil adds to the SOLL it finds. Without the reset, a second run
    // over a share of 60.00 would leave 120.00. Payers who get no share this time stay at 0.
    QuySetSQL(query, QStringLiteral("UPDATE VQ_BEILISX SET SOLL = 0 WHERE BEILIS_ID=:BEILIS_ID "
                                    "AND POSART=:POSART AND UPOSART=:UPOSART"));
    setPosition();
    QuyExecQuery(query);

    struct Monatszeile
    {
        int anzahl = 0;
        Currency einzel;
        int preisId = 0;
        TDateTime datum;
    };
    static const RecordColumn<Monatszeile> monatszeileColumns[] = {
        {"ANZAHL", &Monatszeile::anzahl},
        {"EBETRAG", &Monatszeile::einzel},
        {"PREIS_ID", &Monatszeile::preisId},
        {"DATUM", &Monatszeile::datum},
    };
    // Read completely before the split starts, because splitZahlerMonat runs its own statements on
    // the same query.
    std::vector<Monatszeile> zeilen;
    QuySetSQL(query, QStringLiteral("SELECT * FROM VQ_EGEINGABE WHERE KIND_ID=:KIND_ID AND "
                                    "(CAST(DATUM AS DATE) BETWEEN :MONATSANFANG AND :MONATSENDE) "
                                    "AND UPOSART=:UPOSART"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId);
    QuySetParamDate(query, QStringLiteral("MONATSANFANG"), QuyStartOfMonth(date));
    QuySetParamDate(query, QStringLiteral("MONATSENDE"), QuyEndOfMonth(date));
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), uPosArt);
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, monatszeileColumns, zeilen.emplace_back());
    query.close();
    for (const Monatszeile& z : zeilen)
        splitZahlerMonat(query, a, z.anzahl, z.einzel, z.preisId, z.datum);
}

// The first match in load order wins. The modes argument is a set of letters, so "EF" accepts a
// rule of mode E or F. The pointer leads into a.regeln and holds only as long as that vector is
// neither changed nor destroyed.
const TdmPreiseOT::Regel* TdmPreiseOT::findRegel(const Aufteilung& a, TDateTime day,
                                                 QLatin1StringView modes)
{
    for (const Regel& r : a.regeln) {
        // A rule without an end date holds from its start onwards.
        const bool valid = r.von <= day && (r.bis.value() == 0 || day <= r.bis);
        if (valid && r.wofuer.compare(a.posArt, Qt::CaseInsensitive) == 0 &&
            r.uPosArt == a.uPosArt && isMode(r.calcModus, modes))
            return &r;
    }
    return nullptr;
}

// A rule of mode R that holds on the day names the payer of the remainder; otherwise the child's
// default payer of that day is asked for. As both depend on the day, the payer can change within a
// month.
int TdmPreiseOT::standardZahler(const Aufteilung& a, TDateTime day)
{
    if (const Regel* rest = findRegel(a, day, QLatin1StringView("R")))
        return rest->zahlerId;
    return getKind_.GetStandardZahler(a.kindId, day);
}

// Splits a month row in one go, or hands over to the day rows if an E or F rule covers only part
// of the month. P and Q rules do not trigger the daily way; they count if they hold on the date of
// the month row.
void TdmPreiseOT::splitZahlerMonat(fb::Query& query, const Aufteilung& a, int anzahl,
                                   Currency einzel, int preisId, TDateTime date)
{
    const TDateTime monthStart = QuyStartOfMonth(date);
    const TDateTime monthEnd = QuyEndOfMonth(date);
    for (const Regel& r : a.regeln) {
        if (!isMode(r.calcModus, QLatin1StringView("EF")) ||
            r.wofuer.compare(a.posArt, Qt::CaseInsensitive) != 0 || r.uPosArt != a.uPosArt)
            continue;
        // The rule's ends are widened to whole months, so that a rule starting after the row's
        // date is still noticed. With a row dated 1 March and a rule from 10 March, the start
        // becomes 1 March and the rule touches the month; as 10 March lies after the month start,
        // it is also a part month.
        const bool touches =
            QuyStartOfMonth(r.von) <= date && (r.bis.value() == 0 || date <= QuyEndOfMonth(r.bis));
        const bool partMonth = r.von > monthStart || (r.bis.value() != 0 && r.bis < monthEnd);
        if (touches && partMonth) {
            splitZahlerTaggenau(query, a, date);
            return;
        }
    }

    const int zahler = standardZahler(a, date);
    const Currency gesamt = einzel * qint64(anzahl);
    const Regel* r = findRegel(a, date, QLatin1StringView("PQEFR"));
    // The rule's amount is per unit and splits only if it is below the unit price; otherwise the
    // whole sum goes to the default payer. With 20 units at 3.50 and a rule of 1.00, the total is
    // 70.00 and the fixed share 20.00. In modes F and Q the rule's payer bears 20.00 and the
    // default payer 50.00; in E and P it is the other way round.
    if (r && r->betrag < einzel) {
        const Currency anteil = r->betrag * qint64(anzahl);
        const bool regelZahlerFest = isMode(r->calcModus, QLatin1StringView("FQ"));
        writeZahlerAnteil(query, a, preisId, anzahl, regelZahlerFest ? anteil : gesamt - anteil,
                          date, r->zahlerId);
        writeZahlerAnteil(query, a, preisId, anzahl, regelZahlerFest ? gesamt - anteil : anteil,
                          date, zahler);
    } else {
        writeZahlerAnteil(query, a, preisId, anzahl, gesamt, date, zahler);
    }
}

// Works from the day rows in VQ_ESSENGELD instead of the count and unit price of the month row, so
// each day is split by the rule and the default payer valid on it. Only E and F rules share a
// day's amount here, while an R rule still acts through standardZahler.
void TdmPreiseOT::splitZahlerTaggenau(fb::Query& query, const Aufteilung& a, TDateTime date)
{
    const TDateTime first = QuyStartOfMonth(date);
    const TDateTime last = QuyEndOfMonth(date);
    struct Tag
    {
        TDateTime datum;
        int preisId = 0;
        Currency betrag;
        int uPosArt = 0;
    };
    static const RecordColumn<Tag> tagColumns[] = {
        {"DATUM", &Tag::datum},
        {"PREIS_ID", &Tag::preisId},
        {"BETRAG", &Tag::betrag},
        {"UPOSART", &Tag::uPosArt},
    };
    std::vector<Tag> tage;
    // The price view is asked with the date of each day row, so UPOSART comes from the price as of
    // that day. The statement returns the child's rows of other UPOSART values too; the loop below
    // filters them.
    QuySetSQL(query, QStringLiteral("SELECT E.DATUM,  E.PREIS_ID, E.BETRAG, P.KURZ, P.UPOSART  "
                                    "FROM VQ_ESSENGELD E LEFT JOIN VQ_VIEW_PREISE(E.DATUM) P ON "
                                    "P.ID=E.PREIS_ID WHERE E.KIND_ID=:KIND_ID AND E.DATUM BETWEEN "
                                    ":MONATSANFANG AND :MONATSENDE ORDER BY E.DATUM"));
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), a.kindId);
    QuySetParamDate(query, QStringLiteral("MONATSANFANG"), first);
    QuySetParamDate(query, QStringLiteral("MONATSENDE"), last);
    QuyExecQuery(query);
    for (; !query.eof(); query.next())
        loadRecord(query, tagColumns, tage.emplace_back());
    query.close();

    for (TDateTime t = first; t <= last; t += 1) {
        const Tag* tag = nullptr;
        for (const Tag& candidate : tage) {
            // Compares day numbers, so a time of day in DATUM does not prevent a match.
            if (candidate.datum.dayNumber() == t.dayNumber() && candidate.uPosArt == a.uPosArt) {
                tag = &candidate;
                break;
            }
        }
        if (!tag)
            continue;
        const int zahler = standardZahler(a, t);
        const Regel* r = findRegel(a, t, QLatin1StringView("EF"));
        // Same split as for the month, with a count of 1. With a daily amount of 3.50 and an F
        // rule of 1.00 from 10 March, 9 March goes to the default payer in full, while on 10 March
        // the rule's payer gets 1.00 and the default payer 2.50.
        if (r && r->betrag < tag->betrag) {
            const bool regelZahlerFest = isMode(r->calcModus, QLatin1StringView("F"));
            writeZahlerAnteil(query, a, tag->preisId, 1,
                              regelZahlerFest ? r->betrag : tag->betrag - r->betrag, t,
                              r->zahlerId);
            writeZahlerAnteil(query, a, tag->preisId, 1,
                              regelZahlerFest ? tag->betrag - r->betrag : r->betrag, t, zahler);
        } else {
            writeZahlerAnteil(query, a, tag->preisId, 1, tag->betrag, t, zahler);
        }
    }
}

// Books one share twice: added to the payer's single sum row in VQ_BEILISX, and as a new detail
// row in VQ_BEILISZ. It relies on SplitZahler having reset the sums and deleted the old details;
// called alone, it would add to the earlier split.
void TdmPreiseOT::writeZahlerAnteil(fb::Query& query, const Aufteilung& a, int preisId, int anzahl,
                                    Currency betrag, TDateTime date, int zahlerId)
{
    const TDateTime monthStart = QuyStartOfMonth(date);
    QuySetSQL(query,
              QStringLiteral("SELECT * FROM VQ_BEILISX WHERE BEILIS_ID=:BEILIS_ID AND "
                             "POSART=:POSART AND UPOSART=:UPOSART AND ZAHLER_ID=:ZAHLER_ID"));
    QuySetParamIntValue(query, QStringLiteral("BEILIS_ID"), a.beilisId);
    QuySetParamStr(query, QStringLiteral("POSART"), a.posArt);
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), a.uPosArt);
    QuySetParamIntValue(query, QStringLiteral("ZAHLER_ID"), zahlerId);
    QuyExecQuery(query);
    // ID and SOLL have to be taken before the close, since the query is used again at once. An ID
    // of 0 stands for a payer without a row yet.
    const int rowId = query.eof() ? 0 : query.fieldByName(QStringLiteral("ID")).asInteger();
    const Currency soll =
        query.eof() ? Currency() : query.fieldByName(QStringLiteral("SOLL")).asCurrency();
    query.close();
    if (rowId == 0) {
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_BEILISX ( ID, BEILIS_ID, ZAHLER_ID, "
                                        "KIND_ID, ELT_ID, POSART, UPOSART, SOLL, DATUM) VALUES  "
                                        "(:ID,:BEILIS_ID,:ZAHLER_ID,:KIND_ID,:ELT_ID,:POSART,"
                                        ":UPOSART,:SOLL,:DATUM)"));
        QuySetParamInt(query, QStringLiteral("ID"), db_.NextId(QStringLiteral("VQ_BEILISX"), 0));
        QuySetParamInt(query, QStringLiteral("BEILIS_ID"), a.beilisId);
        QuySetParamIntValue(query, QStringLiteral("ZAHLER_ID"), zahlerId);
        QuySetParamIntValue(query, QStringLiteral("KIND_ID"), a.kindId);
        QuySetParamIntValue(query, QStringLiteral("ELT_ID"), a.eltId);
        QuySetParamStr(query, QStringLiteral("POSART"), a.posArt);
        QuySetParamIntValue(query, QStringLiteral("UPOSART"), a.uPosArt);
        QuySetParamCurr(query, QStringLiteral("SOLL"), betrag);
        QuySetParamDateTime(query, QStringLiteral("DATUM"), monthStart);
    } else {
        QuySetSQL(query, QStringLiteral("UPDATE VQ_BEILISX SET   SOLL = :SOLL WHERE ID =:ID"));
        QuySetParamInt(query, QStringLiteral("ID"), rowId);
        // Several shares can fall to one payer, so the sum grows: daily shares of 1.00 and 1.00
        // leave 2.00 in one row, next to two detail rows.
        QuySetParamCurr(query, QStringLiteral("SOLL"), soll + betrag);
    }
    QuyExecQuery(query);

    // The short and long text of the price are copied into the detail row; an unknown price leaves
    // both empty.
    QuySetSQL(query, QStringLiteral("SELECT KURZ,BEZ1 FROM VQ_PREISE WHERE ID=:ID"));
    QuySetParamIntValue(query, QStringLiteral("ID"), preisId);
    QuyExecQuery(query);
    const QString kurz = query.eof() ? QString() : query.field(0).asString();
    const QString bez = query.eof() ? QString() : query.field(1).asString();
    query.close();
    QuySetSQL(query, QStringLiteral("INSERT INTO VQ_BEILISZ ( BEILIS_ID,  ZAHLER_ID,  ELT_ID,  "
                                    "KIND_ID,  PREIS_ID,  DATUM,  POSART,   UPOSART,  ANZAHL,  "
                                    "EPREIS,  GPREIS,  KURZ,  BEZ) VALUES  (:BEILIS_ID, "
                                    ":ZAHLER_ID, :ELT_ID, :KIND_ID, :PREIS_ID, :DATUM, :POSART,  "
                                    ":UPOSART, :ANZAHL, :EPREIS, :GPREIS, :KURZ, :BEZ)"));
    QuySetParamInt(query, QStringLiteral("BEILIS_ID"), a.beilisId);
    QuySetParamIntValue(query, QStringLiteral("ZAHLER_ID"), zahlerId);
    QuySetParamIntValue(query, QStringLiteral("ELT_ID"), a.eltId);
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), a.kindId);
    QuySetParamInt(query, QStringLiteral("PREIS_ID"), preisId);
    // Shares of single days also carry the first of the month, so the detail rows do not show
    // which day they come from.
    QuySetParamDateTime(query, QStringLiteral("DATUM"), monthStart);
    QuySetParamStr(query, QStringLiteral("POSART"), a.posArt);
    QuySetParamIntValue(query, QStringLiteral("UPOSART"), a.uPosArt);
    QuySetParamFloat(query, QStringLiteral("ANZAHL"), anzahl);
    // A month row entered with the count 0 has no unit price.
    QuySetParamCurr(query, QStringLiteral("EPREIS"), anzahl == 0 ? Currency() : betrag / anzahl);
    // GPREIS is the share itself, and EPREIS above is derived from it rather than from the price
    // table. Shares of 20.00 and 50.00 for 20 units give unit prices of 1.00 and 2.50.
    QuySetParamCurr(query, QStringLiteral("GPREIS"), betrag);
    QuySetParamStr(query, QStringLiteral("KURZ"), kurz);
    QuySetParamStr(query, QStringLiteral("BEZ"), bez);
    QuyExecQuery(query);
}
