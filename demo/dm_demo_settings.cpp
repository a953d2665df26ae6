// Settings written by the generator, and the standard settings of a new demo database.

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/developer_flag.h"
#include "base/text/string_numbers.h"
#include "database/datenbank.h"
#include "database/dm_init.h"
#include "demo/dm_demo.h"
#include "services/dm_ot.h"
#include "services/dm_par.h"

void TdmDemo::SetParStr(const QString& name, const QString& text)
{
    // Through the settings store, so that its copy stays current; names are stored upper-case
    // and looked up so.
    dmPAR()->WritePar(tr, name, text);
    // The commit covers whatever else is pending in tr, so a setting cannot be rolled back
    // together with rows written shortly before it.
    QuyCommit(&tr);
}

void TdmDemo::SetParInt(const QString& name, int value)
{
    // Stored as decimal text, which GetParInt turns back into a number.
    SetParStr(name, QString::number(value));
}

void TdmDemo::SetParBool(const QString& name, bool value)
{
    SetParStr(name, value ? QStringLiteral("Ja") : QStringLiteral("Nein"));
}

void TdmDemo::SetParDate(const QString& name, TDateTime value)
{
    SetParStr(name, QuyDateToStr(value));
}

void TdmDemo::SetParHisInt(int kind, int value, TDateTime validFrom)
{
    // Dated settings take their own way through dmOT and the shared query qu, not through
    // SetParStr, so several values of one kind can stand side by side with different start dates.
    dmOT()->SetParHisInt(qu, kind, value, validFrom);
    qu.close();
}

void TdmDemo::SetParHisIntText(int kind, int value, const QString& frameDate)
{
    SetParHisInt(kind, value, _StrToDemoDate(frameDate));
}

QString TdmDemo::GetParText(const QString& name)
{
    // The name is compared as given, without conversion to upper case, so callers must spell it as
    // it is stored.
    QuyExecSQL(qu, QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME=:NAME"),
               {{"NAME", fb::Value(name)}});
    // A missing setting gives an empty string. The value is taken out before the query is closed.
    const QString value = qu.eof() ? QString() : qu.field(0).asString();
    qu.close();
    return value;
}

int TdmDemo::GetParInt(const QString& name)
{
    // A missing, empty or non-numeric setting gives 0, so a caller cannot tell it from a stored 0.
    // Blanks around the number do no harm.
    return GetParText(name).trimmed().toInt();
}

bool TdmDemo::GetParBool(const QString& name)
{
    return QuyIsJa(GetParText(name));
}

