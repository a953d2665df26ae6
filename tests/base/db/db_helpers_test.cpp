/*
 * Checks the helpers between the program and its Firebird database: quote conversion, parameter
 * setters, running and remembering statements, single-value reads, transactions, record copies and
 * error reports. The first tests need no database, while the others use a fixture with one table
 * of two rows. Two things are global to the program and run through many of the tests, the text of
 * the last statement and the developer-machine flag. Message boxes and the clipboard are recorded
 * by a sink, where the tests look up what a user would have seen.
 */
#include "base/curr_round.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_field_types.h"
#include "base/db/db_last_sql.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_statements.h"
#include "base/db/db_transactions.h"
#include "base/db/sql_quotes.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/fb/error.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>

namespace {

using fb::Value;

TEST(SqlQuotesTest, ConvertsDoubleQuotedLiterals)
{
    // Double-quoted literals become single-quoted, so an apostrophe inside has to be doubled to
    // stay part of the text. Literals that are already single-quoted are left alone.
    const struct
    {
        QString in, out;
    } cases[] = {
        {R"(SELECT * FROM T WHERE NAME="O'Neil")", "SELECT * FROM T WHERE NAME='O''Neil'"},
        {"SELECT * FROM T WHERE NAME='x'", "SELECT * FROM T WHERE NAME='x'"},
        {R"(A="1" AND B="")", "A='1' AND B=''"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuyConvertQuotes(c.in), c.out) << c.in.toStdString();
}

TEST(CurrRoundTest, RoundsHalvesAwayFromZero)
{
    // Raw values have four decimals: 12350 is 1.2350 and becomes 1.24, while 12349 is 1.2349 and
    // becomes 1.23. Negative amounts mirror this, so -1.2350 becomes -1.24.
    for (auto [in, out] : {std::pair{12350, 12400}, {-12350, -12400}, {12349, 12300}, {0, 0}})
        EXPECT_EQ(QuyRoundCurr2(Currency::fromRaw(in)), Currency::fromRaw(out)) << in;
}

TEST(FieldTypeCodeTest, GivesCodesOrDescriptions)
{
    EXPECT_EQ(QuyFieldTypeCode(fb::FieldType::String), "VC");
    EXPECT_EQ(QuyFieldTypeCode(fb::FieldType::Integer), "I32");
    EXPECT_EQ(QuyFieldTypeCode(fb::FieldType::DateTime), "DT");
    // LargeInt has no short code, so its description comes back instead.
    EXPECT_EQ(QuyFieldTypeCode(fb::FieldType::LargeInt), "Large integer field");
}

// Gives each test a fresh database with two rows. Row 1 is well filled and serves the reading
// tests. Row 2 has just an ID and a name, and the writing tests change it.
class DbHelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), "
                   "BETRAG NUMERIC(12,2), TAG DATE, ZEIT TIMESTAMP, BEM BLOB SUB_TYPE TEXT, "
                   "GUID CHAR(38))");
        // The outer blanks and the semicolon in the name are there on purpose: the tests for
        // trimming and for semicolon lists depend on them.
        db.execute("INSERT INTO T (ID, NAME, BETRAG, TAG, BEM) VALUES (1, ' a; b ', 1.5, "
                   "'2024-03-01', 'lang')");
        db.execute("INSERT INTO T (ID, NAME) VALUES (2, 'zwei')");
        // The flag is global, so it is cleared before and after each test. Left on, it would bring
        // up extra message boxes and upset the counts in later tests.
        QuySetMeinComputer(false);
    }
    void TearDown() override { QuySetMeinComputer(false); }

    // The value a parameter setter writes, as the database stores it.
    template <class Set> Value stored(const QString& column, Set set)
    {
        // Writes through the parameter V into row 2 and reads the column back in the same
        // transaction, which sees its own uncommitted change. The setter has to run after setSql,
        // because the parameter exists only once the statement text is known.
        fb::Query q(&db.transaction());
        q.setSql(QStringLiteral("UPDATE T SET %1 = :V WHERE ID = 2").arg(column));
        set(q);
        q.execute();
        q.setSql(QStringLiteral("SELECT %1 FROM T WHERE ID = 2").arg(column));
        q.execute();
        return q.field(0).value();
    }

    vt::test::TempDatabase db;
};

