// The test cases of codes 50 to 63: refunds in SEPA runs, corrections of payments, fee-free
// months, day-exact targets, large families, the forecast of children, meal money from entries,
// migration statistics and the staff plan.

#include "base/care_rules.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "demo/dm_demo_testfaelle.h"

#include <array>
#include <vector>

namespace {

// These numbers go in as the first argument of GetOrInsertUnivers and pick the list in which a
// code is looked up or added. The same code can therefore stand in several lists: test case 61
// puts "Ru" into lists 1, 2 and 3 and gets one id from each.
constexpr int TitelStaatsangehoerigkeit = 1;
constexpr int TitelHerkunft = 2;
constexpr int TitelSprache = 3;
constexpr int TitelKassenlauf = 73;

const QString Wonneproppen = QStringLiteral("Kita Wonneproppen");
const QString Krankheit = QStringLiteral("Gutschrift wegen Krankheit");

// Currency keeps four decimals in its raw integer, so one cent is 100 raw units: cents(1250)
// becomes raw 125000, which is 12.50. Working in whole cents keeps binary fractions out of the
// amounts, and a minus in front of the call turns a charge into a credit.
Currency cents(qint64 cent)
{
    return Currency::fromRaw(cent * 100);
}

TDateTime uhr(int stunde, int minute)
{
    return TDateTime::encodeTime(stunde, minute, 0);
}

// Weekday rows on top of the contract's standard times, chosen by the contract id; every
// fourth contract has no rows but its times on the contract itself.
void insertBetreuungszeiten(TdmDemo& demo, int kindHisId)
{
    // One weekday row that is still to be written; tag counts the days of the week from 1, and one
    // pattern goes up to 6.
    struct Zeit
    {
        int tag;
        TDateTime von;
        TDateTime bis;
    };
    std::vector<Zeit> zeiten;
    // Contract ids handed out one after another run through the four patterns in turn: id 5 gives
    // remainder 1 and the first pattern, id 8 gives 0 and lands in the default branch.
    switch (kindHisId % 4) {
    case 1:
        // Uneven days on purpose: a late start on day 1 and a short day 5 give 6 + 8 + 8 + 8 + 4 =
        // 34 hours, so an average per day differs from the time of any single day.
        zeiten = {{1, uhr(10, 0), uhr(16, 0)},
                  {2, uhr(8, 0), uhr(16, 0)},
                  {3, uhr(8, 0), uhr(16, 0)},
                  {4, uhr(8, 0), uhr(16, 0)},
                  {5, uhr(8, 0), uhr(12, 0)}};
        break;
    case 2:
        for (int tag = 1; tag <= 5; ++tag)
            zeiten.push_back({tag, uhr(7, 0), uhr(15, 0)});
        // The shorter sixth day brings this pattern to 5 * 8 + 5 = 45 hours.
        zeiten.push_back({6, uhr(7, 0), uhr(12, 0)});
        break;
    case 3:
        // Four long days of twelve hours from 6:15 to 18:15, 48 hours in all. Day 5 gets no row,
        // and the quarter hours keep the times off the full hour.
        for (int tag = 1; tag <= 4; ++tag)
            zeiten.push_back({tag, uhr(6, 15), uhr(18, 15)});
        break;
    default:
        // The contract's own fields take the time as four digits without a colon, unlike the
        // TDateTime values of the rows. The list stays empty in this branch, so the loop below
        // writes nothing.
        demo.SetKindHisStr(kindHisId, "ZEITVON", QStringLiteral("0800"));
        demo.SetKindHisStr(kindHisId, "ZEITBIS", QStringLiteral("1600"));
        break;
    }
    for (const Zeit& zeit : zeiten)
        demo.InsertKindHisA(kindHisId, zeit.tag, zeit.von, zeit.bis);
}

} // namespace

