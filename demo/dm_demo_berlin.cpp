/*
 * Builds the Berlin demo data in two steps that belong together. CreateScenario sets the
 * parameters and creates the fee place, two institutions and their families; AfterScenario then
 * runs the bookkeeping, alters some of the children and runs it again. Ids travel from the first
 * step to the second in member fields, so both must run on the same object and in this order. Both
 * hooks return false without touching data when the scenario has a different code.
 */
#include "demo/dm_demo_berlin.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "demo/demo_state_lookups.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "services/dm_ot.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

constexpr int Code = 0;
constexpr int Bundesland_BE = 3;
constexpr int TitelSprache = 3;
constexpr int TitelBehinderung = 17;
constexpr int TitelKostenstelle = 12;
constexpr int Blumentraum = 701;
constexpr int Kunterbunt = 702;

// The letters have more than one role. K is a care type and also a key in the disability list; B
// is a contract status, a disability key and the key of the fee place. Changing one for a single
// use changes the others too.
const QString K = QStringLiteral("K");
const QString H = QStringLiteral("H");
const QString B = QStringLiteral("B");
const QString U = QStringLiteral("U");

} // namespace

TdmDemo* DemoBerlinInstance()
{
    // QPointer turns null by itself when the application deletes the object it owns, so the static
    // never keeps a dangling address.
    static QPointer<TdmDemoBerlin> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmDemoBerlin(QCoreApplication::instance()); });
}

TdmDemoBerlin::TdmDemoBerlin(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoBerlin::CreateScenario(const TDemodaten_Record& scenario)
{
    if (scenario.Code != Code)
        return false;
    // The object outlives a single build, so ids from an earlier scenario are cleared first. Zero
    // also means "no disability" in insertStandardChild.
    behinBSHG_ = behinKJHG_ = beitragGT_ = beitragH_ = neukoelln_ = pankow_ = 0;
    ruecknahmeKind_ = abmeldungKind_ = abmeldungElt_ = 0;
    berlinpassKinder_ = {};
    return createBerlin();
}

bool TdmDemoBerlin::createBerlin()
{
    _SetDemoDatum(QString(), false);
    // Only this result is handed back at the end; a false here does not stop the rest of the
    // build.
    const bool result = SetStandardParameters(Bundesland_BE);

    const TDateTime kitaJahr = QuyThisKitaYearStart();
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("A4O"));
    SetParStr(QStringLiteral("A4O_ORGUNITID"), TdmAllForOneLauf::DefaultOrgUnitId());
    SetBeiOrtBVModus(4);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 3);
    SetParInt(QStringLiteral("KITAANZEIGEMODUS"), 4);
    // Both start dates move with the current kita year. If it starts on 01.08.2024, this one
    // becomes 01.08.2020 and the communal share below begins on 01.08.2022.
    SetParStr(QStringLiteral("BV_BEGINNTAM"), QuyDateToStr(QuyIncMonth(kitaJahr, -48)));
    SetParBool(QStringLiteral("BV_MITKOMMUNALANTEIL"), true);
    SetParStr(QStringLiteral("BV_MITKOMMUNALANTEIL_BEGINNTAM"),
              QuyDateToStr(QuyIncMonth(kitaJahr, -24)));
    SetParInt(QStringLiteral("BRENNPUNKTMODUS"), 2);

    behinBSHG_ = GetOrInsertUnivers(TitelBehinderung, B, QStringLiteral("Behinderung nach BSHG"));
    behinKJHG_ = GetOrInsertUnivers(TitelBehinderung, K, QStringLiteral("Behinderung nach KJHG"));
    // Has to precede createFamilies, because it fills beitragGT_ and beitragH_, which
    // registrations and contracts refer to.
    const int ort = createFeePlace();

    const int traeger = InsertAdr(QStringLiteral("T"), QStringLiteral("Doskar"));
    neukoelln_ = InsertAdr(QStringLiteral("G"), QStringLiteral("Bezirk Neukölln"));
    pankow_ = InsertAdr(QStringLiteral("G"), QStringLiteral("Bezirk Pankow"));
    // The file number is built from the address id, so it can only be written once the address
    // exists.
    for (int bezirk : {neukoelln_, pankow_})
        SetAdrStr(bezirk, "BVAKTENZ", 30, QStringLiteral("774") + QuyIntToStr4(bezirk));

    // Cost centres are kept as text, which preserves leading zeros such as those in 0006140. Names
    // go through fromUtf8 below, the plain ASCII codes through fromLatin1.
    const struct
    {
        int nummer;
        const char* name;
        int bezirk;
        const char* kostenstelle;
        const char* ostWest;
    } kitas[] = {
        {Blumentraum, "Kita Blumentraum", pankow_, "0006140", "O"},
        {Kunterbunt, "Kita Kunterbunt", neukoelln_, "0006241", "W"},
    };
    for (const auto& kita : kitas) {
        const QString kst = QString::fromLatin1(kita.kostenstelle);
        const int kostenst =
            GetOrInsertUnivers(TitelKostenstelle, kst, QStringLiteral("Kostenstelle ") + kst);
        InsertKita(kita.nummer, QString::fromUtf8(kita.name), ort, traeger, kita.bezirk, 0,
                   kostenst, 0, QString(), QString());
        InsertKitaV(kita.nummer, kKitaVBerlinOstWest, QString::fromLatin1(kita.ostWest));
    }

    SetMitBezahlung(false);
    int g1 = 0;
    int g2 = 0;
    int g3 = 0;
    CreateGroupsAndStaff(Blumentraum, g1, g2, g3);
    CreateGroupsAndStaff(Kunterbunt, g1, g2, g3);
    // Comes last, since the families need the districts, disability entries, fee kinds and
    // institutions created above.
    createFamilies();
    return result;
}

