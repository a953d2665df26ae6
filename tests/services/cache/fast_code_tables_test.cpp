/*
 * Checks the tables that TdmFast keeps in memory: captions, lists for combo boxes, and dates
 * derived from settings. A test inserts rows or settings into the database, calls load() and then
 * asks fast, which reads many tables on their first use and keeps them until the next load().
 * Boxes are filled through RecordingBox, whose items, key and hint are then compared. Hooks are
 * shared by the whole program, so a test that replaces one installs the neutral ones again at its
 * end.
 */
#include "base/care_rules.h"
#include "base/dates/date_format.h"
#include "services/cache/fast_combo_target.h"
#include "tests/services/cache/fast_fixture.h"
#include "tests/support/neutral_service_hooks.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Records what a filler puts into a box.
class RecordingBox : public FastComboTarget
{
public:
    // Leaves key and hint alone, so a box keeps its selection and hint while it is filled anew.
    void Clear() override { items.clear(); }
    void AddKey(const QString& key, const QString& text) override { items << key + u'=' + text; }
    void AddKeyInt(int key, const QString& text) override { AddKey(QString::number(key), text); }
    void AddKeyNZ(const QString& key) override
    {
        AddKey(key, QStringLiteral("[nicht zugeordnet]"));
    }
    QString Key() const override { return key; }
    int KeyAsInteger() const override { return key.toInt(); }
    void SetKey(const QString& k) override { key = k; }
    void SetKeyAsInteger(int k) override { key = QString::number(k); }
    void SelectKeyInt(int k) override { key = QString::number(k); }
    void SelectIfSingle(bool) override
    {
        // Two items mean the entry for "not assigned" and one real entry, whose key is taken:
        // "2=Zwei" selects 2. The flag passed in has no effect here.
        if (items.size() == 2)
            key = items.at(1).section(u'=', 0, 0);
    }
    void FillGeschlecht() override { items << QStringLiteral("Geschlecht"); }
    QString Hint() const override { return hint; }
    void SetHint(const QString& h) override { hint = h; }

    QStringList items;
    QString key;
    QString hint;
};

class FastCodeTablesTest : public FastTest
{
protected:
    // Changes the database alone; fast shows the row after a load(). The texts go into the SQL as
    // they are, so they must not contain a single quote.
    void addUnivers(int id, int titel, const QString& kurz, const QString& bez)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES "
                                  "(%1, %2, '%3', '%4')")
                       .arg(id)
                       .arg(titel)
                       .arg(kurz, bez));
    }
};

