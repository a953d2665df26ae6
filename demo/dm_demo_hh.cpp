/*
 * Fills a demo database with a Hamburg setup for the scenario codes 8, 9 and 10 and turns down
 * other codes. CreateScenario drives the run: createBase writes the parameters and stores the ids
 * of carrier and fee places in members, and the institutions built afterwards read those members,
 * so this order is fixed. For codes 8 and 9 createKita adds groups, staff and children, and
 * setVoucherReportDate then stamps the vouchers that createChildren has left behind. Contracts,
 * vouchers, group places and meal entries get their dates from the current day or month or from
 * the birth-date helpers, so the data moves along with the calendar.
 */
#include "demo/dm_demo_hh.h"

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "demo/demo_state_lookups.h"
#include "services/dm_ot.h"
#include "services/sp_wrappers.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace {

constexpr int Bundesland_HH = 6;
constexpr int Kinderhaus = 13001;
constexpr int LuettMatten = 13002;
const QString NameKinderhaus = QStringLiteral("KITA \"Kinderhaus\"");
const QString NameLuettMatten = QStringLiteral("KITA \"Lütt Matten\"");
const QString Ja = QStringLiteral("Ja");

} // namespace

TdmDemo* DemoHHInstance()
{
    // A QPointer turns null by itself once the application deletes the object it owns, so this
    // static keeps no dangling address.
    static QPointer<TdmDemoHH> instance;
    return QuyModuleInstance(instance, [] { return new TdmDemoHH(QCoreApplication::instance()); });
}

TdmDemoHH::TdmDemoHH(QObject* owner) : TdmDemo(owner) {}

bool TdmDemoHH::CreateScenario(const TDemodaten_Record& scenario)
{
    const int code = scenario.Code;
    if (code < 8 || code > 10)
        return false;
    // The instance is reused between runs. Code 8 doesn't create a second fee place, so without
    // this reset hamburg2_ would still hold the id of an earlier scenario.
    traeger_ = hamburg1_ = hamburg2_ = 0;
    _SetDemoDatum(QString(), false);
    const bool result = createBase(code);
    if (code == 10) {
        // These settings come after createBase on purpose, as they replace some of its values:
        // ZUSATZSTUNDEN_AUS goes from 12 to 11.
        SetParHisInt(1, 3, TDateTime());
        SetParInt(QStringLiteral("ZUSATZSTUNDEN_AUS"), 11);
        for (const char* name :
             {"IMPORTGRUPPEN", "IMPORTKIND", "IMPORTKINDHIS", "IMPORTKINDZUS", "IMPORTMIT"})
            SetParStr(QLatin1String(name), Ja);
        for (const char* name :
             {"ZBVAKTENZ", "ZBVAUSWAERTIG", "ZBVBANK", "ZBVEINKOMMEN", "ZBVVERPFLEG", "ZBVZAHLER",
              "ZBVSONSTKOST", "ZBVZUSATZSTUNDEN", "ZBVZUSBETR"})
            SetParStr(QLatin1String(name), QStringLiteral("Nein"));
        // InsertKita is called directly here instead of createKita, so these institutions get no
        // groups, staff, children or vouchers from this class.
        InsertKita(Kinderhaus, NameKinderhaus, hamburg1_, traeger_, 0, 0, 0, 0, QString(),
                   QString());
        InsertKita(LuettMatten, NameLuettMatten, hamburg2_, traeger_, 0, 0, 0, 0, QString(),
                   QString());
        return result;
    }
    createKita(Kinderhaus, NameKinderhaus, hamburg1_);
    if (code == 9)
        createKita(LuettMatten, NameLuettMatten, hamburg2_);
    return result;
}

