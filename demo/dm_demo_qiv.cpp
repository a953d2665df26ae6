// The cash-book program's demo data: users and roles, cash books and bank accounts, categories,
// cost centres, budgets, entries, projects with invoices and statistics trees, and the tree of
// notes. The sets clear their tables first and commit that, then write without committing.

#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_transactions.h"
#include "base/internal_error.h"
#include "base/text/string_utils.h"
#include "database/dm_delete.h"
#include "demo/demo_pools.h"
#include "demo/dm_demo.h"
#include "services/cache/dm_fast.h"
#include "services/dm_ot.h"
#include "services/tables/qiv_ea_rows.h"

#include <vector>

namespace {

const QString Modul = QStringLiteral("dm_Demo");
// These two values are written as WOFUER of a statistic and as QUELLE of its lines, and
// InsertQivStatX picks the table to read from them.
constexpr int StatistikKategorien = 21;
constexpr int StatistikKostenstellen = 22;
constexpr int NotizArtTitel = 72;

// For whole euros only; amounts with cents are built with Currency::fromRaw.
Currency euro(int amount)
{
    return Currency(amount);
}

} // namespace

// Looks the user up by short name and takes the lowest id if there are several. A user found this
// way keeps the role it has; rolleId is applied only to a newly created one.
int TdmDemo::EnsureBenutzer(const QString& kurz, int rolleId)
{
    const int found =
        scalarInt(QStringLiteral(
                      "SELECT FIRST 1 ID FROM VQ_ADR WHERE ART = 'B' AND KURZ = :KURZ ORDER BY ID"),
                  {{"KURZ", fb::Value(kurz)}});
    if (found != 0)
        return found;
    const int id = InsertAdr(QStringLiteral("B"), kurz);
    SetAdrInt(id, "ROLLE_ID", rolleId);
    return id;
}

// Adds a role on every call, without a lookup by name as EnsureBenutzer does it.
int TdmDemo::InsertRolle(const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_ROLLE"));
    row.setStr("KURZ", kurz);
    return row.insert();
}

// Can be called repeatedly for the same pair: an existing link is left as it is, and an id of 0 on
// either side is ignored.
void TdmDemo::AddRollenRecht(int rolleId, int rechtId)
{
    if (rolleId == 0 || rechtId == 0)
        return;
    if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM VQ_ROLLEX WHERE ROLLE_ID = :ROLLE AND "
                                 "RECHT_ID = :RECHT"),
                  {{"ROLLE", rolleId}, {"RECHT", rechtId}}) > 0)
        return;
    DemoRow row = rows_.begin(QStringLiteral("VQ_ROLLEX"));
    row.setInt("ROLLE_ID", rolleId);
    row.setInt("RECHT_ID", rechtId);
    row.insert();
}

int TdmDemo::InsertQiv(int bearbeiterId, const QString& art, const QString& kurz, int erfasstVon)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_QIV"), DemoRowWriter::Step::Yes);
    // The id is reserved before the insert because the account number below is built from it.
    const int id = row.reserveId();
    row.setStr("KURZ", kurz);
    row.setStr("ART", art);
    row.setInt("BEARBEITER", bearbeiterId);
    row.setInt("ERFASSTVON", erfasstVon);
    // Only bank accounts (B) carry bank details; a cash book (K) leaves these columns unset.
    if (art == u"B") {
        row.setStr("BLZ", NextDemoBLZ());
        // The id in the number keeps the accounts apart: id 37 gives the digits 452037, set into a
        // field of ten characters.
        row.setStr("BKONTO", QuyFieldLeft(QStringLiteral("4520") + QString::number(id), 10, u' '));
        row.setStr("KONTOINHABER", QStringLiteral("Kontoinhaber ") + kurz);
    }
    return row.insert();
}

// Categories and cost centres have the same three columns, so both go through here and differ only
// in the table name.
int TdmDemo::insertQivCode(const QString& table, const QString& kurz, const QString& bez,
                           int erfasstVon)
{
    DemoRow row = rows_.begin(table, DemoRowWriter::Step::Yes);
    row.setStr("KURZ", kurz);
    row.setStr("BEZ", bez);
    row.setInt("ERFASSTVON", erfasstVon);
    return row.insert();
}

int TdmDemo::InsertQivKat(const QString& kurz, const QString& bez, int erfasstVon)
{
    return insertQivCode(QStringLiteral("VQ_QIVKAT"), kurz, bez, erfasstVon);
}