// Inserts the list entries of one step, in table order, and stores each id through the entry's
// pointer. SetStandardParameters calls it with 8, 10, 12, 16 and 18 between its other inserts; a
// step without rows does nothing.
void TdmDemo::standardLists(int step)
{
    struct Entry
    {
        int step;
        // The number of the list in which the entry is filed.
        int titel;
        const char* kurz;
        const char* bez;
        // Receives the id of the entry. It is written without a check, so it must never be null;
        // entries whose id nobody needs point to ignored.
        int* id;
    };
    int ignored = 0;
    // The table is built anew on each call because it holds addresses of members of this object.
    // The criteria run from 4 down to 1, but each id still lands at its own index: A4 goes to
    // index 3, A1 to index 0.
    const Entry entries[] = {
        {8, 4, "A", "", &ignored},
        {8, 4, "V", "", &famSt_},
        {8, 67, "1", "", &schwerpunkt_},
        {8, 13, "S", "Standardbezirk", &bezirk_},
        {8, 7, "A4", "Anmeldekriteruim 4", &anmeldekriterien_[3]},
        {8, 7, "A3", "Anmeldekriterium 3", &anmeldekriterien_[2]},
        {8, 7, "A2", "Anmeldekriterium 2", &anmeldekriterien_[1]},
        {8, 7, "A1", "Anmeldekriterium 1", &anmeldekriterien_[0]},
        {8, 8, "K4", "Kriterium 4", &kindKriterien_[3]},
        {8, 8, "K3", "Kriterium 3", &kindKriterien_[2]},
        {8, 8, "K2", "Kriterium 2", &kindKriterien_[1]},
        {8, 8, "K1", "Kriterium 1", &kindKriterien_[0]},
        {10, 34, "N", "Normal", &arbeitsstatus_[0]},
        {10, 34, "E", "Erziehungsurlaub", &arbeitsstatus_[1]},
        {10, 34, "B", "Beurlaubt", &arbeitsstatus_[2]},
        {10, 1, "Ru", "Russland", &ignored},
        {10, 2, "Ru", "Russland", &ignored},
        {10, 3, "Ru", "russisch", &ignored},
        {12, 64, "1", "1", &ignored},
        {12, 64, "2", "2", &ignored},
        {12, 64, "3", "3", &ignored},
        {12, 64, "4", "4", &ignored},
        {12, 64, "5", "5", &ignored},
        {16, 36, "1", "", &arbeitsweisen_[0]},
        {16, 36, "2", "", &arbeitsweisen_[1]},
        {16, 36, "3", "", &arbeitsweisen_[2]},
        {16, 36, "4", "", &arbeitsweisen_[3]},
        {16, 25, "BF_JUGENDAMT", "Befristung Jugendamt", &ignored},
        {16, 25, "UEBERGANG", "UEBERGANG", &ignored},
        {16, 25, "POSTEING", "POSTEING", &ignored},
        {16, 25, "DEMO_KIND", "DEMO_KIND", &ignored},
        {16, 25, "DEMO_ELTERNHAUS", "DEMO_ELTERNHAUS", &ignored},
        {16, 25, "DEMO_ADRESSE", "DEMO_ADRESSE", &ignored},
        {18, 10, "1", "MICOS-Laufart für Demodaten", &micosLaufart_},
        {18, 72, "Notizen", "Standardnotizen", &ignored},
        {18, 54, "B", "", &ignored},
        {18, 54, "M", "", &ignored},
        {18, 54, "S", "", &ignored},
        {18, 56, "010000", "jährlich", &ignored},
        {18, 56, "020000", "2-jährlich", &ignored},
        {18, 56, "000100", "monatlich", &ignored},
        {18, 57, "H", "", &ignored},
        {18, 57, "S", "", &ignored},
        {18, 57, "T", "", &ignored},
        {18, 57, "Z", "", &ignored},
        {18, 55, "E", "eigenes", &ignored},
        {18, 58, "L", "linear", &ignored},
    };
    for (const Entry& entry : entries)
        if (entry.step == step)
            *entry.id = GetOrInsertUnivers(entry.titel, QString::fromUtf8(entry.kurz),
                                           QString::fromUtf8(entry.bez));
}