// Five families that differ in what a SEPA run has to collect or pay back: one credit, two
// credits, a plain debit, three children on one account, and a foreign account. The credits are
// dated 01.09.2008, more than a year after the contracts begin, so they meet contracts that are
// already running.
void TdmDemoTestfaelle::createTestfall50()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA"));
    SetMitBezahlung(false);
    const int kita = insertTestKita(1, Wonneproppen);
    insertJugendamtZahler();

    const TDateTime vertrag = _StrToDemoDate(QStringLiteral("01.08.2007"));
    const TDateTime korrektur = _StrToDemoDate(QStringLiteral("01.09.2008"));
    const Currency essengeld = cents(1250);
    // The names keep their umlauts and the ampersand: the SEPA writer reduces them.
    const auto familie = [&](const QString& name, const char* geb, int kinder) {
        const int elt = insertFamily(name);
        int kind = 0;
        for (int i = 0; i < kinder; ++i) {
            kind = InsertKindStr(elt, name, QLatin1String(geb), 0, false);
            insertContractB(elt, kind, kita, vertrag, 0, essengeld);
        }
        return std::pair{elt, kind};
    };

    const struct
    {
        const char* name;
        const char* geb;
        bool gutschrift;
    } erstattungen[] = {
        {"PlusMinusNull_09", "03.04.2004", false},
        {"Gutschrift_09 ÄÖÜ äöü ß &", "03.03.2004", true},
    };
    for (const auto& e : erstattungen) {
        // The names come from narrow literals with umlauts and therefore have to be read as UTF-8;
        // reading them as Latin-1 would split each umlaut into two characters. The birth dates are
        // plain ASCII, so QLatin1String does for them.
        const auto [elt, kind] = familie(QString::fromUtf8(e.name), e.geb, 1);
        // The year's targets are created before the corrections are added, an order which the
        // other cases with single corrections in this file keep as well.
        CreateKindJahressoll(kind);
        insertCorrection(kita, elt, kind, -cents(9250), Krankheit, QStringLiteral("Z"), korrektur);
        // The second family gets another 12.00 under the kind "S" on top of the 92.50 under "Z",
        // so its credits come to 104.50, while the first family stops at 92.50.
        if (e.gutschrift)
            insertCorrection(kita, elt, kind, -cents(1200), Krankheit, QStringLiteral("S"),
                             korrektur);
    }
    familie(QStringLiteral("Lastschrift_09 ÄÖÜ äöü ß &"), "03.03.2004", 1);
    familie(QStringLiteral("Drillinge"), "03.03.2004", 3);

    const int elt = insertFamily(QStringLiteral("SchweizerKonto"));
    // eb1_ holds guardian 1 of the family inserted last, so the Swiss account has to be set here,
    // before any further insertFamily moves eb1_ on to someone else.
    SetAdrBankIban(eb1_, QStringLiteral("CH"), QStringLiteral("L"), QStringLiteral("VONTCHZZVAM"));
    const int kind = InsertKindStr(elt, QStringLiteral("SchweizerKonto"),
                                   QStringLiteral("03.03.2004"), 0, false);
    insertContractB(elt, kind, kita, vertrag, 0, essengeld);
    // Stands last, after the bank data of all five families has been written.
    ClearDomesticBIC();
}

// Each of the two Kitas gets five families: three with the set of five corrections and a different
// KASSENLAUF value each, one with two credits of 90.00 and 12.00, and one with the 90.00 alone.
// That makes ten families whose names, apart from the suffix, come from NextSurname.
void TdmDemoTestfaelle::createTestfall51()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 9);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetMitBezahlung(false);
    const int kitas[] = {insertTestKita(1, QStringLiteral("Kita 01")),
                         insertTestKita(2, QStringLiteral("Kita 02"))};
    insertJugendamtZahler();
    // The leading 0 is no id from the list, so the first family of each Kita carries no entry of
    // it, while the second and third point to the entries "1" and "2". Both Kitas share the same
    // two entries because they are fetched once, before the loop.
    const int kassenlaeufe[] = {
        0,
        GetOrInsertUnivers(TitelKassenlauf, QStringLiteral("1"), QStringLiteral("Kassenlauf 1")),
        GetOrInsertUnivers(TitelKassenlauf, QStringLiteral("2"), QStringLiteral("Kassenlauf 2")),
    };

    // These credits follow the program date and fall on the first of its month, whereas test case
    // 50 uses a fixed date text.
    const TDateTime monat = QuyThisMonthStart();
    for (const int kita : kitas) {
        // A family with a K child and its target; the family name may carry a suffix.
        const auto familie = [&](const QString& zusatz) {
            const QString name = NextSurname() + zusatz;
            const int elt = insertFamily(name);
            const int kind = insertCareChild(elt, name, drawBetreuung(QStringLiteral("K")),
                                             kindertagesstaette_, kita);
            CreateKindJahressoll(kind);
            return std::pair{elt, kind};
        };
        for (const int kassenlauf : kassenlaeufe) {
            const auto [elt, kind] = familie(QString());
            insertFiveCorrections(kita, elt, kind);
            // Goes to guardian 1 of the family just created; the next call of familie replaces
            // eb1_, so this line must stay inside the loop.
            SetAdrInt(eb1_, "KASSENLAUF", kassenlauf);
        }
        {
            const auto [elt, kind] = familie(QStringLiteral(" (Gutschrift)"));
            insertCorrection(kita, elt, kind, -cents(9000), Krankheit, QStringLiteral("Z"), monat);
            insertCorrection(kita, elt, kind, -cents(1200), Krankheit, QStringLiteral("S"), monat);
        }
        const auto [elt, kind] = familie(QStringLiteral(" (PlusMinusNull)"));
        insertCorrection(kita, elt, kind, -cents(9000), Krankheit, QStringLiteral("Z"), monat);
    }
}

