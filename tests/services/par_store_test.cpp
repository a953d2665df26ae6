/*
 * Checks the store of named settings, which keeps a copy of VQ_PAR in memory and writes to the
 * table. Reading a missing name stores its default, so a read can insert a row; later reads come
 * from the copy until it is reloaded. Tests look at the copy through par and at the table through
 * db, which shows where the two differ. Also covered are the text forms of typed values, two
 * connections writing the same name, and errors during a write.
 */
#include "base/dates/date_format.h"
#include "base/db/db_last_sql.h"
#include "base/fb/error.h"
#include "services/dm_par.h"
#include "services/par_text.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class ParStoreTest : public ServicesDatabaseTest
{
protected:
    QString stored(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }

    TdmPAR par{&datenbank.dbMandant};
};

TEST_F(ParStoreTest, MissingNameIsStoredWithTheDefaultAndThenReadFromMemory)
{
    // A raw currency value counts ten-thousandths, so 25000 is 2.5 and is stored as "2,5".
    EXPECT_EQ(par.GetCurrency("X_CURR", Currency::fromRaw(25000)), Currency::fromRaw(25000));
    EXPECT_EQ(stored("X_CURR"), "2,5");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'X_CURR'"), 1);

    // Neither the removed row nor a statement reaches the second read.
    db.execute("DELETE FROM VQ_PAR");
    QuySetLastSql("none");
    EXPECT_EQ(par.GetCurrency("x_curr", Currency(7)), Currency::fromRaw(25000));
    EXPECT_EQ(QuyLastSql(), "none");

    // The copy sees other writers only after a reload.
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (900, 'FREMD', '  von aussen ')");
    // The row is in the table but not in the copy, so the default comes back. The reload then
    // shows that the foreign row was not overwritten.
    EXPECT_EQ(par.GetStr("FREMD", "x"), "x");
    par.ReloadCache();
    EXPECT_EQ(par.GetStr("FREMD", "y"), "von aussen");
}

