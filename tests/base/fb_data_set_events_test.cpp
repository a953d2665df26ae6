/*
 * Runs the handlers of data sets against a real table and, in the last case, an in-memory one:
 * calculated fields that follow edits, and error handlers whose answer decides which exception
 * leaves post(), edit() or remove(). The fixture puts rows 1 and 2 into T. Its data set, its
 * scalar queries and the extra data sets share one transaction, so a posted row can be read back
 * before it is committed.
 */
#include "base/db/mem_table.h"
#include "base/errors.h"
#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "tests/support/temp_database.h"

#include <gtest/gtest.h>
#include <optional>

using fb::DataAction;
using fb::DataSet;
using fb::DataSetState;

namespace {

// The kind alone sets the field apart from a column of the select; its value comes from
// onCalcFields.
fb::FieldDef calculated(const QString& name, fb::FieldType type)
{
    fb::FieldDef def{.name = name, .type = type};
    def.kind = fb::FieldKind::Calculated;
    return def;
}

class FbDataSetEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, BETRAG NUMERIC(12,2))");
        db.execute("INSERT INTO T VALUES (1, 10)");
        db.execute("INSERT INTO T VALUES (2, 20)");
        ds.setSelectSql("SELECT ID, BETRAG FROM T ORDER BY ID");
    }

    // DOPPELT = BETRAG * 2, counting the calls.
    void addDoubledField()
    {
        ds.addField(calculated("DOPPELT", fb::FieldType::Currency));
        ds.onCalcFields = [this](fb::AbstractDataSet& d) {
            ++calcCalls;
            // A NULL amount leaves DOPPELT unset instead of turning it into 0.
            if (!d.fieldByName("BETRAG").isNull())
                d.fieldByName("DOPPELT").setAsCurrency(d.fieldByName("BETRAG").asCurrency() *
                                                       qint64(2));
        };
    }

    fb::Value scalar(const QString& sql)
    {
        fb::Query q(&db.transaction());
        q.setSql(sql);
        q.execute();
        return q.fieldValue(0);
    }

    vt::test::TempDatabase db;
    // Declared after db and so destroyed before it, because it works on db's transaction.
    DataSet ds{&db.transaction()};
    int calcCalls = 0;
};

TEST_F(FbDataSetEventsTest, CalculatedFieldsSurviveOpenAndFollowTheRow)
{
    addDoubledField();
    for (int round = 0; round < 2; ++round) { // a second open keeps the declared field
        ds.open();
        // ID and BETRAG come from the select, DOPPELT is added behind them at index 2.
        ASSERT_EQ(ds.fieldCount(), 3);
        EXPECT_EQ(ds.fieldByName("DOPPELT").asCurrency(), Currency(20));
        // Rows and columns count from 0: the second row holds 20, doubled 40. The cursor stays on
        // the first row.
        EXPECT_EQ(ds.valueAt(1, 2).toCurrency(), Currency(40));
        ds.close();
    }
    ds.open();
    ds.edit();
    ds.fieldByName("BETRAG").setAsCurrency(Currency(7));
    EXPECT_EQ(ds.fieldByName("DOPPELT").asCurrency(), Currency(14)) << "auto calculation";
    // From here a write to BETRAG no longer recalculates, so DOPPELT keeps 14 beside an amount of
    // 8 until the post works it out again as 16.
    ds.autoCalcFields = false;
    ds.fieldByName("BETRAG").setAsCurrency(Currency(8));
    EXPECT_EQ(ds.fieldByName("DOPPELT").asCurrency(), Currency(14));
    ds.post(); // the generated UPDATE would fail on a column DOPPELT
    EXPECT_EQ(ds.fieldByName("DOPPELT").asCurrency(), Currency(16)) << "after the post";
    EXPECT_EQ(scalar("SELECT BETRAG FROM T WHERE ID = 1").toCurrency(), Currency(8));

    ds.edit();
    // Outside onCalcFields a calculated field refuses writes, even while the row is being edited.
    EXPECT_THROW(ds.fieldByName("DOPPELT").setAsCurrency(Currency(1)), fb::Error);
}