int TdmDemoBerlin::createFeePlace()
{
    const int ort = GetFeePlace(B, QStringLiteral("Berlin"));
    const Currency euro(1);
    // The periods join without a gap: one ends on 31.07.2016, the next starts the day after. The
    // second end moves with the system date: on 10.05.2024, adding 108 months gives 10.05.2033,
    // and the year end makes it 31.12.2033.
    const TDateTime perioden[][2] = {
        {TDateTime::encodeDate(2012, 8, 1), TDateTime::encodeDate(2016, 7, 31)},
        {TDateTime::encodeDate(2016, 8, 1), QuyEndOfYear(QuyIncMonth(QuySystemDate(), 9 * 12))},
    };
    BeitragStatistik statistik;
    statistik.frueh = statistik.spaet = statistik.essen = true;
    // Each pass creates new fee kinds and overwrites the ids in the members, so the last row of
    // perioden decides which kinds the contracts use. Keep the current period last.
    for (const auto& periode : perioden) {
        const int beiOrt =
            InsertBeiOrt(ort, 15, periode[0], periode[1], false, false, false, false, euro, euro);
        dmOT()->WriteBeiOrtVStandard(qu, beiOrt);
        const struct
        {
            // A reference is enough here because K and H are namespace constants that outlive the
            // table.
            const QString& betreuung;
            const char* art;
            const char* bez;
            int gruppe;
            int gruppeP;
            int beitrag;
            int* id;
        } arten[] = {
            {K, "GT", "Ganztags bis 9 Stunden", 2, 1, 25, &beitragGT_},
            {H, "H", "Hort", 7, 5, 20, &beitragH_},
        };
        for (const auto& art : arten) {
            // The statistics object is reused for all kinds. The flags set above stay, and only
            // the two group numbers change: 2 and 1 for GT, 7 and 5 for H.
            statistik.berlin = art.gruppe;
            statistik.berlinP = art.gruppeP;
            *art.id = InsertBeitrag(
                ort, art.betreuung, QString::fromLatin1(art.art), QString::fromLatin1(art.bez),
                QStringLiteral("Berliner Statistikgruppe %1").arg(art.gruppe),
                QStringLiteral("Nicht ermäßigt"), 0, QStringLiteral("0 Stunden"), 0, 0, 0,
                QStringLiteral("G"), statistik);
            // A single row spans 0 to 999999.99, so within that range the amount stays fixed: 25
            // for GT and 20 for H.
            InsertBeiTab(beiOrt, *art.id, Currency(0), Currency::fromDouble(999999.99),
                         Currency(art.beitrag), 1.0, QStringLiteral("N"), Currency(23), QString(),
                         Currency(0));
        }
    }
    return ort;
}