bool TdmDemoHH::createBase(int code)
{
    // Only the outcome of the standard parameters is reported to the caller. The remaining steps
    // run even when it is false.
    const bool result = SetStandardParameters(Bundesland_HH);
    traeger_ = InsertAdr(QStringLiteral("T"), QStringLiteral("Montessori"));
    SetBeiOrtBVModus(4);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 8);
    SetParHisInt(1, 4, TDateTime());
    SetParInt(QStringLiteral("ZUSATZSTUNDEN_AUS"), 12);
    SetParHisInt(2, 5, TDateTime());
    for (const char* name :
         {"POSTAUSGANG_ESSENGELD", "POSTAUSGANG_SONSTKOST", "POSTAUSGANG_ZUSBETR",
          "POSTAUSGANG_ZUSATZSTUNDEN", "ZENTRALEMITGRUPPEN"})
        SetParStr(QLatin1String(name), Ja);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DATEV"));

    hamburg1_ = createFeePlace(QStringLiteral("HH_1"), QStringLiteral("Hamburg 1"), Currency(20));
    if (code == 9 || code == 10)
        hamburg2_ =
            createFeePlace(QStringLiteral("HH_2"), QStringLiteral("Hamburg 2"), Currency(-10));
    return result;
}

int TdmDemoHH::createFeePlace(const QString& kurz, const QString& bez, Currency offset)
{
    const int ort = GetFeePlace(kurz, bez);
    const TDateTime jahr = QuyThisYearStart();
    const Currency euro(1);
    // The fee place is valid for ten years either side of the start of this year: in 2024 from 1
    // January 2014 to 1 January 2034.
    const int beiOrt = InsertBeiOrt(ort, 15, QuyIncMonth(jahr, -120), QuyIncMonth(jahr, 120), false,
                                    false, true, true, euro, euro);
    dmOT()->AddHamburgBeitragsarten(qu, ort, offset, beiOrt);
    // qu is shared with the other writers, so it is released here before the next statement uses
    // it.
    qu.close();
    return ort;
}

void TdmDemoHH::createKita(int nummer, const QString& name, int ortId)
{
    InsertKita(nummer, name, ortId, traeger_, 0, 0, 0, 0, QString(), QString());
    int gruppe1 = 0;
    int gruppe2 = 0;
    int gruppe3 = 0;
    CreateGroupsAndStaff(nummer, gruppe1, gruppe2, gruppe3);
    InsertKitaV(nummer, 18001, QString::number(nummer));
    InsertKitaV(nummer, 18002, NextSurname() + QStringLiteral("straße"));
    InsertKitaV(nummer, 18003, QString::number(nummer % 10));
    InsertKitaV(nummer, 18004, QStringLiteral("a"));
    // Children go into the first group only; the other two ids are needed just for the call above.
    createChildren(nummer, gruppe1);
    // This has to come last, because the update finds its vouchers through the contracts written
    // by createChildren.
    setVoucherReportDate(nummer);
}

int TdmDemoHH::insertContract(int eltId, int kindId, int kitaId, int gruppeId, const QString& code,
                              Currency beitrag, TDateTime datum)
{
    const int beitragId = GetBeitragId(qu, kitaId, code);
    // The contract starts without an end date and with a default amount; group and amount are
    // added to the finished row through its id.
    const int id = InsertKindHis(eltId, kindId, beitragId, kitaId, QStringLiteral("B"), datum,
                                 TDateTime(), Currency());
    SetKindHisInt(id, "NACHGRUPPE", gruppeId);
    SetKindHisCurr(id, "BEITRAG", beitrag);
    return id;
}