int TdmDemo::InsertQivKst(const QString& kurz, const QString& bez, int erfasstVon)
{
    return insertQivCode(QStringLiteral("VQ_QIVKST"), kurz, bez, erfasstVon);
}

// oberId links a sub-project to its parent; InsertProjekte passes 0 for the project at the top.
int TdmDemo::InsertQivProjekt(int oberId, const QString& kurz, int erfasstVon, const QString& bez)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_QIVPROJEKT"));
    row.setInt("OBER_ID", oberId);
    row.setStr("KURZ", kurz);
    row.setStr("BEZ", bez);
    row.setInt("ERFASSTVON", erfasstVon);
    return row.insert();
}

// Takes the kind of note from notizArt_, which has to be set beforehand; InsertNotizTree does so
// before its first call. The person in charge comes from the caller, the author is the current
// user.
int TdmDemo::InsertNotiz(int bearbeiterId, int vaterId, const QString& text)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_NOTIZ"));
    row.setInt("VATER_ID", vaterId);
    row.setInt("ART_ID", notizArt_);
    row.setStr("KURZ", text);
    row.setInt("BEARB_ID", bearbeiterId);
    row.setInt("ERFASST_VON", currentUser_);
    return row.insert();
}

// Creates two new roles, then finds or creates the three users and hands their ids back through
// the parameters. The roles come first because a new user is given its role id.
bool TdmDemo::CreateQivUsers(int& chef, int& bearbeiter1, int& bearbeiter2)
{
    const int rolleChef = InsertRolle(QStringLiteral("Chefkassierer"));
    // The head cashier gets all five rights from 1400 to 1404, the clerks below only 1400 and
    // 1403.
    for (int recht = 1400; recht <= 1404; ++recht)
        AddRollenRecht(rolleChef, recht);
    const int rolleBearbeiter = InsertRolle(QStringLiteral("Bearbeiter Kassenbuch"));
    AddRollenRecht(rolleBearbeiter, 1400);
    AddRollenRecht(rolleBearbeiter, 1403);
    chef = EnsureBenutzer(QStringLiteral("Chefkassierer"), rolleChef);
    bearbeiter1 = EnsureBenutzer(QStringLiteral("Bearbeiter Kassenbuch 1"), rolleBearbeiter);
    bearbeiter2 = EnsureBenutzer(QStringLiteral("Bearbeiter Kassenbuch 2"), rolleBearbeiter);
    // A current user already set is kept. Otherwise the head cashier takes over, so that projects,
    // statistics and invoices written later have a user to name as their creator.
    if (currentUser_ == 0)
        setCurrentUser(chef);
    return true;
}

// Writes one entry of a cash book or account. Income is positive and spending negative, and a
// projektId of 0 stands for an entry without a project.
int TdmDemo::InsertQivEA(int qivId, int katId, int projektId, int erfasstVon, const QString& text,
                         Currency betrag, TDateTime datum, int zahlerId, int kstId)
{
    tacho.Step();
    TQivEARow row;
    row.QIV_ID = qivId;
    row.KAT_ID = katId;
    row.KST_ID = kstId;
    row.ZAHLER_ID = zahlerId;
    // Fills row.BELEG from the configured number format, the book and the date, so it has to run
    // before the insert. It works on qu, which therefore must not hold a result that a caller is
    // still reading.
    dmOT()->NewQivBelegNummer(qu, 2, dmFast()->Par().QIV_BELEGNUMMERN_FORMAT, qivId, datum,
                              row.BELEG);
    row.BETRAG = betrag;
    row.KURZ = text;
    row.DATUM = datum;
    row.ERFASSTVON = erfasstVon;
    row.PROJEKT_ID = projektId;
    // The time of entry is the present, although DATUM may lie years back.
    row.ERFASSTAM = QuyNow();
    return QivEARows(tr).insert(row);
}

int TdmDemo::InsertQivEAText(int qivId, int katId, int projektId, int erfasstVon,
                             const QString& text, Currency betrag, const QString& frameDate,
                             int zahlerId, int kstId)
{
    return InsertQivEA(qivId, katId, projektId, erfasstVon, text, betrag, _StrToDemoDate(frameDate),
                       zahlerId, kstId);
}

