// The test cases of meal money with BuT shares, of the payment, statistics and transfer checks,
// of the dunning series and of the MICOS run with an address change.

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/text/number_format.h"
#include "demo/dm_demo_testfaelle.h"
#include "payments/dunning/bv_mahnlauf_protokoll.h"

#include <vector>

namespace {

// List numbers for GetOrInsertUnivers, used by test case 71, which fills the fields of its Kita
// with ids from these three lists.
constexpr int TitelKitaArt = 40;
constexpr int TitelGruppenArt = 41;
constexpr int TitelZentraltraeger = 39;

// Splits of meal money paid by a BuT payer.
constexpr int PosArtBuT = 1;

TDateTime uhr(int stunde)
{
    return TDateTime::encodeTime(stunde, 0, 0);
}

} // namespace

// Three families that differ in who shares the meal money: the first has a split for the BuT
// payer, the second has that and another for the youth welfare office, and the third has none and
// serves as the comparison.
void TdmDemoTestfaelle::createTestfall64()
{
    const int kita = insertTestKita(1, QStringLiteral("Kita Wonneproppen"));
    const int jugendamt = insertJugendamtZahler();
    const int butZahler = InsertAdr(QStringLiteral("Z"), QStringLiteral("BuT-Zahler"));
    const int preis1 = childMealPrice(QStringLiteral("A"));
    const int preis2 = childMealPrice(QStringLiteral("M"));
    const int preisBuT = childMealPrice(QStringLiteral("B"));
    for (int familie = 1; familie <= 3; ++familie) {
        const int elt = insertNextFamily();
        const Betreuung b = drawBetreuung(QStringLiteral("U"));
        const int kind = insertCareChild(elt, familienName_, b, krippe_, kita);
        // Both runs of entries begin on b.von and so overlap. This one lasts until the care ends,
        // the next one only until today, and only the next one names the BuT price as well.
        InsertEGEingaben(1, kind, preis2, b.von, b.bis);
        InsertEGEingaben(1, kind, preis1, b.von, QuyToday(), preisBuT);
        // The two conditions build on each other: family 1 meets the first, family 2 meets both.
        // The two splits of family 2 have the same period and the same amount of 1 and differ in
        // payer and in "P" or "R".
        if (familie <= 2)
            InsertBeiZahl(elt, kind, butZahler, b.von, b.bis, Currency(1), QStringLiteral("P"),
                          QStringLiteral("V"), PosArtBuT);
        if (familie == 2)
            InsertBeiZahl(elt, kind, jugendamt, b.von, b.bis, Currency(1), QStringLiteral("R"),
                          QStringLiteral("V"), PosArtBuT);
    }
}

// Two siblings with the same contract start whose splits end at different times. The planner
// changes on 09.01.2012 from plain presence to the BuT meal without a gap or an overlap, because
// the first range ends on the 8th.
void TdmDemoTestfaelle::createTestfall65()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParBool(QStringLiteral("BEHINDAUSHIS"), true);
    SetBeiOrtBVModus(7);
    SetParHisIntText(1, 1, QString());
    SetParHisIntText(1, 2, QStringLiteral("01.01.2011"));
    const int kita = insertTestKita(1, QStringLiteral("Kita Wonneproppen"));
    const int butZahler = insertButZahler();
    const int anwesend =
        EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    const int butEssen =
        EnsureKalSta(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("BuT-Mittagessen"));
    const int elt = insertNextFamily();
    const TDateTime monat = QuyThisMonthStart();
    const struct
    {
        const char* geb;
        int beitrag;
    } kinder[] = {{"01.04.2009", kindertagesstaette_}, {"01.04.2010", krippe_}};
    bool erstes = true;
    for (const auto& k : kinder) {
        const int kind = InsertKindStr(elt, familienName_, QString::fromLatin1(k.geb), eb1_, false);
        InsertKindHisStr(elt, kind, k.beitrag, kita, QStringLiteral("B"),
                         QStringLiteral("01.08.2011"), QString(), Currency());
        InsertPlanerText(kind, QStringLiteral("K"), anwesend, QStringLiteral("01.08.2011"),
                         QStringLiteral("08.01.2012"));
        InsertPlanerText(kind, QStringLiteral("K"), butEssen, QStringLiteral("09.01.2012"),
                         QStringLiteral("31.07.2012"));
        // monat is the first of the month, so monat + 14 is the 15th. With a program date in March
        // 2012 this split runs from 01.01. to 15.03.2012, and for the second child it is the only
        // one.
        InsertBeiZahl(elt, kind, butZahler, QuyThisYearStart(), monat + 14, Currency(1),
                      QStringLiteral("E"), QStringLiteral("V"), PosArtBuT);
        // The first child goes on with the amount 2 from the 16th, the day after the split above
        // ends, to the end of the month after next: 16.03. to 31.05.2012 in the same example. The
        // change thus falls inside a month.
        if (erstes)
            InsertBeiZahl(elt, kind, butZahler, monat + 15, QuyEndOfMonth(QuyIncMonth(monat, 2)),
                          Currency(2), QStringLiteral("E"), QStringLiteral("V"), PosArtBuT);
        erstes = false;
    }
}