void TdmDemoHH::createChildren(int kitaId, int gruppeId)
{
    const TDateTime monat = QuyThisMonthStart();
    const TDateTime heute = QuySystemDate();
    const int egkf = DemoPreisId(qu, QStringLiteral("EGKF"));
    const int egkm = DemoPreisId(qu, QStringLiteral("EGKM"));

    struct Kind
    {
        int eltId = 0;
        int kindId = 0;
        TDateTime von;
        TDateTime bis;
    };
    // A family with one child; guardian 1 and the child carry their ids as file numbers.
    const auto family = [this](const QString& nam, const QString& betreuung, bool nurGeburt) {
        Kind k;
        int eb1 = 0;
        int eb2 = 0;
        k.eltId = InsertEltern(nam, eb1, eb2);
        SetAdrStr(eb1, "BVAKTENZ", 30, QuyIntToStr4(eb1));
        TDateTime geb;
        // With nurGeburt only the birth date is worked out, and von and bis stay empty. Such a
        // caller must bring its own dates, as the weekly alternating child does.
        if (nurGeburt)
            geb = _Geb(betreuung);
        else
            _GebVonBis(betreuung, geb, k.von, k.bis);
        k.kindId = InsertKind(k.eltId, nam, geb, eb1, false);
        SetKindStr(k.kindId, "BVAKTENZ", QuyIntToStr4(k.kindId));
        return k;
    };
    // Meal money from the start month up to today or the last day, whichever comes first.
    const auto essengeld = [&](const Kind& k, TDateTime von, TDateTime bis) {
        // A care period that starts in the future gets no meal entry. Otherwise the child's id
        // picks the price: 7 is odd and takes EGKF, 8 takes EGKM.
        if (heute < von)
            return;
        InsertEGEingaben(1, k.kindId, k.kindId % 2 != 0 ? egkf : egkm, von, std::min(heute, bis));
    };
    const auto contract = [&](const Kind& k, const char* code, Currency beitrag, TDateTime von) {
        return insertContract(k.eltId, k.kindId, kitaId, gruppeId, QLatin1String(code), beitrag,
                              von);
    };
    // Raw amounts count ten-thousandths, so one cent is 100 raw units: 1300 cents become 130000,
    // which is 13.00.
    const auto cents = [](int cent) { return Currency::fromRaw(qint64(cent) * 100); };

    const struct
    {
        const char* code;
        int cent;
    } krippe[] = {{"U08", 1300}, {"U06", 1400}, {"U04", 1500}, {"U12", 1600}, {"U10", 1700}};
    for (const auto& vertrag : krippe) {
        const Kind k = family(NextSurname(), QStringLiteral("U"), false);
        contract(k, vertrag.code, cents(vertrag.cent), k.von);
        InsertKindGutschein(k.kindId, k.von, k.bis);
        InsertKindGruppe(k.kindId, gruppeId, k.von, k.bis);
        InsertKindHisZ(k.eltId, k.kindId, kitaId, k.bis);
        essengeld(k, k.von, k.bis);
    }

    const struct
    {
        const char* code;
        int cent;
        // This replaces k.von as the start of contract, voucher, group and meals. Run in June, the
        // three admissions fall on 1 June, 16 June and 16 May; before 16 June the second child has
        // no meal entry yet.
        TDateTime aufnahme;
    } aufnahmen[] = {
        {"E12", 1800, monat},
        {"E08", 2000, monat + 15},
        {"E08", 2300, QuyIncMonth(monat, -1) + 15},
    };
    for (const auto& vertrag : aufnahmen) {
        const Kind k =
            family(NextSurname() + QStringLiteral(" (Aufnahme)"), QStringLiteral("K"), false);
        contract(k, vertrag.code, cents(vertrag.cent), vertrag.aufnahme);
        InsertKindGutschein(k.kindId, vertrag.aufnahme, k.bis);
        InsertKindGruppe(k.kindId, gruppeId, vertrag.aufnahme, k.bis);
        InsertKindHisZ(k.eltId, k.kindId, kitaId, k.bis);
        essengeld(k, vertrag.aufnahme, k.bis);
    }

    // Two children leave early: the day after the given last day.
    const auto abmeldung = [&](const char* code, int cent, TDateTime letzterTag) {
        const Kind k =
            family(NextSurname() + QStringLiteral(" (Abmeldung)"), QStringLiteral("K"), false);
        contract(k, code, cents(cent), k.von);
        // Voucher and group place still run to k.bis. The early date goes only into InsertKindHisZ
        // and, less one day, into the meal entry.
        InsertKindGutschein(k.kindId, k.von, k.bis);
        InsertKindGruppe(k.kindId, gruppeId, k.von, k.bis);
        InsertKindHisZ(k.eltId, k.kindId, kitaId, letzterTag);
        essengeld(k, k.von, letzterTag - 1);
    };
    abmeldung("E06", 2100, QuyIncMonth(monat, -1) + 15);

    {
        const Kind k = family(NextSurname(), QStringLiteral("U"), false);
        // The care type changes on the 16th. The first voucher ends on the 15th, so the two adjoin
        // without gap or overlap.
        const TDateTime wechsel = monat + 15;
        contract(k, "U12", cents(1900), k.von);
        InsertKindGutschein(k.kindId, k.von, wechsel - 1);
        contract(k, "U08", cents(1950), wechsel);
        InsertKindGutschein(k.kindId, wechsel, k.bis);
        InsertKindGruppe(k.kindId, gruppeId, k.von, k.bis);
        InsertKindHisZ(k.eltId, k.kindId, kitaId, k.bis);
    }

    abmeldung("E05M", 1200, monat + 14);

    {
        const Kind k =
            family(QStringLiteral("Wochenwechsler (%1)").arg(kitaId), QStringLiteral("K"), true);
        const TDateTime von = QuyIncMonth(heute, -3);
        const TDateTime bis = QuyIncMonth(heute, 3);
        InsertKindGruppe(k.kindId, gruppeId, von, bis);
        bool ganztags = true;
        // The start of the week can lie up to six days before von, so the first contract may begin
        // earlier than the group place. Weeks alternate between E12 at 100.00 and E08 at 20.00,
        // and the last voucher is cut off at bis.
        for (TDateTime woche = QuyStartOfWeek(von); woche <= bis; woche = woche + 7) {
            if (ganztags)
                contract(k, "E12", cents(10000), woche);
            else
                contract(k, "E08", cents(2000), woche);
            InsertKindGutschein(k.kindId, woche, std::min(woche + 6, bis));
            ganztags = !ganztags;
        }
        InsertKindHisZ(k.eltId, k.kindId, kitaId, bis);
    }

    {
        const Kind k =
            family(QStringLiteral("Ohne Gutschein (%1)").arg(kitaId), QStringLiteral("U"), false);
        contract(k, "U12", cents(2200), k.von);
        contract(k, "U08", cents(2250), monat + 15);
        // The single voucher covers the first two months only, for example 1 March to 30 April.
        // Contracts run on after that without one, which is the case this family shows.
        InsertKindGutschein(k.kindId, k.von, QuyIncMonth(k.von, 2) - 1);
        InsertKindGruppe(k.kindId, gruppeId, k.von, k.bis);
        InsertKindHisZ(k.eltId, k.kindId, kitaId, k.bis);
        essengeld(k, k.von, k.bis);
    }
}

void TdmDemoHH::setVoucherReportDate(int kitaId)
{
    // This gives the last day of the month before last: in June, back to 1 May and one day less,
    // 30 April.
    const TDateTime stichtag = QuyIncMonth(QuyThisMonthStart(), -1) - 1;
    // Vouchers that begin after the cut-off date keep an empty report date, and dates already set
    // aren't overwritten. The institution is matched through the contracts, as the update uses no
    // institution column of the voucher table.
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_KINDGUTSCHEIN SET HH_MB_DATUM=:DATUM "
                              "WHERE HH_MB_DATUM IS NULL AND VON<=:DATUM AND KIND_ID IN "
                              "(SELECT KIND_ID FROM VQ_KINDHIS WHERE NACHKITA=:KITA_ID)"),
               {{"DATUM", fb::Value(stichtag)}, {"KITA_ID", fb::Value(kitaId)}});
    qu.close();
}
