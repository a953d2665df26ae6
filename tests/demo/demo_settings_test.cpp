/*
 * Runs the generator's settings and address writers against a test database and reads the result
 * back by SQL. Tests of value lists, prices and roles call SetStandardParameters first, because
 * they check rows which that call writes; the parameter and address tests call their writers
 * directly. Expectations are compared as text: value() yields one field, rows() one string per row
 * with the fields joined by '|', so number and date formatting is part of what is checked.
 */
#include "tests/demo/demo_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DemoSettingsTest : public DemoTest
{
protected:
    StubDemo demo;
};

// The standard settings seed each value list, address and status once, however often they run,
// and link the meal statuses to their prices.
TEST_F(DemoSettingsTest, StandardParametersWriteEachEntryOnceAndLinkTheMealPrices)
{
    ASSERT_TRUE(demo.SetStandardParameters(10));
    const QString univers = "SELECT TITEL_ID || ':' || KURZ FROM VQ_UNIVERS ORDER BY ID";
    const QString adressen = "SELECT ART || ':' || KURZ FROM VQ_ADR ORDER BY ID";
    const QString status = "SELECT ART || '/' || STATUS FROM VQ_KALSTA ORDER BY ID";
    // The snapshots are taken in id order between two identical runs, so a duplicate, a lost row
    // or a changed text shows up as a difference.
    const QStringList lists = rows(univers);
    const QStringList addresses = rows(adressen);
    const QStringList statuses = rows(status);
    const QString preise = value("SELECT COUNT(*) FROM VQ_PREISE");
    ASSERT_TRUE(demo.SetStandardParameters(10));
    EXPECT_EQ(rows(univers), lists);
    EXPECT_EQ(rows(adressen), addresses);
    EXPECT_EQ(rows(status), statuses);
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_PREISE"), preise);

    // The underscore in LIKE stands for exactly one character: A4 counts, a longer A10 would not.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID = 7 AND KURZ LIKE 'A_'"), "4");
    EXPECT_EQ(value("SELECT BEZ FROM VQ_UNIVERS WHERE TITEL_ID = 7 AND KURZ = 'A4'"),
              "Anmeldekriteruim 4");
    // The inner join drops statuses without a price, so the five rows are the complete set of
    // linked statuses.
    EXPECT_EQ(rows("SELECT K.ART || '/' || K.STATUS || ':' || P.KURZ FROM VQ_KALSTA K JOIN "
                   "VQ_PREISE P ON P.ID = K.EGPREIS_ID ORDER BY 1"),
              QStringList({"K/A:EGKF", "K/B:EGKBuT", "K/M:EGKM", "M/M:EGMM", "M/N:EGMF"}));
    // The parameter holds the payer's id, which leads back to the address row.
    EXPECT_EQ(value("SELECT A.KURZ FROM VQ_ADR A JOIN VQ_PAR P ON P.WERT = A.ID WHERE P.NAME = "
                    "'ZAHLERJUGENDAMT'"),
              "Zahler Jugendamt");
    EXPECT_EQ(value("SELECT ERLASSZAHLER FROM VQ_ADR WHERE KURZ = 'BuT-Zahler'"), "J");
    EXPECT_EQ(value("SELECT WERT FROM VQ_PAR WHERE NAME = 'PROJEKTBUILD'"), "2536");
    // Unlike the lists, the log entry is written by each run: two runs, two rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_LOGBUCH WHERE MELDUNG = 'Demodaten installiert.'"),
              "2");
    EXPECT_EQ(value("SELECT UNTERSCHR FROM VQ_ADR WHERE ID = (SELECT MIN(ID) FROM VQ_ADR WHERE "
                    "ART = 'B')"),
              "Sachbearbeiter");
}

// The settings need the whole super-user role.
TEST_F(DemoSettingsTest, AnIncompleteSuperUserRoleIsAnInternalError)
{
    ASSERT_TRUE(demo.SetStandardParameters(10));
    EXPECT_EQ(demo._GetRolle_SuperUser(), 1);
    // ROWS 1 removes a single right, whichever comes first, which takes the role from 67 rights to
    // the 66 named in the message.
    db.execute("DELETE FROM VQ_ROLLEX WHERE ROLLE_ID = 1 ROWS 1");
    // A plain try block is used because the message text is checked too; ADD_FAILURE covers the
    // case that nothing is thrown.
    try {
        demo._GetRolle_SuperUser();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            "_GetRolle_SuperUser: Bitte dmInit.Rollen() überprüfen.\rfRolle_SuperUser=1\rAnzahl "
            "Rechte (66 <> cRechtKMax (67)"))
            << e.what();
    }
}

