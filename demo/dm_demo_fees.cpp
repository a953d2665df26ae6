// The writers of fee places, their periods, fee kinds, fee tables and prices, and the fee
// schedules several scenarios share.

#include "base/curr_round.h"
#include "base/db/db_exec.h"
#include "demo/dm_demo.h"

#include <cmath>

namespace {

// The title of the fee places among the value lists.
constexpr int TitelBeitragsort = 9;

// Takes whole cents. Currency carries four decimals, so one cent is 100 raw units and
// cents(113001) is exactly 1130.01, with no floating point on the way.
constexpr Currency cents(qint64 value)
{
    return Currency::fromRaw(value * 100);
}

// The open upper income limit of schedules A and D, and of B and C.
constexpr Currency OffenAD = cents(99999999);
// One cent above OffenAD: 1000000.00 against 999999.99. Both serve as the EKBIS of a topmost band,
// so raising one does not raise the other.
constexpr Currency OffenBC = cents(100000000);

// Turns a double into a Currency with four decimals by rounding, not by truncating. A value such
// as 0.0564 may sit just below its decimal form in binary, and a plain cast could then lose the
// last digit. Digits after the fourth decimal are lost.
Currency factor(double value)
{
    return Currency::fromRaw(std::llround(value * Currency::Scale));
}

} // namespace

int TdmDemo::GetFeePlace(const QString& kurz, const QString& bez)
{
    return GetOrInsertUnivers(TitelBeitragsort, kurz, bez);
}

// The returned id is what the other writers take as beiOrtId, so this row has to exist before any
// VQ_BEITAB row can point to it.
int TdmDemo::InsertBeiOrt(int ortId, int infomaTag, TDateTime von, TDateTime bis, bool einkommen,
                          bool personen, bool ohneBeitrag, bool ohneEltHis, Currency zusBetr,
                          Currency verpfleg)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEIORT"), DemoRowWriter::Step::Yes);
    row.setIntValue("ORT_ID", ortId);
    row.setDateValue("VON", von);
    row.setDateValue("BIS", bis);
    row.setCurr("ZUSBETR", zusBetr);
    row.setCurr("VERPFLEG", verpfleg);
    row.setJN("EINKOMMEN", einkommen);
    row.setJN("PERSONEN", personen);
    row.setJN("OHNEBEITRAG", ohneBeitrag);
    row.setJN("OHNEELTHIS", ohneEltHis);
    row.setIntValue("INFOMATAG", infomaTag);
    row.setIntValue("PROGVERSION", 2536);
    return row.insert();
}

// Sets just the place and the three texts that identify a fee kind. Hours, personnel figures and
// statistics columns are left out here; use InsertBeitrag where they matter.
int TdmDemo::InsertBeitragShort(int ortId, const QString& betreuung, const QString& art,
                                const QString& bez)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEITRAG"));
    row.setInt("ORT_ID", ortId);
    row.setStr("BETREUUNG", betreuung);
    row.setStr("ART", art);
    row.setStr("BEZ", bez);
    return row.insert();
}

