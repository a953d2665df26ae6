/*
 * Fills in two modal windows, one booking an entry for the rest of a year and one editing a
 * period's entries in a grid, and compares the rows of VQ_QIVEA before and after. SetUp builds one
 * account with a closing date and four entries around it, which the tests share as their starting
 * point. Execute returns only when its window closes, so a test hands its typing and clicking to
 * whenModal first and then calls Execute. The database is read back afterwards through row() and
 * db.count(), so the checks rest on what was stored and not on what the window showed.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "cashbook/monthly/am_qiv_eingabe_monatlich.h"
#include "cashbook/monthly/am_qiv_kassenbuch_eingabe_12x.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_database.h"
#include "framework/models/data_set_model.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/schema_database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace vt::test;

namespace {

// Anna's account 1, closed on 15.03.2024, with three entries in March; Anna is logged in.
class MonthlyInputTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("20.03.2024");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (2, 'B', 'Berta', 'J')");
        // Lifts the generator above the two ids inserted by hand, so that a key drawn from it
        // cannot collide with them.
        db.execute("SET GENERATOR VQ_ADR TO 10");
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KABSCHLUSS) "
                   "VALUES (1, 'Girokonto', 'B', 1, '2024-03-15')");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', "
                   "'Miete')");
        // The dates carry the cases: entry 10 lies on the closing date itself, 11 and 12 lie after
        // it in March, and 13 falls outside the March period used for the grid.
        entry(10, "2024-03-15", "-50", "Am Abschluss");
        entry(11, "2024-03-20", "-700", "Miete");
        entry(12, "2024-03-28", "30", "Spende");
        entry(13, "2024-04-02", "10", "April");
    }
    // The id fills %1 first, then the three texts fill %2 to %4 in a single pass, so a percent
    // sign within them is not replaced again. The amount goes in without quotes, as a number.
    void entry(int id, const char* datum, const char* betrag, const char* kurz)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, "
                                  "ERFASSTVON) VALUES (%1, 1, '%2', %3, '%4', 1)")
                       .arg(id)
                       .arg(QLatin1String(datum), QLatin1String(betrag), QLatin1String(kurz)));
    }
    // Joins the columns into one text for a single comparison. A missing KURZ reads as "-" while
    // an empty one reads as nothing, which keeps the two apart. A NULL in another column would
    // turn the whole result into NULL.
    QString row(int id)
    {
        return db.value(QStringLiteral("SELECT DATUM || '|' || BETRAG || '|' || COALESCE(KURZ, "
                                       "'-') || '|' || MONATLICH FROM VQ_QIVEA WHERE ID = %1")
                            .arg(id));
    }
};

TEST_F(MonthlyInputTest, TwelveMonthInputBooksTheMonthsAfterTheClosingDate)
{
    Tam_qivKassenbuchEingabe12x* form = am_qivKassenbuchEingabe12x();
    auto* kategorie = child<TQuyKeyComboBox>(form, "cb_Kategorie");
    EXPECT_EQ(kategorie->itemText(0), "[Nicht zugeordnet.]");
    EXPECT_EQ(child<TQuyKeyComboBox>(form, "cb_Kostenstelle")->itemText(0), "[Nicht zugeordnet.]");
    whenModal(form, [form, kategorie] {
        child<TQuyDatumButton>(form, "bb_Datum")->SetDatum(TDateTime::encodeDate(2024, 6, 1));
        child<TZymEdit>(form, "ed_Betrag")->SetAsCurrency(Currency::fromDouble(-700));
        kategorie->SelectKey("5");
        child<QLineEdit>(form, "ed_Kurz")->setText("Miete");
        child<QPushButton>(form, "bb_OK")->click();
    });
    ASSERT_TRUE(form->Execute(1));
    EXPECT_EQ(db.count("SELECT * FROM VQ_QIVEA WHERE ID NOT IN (10, 11, 12, 13)"), 9)
        << "April to December";
    // MIN and MAX compare text, which follows the calendar here because the month has two digits
    // and the year is the same. It also proves that the month is appended to the typed "Miete".
    EXPECT_EQ(
        db.value(
            "SELECT MIN(KURZ) || '|' || MAX(KURZ) FROM VQ_QIVEA WHERE ID NOT IN (10, 11, 12, 13)"),
        "Miete 04/2024|Miete 12/2024");
    // The cost centre was left on its first item, which has to be stored as NULL and not as a key.
    EXPECT_EQ(db.count("SELECT * FROM VQ_QIVEA WHERE ID NOT IN (10, 11, 12, 13) AND KAT_ID = 5 AND "
                       "KST_ID IS NULL "
                       "AND BETRAG = -700"),
              9);

    // An amount the column cannot hold keeps the form open.
    bool stays = false;
    // 1e11 is above the limit of 9,999,999,999.99. The window's visibility is read right after OK,
    // before Cancel ends the modal run and makes Execute return false.
    whenModal(form, [form, &stays] {
        child<TZymEdit>(form, "ed_Betrag")->SetAsCurrency(Currency::fromDouble(1e11));
        child<QPushButton>(form, "bb_OK")->click();
        stays = form->isVisible();
        child<QPushButton>(form, "bb_Cancel")->click();
    });
    EXPECT_FALSE(form->Execute(1));
    EXPECT_TRUE(stays);
    EXPECT_EQ(recordedMessages().last().text(),
              "Der Betrag im Feld Betrag ist zu groß.\rErlaubt sind höchstens 9.999.999.999,99.");
    EXPECT_EQ(db.count("SELECT * FROM VQ_QIVEA WHERE ID NOT IN (10, 11, 12, 13)"), 9);
}

TEST_F(MonthlyInputTest, MonthlyGridWritesShortTextAndRepetitionOfOpenEntriesOnly)
{
    // Taken before the window opens, so that any change to the closed entry shows up in the
    // comparison at the end.
    const QString closed = row(10);
    Tam_QivEingabeMonatlich* form = am_QivEingabeMonatlich();
    whenModal(form, [form] {
        EXPECT_EQ(form->windowTitle(), "Monatliche E/A für Zeitraum ");
        auto* gr = child<QuyGrid>(form, "gr");
        DataSetModel* model = gr->model();
        ASSERT_EQ(model->rowCount(), 3) << "March only";
        const int kurz = model->columnOf("KURZ");
        const int monatlich = model->columnOf("MONATLICH");
        EXPECT_TRUE(model->columnReadOnly(model->columnOf("DATUM")));
        EXPECT_TRUE(model->columnReadOnly(model->columnOf("BETRAG")));
        // Row 0 is entry 10. It is dated on the closing day, so that day counts as closed.
        EXPECT_FALSE(model->setData(model->index(0, kurz), "Geändert")) << "closed entry";
        EXPECT_TRUE(model->setData(model->index(1, kurz), "Kaltmiete"));
        EXPECT_TRUE(model->setData(model->index(1, monatlich), 1));
        // Blanks are cut on saving: the row is expected to hold an empty text, shown as "||", and
        // not NULL, which row() would show as "-".
        EXPECT_TRUE(model->setData(model->index(2, kurz), "   "));
        child<QPushButton>(form, "bb_OK")->click();
    });
    ASSERT_TRUE(
        form->Execute(1, TDateTime::encodeDate(2024, 3, 1), TDateTime::encodeDate(2024, 3, 31)));
    EXPECT_EQ(row(10), closed);
    EXPECT_EQ(row(11), "2024-03-20|-700.00|Kaltmiete|1");
    EXPECT_EQ(row(12), "2024-03-28|30.00||0");
}

// The closing date is cleared along with the change of owner, so the refusal can come only from
// the missing right. OK still returns true, because having nothing to write is no failure.
TEST_F(MonthlyInputTest, CancelAndAnAccountTheUserMayNotEditWriteNothing)
{
    // With rights management on, Anna holds no right on another user's account.
    db.execute("UPDATE VQ_QIV SET BEARBEITER = 2, KABSCHLUSS = NULL WHERE ID = 1");
    db.execute("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (9001, 'MITRECHTEVERWALTUNG', 'Ja')");
    const QString before = row(11);
    Tam_QivEingabeMonatlich* form = am_QivEingabeMonatlich();
    whenModal(form, [form] {
        DataSetModel* model = child<QuyGrid>(form, "gr")->model();
        EXPECT_FALSE(model->setData(model->index(1, model->columnOf("KURZ")), "Fremd"));
        child<QPushButton>(form, "bb_OK")->click();
    });
    EXPECT_TRUE(
        form->Execute(1, TDateTime::encodeDate(2024, 3, 1), TDateTime::encodeDate(2024, 3, 31)));
    EXPECT_EQ(row(11), before);
}

} // namespace