TEST_F(FastCodeTablesTest, BookkeepingSystemsComparedExactly)
{
    // The whole setting has to match, case and blanks included; what does not match has code 0.
    const struct
    {
        const char* setting;
        int code;
    } cases[] = {{"DTA", 1},  {"INFOMA_810", 4}, {"SEPA-2in1", 14}, {"Diamant", 15},
                 {"sepa", 0}, {"", 0},           {"DATEV ", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmFast::FinanzwesenCodeOf(c.setting), c.code) << c.setting;

    setPar("ZBVFIBU", "SEPA-2in1");
    load();
    EXPECT_EQ(fast->GetFinanzwesenBez(), "SEPA (2in1)");
    EXPECT_TRUE(fast->Par().SchalterbezahlungErlaubt);
    setPar("ZBVFIBU", "DATEV");
    load();
    EXPECT_EQ(fast->GetFinanzwesenBez(), "Datev");
    EXPECT_FALSE(fast->Par().SchalterbezahlungErlaubt);
}

TEST_F(FastCodeTablesTest, CaptionsOfCodesAndLetters)
{
    // The second number is the code list: in this test 20 serves street abbreviations, 21 towns by
    // postcode, 24 priorities and 28 the ids in MITKRAFTARTEN_P.
    addUnivers(9001, 20, "Str.", "Straße");
    addUnivers(9002, 21, "12345", "Musterstadt");
    addUnivers(9003, 24, "3", "niedrig");
    addUnivers(9004, 24, "1", "hoch");
    addUnivers(9005, 24, "A", "egal");
    addUnivers(9006, 28, "P", "pädagogisch");
    load();

    EXPECT_EQ(fast->GetPosArtBez("V"), "Verpflegung");
    EXPECT_EQ(fast->GetPosArtBez("1"), "Mittagessen Berlinpass");
    EXPECT_EQ(fast->GetPosArtBez("X"), "X");
    EXPECT_EQ(fast->GetBetreuungBez("U"), "Krippe");
    EXPECT_EQ(fast->GetAltvertraegeModusBez(), "vor diesem Monat");
    // The abbreviation is found without regard to case and replaced by its long text; a street
    // without one stays as it is.
    EXPECT_EQ(fast->ExpandStrasse("str. Am Hang 4"), "Straße Am Hang 4");
    EXPECT_EQ(fast->ExpandStrasse("Weg 1"), "Weg 1");
    EXPECT_EQ(fast->GetOrtZuPlz(" 12345 "), "Musterstadt");
    // All three rows of list 24 count, but mPrio below takes the two whose KURZ is a number and
    // sorts them by it, so "hoch" (1) comes before "niedrig" (3) and "egal" is left out.
    EXPECT_EQ(fast->CountUnivers(24), 3);
    EXPECT_EQ(fast->Par().MITKRAFTARTEN_P, "9006;");
    EXPECT_EQ(stored("MITKRAFTARTEN_P"), "9006;");

    QStringList prio;
    for (fast->mPrio.first(); !fast->mPrio.eof(); fast->mPrio.next())
        prio << fast->mPrio.fieldByName("Bez").asString();
    EXPECT_EQ(prio, (QStringList{"hoch", "niedrig"}));

    const TDateTime from = TDateTime::encodeDate(2020, 5, 10);
    // The group changes on the birthday itself: 9 May 2022 is still group 1, 10 May 2022 is group
    // 2 and the third birthday group 3. For care kind H that last date gives 4.
    EXPECT_EQ(fast->GetAltersgruppe("K", from, TDateTime::encodeDate(2022, 5, 9)), 1);
    EXPECT_EQ(fast->GetAltersgruppe("K", from, TDateTime::encodeDate(2022, 5, 10)), 2);
    EXPECT_EQ(fast->GetAltersgruppe("K", from, TDateTime::encodeDate(2023, 5, 10)), 3);
    EXPECT_EQ(fast->GetAltersgruppe("H", from, TDateTime::encodeDate(2023, 5, 10)), 4);
}

// The code table is read on first use after a load, so every load shows the codes of its time.
TEST_F(FastCodeTablesTest, CodeTableReadAgainAfterEachLoad)
{
    addUnivers(9201, 20, "Pl.", "Platz");
    load();
    // This read has to come before the UPDATE. Otherwise the check after it could be the first use
    // of the table and show "Markt" already.
    EXPECT_EQ(fast->GetUniversBez(9201), "Platz");
    EXPECT_EQ(fast->Par().ArbeitsstatusNormalId, 0);
    EXPECT_FALSE(fast->Par().HatZahlerKassenlaufMerkmal);
    db.execute("UPDATE VQ_UNIVERS SET BEZ='Markt' WHERE ID=9201");
    addUnivers(9202, 24, "2", "mittel");
    // The blanks around n do not keep the row from being found as the normal work status.
    addUnivers(9203, 34, " n ", "normal");
    addUnivers(9204, 73, "K", "Kassenlauf");
    EXPECT_EQ(fast->GetUniversBez(9201), "Platz");
    load();
    EXPECT_EQ(fast->Par().ArbeitsstatusNormalId, 9203);
    EXPECT_TRUE(fast->Par().HatZahlerKassenlaufMerkmal);
    EXPECT_EQ(fast->GetUniversBez(9201), "Markt");
    EXPECT_EQ(fast->GetUniversKurz(9202), "2");
    EXPECT_EQ(fast->mPrio.recordCount(), 1);
}

// Banks, roles and projects too are read on first use and kept until the next load.
TEST_F(FastCodeTablesTest, BanksRolesAndProjectsKeptUntilTheNextLoad)
{
    db.execute("INSERT INTO VQ_BLZ (ID, BLZ, KURZ) VALUES (1, '10010010', 'Postbank')");
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (7, 'Kasse')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (90, 'B', 'Anna')");
    db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, ERFASSTVON) VALUES (4, 'Sommerfest', 90)");
    load();
    const auto shown = [this] {
        RecordingBox rollen, projekte, banken;
        fast->FillRolleComboBox(&rollen);
        fast->FillProjektComboBox(&projekte);
        fast->FillBLZComboBox(&banken);
        return QStringList{fast->GetBankKurz(" 10010010 "), fast->GetRolleKurz(7),
                           rollen.items.join(u'|'), projekte.items.join(u'|'),
                           banken.items.join(u'|')};
    };
    const QStringList first = shown();
    EXPECT_EQ(first.mid(0, 2), (QStringList{"Postbank", "Kasse"}));
    EXPECT_TRUE(first[2].endsWith("7=Kasse")) << qPrintable(first[2]);
    EXPECT_TRUE(first[3].endsWith("4=Sommerfest")) << qPrintable(first[3]);
    EXPECT_TRUE(first[4].contains("10010010")) << qPrintable(first[4]);

    db.execute("UPDATE VQ_BLZ SET KURZ='Bank Zwei'");
    db.execute("UPDATE VQ_ROLLE SET KURZ='Leitung'");
    db.execute("UPDATE VQ_QIVPROJEKT SET KURZ='Herbstfest'");
    EXPECT_EQ(shown(), first);
    load();
    const QStringList second = shown();
    EXPECT_EQ(second.mid(0, 2), (QStringList{"Bank Zwei", "Leitung"}));
    EXPECT_TRUE(second[3].endsWith("4=Herbstfest")) << qPrintable(second[3]);
}