// One child whose contract starts on the 15th, so the first month is only partly covered, with
// meal money of 40.00. The four values given to beiOrt1_ and beiOrt2_ (7, 8, 11 and 12) all
// differ, so a result can be traced back to the single entry behind it.
void TdmDemoTestfaelle::createTestfall52()
{
    InsertBeiOrtVFM(beiOrt1_, 7);
    InsertBeiOrtBFM(beiOrt1_, 8);
    InsertBeiOrtVFM(beiOrt2_, 11);
    InsertBeiOrtBFM(beiOrt2_, 12);
    SetBeiOrtBVModus(2);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    const int kita = insertTestKita(1, Wonneproppen);
    insertJugendamtZahler();
    const int elt = insertFamily(FesterNachname);
    const int kind = InsertKindStr(elt, FesterNachname, QStringLiteral("03.04.2003"), 0, false);
    insertContractB(elt, kind, kita, _StrToDemoDate(QStringLiteral("15.05.2006")), 0, cents(4000));
}

// Five crèche families with the same contract start, told apart by what was paid in October and
// November 2007. The family name states the expected result, so a list of balances can be checked
// by eye.
void TdmDemoTestfaelle::createTestfall53()
{
    const int kita = insertTestKita(1, Wonneproppen);
    insertJugendamtZahler();
    const TDateTime vertrag = _StrToDemoDate(QStringLiteral("01.08.2007"));
    const QString zahlung = QStringLiteral("01.10.2007");
    const QString folgemonat = QStringLiteral("01.11.2007");
    // A family with a crèche child; guardian 1 pays the amount when there is one.
    const auto familie = [&](const char* name, qint64 cent) {
        const QString nam = QString::fromUtf8(name);
        const int elt = insertFamily(nam);
        const int kind = InsertKind(elt, nam, RandomDateInYear(2006), 0, false);
        insertContractB(elt, kind, kita, vertrag, krippe_);
        if (cent != 0)
            InsertBeilisE(eb1_, elt, kind, zahlung, cents(cent));
        return std::pair{elt, kind};
    };

    familie("Alles bezahlt", 0);
    familie("Zu wenig bezahlt", -20000);
    familie("Zuviel bezahlt", 20000);
    {
        const auto [elt, kind] = familie("Zuviel bezahlt & abgemeldet", 20000);
        // The overpaid child leaves at the start of 2008, and a month after the 200.00 a booking
        // of -90.00 follows, so only part of the surplus is paid back: 110.00 of it remains.
        InsertKindHisZStr(elt, kind, kita, QStringLiteral("01.01.2008"));
        InsertBeilisE(eb1_, elt, kind, folgemonat, -cents(9000));
    }
    const auto [elt, kind] = familie("Ein Monat Kur (Erstattung Beitrag)", 0);
    CreateKindJahressoll(kind);
    // The credit lowers the target by 110.00 in October, and the negative payment below hands the
    // same 110.00 back in November, so the two sides cancel out. The correction wants a date and
    // the payment takes the text, hence the conversion here only.
    insertCorrection(kita, elt, kind, -cents(11000), QStringLiteral("Gutschrift wegen Kur"),
                     QStringLiteral("Z"), _StrToDemoDate(zahlung));
    InsertBeilisE(eb1_, elt, kind, folgemonat, -cents(11000));
}