// InsertEltern returns the family id and fills the ids of the two guardians. The file number is
// stored on the first guardian's address, not on the family.
int TdmDemoBerlin::insertFamily(int bezirkId, const QString& nam)
{
    int eb1 = 0;
    int eb2 = 0;
    const int eltId = InsertEltern(nam, eb1, eb2, bezirkId);
    SetAdrStr(eb1, "BVAKTENZ", 30, QStringLiteral("774") + QuyIntToStr4(eb1));
    return eltId;
}

int TdmDemoBerlin::insertChild(int eltId, const QString& nam, const QString& betreuung, int kitaId)
{
    const TDateTime geb = _Geb(betreuung);
    const int kindId = InsertKind(eltId, nam, geb, 0, false);
    SetKindStr(kindId, "BVAKTENZ", QStringLiteral("50") + QuyIntToStr4(kindId));
    // Care type H selects the after-school fee kind and anything else falls back to GT. For a
    // birth date of 17.05.2020 the two dates are 01.05.2023, 36 months after the start of the
    // birth month, and 17.02.2023, 33 months after the birth itself.
    SetKindAnmeldung(kindId, betreuung == H ? beitragH_ : beitragGT_,
                     QuyIncMonth(QuyStartOfMonth(geb), 36), QuyIncMonth(geb, 33), kitaId);
    return kindId;
}

int TdmDemoBerlin::insertContract(int eltId, int kindId, int kitaId, const QString& status,
                                  const QString& betreuung, TDateTime datum)
{
    const int id = InsertKindHis(eltId, kindId, betreuung == H ? beitragH_ : beitragGT_, kitaId,
                                 status, datum, TDateTime(), Currency());
    // The voucher number is the contract's own id, hence the second write after the insert.
    SetKindHisStr(id, "GUTSCHEIN", QuyIntToStr11(id));
    return id;
}

void TdmDemoBerlin::insertStandardChild(int kitaId, int bezirkId, const QString& betreuung,
                                        TDateTime aufnahme, int behinderungId, bool schwerpunkt)
{
    const QString nam = NextSurname();
    const int elt = insertFamily(bezirkId, nam);
    const int kind = insertChild(elt, nam, betreuung, kitaId);
    insertContract(elt, kind, kitaId, B, betreuung, aufnahme);
    // A child admitted exactly at the start of the kita year gets just the one contract. With a
    // year starting on 01.08.2024, an admission on 16.08.2024 is followed by a status U contract
    // on 11.08.2025.
    if (aufnahme != QuyThisKitaYearStart())
        insertContract(elt, kind, kitaId, U, betreuung, QuyNextKitaYearStart() + 10);
    if (behinderungId != 0)
        InsertKindBehin(kind, behinderungId, QuyThisKitaYearStart(), QuyThisKitaYearEnd());
    if (schwerpunkt)
        InsertKindBrennp(kind, QuyThisKitaYearStart(), TDateTime());
}