TEST_F(ParStoreTest, TypedDefaultsAreStoredInTheirTextForms)
{
    // A default goes in as J, while SetBool writes Ja or Nein; both long forms are read back
    // below.
    EXPECT_TRUE(par.GetBool("X_B", true));
    EXPECT_EQ(stored("X_B"), "J");
    par.SetBool("X_B", false);
    EXPECT_EQ(stored("X_B"), "Nein");
    EXPECT_FALSE(par.GetBool("X_B", true));
    par.SetBool("X_B", true);
    EXPECT_EQ(stored("X_B"), "Ja");
    EXPECT_TRUE(par.GetBool("X_B", false));

    // The first read hands back the default as given, blank included; the second reads the copy
    // and trims it, giving "a".
    EXPECT_EQ(par.GetStr("mixed_Case", "a "), "a ");
    EXPECT_EQ(stored("MIXED_CASE"), "a ");
    EXPECT_EQ(par.GetStr("MIXED_case", "b"), "a");

    EXPECT_EQ(par.GetStr("LEER", ""), "");
    EXPECT_EQ(stored("LEER"), "<null>");
    EXPECT_EQ(par.GetStr("LEER", "z"), "");

    EXPECT_EQ(par.GetDate("X_D", TDateTime(0)), TDateTime(0));
    EXPECT_EQ(stored("X_D"), "30.12.1899");
    const TDateTime moment = TDateTime::encodeDateTime(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(par.GetDateTime("X_DT", moment), moment);
    EXPECT_EQ(stored("X_DT"), "29.02.2024 13:05:09");
    // At midnight the time part is dropped from the text, and GetDateTime reads the plain date
    // back.
    par.SetDateTime("X_DT", TDateTime::encodeDate(2024, 3, 1));
    EXPECT_EQ(stored("X_DT"), "01.03.2024");
    EXPECT_EQ(par.GetDateTime("X_DT", moment), TDateTime::encodeDate(2024, 3, 1));

    EXPECT_EQ(par.GetInt("X_I", -12), -12);
    EXPECT_EQ(stored("X_I"), "-12");
    par.SetCurrency("X_C", Currency(5));
    EXPECT_EQ(stored("X_C"), "5");
}

TEST_F(ParStoreTest, TextsThatAreNotOfTheTypeGiveTheDefault)
{
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (901, 'KAPUTT', 'kein Wert')");
    EXPECT_EQ(par.GetInt("KAPUTT", 36), 36);
    EXPECT_EQ(par.GetDate("KAPUTT", TDateTime(5)), TDateTime(5));
    EXPECT_EQ(par.GetDateTime("KAPUTT", TDateTime(6)), TDateTime(6));
    EXPECT_EQ(par.GetCurrency("KAPUTT", Currency(3)), Currency(3));
    // Booleans are the exception here: an unknown text gives false, not the default. Reading
    // leaves the stored text alone.
    EXPECT_FALSE(par.GetBool("KAPUTT", true));
    EXPECT_EQ(stored("KAPUTT"), "kein Wert");
}

TEST(ParText, CurrencyTextsAreShortestAndRoundToTenThousandths)
{
    EXPECT_EQ(QuyParCurrencyText(Currency::fromRaw(25000)), "2,5");
    EXPECT_EQ(QuyParCurrencyText(Currency(5)), "5");
    EXPECT_EQ(QuyParCurrencyText(Currency::fromRaw(-1234)), "-0,1234");
    EXPECT_EQ(QuyParCurrencyText(Currency(0)), "0");
    // The fifth decimal is rounded: 1,23456 becomes 1.2346, raw 12346. The comma is the decimal
    // sign, so "1.5" is no number and gives the default, as an empty text does.
    EXPECT_EQ(QuyParTextToCurrency("1,23456", Currency(0)), Currency::fromRaw(12346));
    EXPECT_EQ(QuyParTextToCurrency("-7", Currency(0)), Currency(-7));
    EXPECT_EQ(QuyParTextToCurrency("", Currency(9)), Currency(9));
    EXPECT_EQ(QuyParTextToCurrency("1.5", Currency(9)), Currency(9));
}

TEST_F(ParStoreTest, OnlyValuesEqualAfterTrimmingCountAsUnchanged)
{
    par.SetStr("PFAD", "/home/Kita/");
    db.execute("UPDATE VQ_PAR SET WERT = '/home/Kita/ ' WHERE NAME = 'PFAD'");

    // Equal after trimming: nothing is written, the stored blank stays, the copy is not read.
    par.SetStr("pfad", " /home/Kita/");
    EXPECT_EQ(stored("PFAD"), "/home/Kita/ ");
    // The last statement is still the lookup of the row, so neither an update nor a reload
    // followed.
    EXPECT_TRUE(QuyLastSql().startsWith("SELECT * FROM VQ_PAR WHERE"))
        << qPrintable(QuyLastSql());

    // Letter case makes a different path.
    par.SetStr("PFAD", "/home/kita/");
    EXPECT_EQ(stored("PFAD"), "/home/kita/");
    EXPECT_EQ(par.GetStr("PFAD", ""), "/home/kita/");

    par.SetStr("PFAD", "");
    EXPECT_EQ(stored("PFAD"), "<null>");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'PFAD'"), 1);
}

TEST_F(ParStoreTest, WriteParLeavesTheCommitToTheCaller)
{
    fb::Transaction own(&datenbank.dbMandant);
    par.WritePar(own, "SEED", "1");
    // The copy has the value at once, before any commit; the rollback then removes the row from
    // the table.
    EXPECT_EQ(par.GetStr("SEED", "x"), "1");
    own.rollback();
    EXPECT_EQ(stored("SEED"), "");
}

TEST_F(ParStoreTest, TwoWorkstationsReadingANewNameBothGetTheDefault)
{
    fb::Database second;
    second.attach(db.params());
    TdmPAR other(&second);
    // Both copies are loaded before either stores the new name.
    EXPECT_EQ(par.GetStr("ANDERS", "a"), "a");
    EXPECT_EQ(other.GetStr("ANDERS", "a"), "a");

    // Neither copy knows the name, so both readers take it for new; the second still gets the
    // default 8 although the first has stored the row, and one row remains.
    EXPECT_EQ(par.GetInt("NEU_ZUGLEICH", 8), 8);
    EXPECT_EQ(other.GetInt("NEU_ZUGLEICH", 8), 8);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'NEU_ZUGLEICH'"), 1);
    // The second workstation's copy now holds the row.
    db.execute("UPDATE VQ_PAR SET WERT = '9' WHERE NAME = 'NEU_ZUGLEICH'");
    other.ReloadCache();
    EXPECT_EQ(other.GetInt("NEU_ZUGLEICH", 8), 9);
}

TEST_F(ParStoreTest, OtherDatabaseErrorsOfTheInsertPropagate)
{
    db.execute("ALTER TABLE VQ_PAR ADD CONSTRAINT PAR_KURZ CHECK (CHAR_LENGTH(WERT) < 5)");
    // Nine characters break the limit of fewer than 5. Unlike a name already taken, this error
    // reaches the caller.
    EXPECT_THROW(par.GetStr("ZU_LANG", "sehr lang"), fb::Error);
    // The copy was reloaded and works on.
    EXPECT_EQ(par.GetStr("KURZ", "ok"), "ok");
}

} // namespace

TEST_F(ParStoreTest, TheValueOfASecretSettingIsInNoTrace)
{
    // Too long for the column, so each write fails with its statement and parameters.
    const QString secret = "geheim" + QString(200, u'x');
    for (const char* name : {"SMTP_PASSWORT", "API_KEY"}) {
        SCOPED_TRACE(name);
        // First the name is new, so the write is an insert; then the short "alt" creates the row
        // and the same write is an update.
        for (bool exists : {false, true}) {
            if (exists)
                par.SetStr(name, "alt");
            try {
                par.SetStr(name, secret);
                ADD_FAILURE() << "the write should fail";
            } catch (const fb::Error& e) {
                // The error must carry parameters, or the next check would hold for an empty text.
                EXPECT_FALSE(e.paramValues().isEmpty());
                EXPECT_FALSE(e.paramValues().contains("geheim"));
                EXPECT_FALSE(e.sql().contains("geheim"));
            }
            EXPECT_FALSE(QuyLastSql().contains("geheim"));
        }
    }
}