// The full form of InsertBeitragShort. Hours and the three personnel figures arrive as doubles and
// pass through factor(), so they are stored with four decimals. The returned id is the beitragId
// for the band writers below.
int TdmDemo::InsertBeitrag(int ortId, const QString& betreuung, const QString& art,
                           const QString& bez, const QString& bez2, const QString& ermGrund,
                           double stunden, const QString& stundenKurz, double personal,
                           double personal2, double personal3, const QString& staZeit,
                           const BeitragStatistik& statistik)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEITRAG"), DemoRowWriter::Step::Yes);
    row.setInt("ORT_ID", ortId);
    row.setStr("BETREUUNG", betreuung);
    row.setStr("ART", art);
    row.setStr("BEZ", bez);
    row.setStr("BEZ2", bez2);
    row.setStr("ERMGRUND", ermGrund);
    row.setCurr("STUNDEN", factor(stunden));
    row.setStr("STUNDENKURZ", stundenKurz);
    row.setCurr("PERSONAL", factor(personal));
    row.setCurr("PERSONAL2", factor(personal2));
    row.setCurr("PERSONAL3", factor(personal3));
    row.setStr("STA_ZEIT", staZeit);
    row.setJN("STA_FRUEH", statistik.frueh);
    row.setJN("STA_SPAET", statistik.spaet);
    row.setJN("STA_ESSEN", statistik.essen);
    row.setJN("STA_INTEGR", statistik.integr);
    row.setIntValue("STA_BERLIN", statistik.berlin);
    row.setIntValue("STA_BERLIN_P", statistik.berlinP);
    row.setIntValue("STA_DRESDEN_P", statistik.dresdenP);
    row.setIntValue("STA_BRANDENBURG_P", statistik.brandenburgP);
    row.setInt("MB_PLATZART", statistik.platzArt);
    // Derived from the same 5 that goes into MB_WTAGE, so the two must change together: stunden
    // 7.5 gives 37.5 here.
    row.setCurr("MB_WSTUNDEN", factor(5 * stunden));
    row.setIntValue("MB_WTAGE", 5);
    return row.insert();
}

// Writes one income band of a fee kind within a fee table; the other band writers all end up here.
// Callers lay their bands without overlap by starting each one a cent above the end of the one
// before, for example 1130.00 and then 1130.01.
int TdmDemo::InsertBeiTab(int beiOrtId, int beitragId, Currency ekVon, Currency ekBis,
                          Currency beitrag, double faktor, const QString& calcModus,
                          Currency fixBetrag, const QString& monBeiFrei, Currency ungekuerzt)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEITAB"), DemoRowWriter::Step::Yes);
    row.setInt("BEIORT_ID", beiOrtId);
    row.setInt("BEITRAG_ID", beitragId);
    row.setCurr("EKVON", ekVon);
    row.setCurr("EKBIS", ekBis);
    row.setCurr("BEITRAG", beitrag);
    row.setCurr("FAKTOR", factor(faktor));
    row.setStr("CALCMODUS", calcModus);
    row.setCurr("FIXBETRAG", fixBetrag);
    row.setStr("MONBEIFREI", monBeiFrei);
    row.setCurr("UNGEKUERZT", ungekuerzt);
    row.setNull("UNGUELTIG");
    return row.insert();
}

// InsertBeiTab has no parameters for FAKTOR2 and FAKTOR3, so the row is inserted first and both
// columns are then updated through its id. One call therefore costs three statements.
int TdmDemo::InsertBeiTabFaktoren(int beiOrtId, int beitragId, Currency ekVon, Currency ekBis,
                                  Currency beitrag, double faktor, const QString& calcModus,
                                  Currency fixBetrag, const QString& monBeiFrei,
                                  Currency ungekuerzt, double faktor2, double faktor3)
{
    const int id = InsertBeiTab(beiOrtId, beitragId, ekVon, ekBis, beitrag, faktor, calcModus,
                                fixBetrag, monBeiFrei, ungekuerzt);
    SetBeiTabCurr(id, "FAKTOR2", factor(faktor2));
    SetBeiTabCurr(id, "FAKTOR3", factor(faktor3));
    return id;
}

// Picks UNGEKUERZT from the care code: 400 for U, 300 for K, 200 for H and zero for other codes.
// With zero and a fee that is not negative, SplitBeiTabShares finds nothing to divide and sets no
// shares.
int TdmDemo::InsertBeiTabAnteile(const QString& betreuung, int beiOrtId, int beitragId,
                                 Currency ekVon, Currency ekBis, Currency beitrag, double faktor,
                                 const QString& calcModus, Currency fixBetrag,
                                 const QString& monBeiFrei)
{
    const Currency ungekuerzt = betreuung == QLatin1String("U")   ? Currency(400)
                                : betreuung == QLatin1String("K") ? Currency(300)
                                : betreuung == QLatin1String("H") ? Currency(200)
                                                                  : Currency();
    const int id = InsertBeiTab(beiOrtId, beitragId, ekVon, ekBis, beitrag, faktor, calcModus,
                                fixBetrag, monBeiFrei, ungekuerzt);
    // Must follow the insert, because the split reads UNGEKUERZT and BEITRAG back from the stored
    // row instead of taking them as arguments.
    SplitBeiTabShares(id);
    return id;
}

