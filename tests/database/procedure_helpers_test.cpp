/*
 * Checks the small stored procedures that others can build on: month arithmetic, ages, text
 * pieces, counters and settings. Each test opens its own SuiteDatabase, calls the procedures with
 * literal arguments and compares the results as text, where SQL NULL reads "<null>". The tests of
 * counters and settings also depend on the order of their calls, because each call changes what
 * the next one finds in the tables.
 */
#include "tests/database/suite_database.h"

#include <gtest/gtest.h>

namespace {

using vt::test::SuiteDatabase;

// Works for procedures whose output column is ARESULT. The cast to ten characters yields the ISO
// form, so the expected dates do not depend on how the test helper formats dates.
QString dateOf(SuiteDatabase& db, const QString& procedureCall)
{
    return db.value(
        QStringLiteral("SELECT CAST(ARESULT AS VARCHAR(10)) FROM %1").arg(procedureCall));
}

TEST(ProcedureHelpers, MonthArithmetic)
{
    SuiteDatabase db;
    struct Case
    {
        const char* call;
        const char* expected;
    };
    // Adding months keeps the day unless the target month is shorter, and then takes its last day:
    // 31 January 2024 plus 1 gives 29 February. Steps backwards and across the turn of the year
    // follow the same rule. 1900 has no 29 February, 2000 has one.
    for (const Case& c : {
             Case{"VQ_INCMONTH(DATE '2024-01-31', 1)", "2024-02-29"},
             Case{"VQ_INCMONTH(DATE '2024-05-31', 1)", "2024-06-30"},
             Case{"VQ_INCMONTH(DATE '2023-03-31', -1)", "2023-02-28"},
             Case{"VQ_INCMONTH(DATE '2024-11-15', 3)", "2025-02-15"},
             Case{"VQ_LETZTERDIESERMONAT(DATE '2024-02-10')", "2024-02-29"},
             Case{"VQ_LETZTERDIESERMONAT(DATE '1900-02-10')", "1900-02-28"},
             Case{"VQ_LETZTERDIESERMONAT(DATE '2000-02-01')", "2000-02-29"},
             Case{"VQ_LETZTERDIESERMONAT(DATE '2024-04-30')", "2024-04-30"},
             Case{"VQ_LETZTERDIESERMONAT(DATE '2024-12-01')", "2024-12-31"},
             Case{"VQ_ERSTERDIESERMONAT(DATE '2024-03-17')", "2024-03-01"},
             Case{"VQ_ERSTERDIESESJAHR(DATE '2024-12-31')", "2024-01-01"},
         })
        EXPECT_EQ(dateOf(db, QString::fromUtf8(c.call)), QString::fromUtf8(c.expected)) << c.call;

    // Full centuries are leap years only when divisible by 400, so 2100 is none and 2400 is one.
    EXPECT_EQ(db.value("SELECT ARESULT FROM VQ_IS_SCHALTJAHR(DATE '2100-06-01')"), "0");
    EXPECT_EQ(db.value("SELECT ARESULT FROM VQ_IS_SCHALTJAHR(DATE '2400-06-01')"), "1");
}

TEST(ProcedureHelpers, AgesInMonthsIgnoreTheDays)
{
    SuiteDatabase db;
    // May 2020 to June 2024 is 4 x 12 + 1 = 49 months, although only one day of the last month has
    // begun.
    EXPECT_EQ(db.value("SELECT AMONATE FROM VQ_ALTER_IN_MM(DATE '2020-05-31', DATE '2024-06-01')"),
              "49");
    // Berlin: January of the year before August, else of the next year.
    EXPECT_EQ(db.value("SELECT AMONATE FROM VQ_ALTER_IN_MM_BERLIN(DATE '2020-05-31', DATE "
                       "'2024-07-31')"),
              "44");
    // A single day later than above the reference moves from January 2024 to January 2025: 3 x 12
    // + 8 = 44 months become 56.
    EXPECT_EQ(db.value("SELECT AMONATE FROM VQ_ALTER_IN_MM_BERLIN(DATE '2020-05-31', DATE "
                       "'2024-08-01')"),
              "56");
}

TEST(ProcedureHelpers, TextsAndNumbers)
{
    SuiteDatabase db;
    // The placeholders are text, index and separator. The index counts from 0 and NULL means 0; a
    // NULL separator means the semicolon.
    const QString part = QStringLiteral("SELECT WERT FROM VQ_GET_SEMIKOLONSTRING('%1', %2, %3)");
    // A piece counts only when a separator closes it: the last "c" is missed here and found in the
    // next line, where the text ends with a semicolon.
    EXPECT_EQ(db.value(part.arg("a;b;c", "2", "NULL")), "");
    EXPECT_EQ(db.value(part.arg("a;b;c;", "2", "NULL")), "c");
    EXPECT_EQ(db.value(part.arg("a;b;c;", "NULL", "NULL")), "a");
    EXPECT_EQ(db.value(part.arg("1|22|", "1", "'|'")), "22");
    // An index past the end gives an empty text, neither NULL nor an error.
    EXPECT_EQ(db.value(part.arg("a;b;", "5", "NULL")), "");

    EXPECT_EQ(db.value("SELECT CAST(AZEIT AS VARCHAR(13)) FROM VQ_CAST_HHMM_TO_TIME('0730')"),
              "07:30:00.0000");
    // Four characters that are not all digits give NULL instead of a conversion error, just as a
    // NULL argument does.
    EXPECT_EQ(db.value("SELECT AZEIT FROM VQ_CAST_HHMM_TO_TIME('7x30')"), "<null>");
    EXPECT_EQ(db.value("SELECT AZEIT FROM VQ_CAST_HHMM_TO_TIME(NULL)"), "<null>");

    EXPECT_EQ(db.value("SELECT RESULT FROM VQ_DATE2STR(DATE '2024-03-05')"), "05.03.2024");
    EXPECT_EQ(db.value("SELECT JXM FROM VQ_DATE2JJJJXMM(DATE '2024-03-05')"), "2024/03");

    // This one is run with EXECUTE PROCEDURE instead of a SELECT; 17 is 3 x 5 with a remainder of
    // 2.
    EXPECT_EQ(db.value("EXECUTE PROCEDURE VQ_MODULUS(17, 5)"), "2");
    EXPECT_EQ(db.value("EXECUTE PROCEDURE VQ_MODULUS(0, 5)"), "0");
}

TEST(ProcedureHelpers, SettingCounterStartsAtOne)
{
    SuiteDatabase db;
    // No such setting exists yet: the first call creates it and returns 1, the second counts on.
    // The table then holds the number given out last, not the next free one.
    EXPECT_EQ(db.value("SELECT ANUM FROM VQ_GET_PARNUM('ANMELDNUM_2024')"), "1");
    EXPECT_EQ(db.value("SELECT ANUM FROM VQ_GET_PARNUM('ANMELDNUM_2024')"), "2");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ANMELDNUM_2024'"), "2");
    // A counter stored as 0 restarts at 1 on the same row.
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'NULLZAEHLER', '0')");
    EXPECT_EQ(db.value("SELECT ANUM FROM VQ_GET_PARNUM('NULLZAEHLER')"), "1");
    // A second row of the same name would mean that the 0 had been taken for a missing counter.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_PAR WHERE NAME = 'NULLZAEHLER'"), "1");
}