// Everything here is relative to the program date, so no frame date is needed. The contract starts
// in the 37th month after the month of birth, which means the child is already three on its first
// day: with a program date of 15.06.2008 the birth date is 15.02.2005 and the contract starts on
// 01.03.2008.
void TdmDemoTestfaelle::createTestfall55()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetMitBezahlung(false);
    const int kita = insertTestKita(1, Wonneproppen);
    insertJugendamtZahler();
    const int elt = insertFamily(FesterNachname);
    const int kind = InsertKind(elt, FesterNachname, QuyIncMonth(QuySystemDate(), -40), 0, false);
    insertContractB(elt, kind, kita, QuyIncMonth(QuyThisMonthStart(), -3));
}

// One child with two contracts in a row, the second of which names another payer. The meal
// corrections of 20.00 for July 2007 and 30.00 for August 2007 lie on either side of the change on
// 01.08.2007.
void TdmDemoTestfaelle::createTestfall56()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    SetParBool(QStringLiteral("BVBEILISX_V"), false);
    const int kita = insertTestKita(1, Wonneproppen);
    insertJugendamtZahler();
    const int elt = insertNextFamily();
    const int kind = InsertKindStr(elt, familienName_, QStringLiteral("03.04.2003"), 0, false);
    insertContractB(elt, kind, kita, _StrToDemoDate(QStringLiteral("01.08.2006")));
    CreateKindJahressoll(kind);
    const QString mittag = QStringLiteral("Mittag");
    insertCorrection(kita, elt, kind, cents(2000), mittag, QStringLiteral("V"),
                     _StrToDemoDate(QStringLiteral("01.07.2007")));
    insertCorrection(kita, elt, kind, cents(3000), mittag, QStringLiteral("V"),
                     _StrToDemoDate(QStringLiteral("01.08.2007")));
    // Inserted after both corrections, so the August correction is written while only the first
    // contract exists, and the change of payer reaches its month afterwards. Moving this call up
    // would make it a different test.
    const int zweiter =
        insertContractB(elt, kind, kita, _StrToDemoDate(QStringLiteral("01.08.2007")));
    // insertContractB returns the id of the new contract, which allows one field of it to be
    // changed; the first contract keeps the payer it was created with.
    SetKindHisInt(zweiter, "STANDARDZAHLER", eb2_);
}

// A single family with four children whose contracts begin on 20.08.2006, inside a month, so that
// first month has to be split by days. The children then differ in one respect each, such as a
// change of contract, a disability record or the contribution.
void TdmDemoTestfaelle::createTestfall57()
{
    SetBeiOrtBVModus(2);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    const int kita = insertTestKita(2, QStringLiteral("Kita Taggenau"));
    insertJugendamtZahler();
    const int elt = insertFamily(FesterNachname);
    const TDateTime vertrag = _StrToDemoDate(QStringLiteral("20.08.2006"));
    const QString behinVon = QStringLiteral("01.08.2006");
    const QString behinBis = QStringLiteral("31.07.2008");
    // Shares the family, the Kita and the start date among the four children; a beitragId of 0 is
    // passed for the two that name no contribution of their own.
    const auto kind = [&](const char* geb, int beitragId, Currency essengeld) {
        const int id = InsertKindStr(elt, FesterNachname, QLatin1String(geb), 0, false);
        insertContractB(elt, id, kita, vertrag, beitragId, essengeld);
        return id;
    };

    const int erstes = kind("03.04.2003", 0, cents(2000));
    // The first child covers three partial months: it starts on 20.08.2006, changes on 12.06.2007
    // from 20.00 to 30.00 of meal money, and leaves on 20.11.2007. The change carries no end date;
    // the leaving is a record of its own.
    InsertKindHis(elt, erstes, kindertagesstaette_, kita, QStringLiteral("U"),
                  _StrToDemoDate(QStringLiteral("12.06.2007")), TDateTime(), cents(3000));
    InsertKindHisZStr(elt, erstes, kita, QStringLiteral("20.11.2007"));
    // The period from 01.08.2006 to 31.07.2008 encloses the whole contract, so the record does not
    // add another split inside a month.
    InsertKindBehinStr(erstes, behinBSHG_, behinVon, behinBis);
    InsertKindBehinStr(kind("03.04.2004", 0, cents(2000)), behinKJHG_, behinVon, behinBis);
    // Two children alike in birth date and contribution, one with 20.00 of meal money and one with
    // none, which shows the effect of the meal money by itself.
    kind("03.04.2005", kindergartenFrei_, cents(2000));
    kind("03.04.2005", kindergartenFrei_, Currency());
}