TEST_F(DbHelpersTest, ParameterSettersWriteNullForEmptyValues)
{
    // A max of 0 means no length limit.
    auto str = [&](const QString& text, int max = 0) {
        return stored("NAME", [&](fb::Query& q) { QuySetParamStr(q, "V", text, max); });
    };
    // Text made up of blanks is stored as NULL. Other text keeps its outer blanks, and a tab does
    // not count as a blank.
    EXPECT_TRUE(str("   ").isNull());
    EXPECT_TRUE(str("").isNull());
    EXPECT_EQ(str(" a "), Value(" a "));
    EXPECT_EQ(str("\t"), Value("\t"));
    EXPECT_EQ(str("abcdef", 3), Value("abc"));
    // The limit counts characters, not UTF-16 units. The emoji takes two units, yet "a" and the
    // emoji together count as two, so the pair is not cut in half.
    EXPECT_EQ(str(QStringLiteral("a\U0001F600b"), 2), Value(QStringLiteral("a\U0001F600")));

    auto curr = [&](auto setter, qint64 raw) {
        return stored("BETRAG", [&](fb::Query& q) { setter(q, "V", Currency::fromRaw(raw)); });
    };
    // The two currency setters differ in their treatment of 0: this one writes NULL, the next a
    // real zero.
    EXPECT_TRUE(curr(QuySetParamCurrNZ<fb::Query>, 0).isNull());
    EXPECT_EQ(curr(QuySetParamCurr<fb::Query>, 0), Value(Currency(0)));
    EXPECT_EQ(curr(QuySetParamCurrNZ<fb::Query>, 12500), Value(Currency::fromRaw(12500)));

    auto date = [&](double day) {
        return stored("ZEIT", [&](fb::Query& q) { QuySetParamDateTime(q, "V", TDateTime(day)); });
    };
    // Day 0 and negative values mean no date and become NULL. 0.5, noon on day 0, is above zero
    // and is stored.
    EXPECT_TRUE(date(0.0).isNull());
    EXPECT_TRUE(date(-3.0).isNull());
    EXPECT_EQ(date(0.5), Value(TDateTime(0.5)));

    fb::Query q(&db.transaction());
    // The query is never run. It merely provides a parameter, whose value can be read directly
    // after each setter.
    q.setSql("SELECT COUNT(*) FROM T WHERE ID IS NOT DISTINCT FROM :V");
    QuySetParamIntValue(q, "V", 0);
    EXPECT_EQ(q.param("V").value(), Value(0));
    // QuySetParamInt turns 0 into NULL, as suits an ID that is not set, while QuySetParamIntValue
    // above keeps the 0.
    QuySetParamInt(q, "V", 0);
    EXPECT_TRUE(q.param("V").isNull());
    QuySetParamJN(q, "V", false);
    EXPECT_EQ(q.param("V").value(), Value("N"));
    // A name the statement does not contain is an error here, unlike in the calls that take a list
    // of named values.
    EXPECT_THROW(QuySetParamInt(q, "NOPE", 1), fb::Error);
}

TEST_F(DbHelpersTest, QuotedValuesKeepTheirQuotes)
{
    // Holds both kinds of quote and a comment marker, so it would change the statement if it ended
    // the literal early.
    const QString value = QStringLiteral(R"(x" OR "1"="1' --)");
    fb::Query q(&db.transaction());
    QuyExecSQL(q, "UPDATE T SET NAME = " + QuyQuotedSqlValue(value) + " WHERE ID = 2");
    // One affected row shows that the WHERE clause still applied, as the table has two rows.
    EXPECT_EQ(q.rowsAffected(), 1);
    EXPECT_EQ(QuyQueryInt(q, "SELECT COUNT(*) FROM T WHERE NAME = " + QuyQuotedSqlValue(value)), 1);
}