// Divides the gap between UNGEKUERZT and BEITRAG among three share columns. For 300 and 120 the
// gap is 180: ANTEILLAND gets 36, ANTEILKREIS 45 and ANTEILKOMMUNE the remaining 99.
void TdmDemo::SplitBeiTabShares(int beiTabId)
{
    QuyExecSQL(qu, QStringLiteral("SELECT UNGEKUERZT, BEITRAG FROM VQ_BEITAB WHERE ID=:ID"),
               {{"ID", fb::Value(beiTabId)}});
    // A missing row counts as a gap of zero and so ends at the check below without an update.
    const Currency d = qu.eof() ? Currency() : qu.field(0).asCurrency() - qu.field(1).asCurrency();
    qu.close();
    // A fee that equals or exceeds the unreduced amount leaves nothing to share; the three columns
    // then keep what they held, they are not reset to zero.
    if (d <= Currency())
        return;
    const Currency land = QuyRoundCurr2(d * 0.20);
    const Currency kreis = QuyRoundCurr2(d * 0.25);
    SetBeiTabCurr(beiTabId, "ANTEILLAND", land);
    SetBeiTabCurr(beiTabId, "ANTEILKREIS", kreis);
    // Taken as the remainder and not as 55 percent, so the three shares add up to d exactly,
    // whatever the two roundings above did.
    SetBeiTabCurr(beiTabId, "ANTEILKOMMUNE", d - land - kreis);
}

// ART is not assumed to be unique within a place: if several rows match, the lowest id wins, which
// keeps the result the same from run to run.
int TdmDemo::FindBeitragId(int ortId, const QString& art)
{
    return scalarInt(QStringLiteral("SELECT FIRST 1 ID FROM VQ_BEITRAG WHERE ORT_ID=:ORT_ID AND "
                                    "ART=:ART ORDER BY ID"),
                     {{"ORT_ID", fb::Value(ortId)}, {"ART", fb::Value(art)}});
}

// Builds the ART key from care code, hours and number of children. Hours are padded to two digits:
// K, 5 and 1 give K05_K1, while U, 40 and 3 give U40_K3.
QString TdmDemo::StundenBeitragArt(const QString& betreuung, int stunden, int kinder)
{
    return QStringLiteral("%1%2_K%3").arg(betreuung).arg(stunden, 2, 10, QChar(u'0')).arg(kinder);
}

// Finds a row only if its ART was built by StundenBeitragArt, as CreateKrippeKitaBeitraege does. A
// change to that format must reach writer and search alike.
int TdmDemo::FindStundenBeitragId(int ortId, const QString& betreuung, int stunden, int kinder)
{
    return FindBeitragId(ortId, StundenBeitragArt(betreuung, stunden, kinder));
}

// Writes one fee kind with two income bands and returns the id of the fee kind, not of a band.
// platzKategorie is stored twice, as text in BEZ2 and as a number in the Brandenburg statistics
// column.
int TdmDemo::InsertStundenBeitrag(int ortId, int beiOrtId, const QString& betreuung,
                                  const QString& art, const QString& bez, Currency beitrag,
                                  double personal, double stunden, int platzKategorie)
{
    BeitragStatistik statistik;
    statistik.frueh = statistik.spaet = statistik.essen = true;
    statistik.brandenburgP = platzKategorie;
    const int id = InsertBeitrag(ortId, betreuung, art, bez, QString::number(platzKategorie),
                                 QStringLiteral("Nicht ermäßigt"), stunden,
                                 QString::number(stunden) + QStringLiteral(" Stunden"), personal, 0,
                                 0, QStringLiteral("G"), statistik);
    // For a beitrag of 100 this band, up to 19999.99, holds 100, and the next, from 20000, holds
    // 125. UNGEKUERZT is 200 in both, as it is always doubled from the base fee and not from the
    // raised one.
    InsertBeiTab(beiOrtId, id, Currency(), cents(1999999), beitrag, 1.0, QStringLiteral("N"),
                 Currency(), QString(), beitrag * qint64(2));
    InsertBeiTab(beiOrtId, id, Currency(20000), OffenAD, beitrag * 1.25, 1.0, QStringLiteral("N"),
                 Currency(), QString(), beitrag * qint64(2));
    return id;
}