void TdmDemoTestfaelle::createTestfall58()
{
    SetParDate(QStringLiteral("BV_BEGINNTAM"), _StrToDemoDate(QStringLiteral("01.01.2008")));
    const int kita = insertTestKita(1, QStringLiteral("Kita Kinderreich"));
    int gruppe1 = 0;
    int gruppe2 = 0;
    int gruppe3 = 0;
    CreateGroupsAndStaff(kita, gruppe1, gruppe2, gruppe3);

    // The loop runs in frame dates; each date written is moved like a frame date text.
    const auto verschoben = [this](TDateTime rahmen) { return QuyIncMonth(rahmen, MonthShift()); };
    for (const char* text : {"17.07.2007", "16.06.2006", "15.05.2005", "14.04.2004", "13.03.2003",
                             "12.02.2002", "11.01.2001"}) {
        // Read with QuyStrToDate and not with _StrToDemoDate, because verschoben adds the shift
        // later; a date already moved here would be moved twice.
        const TDateTime start = QuyStrToDate(QLatin1String(text));
        const int elt = insertNextFamily();
        // A child is born every twelve months on the same day, until the moved birth date lies
        // after the start of the program year. Only the comparison and the written values use the
        // moved date, while b itself stays in frame dates.
        for (TDateTime b = start; verschoben(b) <= QuyThisYearStart(); b = QuyIncMonth(b, 12)) {
            const int kind = InsertKind(elt, familienName_, verschoben(b), 0, false);
            // The contract runs from the first of the month in which the child turns three to the
            // first of the month in which it turns five: a birth on 13.03.2003 gives 01.03.2006
            // and 01.03.2008.
            const TDateTime von = QuyIncMonth(QuyStartOfMonth(b), 36);
            const int vertrag =
                insertContractB(elt, kind, kita, verschoben(von), kindertagesstaette_);
            SetKindHisInt(vertrag, "NACHGRUPPE", gruppe1);
            const TDateTime ende = QuyIncMonth(QuyStartOfMonth(b), 60);
            // A leaving is written only when it passes this check, so the contracts of the younger
            // children stay open. The voucher below is written in either case and carries the end
            // date itself.
            if (IsBeforeYearEnd(ende))
                InsertKindHisZ(elt, kind, kita, verschoben(ende));
            InsertKindGutschein(kind, verschoben(von), verschoben(ende));
        }
        const int geplant = InsertKind(elt, familienName_, verschoben(start), 0, false);
        SetKindStr(geplant, "STATUS", QStringLiteral("G"));
    }
}