// Calculation tables, print templates, follow-up rules, fee modes, payment runs, dated
// settings, payers, calendar statuses, categories and cost centres are read on their first use
// after a load too and kept until the next load.
TEST_F(FastCodeTablesTest, TablesLeftToFirstUseReadAgainAfterEachLoad)
{
    setPar("BV_BEGINNTAM", "01.01.2020");
    load();
    // Touches each table in question, so the first call makes them all count as read and later
    // calls tell whether they were kept.
    const auto shown = [this] {
        return QStringList{
            QString::number(fast->HatCalcArtB()),
            QString::number(fast->HatCalcArtF()),
            QString::number(fast->CalcTabellen().Count()),
            QString::number(fast->DruckvorlagenV().recordCount()),
            QString::number(fast->HatWiedervorlageRegelnKind()),
            QString::number(fast->BVModusFlag()),
            QuyDateToStr(fast->ErsterOffenerBeitragstag()),
            QString::number(fast->GetEssengeldModusKinder(TDateTime::encodeDate(2024, 5, 1))),
            QString::number(fast->EssengeldKinderAusAnwesenheit()),
            QString::number(fast->Zahler().Count()),
            QString::number(fast->KalenderStatus().Count()),
            fast->GetKategorieKurz(5),
            fast->GetKostenstelleKurz(7),
        };
    };
    // Without a payment run the first open day is the one from BV_BEGINNTAM.
    const QStringList empty = {"0", "0", "0", "0", "0", "0", "01.01.2020",
                               "0", "0", "0", "0", "",  ""};
    EXPECT_EQ(shown(), empty);

    db.execute("INSERT INTO VQ_CALCT (ID, BEZ, ART) VALUES (1, 'Tabelle', 'F')");
    db.execute("INSERT INTO VQ_DRUCKV (ID, ART, DATEINAME) VALUES (5, 'V', 'Brief')");
    addUnivers(9301, 20, "U", "Untersuchung");
    db.execute("INSERT INTO VQ_WVUSER (ID, WVART, ZEITPUNKT, KURZ, BEZ, WVGRUND) VALUES "
               "(3, 'K', 1, 'Regel', 'Regel', 9301)");
    db.execute("INSERT INTO VQ_BEIORT (ID, ORT_ID, BV_MODUS) VALUES (1, 9, 3)");
    db.execute("INSERT INTO VQ_BEIORT (ID, ORT_ID, BV_MODUS) VALUES (2, 9, 1)");
    // The run ends on 31 March 2024, so the first open day moves to 1 April 2024.
    db.execute("INSERT INTO VQ_DTA (ID, STATUS, BIS) VALUES (1, 'J', DATE '2024-03-31')");
    db.execute("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (1, 1, 3, DATE '2024-01-01')");
    // Begins on the day of the test run and so does not hold on 1 May 2024, the day shown() asks
    // for: the row from January with the value 3 counts.
    db.execute("INSERT INTO VQ_PARHIS (ID, ART, INTWERT, VON) VALUES (2, 1, 5, CURRENT_DATE)");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (90, 'Z', 'Zahler')");
    db.execute("INSERT INTO VQ_KALSTA (ID, STATUS, ART, KURZ) VALUES (4, 'Urlaub', 'M', 'U')");
    db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 90, 'Miete', 'M')");
    db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 90, 'Haus', 'H')");
    // The tables were empty when first read. An empty result has to be kept like any other, or the
    // new rows would show before the next load().
    EXPECT_EQ(shown(), empty);
    load();
    EXPECT_EQ(shown(), (QStringList{"0", "1", "1", "1", "1", "1", "01.04.2024", "3", "1", "1", "1",
                                    "Miete", "Haus"}));
}