// Writes one entry per month on a random workday. The start is moved to the first of its month,
// and the last month is the one that begins before ende. With an ende of 10.05. May still gets its
// entry, and the random day may fall after the 10th.
void TdmDemo::InsertQivEAMonthly(int qivId, int katId, int erfasstVon, const QString& text,
                                 Currency betrag, TDateTime ende, const QString& startFrameDate,
                                 int zahlerId, int kstId)
{
    for (TDateTime monat = QuyStartOfMonth(_StrToDemoDate(startFrameDate)); monat < ende;
         monat = QuyIncMonth(monat, 1))
        InsertQivEA(qivId, katId, 0, erfasstVon, text, betrag, RandomWorkdayInMonth(monat),
                    zahlerId, kstId);
}

// Only the year of the converted date counts: any day in 2007 gives a budget from 01.01.2007 to
// 31.12.2007.
int TdmDemo::InsertQivBudget(int katId, const QString& frameDate, Currency betrag)
{
    const TDateTime datum = _StrToDemoDate(frameDate);
    DemoRow row = rows_.begin(QStringLiteral("VQ_QIVUDGET"));
    row.setInt("KAT_ID", katId);
    row.setCurr("BUDGET", betrag);
    row.setDate("VON", TDateTime::encodeDate(datum.year(), 1, 1));
    row.setDate("BIS", TDateTime::encodeDate(datum.year(), 12, 31));
    return row.insert();
}

// Builds a room as a parent project with four trades below it. The invoices are booked on the
// trades, not on the room: 1000 and 2000 each, so 12000 of spending per room. Returns the id of
// the room's project.
int TdmDemo::InsertProjekte(int qivId, int katId, const QString& raum, int kstId)
{
    const int projekt = InsertQivProjekt(0, raum, currentUser_, QString());
    for (const char* gewerk :
         {"Malerarbeiten", "Maurerarbeiten", "Tischlerarbeiten", "Schneiderarbeiten"}) {
        const QString name = QString::fromUtf8(gewerk);
        const int unter =
            InsertQivProjekt(projekt, name, currentUser_, QStringLiteral("für ") + raum);
        InsertQivEAText(qivId, katId, unter, currentUser_, QStringLiteral("Rechnung 1 ") + name,
                        euro(-1000), QStringLiteral("01.08.2011"), 0, kstId);
        InsertQivEAText(qivId, katId, unter, currentUser_, QStringLiteral("Rechnung 2 ") + name,
                        euro(-2000), QStringLiteral("01.09.2011"), 0, kstId);
    }
    return projekt;
}

// Replaces the voucher numbers of a book by a gapless series in order of date. Entries written
// afterwards are not part of it.
void TdmDemo::RenumberBelege(int qivId, const QString& prefix)
{
    // The id settles the order of entries on the same day, so the numbering is unambiguous.
    QuyExecSQL(qu, QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE QIV_ID = :QIV ORDER BY DATUM, ID"),
               {{"QIV", qivId}});
    // The ids are collected and the query closed first, so the updates do not change the table
    // while it is being read.
    std::vector<int> ids;
    for (; !qu.eof(); qu.next())
        ids.push_back(qu.field(0).asInteger());
    qu.close();
    QivEARows entries(tr);
    // Numbers start at 1 and are padded to three digits: KB1_001, KB1_002. From the thousandth
    // entry on the number simply grows longer, as rightJustified does not cut by default.
    for (std::size_t n = 0; n < ids.size(); ++n)
        entries.setBeleg(ids[n], prefix + QString::number(n + 1).rightJustified(3, u'0'));
}

// Writes the head of a statistic and returns its id, which the lines of the tree need as
// QIVSTAT_ID.
int TdmDemo::insertQivStat(const QString& kurz, int wofuer)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_QIVSTAT"));
    row.setStr("KURZ", kurz);
    row.setStr("BEZ", QStringLiteral("Bitte diese Statistik anpassen"));
    row.setIntValue("WOFUER", wofuer);
    row.setInt("ERSTELLTVON", currentUser_);
    row.setDate("ERSTELLTAM", QuyToday());
    return row.insert();
}

