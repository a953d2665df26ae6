/*
 * Checks how the select behind an open data set is turned into a statement for the full record,
 * and how the record window presents the result. DatensatzSQL takes the table from the select and
 * the ID from the current record; Anzeigen runs that statement and fills the grid. The fixture
 * supplies two known records, 7 and 8.
 */
#include "base/db/db_exec.h"
#include "framework/forms/form_database.h"
#include "framework/recordview/interne_datensatzanzeige.h"
#include "framework/recordview/vertical_grid.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class RecordViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.execute("INSERT INTO VQ_QIV (ID, KURZ) VALUES (7, 'Kasse')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ) VALUES (8, 'Bank')");
    }
    void open(const QString& sql)
    {
        // The data set needs its transaction before it can be opened. Tests may call this
        // repeatedly to swap the statement.
        ds.setTransaction(&db.transaction());
        QuyOpenSQL(ds, sql, false);
    }

    // Declared before the data set, so it is destroyed after it and the transaction outlives its
    // user.
    SchemaDatabase db;
    fb::DataSet ds;
};

TEST_F(RecordViewTest, DerivedStatementReadsTheRecordFromItsTable)
{
    open("select k.id, k.kurz\nfrom vq_qiv k where k.id = 7");
    // The line break before "from" and the alias k must not disturb the search for the table name.
    EXPECT_EQ(DatensatzSQL(ds), "SELECT * FROM VQ_QIV WHERE ID = 7");

    open("SELECT CAST(NULL AS INTEGER) AS ID, K.KURZ AS FROMDATE FROM VQ_QIV K");
    // An ID that is NULL reads as 0.
    EXPECT_EQ(DatensatzSQL(ds), "SELECT * FROM VQ_QIV WHERE ID = 0") << "FROMDATE is no FROM";

    open("select id from vq_kind_suche(0, null, 0, '')");
    // This procedure has a fixed statement of its own that joins the parents, instead of a plain
    // SELECT * on one table.
    EXPECT_EQ(DatensatzSQL(ds),
              "SELECT E.EB1ID, E.EB2ID,  K.*  FROM Vq_KIND K  LEFT JOIN Vq_ELTERN "
              "E ON E.ID=K.ELT_ID WHERE K.ID =0");
    // A view without ID shows its own select.
    open("select kurz from vq_qiv  where id = 8");
    EXPECT_EQ(DatensatzSQL(ds), "SELECT KURZ FROM VQ_QIV  WHERE ID = 8");
}

TEST_F(RecordViewTest, ShowsTheRecordAndClosesWithOK)
{
    open("SELECT K.ID, K.KURZ FROM VQ_QIV K ORDER BY K.ID");
    Tam_InterneDatensatzanzeige form;
    // Anzeigen blocks until the window closes, so the checks and the closing click are queued
    // beforehand and run inside its event loop.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(form.la_SQL->text(), "SELECT * FROM VQ_QIV WHERE ID = 7");
        TZymDBVerticalGrid* grid = form.ZymDBVerticalGrid1;
        EXPECT_GT(grid->RowCount(), 2) << "every column of the table";
        EXPECT_EQ(form.findChild<QPushButton*>("bb_Cancel")->text(), "OK");
        EXPECT_FALSE(form.findChild<QPushButton*>("bb_OK")->isVisible());
        form.findChild<QPushButton*>("bb_Cancel")->click();
    });
    form.Anzeigen(ds);
    EXPECT_EQ(form.GetModalResult(), ModalResult::OK);
}

TEST_F(RecordViewTest, AFaultyStatementIsShownRaisedAndOpensNoWindow)
{
    // The select itself is valid, but RDB$DATABASE has no column ID, so the derived statement with
    // its condition on ID fails.
    open("SELECT 1 AS ID FROM RDB$DATABASE");
    // Drops earlier messages, so the count of 1 belongs to Anzeigen.
    recordedMessages().clear();
    Tam_InterneDatensatzanzeige form;
    EXPECT_ANY_THROW(form.Anzeigen(ds));
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains("RDB$DATABASE"));
}

} // namespace