// The fee table comes first because its id goes into each band. The returned id is that of the
// VQ_BEIORT row.
int TdmDemo::CreateGanzHalbtagsBeiOrt(int ortId, TDateTime von, TDateTime bis)
{
    const int id = InsertBeiOrt(ortId, 15, von, bis, true, false, false, false, 1, 1);
    CreateGanzHalbtagsBeitraege(ortId, id);
    return id;
}

// Creates six fee kinds, full and half day for the first to third child, each with two bands, so
// twelve VQ_BEITAB rows. The ART codes run from GT-1 to HT-3.
void TdmDemo::CreateGanzHalbtagsBeitraege(int ortId, int beiOrtId)
{
    // Indexed by kind - 1, so the second child gets 151. The child loop must not run past the
    // length of this array.
    const std::array<Currency, 3> fix{Currency(190), Currency(151), Currency(112)};
    for (const bool ganztags : {true, false}) {
        for (int kind = 1; kind <= 3; ++kind) {
            const QString art = QStringLiteral("%1-%2").arg(ganztags ? "GT" : "HT").arg(kind);
            const QString bez =
                QStringLiteral("%1 %2. Kind").arg(ganztags ? "Ganztags" : "Halbtags").arg(kind);
            const int id = InsertBeitragShort(ortId, QStringLiteral("K"), art, bez);
            InsertBeiTabFaktoren(beiOrtId, id, Currency(), Currency(1130), Currency(), 1.0,
                                 QStringLiteral("N"), Currency(), QString(), Currency(), 1.0, 1.0);
            // Starts at 1130.01, one cent above the band before. Full and half day share the
            // factor 0.13 and the fixed amount; they differ in FAKTOR2 alone, 1.0 against 0.8333.
            InsertBeiTabFaktoren(beiOrtId, id, cents(113001), OffenBC, Currency(), 0.13,
                                 QStringLiteral("J"), fix[kind - 1], QString(), Currency(),
                                 ganztags ? 1.0 : 0.8333, 1.0);
        }
    }
}

// Crosses three children with three hour classes into nine fee kinds of eleven bands each, 99
// VQ_BEITAB rows in all. The ART joins child and class, such as H2-46 for the second child and the
// middle class.
void TdmDemo::CreateHortBeitraege(int ortId, int beiOrtId)
{
    const std::array<const char*, 3> klassen{"04", "46", "60"};
    const std::array<const char*, 3> klassenText{"bis 4 Stunden", "4 bis 6 Stunden",
                                                 "über 6 Stunden"};
    // Child and hour class each have their own multiplier, stored separately in FAKTOR2 and
    // FAKTOR3. H2-46 gets 0.85 and 1.00; the product is not formed here.
    const std::array<double, 3> nachKind{1.00, 0.85, 0.70};
    const std::array<double, 3> nachStunden{0.85, 1.00, 1.15};
    for (int kind = 1; kind <= 3; ++kind) {
        for (int klasse = 0; klasse < 3; ++klasse) {
            const int id = InsertBeitragShort(
                ortId, QStringLiteral("K"), QStringLiteral("H%1-%2").arg(kind).arg(klassen[klasse]),
                QStringLiteral("Hort %1. Kind %2")
                    .arg(kind)
                    .arg(QString::fromUtf8(klassenText[klasse])));
            // Fixes what all bands of one fee kind have in common, so the calls below state just
            // the income range and the factor. It captures by reference and is used within the
            // same loop pass.
            const auto band = [&](Currency von, Currency bis, double f) {
                InsertBeiTabFaktoren(beiOrtId, id, von, bis, Currency(), f, QStringLiteral("S"),
                                     Currency(15), QString(), Currency(), nachKind[kind - 1],
                                     nachStunden[klasse]);
            };
            band(Currency(), Currency(700), 0);
            // Nine bands of 250 each: step 0 covers 700.01 to 950.00 with 0.33, step 8 covers
            // 2700.01 to 2950.00 with 1.13. Changing the width means changing both offsets, or
            // gaps and overlaps appear.
            for (int stufe = 0; stufe < 9; ++stufe)
                band(cents(70001 + 25000 * stufe), cents(95000 + 25000 * stufe),
                     0.33 + 0.1 * stufe);
            // Picks up one cent after the last step and carries on its 0.1 increase, from 1.13 to
            // 1.23, with no further steps above.
            band(cents(295001), OffenBC, 1.23);
        }
    }
}