void TdmDemoBerlin::createFamilies()
{
    const TDateTime kitaJahr = QuyThisKitaYearStart();
    const TDateTime wechsel = QuyNextKitaYearStart() + 10;

    const auto nurAnmeldung = [this](int kitaId) {
        const QString nam = NextSurname();
        insertChild(insertFamily(pankow_, nam), nam, K, kitaId);
    };
    // Two children share one family and surname. Unlike insertStandardChild, the follow-up
    // contract is added even when admission falls on the first day of the kita year.
    const auto geschwister = [&](int kitaId, int bezirkId, TDateTime aufnahme, bool schwerpunkt) {
        const QString nam = NextSurname();
        const int elt = insertFamily(bezirkId, nam);
        for (int i = 0; i < 2; ++i) {
            const int kind = insertChild(elt, nam, K, kitaId);
            insertContract(elt, kind, kitaId, B, K, aufnahme);
            insertContract(elt, kind, kitaId, U, K, wechsel);
            if (schwerpunkt)
                InsertKindBrennp(kind, kitaJahr, TDateTime());
        }
    };
    // Hands back the child id as result and the family id through eltId, because a later
    // deregistration needs both.
    const auto mitWechsel = [&](int kitaId, int bezirkId, const QString& nam, TDateTime aufnahme,
                                int& eltId) {
        eltId = insertFamily(bezirkId, nam);
        const int kind = insertChild(eltId, nam, K, kitaId);
        insertContract(eltId, kind, kitaId, B, K, aufnahme);
        insertContract(eltId, kind, kitaId, U, K, wechsel);
        return kind;
    };

    // Each institution gets seven children from its block: one registered without a contract, four
    // standard ones and a pair of siblings.
    nurAnmeldung(Blumentraum);
    insertStandardChild(Blumentraum, pankow_, K, kitaJahr + 15, behinBSHG_, false);
    insertStandardChild(Blumentraum, pankow_, K, kitaJahr, behinKJHG_, false);
    insertStandardChild(Blumentraum, pankow_, K, kitaJahr, 0, true);
    insertStandardChild(Blumentraum, pankow_, H, kitaJahr, 0, false);
    geschwister(Blumentraum, pankow_, kitaJahr, true);

    nurAnmeldung(Kunterbunt);
    insertStandardChild(Kunterbunt, neukoelln_, K, kitaJahr + 15, behinBSHG_, false);
    insertStandardChild(Kunterbunt, neukoelln_, K, kitaJahr, behinKJHG_, false);
    insertStandardChild(Kunterbunt, neukoelln_, K, kitaJahr, 0, true);
    insertStandardChild(Kunterbunt, neukoelln_, H, kitaJahr, 0, false);
    geschwister(Kunterbunt, neukoelln_, kitaJahr + 15, false);

    int elt = 0;
    // The family id lands in a scratch variable, since AfterScenario finds this child's contracts
    // by child id alone. The next call keeps it in abmeldungElt_ for InsertKindHisZ.
    ruecknahmeKind_ =
        mitWechsel(Blumentraum, pankow_, QStringLiteral("Rücknahme"), kitaJahr + 15, elt);
    abmeldungKind_ =
        mitWechsel(Blumentraum, pankow_, QStringLiteral("Abmeldung"), kitaJahr + 15, abmeldungElt_);

    const QString passNam = NextSurname();
    elt = insertFamily(neukoelln_, passNam);
    berlinpassKinder_[0] = insertChild(elt, passNam, K, Kunterbunt);
    // Both pass children start in the previous kita year. For a current start of 01.08.2024 they
    // are admitted on 01.08.2023 and 16.08.2023, and only the second has a follow-up contract.
    insertContract(elt, berlinpassKinder_[0], Kunterbunt, B, K, QuyIncMonth(kitaJahr, -12));
    berlinpassKinder_[1] = mitWechsel(Blumentraum, pankow_, QStringLiteral("Rücknahme"),
                                      QuyIncMonth(kitaJahr, -12) + 15, elt);
    for (int kind : berlinpassKinder_)
        SetKindStr(kind, "KURZ", QStringLiteral("Berlinpasskind_") + QuyIntToStr4(kind));

    // The text serves as part of the surname and as the key for the price lookup, so a changed
    // spelling affects both.
    for (const char* verpflegung : {"Vesper", "Frühstück", "Voll"}) {
        const QString preis = QString::fromUtf8(verpflegung);
        const QString nam = QStringLiteral("VP") + preis;
        const int eltId = insertFamily(neukoelln_, nam);
        const int kind = insertChild(eltId, nam, K, Kunterbunt);
        insertContract(eltId, kind, Kunterbunt, B, K, kitaJahr);
        const int zus = InsertKindZus(eltId, kind, kitaJahr, QuyThisKitaYearEnd(),
                                      QStringLiteral("Zusatzverpflegung"));
        InsertKindZusX(zus, DemoPreisId(qu, preis));
    }
}