// Thuringia has four child prices of its own; the bonus is the BuT status's price.
TEST_F(DemoSettingsTest, ThuringiaHasItsOwnChildPrices)
{
    ASSERT_TRUE(demo.SetStandardParameters(16));
    EXPECT_EQ(rows("SELECT KURZ || ':' || VPREIS FROM VQ_PREISE WHERE WOFUER = 1 ORDER BY ID"),
              QStringList({"F:2.20", "M:2.50", "B:-0.50", "G:0.30"}));
    // Read as a number, the price is formatted by the helper: the -0.50 of the concatenation above
    // becomes -0,5 here.
    EXPECT_EQ(value("SELECT P.VPREIS FROM VQ_KALSTA K JOIN VQ_PREISE P ON P.ID = K.EGPREIS_ID "
                    "WHERE K.ART = 'K' AND K.STATUS = 'B'"),
              "-0,5");
}

// A setting is stored under its upper-case name and found so again; every write commits.
TEST_F(DemoSettingsTest, SettingsAreStoredUpperCaseAndCommitted)
{
    demo.SetParStr("Demo_Test", "eins");
    // The other spelling reaches the same row and overwrites "eins", so one DEMO_TEST remains.
    demo.SetParStr("DEMO_TEST", "zwei");
    demo.SetParBool("demo_ja", true);
    EXPECT_EQ(rows("SELECT NAME || '=' || WERT FROM VQ_PAR WHERE NAME LIKE 'DEMO\\_%' ESCAPE '\\' "
                   "ORDER BY NAME"),
              QStringList({"DEMO_JA=Ja", "DEMO_TEST=zwei"}));
    // The stored text "zwei" is no number and reads as 0 instead of raising an error.
    EXPECT_EQ(demo.GetParInt("DEMO_TEST"), 0);
    EXPECT_TRUE(demo.GetParBool("DEMO_JA"));
    EXPECT_EQ(demo.GetParText("FEHLT"), "");
}

// An address is found by kind and short name; only a new one draws from the pools.
TEST_F(DemoSettingsTest, AddressesAreFoundOrInsertedWithDemoData)
{
    const int vorher = value("SELECT COUNT(*) FROM VQ_ADR").toInt();
    const int meier = demo.InsertAdr("Z", "Meier");
    EXPECT_EQ(demo.InsertAdr("Z", "Meier"), meier);
    const int other = demo.InsertAdr("X", "Firma Groß & Co.");
    const int guardian = demo.InsertAdr("1", QString(70, u'L'));
    // The writers leave the commit to the generation.
    demo.tr.commit();
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR").toInt(), vorher + 3);
    const auto house = [&](int id) {
        const QString street =
            value(QStringLiteral("SELECT STR FROM VQ_ADR WHERE ID = %1").arg(id));
        // Street, house number, the id.
        return street.section(u' ', -2, -2).toInt();
    };
    // The second call for Meier drew no house number; had it drawn one, the difference would be 2.
    EXPECT_EQ(house(other), house(meier) + 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT KURZ, VOR, ANREDE, BVAKTENZ, ZAHLART, MANDATSREFERENZ "
                                  "FROM VQ_ADR WHERE ID = %1")
                       .arg(meier)),
              QStringList({QStringLiteral("Meier|Fritz|SGH Meier|Z%1|L|%1").arg(meier)}));
    // The mail name comes from the short name: lower case, without spaces and the final dot, while
    // ß and & stay.
    EXPECT_EQ(value(QStringLiteral("SELECT EMAIL FROM VQ_ADR WHERE ID = %1").arg(other)),
              "firmagroß&co@beispielpost.de");
    EXPECT_EQ(
        value(QStringLiteral("SELECT CHAR_LENGTH(KURZ) FROM VQ_ADR WHERE ID = %1").arg(guardian)),
        "60");
    EXPECT_EQ(TdmDemo::ConcatName("", "Anna"), "Anna");
    EXPECT_EQ(TdmDemo::ConcatName("Meier", "Anna"), "Meier, Anna");
}

} // namespace
} // namespace vt::test