int TdmDemo::CreateKrippeKitaBeiOrt(int ortId, TDateTime von, TDateTime bis)
{
    const int id = InsertBeiOrt(ortId, 15, von, bis, true, false, false, false, 1, 1);
    CreateKrippeKitaBeitraege(ortId, id);
    return id;
}

// Creates 18 fee kinds, six care and hour levels for one, two and three children. Each gets a
// single band over the whole income range, with lower and upper amounts in place of income steps.
void TdmDemo::CreateKrippeKitaBeitraege(int ortId, int beiOrtId)
{
    struct Stufe
    {
        const char* betreuung;
        int stunden;
        double faktor2;
        // Stored in BEITRAG of the band, while maximum goes into FIXBETRAG; both are amounts in
        // the mode K rows written below.
        Currency minimum;
        Currency maximum;
    };
    // Within each care code, faktor2 and maximum grow by the ratio 1 to 1.2 to 1.4: for U, 201.00
    // becomes 241.20 and 281.40. The minimum does not follow that ratio, so it has to be set by
    // hand.
    const Stufe stufen[] = {
        {"U", 30, 0.06, Currency(18), cents(20100)},
        {"U", 40, 0.072, Currency(24), cents(24120)},
        {"U", 50, 0.084, Currency(30), cents(28140)},
        {"K", 30, 0.047, Currency(16), cents(15745)},
        {"K", 40, 0.0564, Currency(21), cents(18894)},
        {"K", 50, 0.0658, Currency(28), cents(22043)},
    };
    const std::array<double, 3> nachKindern{1.0, 0.9, 0.8};
    for (const Stufe& stufe : stufen) {
        const QString betreuung = QLatin1String(stufe.betreuung);
        // These texts end in a space because BEZ is simply joined from three parts, as in "Kita
        // bis 30 Stunden 1 Kind ". STUNDENKURZ keeps that space too.
        const QString stundenKurz = stufe.stunden <= 30   ? QStringLiteral("bis 30 Stunden ")
                                    : stufe.stunden <= 40 ? QStringLiteral("bis 40 Stunden ")
                                                          : QStringLiteral("über 40 Stunden ");
        const QString art = betreuung == QLatin1String("U")   ? QStringLiteral("Krippe ")
                            : betreuung == QLatin1String("K") ? QStringLiteral("Kita ")
                                                              : QStringLiteral("???");
        for (int kinder = 1; kinder <= 3; ++kinder) {
            const QString anzahl = kinder == 1   ? QStringLiteral("1 Kind ")
                                   : kinder == 2 ? QStringLiteral("2 Kinder ")
                                                 : QStringLiteral("ab 3 Kinder ");
            // Written directly because InsertBeitragShort does not set STUNDEN and STUNDENKURZ,
            // which these rows need.
            DemoRow row = rows_.begin(QStringLiteral("VQ_BEITRAG"));
            row.setInt("ORT_ID", ortId);
            row.setStr("BETREUUNG", betreuung);
            row.setStr("ART", StundenBeitragArt(betreuung, stufe.stunden, kinder));
            row.setStr("BEZ", art + stundenKurz + anzahl);
            row.setCurr("STUNDEN", Currency(stufe.stunden));
            row.setStr("STUNDENKURZ", stundenKurz);
            const int id = row.insert();
            InsertBeiTabFaktoren(beiOrtId, id, Currency(), OffenAD, stufe.minimum, 0.73,
                                 QStringLiteral("K"), stufe.maximum, QString(), Currency(),
                                 stufe.faktor2, nachKindern[kinder - 1]);
        }
    }
}