TEST(ProcedureHelpers, BooleanAndFeeSettings)
{
    SuiteDatabase db;
    // The two texts differ in letter case, which must not matter for the reading as 1 or 0.
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'A', 'ja')");
    db.exec("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'B', 'Nein')");
    db.exec(
        "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'MAHN_GEBUEHR_2', '2,5')");
    db.exec(
        "INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (GEN_ID(VQ_PAR, 1), 'MAHN_GEBUEHR_0', '1')");
    EXPECT_EQ(db.value("SELECT ARESULT FROM VQ_GET_PAR_01('A')"), "1");
    EXPECT_EQ(db.value("SELECT ARESULT FROM VQ_GET_PAR_01('B')"), "0");
    // A setting that does not exist reads as 0, not as NULL.
    EXPECT_EQ(db.value("SELECT ARESULT FROM VQ_GET_PAR_01('FEHLT')"), "0");
    // The level is the end of the setting's name, so 2 reads MAHN_GEBUEHR_2, whose text "2,5" has
    // a decimal comma. NULL falls back to level 0, and a level without a setting costs 0.
    EXPECT_EQ(db.value("SELECT AMAHNGEBUEHR FROM VQ_MAHNGEBUEHR(2)"), "2,5");
    EXPECT_EQ(db.value("SELECT AMAHNGEBUEHR FROM VQ_MAHNGEBUEHR(NULL)"), "1");
    EXPECT_EQ(db.value("SELECT AMAHNGEBUEHR FROM VQ_MAHNGEBUEHR(3)"), "0");
}

TEST(ProcedureHelpers, DatedSettingsAreValidFrom1990)
{
    SuiteDatabase db;
    // Called for their effect only. The first value is stored as valid from 1990-01-01, although
    // 2010 is passed.
    db.value("SELECT ID FROM VQ_SET_PARHIS_INT(1, 3, DATE '2010-01-01')");
    // A later start closes the previous period on the day before, 2019-12-31.
    db.value("SELECT ID FROM VQ_SET_PARHIS_INT(1, 5, DATE '2020-01-01')");
    // The same start date again replaces the 5 with 6 instead of adding a period.
    db.value("SELECT ID FROM VQ_SET_PARHIS_INT(1, 6, DATE '2020-01-01')");
    EXPECT_EQ(
        db.rows("SELECT CAST(VON AS VARCHAR(10)), CAST(BIS AS VARCHAR(10)), INTWERT FROM "
                "VQ_PARHIS WHERE ART = 1 ORDER BY VON"),
        (QList<QStringList>{{"1990-01-01", "2019-12-31", "3"}, {"2020-01-01", "<null>", "6"}}));
}

} // namespace