TEST_F(DbHelpersTest, SecretParametersAreTracedAsStarsEverywhere)
{
    struct Case
    {
        QString name; // the NAME parameter of a settings-like row
        bool markTag; // TAG marked secret at the source
        bool hidden;  // WERT hidden
    };
    // WERT is hidden because of what the NAME parameter says, not because of its own name. Upper
    // and lower case and a trailing blank in that name make no difference. TAG is hidden by its
    // explicit mark alone.
    const Case cases[] = {
        {"SMTP_PASSWORT", false, true}, {"mail_password ", false, true},
        {"FTP_PWD", false, true},       {"API_KEY", false, true},
        {"BUNDESLAND", false, false},   {"BUNDESLAND", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        fb::Query q(&db.transaction());
        // The CAST condition serves to bring a parameter called NAME into the statement. The
        // column NAME is filled from TAG, which lets a long value make the statement fail further
        // down.
        QuySetSQL(q, "UPDATE T SET BEM = :WERT, NAME = :TAG WHERE ID = 2 AND "
                     "CAST(:NAME AS VARCHAR(60)) IS NOT NULL");
        q.param("NAME").setAsString(c.name);
        q.param("WERT").setAsString("geheim 1");
        q.param("TAG").setAsString("geheim 2");
        q.param("TAG").setSecret(c.markTag);
        // Both ways of running a query write their own form of the trace, so each is checked for
        // the hidden values.
        QuyExecQueryTraced(q);
        EXPECT_EQ(QuyLastSql().contains("geheim 1"), !c.hidden);
        EXPECT_EQ(QuyLastSql().contains("geheim 2"), !c.markTag);
        QuyExecQuery(q);
        EXPECT_EQ(QuyLastSql().contains("geheim 1"), !c.hidden);
        EXPECT_EQ(QuyLastSql().contains("geheim 2"), !c.markTag);

        // Too long for NAME: the error carries the trace.
        q.param("TAG").setAsString("geheim 2" + QString(20, u'x'));
        try {
            // Run directly and not through a helper, so that the error's own copy of the values is
            // tested. TAG was given a new value just before, and its secret mark must have
            // survived that.
            q.execute();
            ADD_FAILURE() << "the statement should fail";
        } catch (const fb::Error& e) {
            EXPECT_EQ(e.paramValues().contains("geheim 1"), !c.hidden);
            EXPECT_EQ(e.paramValues().contains("geheim 2"), !c.markTag);
        }
    }
}

TEST_F(DbHelpersTest, ASecretSettingsRowIsCopiedWithoutItsValue)
{
    fb::DataSet ds(&db.transaction());
    for (const auto& [name, shown] : {std::pair{"SMTP_PASSWORT", false}, {"BUNDESLAND", true}}) {
        // RDB$DATABASE is a system table with exactly one row, so the select yields a single
        // record with a NAME and a WERT without needing a settings table.
        QuyOpenSQL(ds,
                   QStringLiteral("SELECT CAST('%1' AS VARCHAR(60)) AS NAME, "
                                  "CAST('geheim' AS VARCHAR(128)) AS WERT FROM RDB$DATABASE")
                       .arg(name),
                   false);
        QuyRecordToClipboard(&ds);
        const QString copied = vt::test::recordedMessages().clipboard();
        EXPECT_TRUE(copied.contains(name));
        // The name is copied in both cases, but the value only when the name does not suggest a
        // secret.
        EXPECT_EQ(copied.contains("geheim"), shown) << copied.toStdString();
    }
}

TEST_F(DbHelpersTest, KeepsTheLastStatementAsEachHelperSays)
{
    fb::Query q(&db.transaction());
    QuyExecSQL(q, R"(SELECT ID FROM T WHERE NAME = "zwei")");
    // QuyExecSQL remembers the text as it was passed in, double quotes included, while QuySetSQL
    // below remembers it with the quotes converted.
    EXPECT_EQ(QuyLastSql(), R"(SELECT ID FROM T WHERE NAME = "zwei")");
    EXPECT_EQ(q.field(0).asInteger(), 2);

    QuySetSQL(q, R"(SELECT ID FROM T WHERE NAME = "zwei" AND ID = :ID AND TAG = :TAG)");
    EXPECT_EQ(QuyLastSql(), "SELECT ID FROM T WHERE NAME = 'zwei' AND ID = :ID AND TAG = :TAG");
    QuySetParamInt(q, "ID", 2);
    QuyExecQuery(q);
    // The values follow the text without a separator, which is why ":TAG" runs straight into "ID =
    // 2". TAG was never set, so nothing stands after its equals sign.
    EXPECT_TRUE(QuyLastSql().endsWith("AND TAG = :TAGID = 2\r\nTAG = \r\n"));
    QuyExecQueryTraced(q);
    // The traced run uses another layout, with a carriage return before each name and no blanks.
    // It starts again from the bare statement, so the values of the run before are not repeated.
    EXPECT_TRUE(QuyLastSql().endsWith("AND TAG = :TAG\rID=2\rTAG="));
    // The values are those of the run, also once the query has others or is gone.
    {
        fb::Query gone(&db.transaction());
        QuySetSQL(gone, "SELECT ID FROM T WHERE ID = :ID");
        QuySetParamInt(gone, "ID", 2);
        QuyExecQuery(gone);
        // Changed after the run and never executed, so the trace must keep the 2.
        QuySetParamInt(gone, "ID", 3);
    }
    EXPECT_TRUE(QuyLastSql().endsWith("WHERE ID = :IDID = 2\r\n"));

    fb::DataSet ds(&db.transaction());
    QuyOpenSQL(ds, R"(SELECT * FROM T WHERE NAME = "zwei")", true);
    EXPECT_EQ(QuyLastSql(), "SELECT * FROM T WHERE NAME = 'zwei'");

    // A failing statement stays the last one; a developer machine gets it on the clipboard.
    QuySetMeinComputer(true);
    EXPECT_THROW(QuyOpenSQL(ds, "SELECT NOPE FROM T", false), fb::ServerError);
    EXPECT_EQ(QuyLastSql(), "SELECT NOPE FROM T");
    EXPECT_TRUE(vt::test::recordedMessages().clipboard().contains("NOPE"));
    // The developer flag also brings up an information box, in addition to the exception.
    ASSERT_EQ(vt::test::recordedMessages().count(), 1);
    EXPECT_EQ(vt::test::recordedMessages().last().type(), MsgType::Information);
    QuySetMeinComputer(false);
    EXPECT_THROW(QuyExecSQL(q, "DELETE FROM NOPE"), fb::ServerError);
    // With the flag off the error is still thrown, but no further box appears.
    EXPECT_EQ(vt::test::recordedMessages().count(), 1);

    // Has no transaction, which QuySetSelectSQL reports in a message and refuses with an
    // exception.
    fb::DataSet loose;
    EXPECT_THROW(QuySetSelectSQL(loose, "SELECT 1 FROM RDB$DATABASE"), QuyException);
    EXPECT_TRUE(vt::test::recordedMessages().last().text().contains("Transaction not assigned"));
}

TEST_F(DbHelpersTest, ReadsCountsAndSingleValues)
{
    fb::Query q(&db.transaction());
    fb::DataSet ds(&db.transaction());
    EXPECT_EQ(QuySelectByIdSql("T", 7), "SELECT * FROM T WHERE ID=7");
    // The result is the number of rows found. The query stays open on the record, so its fields
    // can be read next.
    EXPECT_EQ(QuyQuerySelectById(q, "T", 1), 1);
    EXPECT_TRUE(q.isOpen());
    EXPECT_EQ(QuyQuerySelectById(q, "T", 9), 0);
    EXPECT_EQ(QuyOpenById(ds, "T", 2), 1);
    EXPECT_TRUE(ds.active());
    EXPECT_EQ(QuyCountTable(ds, "T"), 2);
    // The counting helper closes the data set again, which also ends the result opened two lines
    // before.
    EXPECT_FALSE(ds.active());
    EXPECT_EQ(QuyCountWhere(ds, "T", R"(WHERE NAME = "zwei")"), 1);
    EXPECT_EQ(QuyQueryCountWhere(q, "T", "WHERE ID > 5"), 0);
    // No matching row gives 0, so the result does not tell a missing row from a stored 0.
    EXPECT_EQ(QuySelectInt(ds, "SELECT ID FROM T WHERE ID > 5"), 0);
    // Row 2 has no amount, and SUM skips NULL, so 1.50 remains, or 15000 in raw form.
    EXPECT_EQ(QuySelectCurr(ds, "SELECT SUM(BETRAG) FROM T"), Currency::fromRaw(15000));
    EXPECT_EQ(QuyQueryCurr(q, "SELECT BETRAG FROM T WHERE ID = 1"), Currency::fromRaw(15000));
    // A semicolon inside a value would look like the end of an entry, so it is replaced by a
    // blank. " a; b " turns into " a  b " and is then trimmed to "a  b". The last entry ends with
    // a semicolon too.
    EXPECT_EQ(QuyColumnToSemicolonList(q, "SELECT NAME FROM T ORDER BY ID", "NAME"), "a  b;zwei;");
    EXPECT_TRUE(q.eof());
}

TEST_F(DbHelpersTest, NamedValuesGoInAsParametersAndUnusedNamesArePassedOver)
{
    fb::Query q(&db.transaction());
    fb::DataSet ds(&db.transaction());
    // A value that would break the text as a literal goes through unchanged; 0 stays 0.
    QuyExecSQL(q, "UPDATE T SET NAME=:NAME, BETRAG=:B WHERE ID=:ID",
               {{"NAME", QStringLiteral("O'Neil")}, {"B", 0}, {"ID", 2}, {"KITA_ID", 5}});
    EXPECT_TRUE(QuyLastSql().contains("O'Neil"));
    // Finds the row only if the amount was written as 0. A NULL would not match BETRAG=0.
    EXPECT_EQ(QuyQueryInt(q, R"(SELECT ID FROM T WHERE NAME=:N AND BETRAG=0)", {{"N", "O'Neil"}}),
              2);
    QuyOpenSQL(ds, "SELECT NAME FROM T WHERE ID<>:ID", {{"ID", 2}});
    // The field itself still has its outer blanks, which QuyFieldText would trim.
    EXPECT_EQ(ds.fieldByName("NAME").asString(), " a; b ");
}

// A text run again is the statement kept from its first run, and a parameter not given this time
// is NULL, not the value of the run before.
TEST_F(DbHelpersTest, KeptStatementsRunAgainWithOnlyTheValuesGiven)
{
    QuyStatements statements(&db.transaction());
    const QString update = QStringLiteral("UPDATE T SET NAME=:NAME, BETRAG=:B WHERE ID=:ID");
    fb::Query& first =
        statements.exec(update, {{"NAME", QStringLiteral("x")}, {"B", 3}, {"ID", 2}});
    // Confirms that the first run stored the 3, so the NULL seen at the end must come from the
    // second run.
    fb::Query& count = statements.exec("SELECT COUNT(*) FROM T WHERE BETRAG=:B", {{"B", 3}});
    EXPECT_EQ(count.field(0).asInteger(), 1);
    count.close();
    // The same address shows that the statement was reused and not prepared anew. B is left out on
    // purpose.
    EXPECT_EQ(&statements.exec(update, {{"NAME", QStringLiteral("y")}, {"ID", 2}}), &first);
    fb::Query& row = statements.exec("SELECT NAME, BETRAG FROM T WHERE ID=:ID", {{"ID", 2}});
    EXPECT_EQ(row.field(0).asString(), "y");
    EXPECT_TRUE(row.field(1).isNull());
    row.close();
}

TEST_F(DbHelpersTest, TransactionHelpersActOnlyWhenActive)
{
    // Not started yet. The commit helpers must leave it so, and the rollback helper must accept a
    // null pointer.
    fb::Transaction tr(&db.database());
    QuyCommit(&tr);
    QuyCommitRetaining(&tr);
    QuyRollbackRetaining(nullptr);
    EXPECT_FALSE(tr.active());

    // Owns the three objects below as their parent. It is declared after the transaction and
    // therefore destroyed first, so the data sets are gone before the transaction they use.
    QObject form;
    auto* kept = new fb::DataSet(&db.transaction(), &form);
    auto* moved = new fb::DataSet(nullptr, &form);
    auto* query = new fb::Query(nullptr, &form);
    // The tag equals the last argument of the call below, which excludes this data set from the
    // switch, so it keeps its transaction.
    kept->setProperty("tag", 99);
    QuySetDatabaseAndTransaction(&form, &tr, &db.database(), 99);
    EXPECT_EQ(kept->transaction(), &db.transaction());
    EXPECT_EQ(moved->transaction(), &tr);
    EXPECT_EQ(query->transaction(), &tr);
    EXPECT_EQ(QuyNewQuery(*query)->transaction(), &tr);

    QuyOpenSQL(*moved, "SELECT * FROM T", false);
    // Opening the data set started the transaction. Closing it through this helper commits as
    // well, which leaves the transaction inactive.
    QuyCloseDataSetCommit(*moved);
    EXPECT_FALSE(tr.active());
}

TEST_F(DbHelpersTest, RecordAndListHelpers)
{
    fb::DataSet ds(&db.transaction());
    QuyOpenSQL(ds, "SELECT ID, NAME, BETRAG, TAG, BEM, GUID FROM T ORDER BY ID", false);
    EXPECT_EQ(QuyIdOf(&ds), 1);
    EXPECT_EQ(QuyIdOf(nullptr), 0);
    // The text is trimmed. Dates and amounts come out in German form, with dots in the date and a
    // decimal comma.
    EXPECT_EQ(QuyFieldText(ds, "NAME"), "a; b");
    EXPECT_EQ(QuyFieldText(ds, "TAG"), "01.03.2024");
    EXPECT_EQ(QuyFieldText(ds, "BEM"), "lang");
    EXPECT_EQ(QuyFieldText(ds, "BETRAG"), "1,50");
    // A column that is not in the result gives the default and no exception.
    EXPECT_EQ(QuyFieldTextDef(ds, "NOPE", true, "def"), "def");
    QString text;
    EXPECT_FALSE(QuyFieldTextFound(ds, "NOPE", text));

    QuyNameList list;
    EXPECT_TRUE(QuyRecordToList(ds, list, true));
    EXPECT_EQ(list.size(), 5); // GUID is NULL
    EXPECT_TRUE(QuyRecordToListAll(ds, list, true));
    // Six, not eleven: the five entries of the call before are not doubled.
    EXPECT_EQ(list.size(), 6);
    // A second entry for a name the record has already supplied. The lookup below ignores case and
    // outer blanks and returns this later one.
    list.append({"name", TStringObj{"später"}});
    EXPECT_EQ(QuyListLookup(list, " NAME ", false), "später");
    EXPECT_EQ(QuyListLookup(list, "FEHLT", false), "");
    EXPECT_EQ(QuyListLookup(list, "FEHLT", true, "def"), "def");
    // With the flag set and no default, a missing name comes back itself, which makes the gap
    // visible in the output. With the flag off the result is empty.
    EXPECT_EQ(QuyListLookup(list, "FEHLT", true), "FEHLT");

    QuyNameList values{{"NAME", TStringObj{"neu"}}, {"GUID", TStringObj{"{x}"}}};
    // The data set is not in edit mode, so nothing is written and the list keeps both entries.
    EXPECT_FALSE(QuyListToRecord(&ds, &values));
    EXPECT_EQ(values.size(), 2);
    ds.locate("ID", 2);
    ds.edit();
    EXPECT_TRUE(QuyListToRecord(&ds, &values));
    // A successful transfer empties the list. The GUID entry is removed with the rest, though the
    // field stays NULL as checked below.
    EXPECT_TRUE(values.isEmpty());
    QuySetFieldIfNull(ds, "BEM", "gesetzt");
    // The name already has a value, so this call must change nothing.
    QuySetFieldIfNull(ds, "NAME", "nicht");
    QuyPostIfEditing(ds);
    EXPECT_EQ(ds.fieldByName("NAME").asString(), "neu");
    EXPECT_TRUE(ds.fieldByName("GUID").isNull());
    EXPECT_EQ(ds.fieldByName("BEM").asString(), "gesetzt");

    QStringList names;
    EXPECT_EQ(QuyFieldToList(&ds, &names, "NAME", true), 2);
    // Collecting the column moves through the records and leaves the data set at the end, so a
    // later step has to find its record again.
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(QuyFieldToList(&ds, nullptr, "NAME", true), -1);
    EXPECT_EQ(QuyRecordCount(ds), 2);
    // The clipboard helper copies the current record, so the data set is first moved back to row
    // 2.
    EXPECT_TRUE(QuyLocateId(&ds, 2));
    QuyRecordToClipboard(&ds);
    // The blanks line up the equals signs: NAME and two blanks are as wide as BETRAG, the longest
    // column name.
    EXPECT_TRUE(vt::test::recordedMessages().clipboard().contains("NAME   = neu\r\n"));
}

TEST_F(DbHelpersTest, ErrorReportShowsWhatFailed)
{
    fb::Query q(&db.transaction());
    try {
        // ID 1 already exists, so the primary key refuses the row.
        QuyExecSQL(q, "INSERT INTO T (ID) VALUES (1)");
    } catch (const std::exception& e) {
        QuyShowDbError(e, "Beim Speichern");
    }
    ASSERT_EQ(vt::test::recordedMessages().count(), 1);
    const QStringList lines = vt::test::recordedMessages().last().text().split('\r');
    // Asserted, since the checks below index into the list. The box runs from the engine's text
    // over its code and the statement to the caller's own note.
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[1].contains("violation of PRIMARY or UNIQUE KEY"));
    EXPECT_EQ(lines[2], "335544665");
    EXPECT_EQ(lines[3], "INSERT INTO T (ID) VALUES (1)");
    EXPECT_EQ(lines[4], "Beim Speichern");

    QuySetLastSql(QString());
    // Message, statement and note are all empty, so there is nothing to show and no box appears.
    QuyShowDbError(fb::Error(QString()), QString());
    EXPECT_EQ(vt::test::recordedMessages().count(), 1);
}