TEST_F(FastCodeTablesTest, CodeListBoxesShowShortTextsByTheirFlagAndKeepSelectionAndHint)
{
    addUnivers(9101, 3, "de", "Deutsch");
    addUnivers(9102, 1, "D", "Deutschland");
    // N leaves the short text out of the language box; the country box, whose flag is not set
    // here, shows "D - Deutschland".
    setPar("CB_SPRACHE_MK", "N");
    load();

    RecordingBox sprache;
    sprache.key = QStringLiteral("9101");
    fast->FillSpracheComboBox(&sprache);
    EXPECT_EQ(sprache.items, (QStringList{"=Nicht zugeordnet.", "9101=Deutsch"}));
    EXPECT_EQ(sprache.key, "9101");
    // A hint is supplied where the box has none; the country box below keeps its own.
    EXPECT_EQ(sprache.hint, "Sprache");

    RecordingBox staat;
    staat.hint = QStringLiteral("eigener Hinweis");
    fast->FillStaatsangComboBox(&staat);
    EXPECT_EQ(staat.items.last(), "9102=D - Deutschland");
    EXPECT_EQ(staat.hint, "eigener Hinweis");
}

TEST_F(FastCodeTablesTest, InstitutionAndCarrierBoxes)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'T', 'Träger Fünf')");
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (6, 'T', 'Träger Sechs')");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ, TRAEGER_ID) VALUES (2, 'Zwei', 5)");
    db.execute("INSERT INTO VQ_KITA (ID, KURZ, TRAEGER_ID) VALUES (10, 'Zehn', 6)");
    load();

    RecordingBox kitas;
    fast->FillKitaComboBox(&kitas);
    // Sorted by name, not by id: Zehn (10) stands before Zwei (2).
    EXPECT_EQ(kitas.items, (QStringList{"=[nicht zugeordnet]", "10=Zehn", "2=Zwei"}));
    fast->FillKitaComboBoxTraeger(&kitas, 5);
    EXPECT_EQ(kitas.items, (QStringList{"=[nicht zugeordnet]", "2=Zwei"}));
    // One institution is left for carrier 5, so SelectIfSingle picks it.
    EXPECT_EQ(kitas.key, "2");
    fast->FillKitaComboBox(nullptr);

    // The hook is static and would outlast the test, hence installNeutralServiceHooks() below. Its
    // 5 limits the box to this carrier while the second argument is false.
    TdmFast::BearbeiterVariable61Hook = [] { return 5; };
    RecordingBox traeger;
    fast->FillTraegerComboBox(&traeger, false);
    EXPECT_EQ(traeger.items, (QStringList{"5=Träger Fünf"}));
    fast->FillTraegerComboBox(&traeger, true);
    EXPECT_EQ(traeger.items.size(), 3);
    installNeutralServiceHooks();
}