// Two families with the same planner: one with a fixed split of 1, the other with three splits of
// 100 percent. All splits cover the whole program year, so differences come from their kind and
// not from their dates.
void TdmDemoTestfaelle::createTestfall66()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DATEV"));
    SetParBool(QStringLiteral("BEHINDAUSHIS"), true);
    SetBeiOrtBVModus(7);
    SetParHisIntText(1, 1, QString());
    SetParHisIntText(1, 2, QStringLiteral("01.01.2011"));
    const int kita = insertTestKita(1, QStringLiteral("Kita Wonneproppen"));
    SetKitaAdrBank(kita, QStringLiteral("L"));
    const int butZahler = insertButZahler();
    const int anwesend =
        EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    const int butEssen =
        EnsureKalSta(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("BuT-Mittagessen"));
    const int mitEssen = EnsureKalSta(QStringLiteral("M"), QStringLiteral("K"),
                                      QStringLiteral("anwesend mit Mittagessen"));
    // Creates a child with a contract and planner entries for the given family. It reads eb1_ at
    // the time of the call, so it has to be called before the next family is inserted.
    const auto kindMitPlaner = [&](int elt, const QString& nam) {
        const int kind = InsertKindStr(elt, nam, QStringLiteral("01.04.2010"), eb1_, false);
        InsertKindHisStr(elt, kind, kindertagesstaette_, kita, QStringLiteral("B"),
                         QStringLiteral("01.08.2011"), QString(), Currency());
        InsertPlanerText(kind, QStringLiteral("K"), anwesend, QStringLiteral("01.08.2011"),
                         QStringLiteral("08.01.2012"));
        InsertPlanerText(kind, QStringLiteral("K"), butEssen, QStringLiteral("09.01.2012"),
                         QStringLiteral("31.07.2012"));
        // Comes after the two ranges, because it sets the status of a single day, today, on top of
        // what they have written.
        SetPlanerStatus(kind, QStringLiteral("K"), QuyToday(), mitEssen);
        return kind;
    };
    const TDateTime von = QuyThisYearStart();
    const TDateTime bis = QuyThisYearEnd();

    int elt = insertNextFamily();
    int kind = kindMitPlaner(elt, familienName_);
    InsertBeiZahl(elt, kind, butZahler, von, bis, Currency(1), QStringLiteral("E"),
                  QStringLiteral("V"), PosArtBuT);

    const QString hundert = QStringLiteral("HundertProzent");
    elt = insertFamily(hundert);
    kind = kindMitPlaner(elt, hundert);
    // The three rows vary the kind of position and the purpose: "B" once with 0, and "V" both with
    // PosArtBuT and with 0. A total over the splits therefore has to keep the kinds apart.
    const struct
    {
        int posArt;
        const char* wofuer;
    } splits[] = {{0, "B"}, {PosArtBuT, "V"}, {0, "V"}};
    for (const auto& split : splits)
        InsertBeiZahl(elt, kind, butZahler, von, bis, Currency(100), QStringLiteral("%"),
                      QString::fromLatin1(split.wofuer), split.posArt);

    // "ov-" and 30000 + the id on every address.
    QList<int> adressen;
    // The ids are collected first and the query is closed before anything is written, so no
    // address is changed while the cursor still runs over them. The block stands at the end so
    // that the payers and both families are included; id 7 gets "ov-30007".
    for (QuyExecSQL(qu, QStringLiteral("SELECT ID FROM VQ_ADR ORDER BY ID")); !qu.eof(); qu.next())
        adressen.append(qu.field(0).asInteger());
    qu.close();
    for (const int id : adressen)
        SetAdrStr(id, "BVAKTENZ", 30, QStringLiteral("ov-") + QString::number(30000 + id));
}