// Adds one line to the tree of a statistic. A line with a quelleId stands for a category or cost
// centre and takes its name from there; with 0 it is a branch that only groups others. vaterId is
// the id returned for the line above, ebene its depth from 0.
int TdmDemo::InsertQivStatX(int statId, int vaterId, const QString& text, int quelleId, int quelle,
                            int lfdNr, int ebene)
{
    QString prefix;
    QString table;
    if (quelle == StatistikKategorien) {
        prefix = QStringLiteral("Summe der Buchungen für Kategorie ");
        table = QStringLiteral("VQ_QIVKAT");
    } else if (quelle == StatistikKostenstellen) {
        prefix = QStringLiteral("Summe der Buchungen für Kostenstelle ");
        table = QStringLiteral("VQ_QIVKST");
    } else {
        // An unknown source has to stop here, since no table name has been chosen for the query
        // below.
        QuyRaiseInternalError(Modul, QStringLiteral("Wert %1 ist für VQ_QIVSTATX_QUELLE nicht "
                                                    "definiert.")
                                         .arg(quelle));
    }
    QString kurz;
    if (quelleId != 0) {
        // The table is one of the two constants above.
        QuyExecSQL(qu, QStringLiteral("SELECT KURZ FROM %1 WHERE ID = :ID").arg(table),
                   {{"ID", quelleId}});
        kurz = qu.eof() ? QString() : qu.field(0).asString();
        qu.close();
    }
    DemoRow row = rows_.begin(QStringLiteral("VQ_QIVSTATX"));
    row.setInt("QIVSTAT_ID", statId);
    // A given text wins over the looked-up name. Category EG with an empty text gets EG as KURZ
    // and "Summe der Buchungen für Kategorie EG" as BEZ; a branch gets its text, and the bare
    // prefix as BEZ.
    row.setStr("KURZ", text.isEmpty() ? kurz : text);
    row.setStr("BEZ", prefix + kurz);
    row.setIntValue("QUELLE", quelle);
    row.setInt("QUELLE_ID", quelleId);
    row.setInt("VATER_ID", vaterId);
    row.setIntValue("EBENE", ebene);
    row.setIntValue("LFDNR", lfdNr);
    return row.insert();
}

// Spreads the first six categories over two branches of three; further ones are left out.
void TdmDemo::InsertQivStatKategorien(const QList<int>& kategorien)
{
    const int stat = insertQivStat(QStringLiteral("Statistik 2 x 3"), StatistikKategorien);
    // One counter runs through the whole tree: branch 1 gets 1 and its categories 2 to 4, branch 2
    // gets 5 and its categories 6 to 8.
    int lfdNr = 0;
    for (int zweig = 0; zweig < 2; ++zweig) {
        const int vater = InsertQivStatX(stat, 0, QStringLiteral("Zweig %1").arg(zweig + 1), 0,
                                         StatistikKategorien, ++lfdNr, 0);
        // The second bound copes with short lists: with four categories the second branch gets
        // just the one at index 3.
        for (int i = zweig * 3; i < zweig * 3 + 3 && i < kategorien.size(); ++i)
            InsertQivStatX(stat, vater, QString(), kategorien[i], StatistikKategorien, ++lfdNr, 1);
    }
}

void TdmDemo::InsertQivStatKostenstellen(const QList<int>& kostenstellen)
{
    const int stat = insertQivStat(QStringLiteral("Statistik 1 x 2"), StatistikKostenstellen);
    int lfdNr = 1;
    const int gesamt =
        InsertQivStatX(stat, 0, QStringLiteral("Gesamt"), 0, StatistikKostenstellen, lfdNr, 0);
    // The total line has number 1, so the cost centres follow from 2 in the order of the list.
    for (const int kst : kostenstellen)
        InsertQivStatX(stat, gesamt, QString(), kst, StatistikKostenstellen, ++lfdNr, 1);
}