bool TdmDemoBerlin::AfterScenario(const TDemodaten_Record& scenario)
{
    if (scenario.Code != Code)
        return false;
    // Commits before starting the runs, so that they work on stored data, and then handles the
    // institutions one after the other.
    const auto allForOne = [this](TDateTime datum) {
        QuyCommitRetaining(&tr);
        for (int kita : {Blumentraum, Kunterbunt})
            dmAllForOneLauf()->StartRun(kita, datum);
    };
    // Dated three days before the month begins, for example 28.04. for a month starting on 01.05.
    // The changes below come after it, so the second run meets data that differ from what the
    // first one saw.
    allForOne(QuyThisMonthStart() - 3);

    // Removes all contracts of this child, the admission as well as the change. The yearly figures
    // are rebuilt only after the deletion is committed.
    QuyExecSQL(qu, QStringLiteral("DELETE FROM VQ_KINDHIS WHERE KIND_ID=:ID"),
               {{"ID", fb::Value(ruecknahmeKind_)}});
    qu.close();
    QuyCommitRetaining(&tr);
    CreateKindJahressoll(ruecknahmeKind_);

    // Dated the last day of the previous month: 30.04. when the first run was dated 28.04.
    InsertKindHisZ(abmeldungElt_, abmeldungKind_, Blumentraum, QuyThisMonthStart() - 1);
    CreateKindJahressoll(abmeldungKind_);

    const int year = QuySystemDate().toQDate().year();
    const int zahler = GetParInt(QStringLiteral("ZAHLERJUGENDAMT"));
    // The two passes cover the calendar year of the system date without a gap, with 0 up to 31.07.
    // and 23 from 01.08. The yearly figures follow once both are stored.
    for (int kind : berlinpassKinder_) {
        InsertBerlinPass(kind, TDateTime::encodeDate(year, 1, 1),
                         TDateTime::encodeDate(year, 7, 31), Currency(0), zahler);
        InsertBerlinPass(kind, TDateTime::encodeDate(year, 8, 1),
                         TDateTime::encodeDate(year, 12, 31), Currency(23), zahler);
        CreateKindJahressoll(kind);
    }

    allForOne(QuySystemDate());
    setLanguages();
    return true;
}

void TdmDemoBerlin::setLanguages()
{
    SetParBool(QStringLiteral("KMIGRATION_SPRACHE"), true);
    // The ids are copied out and the query closed before any child is updated, so no write happens
    // while the cursor is still open.
    std::vector<int> kinder;
    QuyExecSQL(qu, QStringLiteral("SELECT KIND_ID FROM VQ_AKTIVE_KINDER(:STICHTAG, :KITA_ID)"),
               {{"STICHTAG", fb::Value(QuySystemDate())}, {"KITA_ID", fb::Value(Kunterbunt)}});
    for (; !qu.eof(); qu.next())
        kinder.push_back(qu.field(0).asInteger());
    qu.close();
    if (kinder.empty())
        return;
    // Multiplying before dividing matters in integer arithmetic: 7 children give 28 / 10 = 2,
    // whereas 4 / 10 first would be 0. One or two children yield none with the Russian entry; the
    // others get the default language.
    const size_t russisch = kinder.size() * 4 / 10;
    const int sprache =
        GetOrInsertUnivers(TitelSprache, QStringLiteral("Ru"), QStringLiteral("russisch"));
    const int standard = GetParInt(QStringLiteral("KINDSPRACHE"));
    for (size_t i = 0; i < kinder.size(); ++i)
        SetKindInt(kinder[i], "SPRACHE", i < russisch ? sprache : standard);
    // No further bookkeeping run follows that would commit the languages.
    QuyCommitRetaining(&tr);
}