// Three families in each of two Kitas, six in all, each with its targets and the set of five
// corrections. The targets come first, then the corrections.
void TdmDemoTestfaelle::createTestfall67()
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 9);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA"));
    SetMitBezahlung(false);
    const int kitas[] = {insertTestKita(1, QStringLiteral("Kita 01")),
                         insertTestKita(2, QStringLiteral("Kita 02"))};
    insertJugendamtZahler();
    for (const int kita : kitas)
        for (int familie = 0; familie < 3; ++familie) {
            const int elt = insertNextFamily();
            const int kind = insertCareChild(elt, familienName_, drawBetreuung(QStringLiteral("K")),
                                             kindertagesstaette_, kita);
            CreateKindJahressoll(kind);
            insertFiveCorrections(kita, elt, kind);
        }
}

// One family with two children and one with a single child. The meal money of 20, 21 and 22
// differs for each child, so an amount in the run can be traced to its child, and the two siblings
// together come to 41.
void TdmDemoTestfaelle::createTestfall68()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetBeiOrtBVModus(0);
    SetMitBezahlung(false);
    const int kita = insertTestKita(1, QStringLiteral("Kita Morgenröte"));
    insertJugendamtZahler();

    const QString zwei = QStringLiteral("2 Kinder");
    int elt = insertFamily(zwei);
    // Drawn once outside the loop, so both children share the birth date and the contract dates
    // and differ in the meal money alone.
    const Betreuung zwillinge = drawBetreuung(QStringLiteral("K"));
    for (const int essengeld : {20, 21})
        insertCareChild(elt, zwei, zwillinge, kindertagesstaette_, kita, Currency(essengeld));

    const QString eins = QStringLiteral("1 Kind");
    elt = insertFamily(eins);
    insertCareChild(elt, eins, drawBetreuung(QStringLiteral("K")), kindertagesstaette_, kita,
                    Currency(22));
}