// Builds the larger set. Books, cost centres and categories come first because budgets and entries
// need their ids; the voucher numbers and the statistics follow at the end.
bool TdmDemo::CreateQivDemo1()
{
    dmDelete()->DeleteQivDaten(tr);
    // From here on a rollback no longer brings the old data back; it leaves the cleared tables.
    QuyCommitRetaining(&tr);
    int chef = 0, b1 = 0, b2 = 0;
    CreateQivUsers(chef, b1, b2);
    // A month shift already in force is kept. Otherwise the demo date is set now, ahead of the
    // first date text that goes through _StrToDemoDate.
    if (monthShift_ == 0)
        _SetDemoDatum(QStringLiteral("01.01.2008"), false);

    const int kb1 = InsertQiv(b1, QStringLiteral("K"), QStringLiteral("Kassenbuch 1"), chef);
    const int kb2 = InsertQiv(b2, QStringLiteral("K"), QStringLiteral("Kassenbuch 2"), chef);
    const int bk1 = InsertQiv(chef, QStringLiteral("B"), QStringLiteral("Bankkonto 1"), chef);
    const int bk2 = InsertQiv(chef, QStringLiteral("B"), QStringLiteral("Bankkonto 2"), chef);
    const int h1 = InsertQivKst(QStringLiteral("H1"), QStringLiteral("Haus 1"), chef);
    const int h2 = InsertQivKst(QStringLiteral("H2"), QStringLiteral("Haus 2"), chef);
    const int eg = InsertQivKat(QStringLiteral("EG"), QStringLiteral("Verpflegung"), chef);
    const int sp = InsertQivKat(QStringLiteral("SP"), QStringLiteral("Spielzeug"), chef);
    const int sg = InsertQivKat(QStringLiteral("SG"), QStringLiteral("Spielgeräte"), chef);
    const int hh = InsertQivKat(QStringLiteral("HH"), QStringLiteral("Haus & Hof"), chef);
    const int vw = InsertQivKat(
        QStringLiteral("VW"), QStringLiteral("Verwaltung(Büromaterial, Telefon, Internet)"), chef);
    const int anfang =
        InsertQivKat(QStringLiteral("Anfang"),
                     QStringLiteral("Anfangsstände der Kassenbücher und Konten"), chef);

    // Category, then the budget for 2007 and for 2008. The category for opening balances gets
    // none.
    const std::tuple<int, int, int> budgets[] = {
        {eg, 1200, 1320}, {sp, 2400, 2500}, {sg, 5000, 5500}, {hh, 8000, 8800}, {vw, 4000, 4000},
    };
    for (const auto& [kat, jahr2007, jahr2008] : budgets) {
        InsertQivBudget(kat, QStringLiteral("01.01.2007"), euro(jahr2007));
        InsertQivBudget(kat, QStringLiteral("01.01.2008"), euro(jahr2008));
    }

    // Each book and account opens with a balance, 1000 for cash and 5000 for the bank, under a
    // category of its own that keeps it apart from real income.
    const QString anfangstag = QStringLiteral("01.01.2007");
    InsertQivEAText(kb1, anfang, 0, b1, QStringLiteral("Anfangsbestand"), euro(1000), anfangstag, 0,
                    h1);
    InsertQivEAText(kb2, anfang, 0, b2, QStringLiteral("Anfangsbestand"), euro(1000), anfangstag, 0,
                    h2);
    InsertQivEAText(bk1, anfang, 0, chef, QStringLiteral("Anfangsbestand"), euro(5000), anfangstag,
                    0, h1);
    InsertQivEAText(bk2, anfang, 0, chef, QStringLiteral("Anfangsbestand"), euro(5000), anfangstag,
                    0, h2);
    // The monthly series run up to the program date itself, not a shifted one.
    const TDateTime heute = QuySystemDate();
    const QString ab = QStringLiteral("01.08.2007");
    // Takes cents and multiplies by 100 to reach the raw unit of Currency: -2300 becomes -230000,
    // which is -23.00 euros.
    const auto monatlich = [&](int qiv, int kat, int von, const char* text, qint64 cents, int kst) {
        InsertQivEAMonthly(qiv, kat, von, QString::fromUtf8(text), Currency::fromRaw(cents * 100),
                           heute, ab, 0, kst);
    };
    monatlich(kb1, eg, b1, "Aldi", -2300, h1);
    monatlich(kb1, eg, b1, "Diska", -999, h1);
    monatlich(kb2, eg, b2, "Lidl", -2500, h2);
    monatlich(kb1, eg, b1, "Pfennigpfeiffer", -999, h1);
    monatlich(bk1, vw, chef, "Telefon", -3990, h1);
    monatlich(bk2, vw, chef, "Gemeindezuschuss", 200000, h2);
    // Given directly in raw units: -333300 is -33.33 euros.
    InsertQivEAText(kb1, sp, 0, b1, QStringLiteral("Nikolaus"), Currency::fromRaw(-333300),
                    QStringLiteral("01.12.2007"), 0, h1);
    InsertQivEAText(bk2, sg, 0, chef, QStringLiteral("Klettergerüst"), euro(-2345),
                    QStringLiteral("01.03.2008"), 0, h2);
    InsertQivEAText(bk2, hh, 0, chef, QStringLiteral("Reparatur Dachrinne"), euro(-300),
                    QStringLiteral("01.03.2008"), 0, h2);

    // The monthly series were written one after the other, so only now can the numbers follow the
    // dates. The project invoices added to the first book below keep the numbers they get from
    // InsertQivEA.
    RenumberBelege(kb1, QStringLiteral("KB1_"));
    RenumberBelege(kb2, QStringLiteral("KB2_"));
    InsertProjekte(kb1, hh, QStringLiteral("Gruppenzimmer 1"), h1);
    InsertProjekte(kb1, hh, QStringLiteral("Gruppenzimmer 2"), h2);
    // Six categories fill the two branches of three exactly.
    InsertQivStatKategorien({eg, sp, sg, hh, vw, anfang});
    InsertQivStatKostenstellen({h1, h2});
    return true;
}