// Six series of twelve families, one birth month after the other, which spreads 72 children evenly
// over the age bands of crèche, Kita and after-school care. Each family has a second child with
// the same birth date and the status "G", for which neither a contract nor a registration is made.
void TdmDemoTestfaelle::createTestfall59()
{
    // No reference date: the setting is written as it stands.
    SetParStr(QStringLiteral("BV_BEGINNTAM"), QStringLiteral("01.01.2008"));
    SetParBool(QStringLiteral("ZENTRALEMITGRUPPEN"), true);
    const int kita = insertTestKita(1, Wonneproppen);
    int gruppe1 = 0;
    int gruppe2 = 0;
    int gruppe3 = 0;
    CreateGroupsAndStaff(kita, gruppe1, gruppe2, gruppe3);

    enum class Art
    {
        Krippe,
        Kita,
        Hort
    };
    // monate sets how far before the Kita year the series begins, and tage moves the birthday
    // inside the month. The six day values differ, so the day of birth alone shows the series: in
    // a year that starts on the 1st, "U1" is born on the 12th and "H2" on the 17th.
    const struct
    {
        const char* name;
        int monate;
        int tage;
        Art art;
    } serien[] = {
        {"U1", -12, 11, Art::Krippe}, {"U2", -36, 12, Art::Krippe}, {"K1", -48, 13, Art::Kita},
        {"K2", -72, 14, Art::Kita},   {"H1", -84, 15, Art::Hort},   {"H2", -168, 16, Art::Hort},
    };
    const TDateTime kitaJahr = QuyThisKitaYearStart();
    for (const auto& serie : serien) {
        // With a Kita year from 01.08.2008, "U1" starts at 01.08.2007 + 11 days = 12.08.2007, and
        // the inner loop goes on to 12.07.2008.
        const TDateTime erste = QuyIncMonth(kitaJahr, serie.monate) + serie.tage;
        for (int monat = 0; monat < 12; ++monat) {
            const TDateTime geb = QuyIncMonth(erste, monat);
            const QString name =
                QLatin1String(serie.name) + u'_' + QuyDateToYMSep(QStringLiteral("_"), geb);
            const int elt = insertFamily(name);
            const int kind = InsertKind(elt, name, geb, 0, false);
            const TDateTime geburtsmonat = QuyStartOfMonth(geb);
            // The values for the Kita are the defaults, and the branches below replace them. A
            // child born on 14.08.2004 is registered on 14.05.2007 for 01.08.2007, and its
            // contract begins a month after that, on 01.09.2007.
            int beitrag = kindertagesstaette_;
            int gruppe = gruppe2;
            TDateTime aufnahme = QuyIncMonth(geburtsmonat, 36);
            TDateTime von = QuyIncMonth(geburtsmonat, 37);
            TDateTime anmeldung = QuyIncMonth(geb, 33);
            if (serie.art == Art::Krippe) {
                beitrag = krippe_;
                gruppe = gruppe1;
                aufnahme = QuyIncMonth(geburtsmonat, 12);
                von = QuyIncMonth(geburtsmonat, 13);
                anmeldung = QuyIncMonth(geb, 3);
            } else if (serie.art == Art::Hort) {
                // Here the start depends on the end of the Kita time and not on a fixed age. The
                // registration date is not replaced, so it stays at 33 months after birth.
                beitrag = hort_;
                gruppe = gruppe3;
                aufnahme = QuyKitaEndNW(geb) + 1;
                von = QuyStartOfMonth(aufnahme);
            }
            SetKindAnmeldung(kind, beitrag, aufnahme, anmeldung, kita);
            const int vertrag = insertContractB(elt, kind, kita, von, beitrag);
            SetKindHisInt(vertrag, "NACHGRUPPE", gruppe);
            InsertKindGruppe(kind, gruppe, von, TDateTime());
            // Takes the contract id and not the child's, because that id picks the pattern of
            // weekday times.
            insertBetreuungszeiten(*this, vertrag);
            const int geplant = InsertKind(elt, name, geb, 0, false);
            SetKindStr(geplant, "STATUS", QStringLiteral("G"));
        }
    }

    const int jahr = QuyYearOf(QuySystemDate());
    InsertAnmeldung(QStringLiteral("WL_2008"), kita, krippe_, jahr - 1);
    InsertAnmeldung(QStringLiteral("WL_2007"), kita, krippe_, jahr - 2);
    InsertAnmeldung(QStringLiteral("WL_2006"), kita, kindertagesstaette_, jahr - 3);
    InsertKindGeplant(QStringLiteral("Kind in anderer Einrichtung"), jahr - 10);
}

// Three families of three children, born in 2003, 2004 and 2005, where the position in the family
// decides the group. Every group thus gets one child from each family, and children of one group
// are of the same birth year.
void TdmDemoTestfaelle::createTestfall60()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    SetParBool(QStringLiteral("BVBEILISX_V"), false);
    SetParHisIntText(1, 3, QString());
    SetParHisIntText(2, 4, QString());
    const int kita = insertTestKita(1, QStringLiteral("Kita 0815"));
    insertJugendamtZahler();
    std::array<int, 3> gruppen{};
    CreateGroupsAndStaff(kita, gruppen[0], gruppen[1], gruppen[2]);

    const int ersterPreis = childMealPrice(QStringLiteral("A"));
    const int zweiterPreis = childMealPrice(QStringLiteral("M"));
    const int russland = GetOrInsertUnivers(TitelHerkunft, QStringLiteral("Ru"), QString());
    const TDateTime vertrag = _StrToDemoDate(QStringLiteral("01.08.2006"));
    for (int familie = 0; familie < 3; ++familie) {
        const int elt = insertNextFamily();
        for (int i = 0; i < 3; ++i) {
            const int kind = InsertKind(elt, familienName_, RandomDateInYear(2003 + i), 0, false);
            insertContractB(elt, kind, kita, vertrag, i == 0 ? kindertagesstaette_ : krippe_);
            InsertKindGruppe(kind, gruppen[size_t(i)], vertrag, TDateTime());
            // Up to the program date itself: the entries end with its month.
            InsertEGEingaben(1, kind, kind % 2 != 0 ? ersterPreis : zweiterPreis, vertrag,
                             QuySystemDate());
            // All three children of the last family get the origin "Ru", which puts exactly one
            // such child into each group.
            if (familie == 2)
                SetKindInt(kind, "HERKUNFT", russland);
        }
    }
}