// Fifteen numbered cases for a run that reports changes. Cases 01 to 11 are children of one family
// who differ in their contracts; 12 to 15 are families of their own, where a single change date
// differs. The short name of a child states its case.
void TdmDemoTestfaelle::createTestfall69()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetParInt(QStringLiteral("MICOSBELEGNUMMER"), 0);
    SetBeiOrtBVModus(1);
    SetMitBezahlung(false);
    const int kita = insertTestKita(2, QStringLiteral("Kita Bummi"));
    insertJugendamtZahler();

    const TDateTime monat = QuyThisMonthStart();
    // Six months before the current month, the start of everything that should count as old.
    const TDateTime s0 = QuyIncMonth(monat, -6);
    const TDateTime mitte = monat + 14;
    const TDateTime ende = QuyThisMonthEnd();
    const auto tag = [](TDateTime d) { return QuyDateToStr(d); };
    const QString mmjj = QuyMMSlashYY(monat);
    // Status "Z" is a leaving with that last day.
    struct Vertrag
    {
        const char* status;
        TDateTime datum;
    };
    struct Kind
    {
        QString kurz;
        // Applied in the order given, so the entries of a case have to be listed by date.
        std::vector<Vertrag> vertraege;
    };
    // The cases place an event before, inside and after the current month. With monat at 01.06.,
    // case 04 leaves on 30.06., 05 on 31.05., 06 on 31.07., 08 on 15.06. and 09 on 31.03.
    const std::vector<Kind> kinder = {
        {QStringLiteral("01 - Keine Änderung"), {{"B", s0}}},
        {QStringLiteral("02 - Aufnahme zum ") + tag(monat), {{"B", monat}}},
        {QStringLiteral("03 - Ummeldung zum ") + tag(QuyNextMonthStart()),
         {{"B", s0}, {"U", QuyNextMonthStart()}}},
        {QStringLiteral("04 - Abmeldung zum ") + tag(ende), {{"B", s0}, {"Z", ende}}},
        {QStringLiteral("05 - Abmeldung zum ") + tag(monat - 1), {{"B", s0}, {"Z", monat - 1}}},
        {QStringLiteral("06 - Abmeldung zum ") + tag(QuyEndOfMonth(QuyNextMonthStart())),
         {{"B", s0}, {"Z", QuyEndOfMonth(QuyNextMonthStart())}}},
        {QStringLiteral("07 - Ummeldung zum ") + tag(mitte) + QStringLiteral(" Monatsmitte"),
         {{"B", s0}, {"U", mitte}}},
        {QStringLiteral("08 - Abmeldung zum ") + tag(mitte) + QStringLiteral(" Monatsmitte"),
         {{"B", s0}, {"Z", mitte}}},
        {QStringLiteral("09 - Abmeldung zum ") + tag(QuyIncMonth(monat, -2) - 1),
         {{"B", s0}, {"Z", QuyIncMonth(monat, -2) - 1}}},
        {QStringLiteral("10 - Aufnahme und Abmeldung ") + mmjj, {{"B", monat}, {"Z", ende}}},
        {QStringLiteral("11 - Ummeldung und Abmeldung ") + mmjj,
         {{"B", s0}, {"B", monat}, {"Z", ende}}},
    };
    // One birth date for the children of all fifteen cases, so that age cannot cause a difference
    // between them.
    const TDateTime geb = RandomGebK();
    const auto kindMitVertraegen = [&](int elt, const QString& nam, const Kind& k) {
        const int kind = InsertKind(elt, nam, geb, eb1_, false);
        SetKindStr(kind, "KURZ", k.kurz);
        for (const Vertrag& v : k.vertraege) {
            // status is a char pointer, and a plain == would compare addresses, hence the wrapper
            // on both sides. A leaving takes only its last day, while the other statuses open a
            // contract without an end date.
            if (QLatin1String(v.status) == QLatin1String("Z"))
                InsertKindHisZ(elt, kind, kita, v.datum);
            else
                InsertKindHis(elt, kind, kindertagesstaette_, kita, QString::fromLatin1(v.status),
                              v.datum, TDateTime(), Currency());
        }
        return kind;
    };
    const int elt = insertNextFamily();
    for (const Kind& k : kinder)
        kindMitVertraegen(elt, familienName_, k);

    // Nothing counts as changed before s0.
    std::vector<int> ids;
    // Refills ids for one table and closes the shared query before returning, so the caller can
    // write to the same table afterwards.
    const auto readIds = [&](const QString& sql) {
        ids.clear();
        QuyExecSQL(qu, sql);
        for (; !qu.eof(); qu.next())
            ids.push_back(qu.field(0).asInteger());
        qu.close();
    };
    readIds(QStringLiteral("SELECT ID FROM VQ_ADR ORDER BY ID"));
    // This reaches the records that exist by now: the Kita, the payer and the family of cases 01
    // to 11. The families of cases 12 to 15 come later and set their own dates, so this block has
    // to stay ahead of them.
    for (const int id : ids) {
        SetAdrDate(id, "ADR_GEAENDERT", s0);
        SetAdrDate(id, "BANK_GEAENDERT", s0);
    }
    readIds(QStringLiteral("SELECT ID FROM VQ_KIND ORDER BY ID"));
    for (const int id : ids) {
        SetKindDate(id, "DATADRVON", s0);
        SetKindDate(id, "DATNAMVON", s0);
    }

    // The 16th of the current month, later than s0 and inside the month of the run.
    const TDateTime geaendert = monat + 15;
    const struct
    {
        const char* kurz;
        bool eb1;
        const char* feld;
    } aenderungen[] = {
        {"12 - Änderung des Kindernamens", false, "DATNAMVON"},
        {"13 - Änderung Kind Adresse von", false, "DATADRVON"},
        {"14 - Änderung Adresse EB1", true, "ADR_GEAENDERT"},
        {"15 - Änderung Bankverbindung EB1", true, "BANK_GEAENDERT"},
    };
    for (const auto& a : aenderungen) {
        const QString kurz = QString::fromUtf8(a.kurz);
        const int familie = insertFamily(kurz);
        // The new guardians first get the old date in both fields, so that the one field set at
        // the end of the pass is the only recent change in the family.
        for (const int eb : {eb1_, eb2_}) {
            SetAdrDate(eb, "ADR_GEAENDERT", s0);
            SetAdrDate(eb, "BANK_GEAENDERT", s0);
        }
        const int kind = kindMitVertraegen(familie, kurz, {kurz, {{"B", s0}}});
        SetKindDate(kind, "DATNAMVON", s0);
        SetKindDate(kind, "DATADRVON", s0);
        // Overwrites one of the dates just written and therefore must come last. In case 15
        // guardian 1 has BANK_GEAENDERT on the 16th, while ADR_GEAENDERT, guardian 2 and the child
        // stay at s0.
        if (a.eb1)
            SetAdrDate(eb1_, a.feld, geaendert);
        else
            SetKindDate(kind, a.feld, geaendert);
    }
}