// Builds the small set: one cash book with eight categories, one entry in each, and two rooms with
// projects.
bool TdmDemo::CreateQivDemo2()
{
    dmDelete()->DeleteQivDaten(tr);
    QuyCommitRetaining(&tr);
    int chef = 0, b1 = 0, b2 = 0;
    CreateQivUsers(chef, b1, b2);
    if (monthShift_ == 0)
        _SetDemoDatum(QStringLiteral("01.01.2011"), false);
    const int kb = InsertQiv(chef, QStringLiteral("K"), QStringLiteral("Kassenbuch 1"), chef);
    const int h1 = InsertQivKst(QStringLiteral("H1"), QStringLiteral("Haus 1"), chef);
    const int h2 = InsertQivKst(QStringLiteral("H2"), QStringLiteral("Haus 2"), chef);
    QList<int> kategorien;
    for (int i = 1; i <= 8; ++i) {
        kategorien << InsertQivKat(QStringLiteral("K%1").arg(i), QStringLiteral("Kat %1").arg(i),
                                   chef);
        // Categories 1 to 4 get a budget of 1200, categories 5 to 8 one of -1200.
        InsertQivBudget(kategorien.last(), QStringLiteral("01.01.2011"),
                        euro(i <= 4 ? 1200 : -1200));
    }
    for (int i = 1; i <= 8; ++i) {
        // Income falls on 1, 2, 5 and 6, spending on 3, 4, 7 and 8. Odd numbers are 1000 and go to
        // house 1, even ones 1600 and go to house 2, so 5200 of income meets 5200 of spending and
        // each house comes out at zero.
        const bool einnahme = i % 4 == 1 || i % 4 == 2;
        const QString text = einnahme ? QStringLiteral("Einnahmen Verpflegung %1").arg(i)
                                      : QStringLiteral("Ausgaben Lebensmittel %1").arg(i);
        const int betrag = i % 2 == 1 ? 1000 : 1600;
        InsertQivEAText(kb, kategorien[i - 1], 0, chef, text, euro(einnahme ? betrag : -betrag),
                        QStringLiteral("01.08.2011"), 0, i % 2 == 1 ? h1 : h2);
    }
    // Index 3 is category 4, one of the spending ones. The two rooms add 24000 of spending to it.
    InsertProjekte(kb, kategorien[3], QStringLiteral("Gruppenzimmer 1"), h1);
    InsertProjekte(kb, kategorien[3], QStringLiteral("Gruppenzimmer 2"), h2);
    return true;
}

// Starts the tree of notes afresh, with the current user in charge of all of them.
bool TdmDemo::CreateNotizenDemo()
{
    dmDelete()->DeleteNotizen(tr);
    QuyCommitRetaining(&tr);
    return InsertNotizTree(currentUser_);
}

bool TdmDemo::InsertNotizTree(int bearbeiterId)
{
    // The kind of note is looked up or created once and then kept in the member for later calls.
    if (notizArt_ == 0)
        notizArt_ = GetOrInsertUnivers(NotizArtTitel, QStringLiteral("Notizen"),
                                       QStringLiteral("Standardnotizen"));
    // Two digits keep the texts in order when sorted as text; without the zero, 10 would come
    // before 2.
    const auto zwei = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    // Gives 5 top categories, 25 categories and 250 notes, 280 rows in all. Each level passes its
    // id down as the parent, and the last note is called "05.05.10 Notiz".
    for (int i = 1; i <= 5; ++i) {
        const int ober = InsertNotiz(bearbeiterId, 0, zwei(i) + QStringLiteral(". Oberkategorie"));
        for (int j = 1; j <= 5; ++j) {
            const QString kategorie = zwei(i) + u'.' + zwei(j);
            const int kat =
                InsertNotiz(bearbeiterId, ober, kategorie + QStringLiteral(" Kategorie"));
            for (int k = 1; k <= 10; ++k)
                InsertNotiz(bearbeiterId, kat,
                            kategorie + u'.' + zwei(k) + QStringLiteral(" Notiz"));
        }
    }
    return true;
}