// Four families for each of the three groups, twelve children in all. The first family of a group
// keeps the defaults and serves as the comparison for the other three.
void TdmDemoTestfaelle::createTestfall61()
{
    SetParHisIntText(1, 3, QString());
    SetParHisIntText(2, 4, QString());
    const int kita = insertTestKita(1, QStringLiteral("Kita 0815"));
    std::array<int, 3> gruppen{};
    CreateGroupsAndStaff(kita, gruppen[0], gruppen[1], gruppen[2]);

    // Families 2, 3 and 4 of a group differ from the defaults in one field each: of the child
    // in group 1, of guardian 1 in group 2, of guardian 2 in group 3.
    const std::pair<const char*, int> abweichungen[] = {
        {"STAATSANG", GetOrInsertUnivers(TitelStaatsangehoerigkeit, QStringLiteral("Ru"), {})},
        {"SPRACHE", GetOrInsertUnivers(TitelSprache, QStringLiteral("Ru"), {})},
        {"HERKUNFT", GetOrInsertUnivers(TitelHerkunft, QStringLiteral("Ru"), {})},
    };
    const TDateTime vertrag = _StrToDemoDate(QStringLiteral("01.08.2006"));
    for (size_t gruppe = 0; gruppe < gruppen.size(); ++gruppe)
        for (size_t familie = 0; familie < 4; ++familie) {
            const int elt = insertNextFamily();
            const int kind = InsertKind(elt, familienName_, RandomDateInYear(2003), 0, false);
            insertContractB(elt, kind, kita, vertrag, kindertagesstaette_);
            InsertKindGruppe(kind, gruppen[gruppe], vertrag, TDateTime());
            // Has to come before the lookup below: familie is unsigned, so familie - 1 would wrap
            // round for 0 and read far outside the array.
            if (familie == 0)
                continue;
            const auto& [feld, ru] = abweichungen[familie - 1];
            if (gruppe == 0)
                SetKindInt(kind, feld, ru);
            else
                SetAdrInt(gruppe == 1 ? eb1_ : eb2_, feld, ru);
        }
}

void TdmDemoTestfaelle::createTestfall62()
{
    CreateDienstplan(insertTestKita(1, Wonneproppen));
}

// Two Kitas with a full staff plan each show whether staff, groups and shifts are kept apart by
// Kita; the names of the groups and shifts are the same in both.
void TdmDemoTestfaelle::createTestfall63()
{
    CreateDienstplan(insertTestKita(1, Wonneproppen));
    CreateDienstplan(insertTestKita(2, QStringLiteral("Kita Drei Käse Hoch")));
}