TEST_F(FbDataSetEventsTest, PostErrorAnswersDecide)
{
    struct Case
    {
        const char* name;
        std::optional<DataAction> answer; // none: no handler
        bool posted;
    };
    const Case cases[] = {
        {"no handler", std::nullopt, false},
        {"fail", DataAction::Fail, false},
        {"abort", DataAction::Abort, false},
        {"retry after fixing the key", DataAction::Retry, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet set(&db.transaction());
        set.setSelectSql("SELECT ID, BETRAG FROM T ORDER BY ID");
        int asked = 0;
        if (c.answer) {
            set.onPostError = [&](fb::AbstractDataSet& d, const fb::Error& error) {
                ++asked;
                EXPECT_TRUE(error.isServerError());
                // The retry sends the row as the handler leaves it. Key 3 is free, so the second
                // attempt succeeds; with key 1 unchanged it would fail again.
                if (*c.answer == DataAction::Retry)
                    d.fieldByName("ID").setAsInteger(3);
                return *c.answer;
            };
        }
        set.open();
        set.insert();
        set.fieldByName("ID").setAsInteger(1); // duplicate key
        if (c.posted) {
            set.post();
            EXPECT_EQ(set.state(), DataSetState::Browse);
            // The two rows of the fixture plus the new key 3, still uncommitted.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM T").toInt(), 3);
            db.transaction().rollback();
        } else if (c.answer == DataAction::Abort) {
            // Abort replaces the server's error with QuyAbort, while Fail and a missing handler
            // both let the ServerError through.
            EXPECT_THROW(set.post(), QuyAbort);
        } else {
            EXPECT_THROW(set.post(), fb::ServerError);
        }
        // One question per failed attempt: even with Retry the count is 1, since the second
        // attempt goes through.
        EXPECT_EQ(asked, c.answer ? 1 : 0);
        if (!c.posted) {
            EXPECT_EQ(set.state(), DataSetState::Insert) << "the row keeps its edit state";
        }
    }
}

TEST_F(FbDataSetEventsTest, EditAndDeleteErrorsReachTheirHandlers)
{
    DataSet readOnly(&db.transaction());
    // The only column is a constant, which cannot be written back, so edit() itself fails and asks
    // the handler.
    readOnly.setSelectSql("SELECT 1 AS X FROM RDB$DATABASE");
    readOnly.onEditError = [](fb::AbstractDataSet&, const fb::Error&) { return DataAction::Abort; };
    readOnly.open();
    EXPECT_THROW(readOnly.edit(), QuyAbort);
    EXPECT_EQ(readOnly.state(), DataSetState::Browse);

    ds.deleteSql = "DELETE FROM NO_SUCH_TABLE WHERE ID = :ID";
    QString seen;
    ds.onDeleteError = [&](fb::AbstractDataSet&, const fb::Error& error) {
        seen = error.sql();
        return DataAction::Fail;
    };
    ds.open();
    EXPECT_THROW(ds.remove(), fb::Error);
    // The error carries the statement as it was given, with :ID still named.
    EXPECT_EQ(seen, ds.deleteSql);
    EXPECT_EQ(ds.recordCount(), 2) << "the row stays";
}

TEST(MemTableEvents, CalculatedFieldsOfRowsAddedByCode)
{
    TZymMemTable table;
    table.addField({.name = "NAME"});
    table.addField(calculated("LAENGE", fb::FieldType::Integer));
    table.onCalcFields = [](fb::AbstractDataSet& d) {
        d.fieldByName("LAENGE").setAsInteger(d.fieldByName("NAME").asString().size());
    };
    table.open();
    table.append();
    table.fieldByName("NAME").setAsString("Kita");
    // Calculated as soon as NAME is written, before the post: "Kita" has 4 letters.
    EXPECT_EQ(table.fieldByName("LAENGE").asInteger(), 4);
    table.post();
    EXPECT_EQ(table.displayTextAt(0, 1), "4");
}

} // namespace