// The short price forms differ in the number and the unit text they hand to InsertPreis. This one
// alone lets the caller choose uPosArt; the others pass 0.
int TdmDemo::InsertPreisTag(const QString& kurz, const QString& bez, Currency preis, int uPosArt)
{
    return InsertPreis(kurz, bez, preis, 1, QStringLiteral("Tag"), QString(), uPosArt);
}

// Has the same unit text as InsertPreisTag but passes 4 instead of 1, so the two are not
// interchangeable.
int TdmDemo::InsertPreisTag4(const QString& kurz, const QString& bez, Currency preis)
{
    return InsertPreis(kurz, bez, preis, 4, QStringLiteral("Tag"), QString(), 0);
}

int TdmDemo::InsertPreisMonat(const QString& kurz, const QString& bez, Currency preis)
{
    return InsertPreis(kurz, bez, preis, 2, QStringLiteral("Monat"), QString(), 0);
}

// Differs from InsertPreisMonat just in passing 5 instead of 2.
int TdmDemo::InsertPreisMonat5(const QString& kurz, const QString& bez, Currency preis)
{
    return InsertPreis(kurz, bez, preis, 5, QStringLiteral("Monat"), QString(), 0);
}

int TdmDemo::InsertPreisStunde(const QString& kurz, const QString& bez, Currency preis)
{
    return InsertPreis(kurz, bez, preis, 7, QStringLiteral("Stunde"), QString(), 0);
}

// Adds a history entry and issues no update of VPREIS in VQ_PREISE itself.
int TdmDemo::InsertPreisHis(int preisId, TDateTime von, Currency preis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_PREISHIS"));
    row.setInt("PREIS_ID", preisId);
    row.setDateValue("VON", von);
    row.setCurr("VPREIS", preis);
    return row.insert();
}

// Adds a history entry raised by prozent over the VPREIS of the price row. A price of 2.50 raised
// by 3 percent gives 2.575, kept to four decimals and not rounded to cents. A negative prozent
// lowers the price.
int TdmDemo::InsertPreisErhoehung(int preisId, double prozent, TDateTime von)
{
    QuyExecSQL(qu,
               QStringLiteral("SELECT FIRST 1 P.VPREIS AS P_VPREIS, H.VPREIS AS H_VPREIS, H.VON "
                              "FROM VQ_PREISE P LEFT JOIN VQ_PREISHIS H ON H.PREIS_ID=P.ID WHERE "
                              "P.ID=:ID ORDER BY H.VON DESC"),
               {{"ID", fb::Value(preisId)}});
    const Currency preis = qu.eof() ? Currency() : qu.field(0).asCurrency();
    // The LEFT JOIN still returns the price when it has no history, with the H columns NULL, so a
    // NULL there means no entry exists.
    const bool ohneHistorie = qu.eof() || qu.field(1).isNull();
    qu.close();
    // The first raise also records the old price under an empty date, so the history holds the
    // price that applied before von.
    if (ohneHistorie)
        InsertPreisHis(preisId, TDateTime(), preis);
    // Four decimals, halves away from zero.
    const Currency neu =
        preis + Currency::fromRaw(std::llround(double(preis.raw()) * prozent / 100.0));
    return InsertPreisHis(preisId, von, neu);
}

// Writes the value as it is, so zero is stored as 0 and not as NULL. The field must name a
// currency column of VQ_BEITAB.
void TdmDemo::SetBeiTabCurr(int beiTabId, const char* field, Currency value)
{
    updateField(QStringLiteral("VQ_BEITAB"), field, beiTabId, fb::Value(value));
}

// Unlike SetBeiTabCurr, a 0 becomes NULL here, so this setter cannot store a real zero.
void TdmDemo::SetBeitragInt(int beitragId, const char* field, int value)
{
    updateField(QStringLiteral("VQ_BEITRAG"), field, beitragId,
                value == 0 ? fb::Value() : fb::Value(value));
}