// Settings and Kita shared by test cases 70 and 71. For 1 and for 2 the value 4 is written without
// a date and the value 5 from the start of the previous month, so a change of value lies shortly
// before the program date. Returns the id of the Kita.
int TdmDemoTestfaelle::insertMealMoneyKita(const QString& name)
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("DTA"));
    SetParBool(QStringLiteral("BEHINDAUSHIS"), true);
    SetBeiOrtBVModus(7);
    SetParHisInt(1, 4, TDateTime());
    SetParHisInt(2, 4, TDateTime());
    SetParHisInt(1, 5, QuyPrevMonthStart());
    SetParHisInt(2, 5, QuyPrevMonthStart());
    return insertTestKita(1, name);
}

// Two families with a child of each type, in the order "U", "K", "H", which pairs each child with
// the group of the same index. The groups must already have been created. The list has six entries
// in the order of insertion, and callers may rely on that order.
QList<TdmDemoTestfaelle::MealChild>
TdmDemoTestfaelle::insertMealMoneyFamilies(int kitaId, const int (&gruppen)[3])
{
    insertButZahler();
    const int mitEssen = EnsureKalSta(QStringLiteral("M"), QStringLiteral("K"),
                                      QStringLiteral("anwesend mit Mittagessen"));
    const struct
    {
        const char* typ;
        int beitrag;
    } kinder[] = {{"U", krippe_}, {"K", kindertagesstaette_}, {"H", hort_}};
    QList<MealChild> result;
    for (int familie = 0; familie < 2; ++familie) {
        const int elt = insertNextFamily();
        for (int i = 0; i < 3; ++i) {
            const Betreuung b = drawBetreuung(QString::fromLatin1(kinder[i].typ));
            const int kind = insertCareChild(elt, familienName_, b, kinder[i].beitrag, kitaId);
            InsertKindGruppe(kind, gruppen[i], b.von, b.bis);
            InsertPlaner(kind, QStringLiteral("K"), mitEssen, QuyThisKitaYearStart(), QuyToday());
            // letzterVertrag_ holds the contract of the child just inserted and has to be read in
            // the same pass, before the next insertCareChild replaces it.
            result.append({kind, letzterVertrag_, b.von, b.bis});
        }
    }
    return result;
}