TEST_F(FastCodeTablesTest, CashBooksOfOtherUsersNeedTheRight)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (3, 'Drei')");
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, KITA_ID) VALUES (1, 'Kasse Drei', 3)");
    db.execute("INSERT INTO VQ_QIV (ID, KURZ) VALUES (2, 'Zentralkasse')");
    load();

    RecordingBox box;
    // Without right 1402 the box lists books that belong to no institution, or, with KitaFilter 3,
    // the book of that institution. Once the neutral hooks are back, both books show although the
    // filter is still set.
    TdmPAR::HasRechtHook = [](int right) { return right != 1402; };
    fast->FillFinanzkontoFilterComboBox(&box);
    EXPECT_EQ(box.items, (QStringList{"0=[Alle Finanzkonten]", "2=Zentralkasse"}));
    datenbank.KitaFilter = 3;
    fast->FillFinanzkontoFilterComboBox(&box);
    EXPECT_EQ(box.items, (QStringList{"0=[Alle Finanzkonten]", "1=Kasse Drei"}));
    installNeutralServiceHooks();
    fast->FillFinanzkontoFilterComboBox(&box);
    EXPECT_EQ(box.items.size(), 3);
}

TEST_F(FastCodeTablesTest, CareEndsChosenByStateAndSettings)
{
    const TDateTime march2021 = TDateTime::encodeDate(2021, 3, 15);
    const TDateTime feb2010 = TDateTime::encodeDate(2010, 2, 15);
    load();
    // 36 months after birth, taken back to the first of the month: 15 March 2021 gives 1 March
    // 2024. With UEBERGANGMONATE at 24 it is 1 March 2023.
    EXPECT_EQ(fast->GetUebergangsdatum(march2021), TDateTime::encodeDate(2024, 3, 1));
    EXPECT_EQ(fast->GetHortEnde(feb2010), QuyHortEndNW(feb2010));
    // H, a missing kind and an unknown one all lead to the end of after-school care; K has the
    // kita end.
    for (const char* art : {"H", "", "x"})
        EXPECT_EQ(fast->GetBetreuungsendeByArt(art, feb2010), QuyHortEndNW(feb2010)) << art;
    EXPECT_EQ(fast->GetBetreuungsendeByArt("K", feb2010), QuyKitaEndNW(feb2010));
    // A contribution kind the database does not know has no care kind.
    EXPECT_EQ(fast->GetBetreuungsendeByBeitrag(12345, feb2010), QuyHortEndNW(feb2010));
    // These states share the standard date, while 13 has its own.
    for (int state : {0, 5, 17, 266})
        EXPECT_EQ(TdmFast::GetStichtagsdatum(state, feb2010), QuyKitaEndStandard(feb2010)) << state;
    EXPECT_EQ(TdmFast::GetStichtagsdatum(13, feb2010), QuyKitaEndSN(feb2010));

    setPar("UEBERGANGMONATE", "24");
    setPar("BUNDESLAND", "NI");
    load();
    EXPECT_EQ(fast->GetUebergangsdatum(march2021), TDateTime::encodeDate(2023, 3, 1));
    EXPECT_EQ(fast->GetHortEnde(feb2010), QuyHortEnd(feb2010));
    EXPECT_EQ(fast->GetKitaEnde(feb2010), QuyKitaEndNI(feb2010));

    // BUNDESLAND is still NI from above, yet mode 1 gives the last day of the month of the 14th
    // birthday: 15 February 2010 leads to 29 February 2024.
    setPar("HORTABGANGMODUS", "1");
    load();
    EXPECT_EQ(fast->GetHortEnde(feb2010), TDateTime::encodeDate(2024, 2, 29));
}

} // namespace