// Builds a whole Kita in the order in which the records need each other: staff, positions, groups,
// plan entries, shifts, presence and finally the children. The ids of InsertMitarbeiterin3 and
// InsertMitarbeiterin4 are not kept, so those two get no position, group or shift here.
void TdmDemoTestfaelle::CreateDienstplan(int kitaId)
{
    const int leiterin = InsertMitarbeiterin2(kitaId);
    std::array<int, 5> team{};
    for (int& id : team)
        id = InsertMitarbeiterin1(kitaId);
    InsertMitarbeiterin3(kitaId);
    InsertMitarbeiterin4(kitaId);

    const TDateTime jahr = QuyThisKitaYearStart();
    const auto stelle = [&](int mitId, const char* als, const char* stellenplan) {
        InsertMitHis(mitId, kitaId, 0, 40, QString::fromUtf8(als), QLatin1String(stellenplan), jahr,
                     TDateTime());
    };
    stelle(leiterin, "Leiterin", "L");
    stelle(team[4], "Stellv. Leiterin", "S");
    // The first three of the team lead a group, and the same index later links them to their group
    // and its early shift. team[3] gets no position here but does serve as second in a group.
    for (int i = 0; i < 3; ++i)
        stelle(team[size_t(i)], "Gruppenleiterin", "G");

    const std::array<int, 3> gruppen{
        InsertHortGruppe(kitaId, QStringLiteral("Eidechsen"), QStringLiteral("G1")),
        InsertHortGruppe(kitaId, QStringLiteral("Frösche"), QStringLiteral("G2")),
        InsertHortGruppe(kitaId, QStringLiteral("Molche"), QStringLiteral("G3")),
    };
    // Second member by group: the head in the first, team[3] in the second, the deputy team[4] in
    // the third. Everyone with an id kept above thus belongs to exactly one group.
    const std::array<int, 3> zweite{leiterin, team[3], team[4]};
    for (size_t i = 0; i < gruppen.size(); ++i) {
        SetGruppeInt(gruppen[i], "MIT1_ID", team[i]);
        SetGruppeInt(gruppen[i], "MIT2_ID", zweite[i]);
    }

    const int anwesend = EnsureKalSta(QStringLiteral("M"), QStringLiteral("M"),
                                      QStringLiteral("anwesend mit Mittagessen"));
    InsertPlaner(leiterin, QStringLiteral("M"), anwesend, jahr, QuySystemDate());
    for (const int id : team)
        InsertPlaner(id, QStringLiteral("M"), anwesend, jahr, QuySystemDate());

    std::array<int, 3> frueh{};
    // The ids of the early shifts are kept because presence is booked on them below. The late
    // shifts exist only as a choice, so their ids are dropped.
    for (size_t i = 0; i < gruppen.size(); ++i)
        frueh[i] = InsertSchicht(kitaId, QStringLiteral("Schicht F G%1").arg(i + 1),
                                 QStringLiteral("0700"), gruppen[i]);
    for (size_t i = 0; i < gruppen.size(); ++i)
        InsertSchicht(kitaId, QStringLiteral("Schicht S G%1").arg(i + 1), QStringLiteral("0830"),
                      gruppen[i]);
    // The last argument of 0 ties the shift to no group, in contrast to the six shifts above.
    const int fruehdienst =
        InsertSchicht(kitaId, QStringLiteral("Frühdienst"), QStringLiteral("0600"), 0);
    const int spaetdienst =
        InsertSchicht(kitaId, QStringLiteral("Spätdienst"), QStringLiteral("1000"), 0);
    // One day past the end of the Kita year, so the last day itself lies inside the range passed
    // on.
    const TDateTime jahrEnde = QuyThisKitaYearEnd() + 1;
    for (size_t i = 0; i < frueh.size(); ++i)
        CreateMitAnwesenheit(team[i], frueh[i], jahr, jahrEnde);
    CreateMitAnwesenheit(team[3], fruehdienst, jahr, jahrEnde);
    CreateMitAnwesenheit(team[4], spaetdienst, jahr, jahrEnde);

    const std::array<const char*, 3> betreuungsarten{"U", "K", "H"};
    // Sixteen rounds with one family for each group give 48 families. The index pairs type and
    // group, so the first group holds the 16 "U" children, the second the "K" and the third the
    // "H".
    for (int runde = 0; runde < 16; ++runde)
        for (size_t i = 0; i < gruppen.size(); ++i) {
            const Betreuung betreuung = drawBetreuung(QLatin1String(betreuungsarten[i]));
            const int elt = insertNextFamily();
            const int kind = InsertKind(elt, familienName_, betreuung.geb, eb1_, false);
            // Registered before the contract, which then sets the child's status.
            SetKindAnmeldung(kind, krippe_, betreuung.von, QuyIncMonth(betreuung.geb, 3), kitaId);
            InsertKindHis(elt, kind, krippe_, kitaId, QStringLiteral("B"), betreuung.von,
                          betreuung.bis, Currency());
            InsertKindGruppe(kind, gruppen[i], betreuung.von, betreuung.bis);
        }
}