// Uses the shared data as it stands; the list of children is not needed, as nothing is added to
// them afterwards.
void TdmDemoTestfaelle::createTestfall70()
{
    const int kita = insertMealMoneyKita(QStringLiteral("Essengeldhistorie Ohne BV"));
    int gruppen[3] = {};
    CreateGroupsAndStaff(kita, gruppen[0], gruppen[1], gruppen[2]);
    insertMealMoneyFamilies(kita, gruppen);
}

// Starts from the same data as test case 70 and adds as many kinds of records as possible, so that
// exports and imports find filled fields. The switch for the free fields is set before the first
// record is made.
void TdmDemoTestfaelle::createTestfall71()
{
    SetFillFreeFields(true);
    const int kita = insertMealMoneyKita(QStringLiteral("Check Post Ausgang & Eingang"));
    SetKitaInt(kita, "MB_NRW_600", GetOrInsertUnivers(TitelGruppenArt, QStringLiteral("601"), {}));
    SetKitaInt(kita, "KITAART_ID", GetOrInsertUnivers(TitelKitaArt, QStringLiteral("205"), {}));
    SetKitaStr(kita, "YQ_KITA_ID_EXTERN", QStringLiteral("Morvida_") + QuyIntToStr4(kita));
    SetKitaInt(kita, "ZENTRAEGER_ID",
               GetOrInsertUnivers(TitelZentraltraeger, QStringLiteral("121"), {}));
    int gruppen[3] = {};
    CreateGroupsAndStaff(kita, gruppen[0], gruppen[1], gruppen[2]);
    InsertSchule(1);
    const QList<MealChild> kinder = insertMealMoneyFamilies(kita, gruppen);

    // Read once before the loop, so the passes of all six children name the same payer.
    const int passZahler = GetParInt(QStringLiteral("ZAHLERJUGENDAMT"));
    for (const MealChild& k : kinder) {
        InsertBeiMon(k.kindId, QuyThisMonthStart());
        InsertKindGutschein(k.kindId, k.von, k.bis);
        InsertBerlinPass(k.kindId, k.von, k.bis, Currency(), passZahler);
        InsertKindU(k.kindId, 1, k.von, QStringLiteral("Unterlage 1"));
        InsertKindU(k.kindId, 2, k.bis, QStringLiteral("Unterlage 2"));
        // Day rows from 8:00 to 16:00 for days 1 to 5, attached to the contract and not to the
        // child, which is why the list carries both ids.
        for (int tag = 1; tag <= 5; ++tag)
            InsertKindHisA(k.kindHisId, tag, uhr(8), uhr(16));
    }
    CreateQivDemo1();
    InsertSqlDemo();
    // The H child of the second family.
    InsertUnfall(kinder.last().kindId, kita, QuyToday() - 3);
    InsertAdrAllFields();
    CreateExtraData();
}