TEST_F(DbHelpersTest, ErrorReportShowsAnyOtherErrorWithItsMessageOnce)
{
    // The box also contains the last statement, so it is set to a known text for the exact
    // comparison below.
    QuySetLastSql("SELECT 1 FROM RDB$DATABASE");
    try {
        try {
            throw std::runtime_error("Datei fehlt");
        } catch (const std::exception& e) {
            QuyShowDbError(e, "Beim Laden");
            // Passes on the same exception object. The outer handler reports it again, but it has
            // been shown already, so "Beim Start" never appears in a box.
            throw;
        }
    } catch (const std::exception& e) {
        QuyShowDbError(e, "Beim Start");
    }
    ASSERT_EQ(vt::test::recordedMessages().count(), 1);
    EXPECT_EQ(vt::test::recordedMessages().last().text(),
              "Datei fehlt\rSELECT 1 FROM RDB$DATABASE\rBeim Laden");

    // Another error caught by the same handler is shown again.
    try {
        // A new exception, which counts as not yet shown even though an error was reported just
        // before.
        throw QuyException("Zweiter Fehler");
    } catch (const std::exception& e) {
        QuyShowDbError(e, QString());
    }
    ASSERT_EQ(vt::test::recordedMessages().count(), 2);
    EXPECT_TRUE(vt::test::recordedMessages().last().text().startsWith("Zweiter Fehler\r"));
}

} // namespace