// Prepares a new database for one federal state: basic rows, settings, lists, addresses and meal
// prices. The scenarios call it before their own inserts because they look up its prices and
// settings afterwards. It has no early exit and returns true.
bool TdmDemo::SetStandardParameters(int state)
{
    tacho.Step();
    // Has to come first: MITKRAFTART_MV_P_ID, KINDSTAATSANG and the like are read further down,
    // and nothing in this method writes them.
    dmInit()->InitNeueDatenbankFuerBundesland(tr, state);
    fillFreeFields_ = false;
    state_ = state;

    eigeneAdresse_ = EnsureEigeneAdresse();

    Datenbank()->SetAktKita(0);
    logbuchId_ = Datenbank()->WriteLogbuch(qu, 2, 0, QStringLiteral("Demodaten installiert."),
                                           QuySystemNow());
    // The same query object serves the following calls, so it is closed as soon as the log entry
    // is written.
    qu.close();

    // Taken once, so that the settings that carry it show the same moment.
    const QString jetzt = QuyDateTimeToStr(QuySystemNow());
    SetParStr(QStringLiteral("BEHINDAUSHIS"), QStringLiteral("Ja"));
    SetParStr(QStringLiteral("EMAILNICHTABFRAGEN"), QStringLiteral("Ja"));
    SetParStr(QStringLiteral("DATENSICHERUNG_AM"), jetzt);
    SetParInt(QStringLiteral("KITAANZEIGEMODUS"), 4);
    SetParInt(QStringLiteral("VERTRAGSEINGABEMODUS"), 9);
    SetParStr(QStringLiteral("MITBEITRAEGEBERECHNEN"), QStringLiteral("Ja"));
    SetParStr(QStringLiteral("MITWIEDERVORLAGEN_BEIZAHL_BIS"), QStringLiteral("Ja"));
    SetParStr(QStringLiteral("CSVIMPORTVAXO_01_WIZARD"), QStringLiteral("Ja"));
    if (QuyIsMeinComputer()) {
        SetParStr(QStringLiteral("DATENSICHERUNG_TIMESTAMP"), QStringLiteral("Nein"));
        // The year becomes part of the setting's name: with a program date in 2011 it is
        // BV_JAHRESSOLL_2011.
        SetParStr(QStringLiteral("BV_JAHRESSOLL_%1").arg(QuySystemDate().toQDate().year()), jetzt);
    }

    rolleSuperUser_ = _GetRolle_SuperUser();
    EnsureDemoBearbeiter();

    standardLists(8);
    // The order P, W, A, Z fixes which index stands for which setting. A setting that is missing
    // leaves 0 at its place.
    mitKraftArten_ = {GetParInt(QStringLiteral("MITKRAFTART_MV_P_ID")),
                      GetParInt(QStringLiteral("MITKRAFTART_MV_W_ID")),
                      GetParInt(QStringLiteral("MITKRAFTART_MV_A_ID")),
                      GetParInt(QStringLiteral("MITKRAFTART_MV_Z_ID"))};
    standardLists(10);
    staatsang_ = GetParInt(QStringLiteral("KINDSTAATSANG"));
    herkunft_ = GetParInt(QStringLiteral("KINDHERKUNFT"));
    sprache_ = GetParInt(QStringLiteral("KINDSPRACHE"));
    konfession_ = GetParInt(QStringLiteral("KINDKONFESSION"));
    behinderung_ = GetParInt(QStringLiteral("KINDBEHINDERUNG"));
    versDurch_ = GetParText(QStringLiteral("KINDVERSDURCH"));
    standardLists(12);

    const char* aerzte[] = {"Dr. med. Hausmann", "Dr. med. Kinderling", "Dr. med. Sonnberg"};
    // The bound is the size of aerzte_, so the name list above needs at least as many entries; the
    // same holds for krankenkassen_ below.
    for (size_t i = 0; i < aerzte_.size(); ++i)
        aerzte_[i] = InsertAdr(QStringLiteral("A"), QString::fromUtf8(aerzte[i]));
    const char* kassen[] = {"Universa", "Barmer", "AOK"};
    for (size_t i = 0; i < krankenkassen_.size(); ++i)
        krankenkassen_[i] = InsertAdr(QStringLiteral("K"), QString::fromUtf8(kassen[i]));

    // The second argument separates two sets: "K" gets the children's prices below, "M" those of
    // the staff. That is why the short name "M" can occur in both.
    const int kA =
        EnsureKalSta(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("anwesend"));
    const int kM = EnsureKalSta(QStringLiteral("M"), QStringLiteral("K"),
                                QStringLiteral("anwesend mit Mittagessen"));
    const int kB =
        EnsureKalSta(QStringLiteral("B"), QStringLiteral("K"), QStringLiteral("BuT-Mittagessen"));
    EnsureKalSta(QStringLiteral("Z"), QStringLiteral("K"), QStringLiteral("HPZ-Zubringer"));
    const int mM = EnsureKalSta(QStringLiteral("M"), QStringLiteral("M"),
                                QStringLiteral("anwesend mit Mittagessen"));
    const int mN = EnsureKalSta(QStringLiteral("N"), QStringLiteral("M"),
                                QStringLiteral("anwesend mit Frühstück"));
    // Lists of the short names from above, each name ended by a semicolon.
    SetParStr(QStringLiteral("HPZ_ANWESENHEIT_BEFOERDERUNG"), QStringLiteral("Z;"));
    SetParStr(QStringLiteral("HPZ_ANWESENHEIT_BETREUUNG"), QStringLiteral("A;Z;"));

    // Amounts in cents. A price of the short name is kept: the short names are unique, and the
    // settings may run on a database that has them.
    const auto preis = [this](const char* kurz, const char* bez, int cent, const char* einheit,
                              int wofuer, int uPosArt = 0) {
        // Looks for the short name first; an id other than 0 means that the price exists and stays
        // untouched, whatever amount it has.
        const int found = scalarInt(QStringLiteral("SELECT ID FROM VQ_PREISE WHERE KURZ=:KURZ"),
                                    {{"KURZ", fb::Value(QString::fromUtf8(kurz))}});
        if (found != 0)
            return found;
        // The raw value counts ten-thousandths, hence the factor 100: 220 cents become 22000,
        // which is 2.20. The cast comes before the multiplication so that it runs in 64 bits.
        return InsertPreis(QString::fromUtf8(kurz), QString::fromUtf8(bez),
                           Currency::fromRaw(qint64(cent) * 100), wofuer,
                           QString::fromUtf8(einheit), QString(), uPosArt);
    };
    int erster = 0;
    int zweiter = 0;
    int but = 0;
    // Both branches must fill the same three ids, which are linked to the attendance states below.
    // State 16 works with a bonus of -50 cents, the others with a separate price of 3.50. The
    // Saxon scenarios use state 13 and so rely on EGKF, EGKM and EGKBuT from the second branch.
    if (state == 16) {
        erster = preis("F", "Essengeld Kinder Frühstück", 220, "Tag", 1);
        zweiter = preis("M", "Essengeld Kinder Mittag", 250, "Tag", 1);
        but = preis("B", "Essengeld Kinder Bonus", -50, "Tag", 1);
        preis("G", "Essengeld Getränke", 30, "Tag", 1);
    } else {
        erster = preis("EGKF", "Essengeld Kinder Frühstück", 150, "Tag", 1);
        zweiter = preis("EGKM", "Essengeld Kinder Frühstück und Mittag", 350, "Tag", 1);
        but = preis("EGKBuT", "Essengeld Kinder Mittag (BuT)", 350, "Tag", 1, 1);
    }
    // From here on an attendance state leads to its meal price, so prices and states must both
    // exist by now.
    SetKalStaInt(kA, "EGPREIS_ID", erster);
    SetKalStaInt(kM, "EGPREIS_ID", zweiter);
    SetKalStaInt(kB, "EGPREIS_ID", but);
    SetKalStaInt(mN, "EGPREIS_ID", preis("EGMF", "Essengeld Mitarbeiter Frühstück", 150, "Tag", 4));
    SetKalStaInt(mM, "EGPREIS_ID",
                 preis("EGMM", "Essengeld Mitarbeiter Frühstück und Mittag", 300, "Tag", 4));
    // The Saxon scenarios find FB, SG and Diff6h9h by these short names; renaming one here breaks
    // their extra contracts.
    preis("FB", "Förderbeitrag", 5000, "Monat", 2);
    preis("FB2", "halber Förderbeitrag", 2500, "Monat", 2);
    preis("SG", "Schulgeld", 15000, "Monat", 5);
    preis("Englisch", "Englischunterricht", 1500, "", 6);
    preis("Tanz", "Tanzunterricht", 1700, "", 6);
    preis("Krippe", "Zusatzstunde Krippe", 800, "Stunde", 7);
    preis("Kindergarten", "Zusatzstunde Kindergarten", 500, "Stunde", 7);
    preis("Hort", "Zusatzstunde Hort", 300, "Stunde", 7);
    preis("Diff6h9h", "DifferenzAufstocker", 3701, "Monat", 2);
    preis("Vesper", "monatliche Verpflegungspauschale Vesper", 2000, "monatlich", 8);
    preis("Frühstück", "monatliche Verpflegungspauschale Frühstück", 3000, "monatlich", 8);
    preis("Voll", "monatliche Verpflegungspauschale Vollverpflegung", 5000, "monatlich", 8);

    tacho.Step();
    standardLists(16);

    zahlerJugendamt_ = InsertAdr(QStringLiteral("Z"), QStringLiteral("Zahler Jugendamt"));
    SetAdrStr(zahlerJugendamt_, "ERLASSZAHLER", 1, QStringLiteral("J"));
    zahlerBuT_ = InsertAdr(QStringLiteral("Z"), QStringLiteral("BuT-Zahler"));
    SetAdrStr(zahlerBuT_, "ERLASSZAHLER", 1, QStringLiteral("J"));
    landkreis_ = InsertAdr(QStringLiteral("C"), QStringLiteral("Landkreis"));
    kommune_ = InsertAdr(QStringLiteral("G"), QStringLiteral("BV-Kommune"));
    // The setting holds the id of the address, so the address has to be inserted before it.
    SetParInt(QStringLiteral("ZAHLERJUGENDAMT"), zahlerJugendamt_);
    InsertAdr(QStringLiteral("N"), QStringLiteral("Unfallkasse für Kinder"));
    InsertAdr(QStringLiteral("N"), QStringLiteral("Unfallkasse für Mitarbeiter"));
    InsertAdr(QStringLiteral("J"), QStringLiteral("Jugendamt Abt. Kita"));

    standardLists(18);

    InsertAdr(QStringLiteral("H"), QStringLiteral("Spielgerätehersteller"));
    InsertAdr(QStringLiteral("H"), QStringLiteral("Möbelhersteller"));
    InsertAdr(QStringLiteral("L"), QStringLiteral("Spielgerätelieferant"));
    InsertAdr(QStringLiteral("L"), QStringLiteral("Möbellieferant"));

    SetParStr(QStringLiteral("POSTAUSGANG"), posteingang_);
    // In minutes, the span from 360 to 1020 is 660 long and splits into 44 steps of 15.
    SetParInt(QStringLiteral("DPL_MINUTENVON"), 360);
    SetParInt(QStringLiteral("DPL_MINUTENBIS"), 1020);
    SetParInt(QStringLiteral("DPL_MINUTENDIFF"), 15);
    SetParStr(QStringLiteral("PROJEKTBUILD"), QStringLiteral("2536"));
    return true;
}