// Three children move from the first Kita to the second, one in the previous month, one in this
// month and one in the next. Contract and group change on the same day, so statistics by Kita and
// by group can be compared.
void TdmDemoTestfaelle::createTestfall74()
{
    const int kitas[] = {insertTestKita(1, QStringLiteral("Kita 0815")),
                         insertTestKita(2, QStringLiteral("Kita 4711"))};
    int gruppen[2][3] = {};
    for (int i = 0; i < 2; ++i)
        CreateGroupsAndStaff(kitas[i], gruppen[i][0], gruppen[i][1], gruppen[i][2]);
    const struct
    {
        const char* kurz;
        TDateTime monat;
    } familien[] = {{"Vormonat", QuyPrevMonthStart()},
                    {"Diesermonat", QuyThisMonthStart()},
                    {"Naechstermonat", QuyNextMonthStart()}};
    for (const auto& f : familien) {
        const QString kurz = QString::fromLatin1(f.kurz);
        const int elt = insertFamily(kurz);
        const Betreuung b = drawBetreuung(QStringLiteral("K"));
        // The 16th of the month. The old contract and group end on wechsel - 1, the 15th, and the
        // new ones start a day later, so no day is counted twice or lost. The drawn care period
        // has to enclose this date.
        const TDateTime wechsel = f.monat + 15;
        const int kind = InsertKind(elt, kurz, b.geb, eb1_, false);
        InsertKindHis(elt, kind, kindertagesstaette_, kitas[0], QStringLiteral("B"), b.von,
                      wechsel - 1, Currency());
        InsertKindGruppe(kind, gruppen[0][0], b.von, wechsel - 1);
        // The move is a contract of its own with the status "U" in the other Kita and keeps the
        // end of the care period as drawn. The group changes from the first of the old Kita to the
        // second of the new one.
        InsertKindHis(elt, kind, kindertagesstaette_, kitas[1], QStringLiteral("U"), wechsel, b.bis,
                      Currency());
        InsertKindGruppe(kind, gruppen[1][1], wechsel, b.bis);
    }
}

// The same data as test case 77; only the mode passed to the dunning run differs, so the two
// results can be set side by side.
void TdmDemoTestfaelle::createTestfall76()
{
    CreateDunningTest(1);
}

void TdmDemoTestfaelle::createTestfall77()
{
    CreateDunningTest(0);
}

// Builds a family with two children and their targets but books no payments here, and then has the
// dunning run work on it. The commit between the two steps is needed because a separate
// transaction does not see uncommitted records; QuyCommitRetaining keeps tr usable afterwards.
void TdmDemoTestfaelle::CreateDunningTest(int modus)
{
    SetBeiOrtBVModus(0);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 7);
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("SEPA-2in1"));
    SetMitBezahlung(false);
    const int kita = insertTestKita(1, QStringLiteral("Kita Wonneproppen"));
    insertJugendamtZahler();
    const QString mahn = QStringLiteral("Mahn");
    const int elt = insertFamily(mahn);
    const struct
    {
        const char* geb;
        int beitrag;
    } kinder[] = {{"03.04.2004", kindergarten_}, {"04.05.2005", kindertagesstaette_}};
    for (const auto& k : kinder) {
        const int kind = InsertKindStr(elt, mahn, QString::fromLatin1(k.geb), eb1_, false);
        InsertKindHisStr(elt, kind, k.beitrag, kita, QStringLiteral("B"),
                         QStringLiteral("01.08.2007"), QString(), Currency::fromDouble(12.50));
        CreateKindJahressoll(kind);
    }
    // The dunning run works in a transaction of its own.
    QuyCommitRetaining(&tr);
    // The series starts two months after the contracts and goes on month by month: 01.10., 01.11.
    // and 01.12.2007 and 01.01.2008 in frame dates. Targets for the months since August are then
    // already open at its first date.
    const TDateTime m = QuyIncMonth(_StrToDemoDate(QStringLiteral("01.08.2007")), 2);
    am_MahnlaufProtokoll()->RunDemoMahnlauf(modus, true, true, m, QuyIncMonth(m, 1),
                                            QuyIncMonth(m, 2), QuyIncMonth(m, 3));
}

void TdmDemoTestfaelle::createTestfall78()
{
    SetParStr(QStringLiteral("ZBVFIBU"), QStringLiteral("MICOS"));
    SetParInt(QStringLiteral("MICOSBELEGNUMMER"), 0);
    SetBeiOrtBVModus(1);
    SetMitBezahlung(false);
    const int kita = insertTestKita(2, QStringLiteral("Kita Micoslauf"));
    insertJugendamtZahler();
    const int elt = insertNextFamily();
    insertCareChild(elt, familienName_, drawBetreuung(QStringLiteral("K")), kindertagesstaette_,
                    kita);
    // Keeps the id of guardian 1 beyond this method, since eb1_ changes with the next family
    // inserted; a later step can then still find the address of this one.
    gemerkterEB_ = eb1_;
}
