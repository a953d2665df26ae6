/*
 * Drives the entry list of the cash book against a seeded test database: the list frame, its
 * category variant with a budget chart, the list print form and the modal display window. The
 * fixture inserts a small set of entries whose dates, amounts and references overlap on purpose,
 * so that a filter that lets too much or too little through changes a result. A test picks a
 * selection on a frame, then reads the frame's open data set or grid, or queries the table
 * directly to see what an action stored. Modal windows block their caller, so their answers or
 * closing steps are set up before the call that opens them.
 */
#include "base/db/db_records.h"
#include "cashbook/entries/am_qiv_ea_anzeige.h"
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "cashbook/entries/am_qiv_ea_frame_kat.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/styles/grid_styles.h"
#include "printing/store/dm_druckv.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace vt::test;

namespace {

// Anna's account 1 (closed on 31.01.2025) and an account 2 of another institution; a category,
// a cost centre and a project with a sub-project. Anna is logged in, the date is 15.02.2025.
class EAFrameTest : public CashWindowTest
{
protected:
    // The base fixture runs first because the inserts below need its database. Accounts,
    // categories and projects are inserted before the entries that refer to them.
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.02.2025");
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        // IDs drawn from this generator start above the fixed ID 1 used here.
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (3, 'Andere')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KABSCHLUSS) "
                   "VALUES (1, 'Girokonto', 'B', 1, '2025-01-31')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KITA_ID) "
                   "VALUES (2, 'Fremdkasse', 'K', 1, 3)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', 'M')");
        db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'H')");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, ERFASSTVON) VALUES (20, 'Sommerfest', 1)");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, OBER_ID, KURZ, ERFASSTVON) VALUES (21, 20, "
                   "'Grill', 1)");
        // Entry 10 lies exactly on the closing date and so counts as closed. Entries 11 and 17
        // share date and amount, which leaves only the short text to order them. Entry 14 is the
        // one marked as ignored. Entry 16 carries the same category, cost centre, project and
        // amount as the others but sits on account 2, so it turns up wherever the institution is
        // not filtered.
        entry(10, 1, "2025-01-31", "-50", "Am Abschluss", "5", "7", "NULL");
        entry(11, 1, "2025-02-03", "50", "Fuenfzig", "5", "NULL", "NULL");
        entry(17, 1, "2025-02-03", "50", "Abend", "NULL", "NULL", "NULL");
        entry(12, 1, "2025-02-10", "-50", "Bratwurst", "NULL", "7", "21");
        entry(13, 1, "2025-02-12", "120", "Spende", "NULL", "NULL", "20");
        entry(14, 1, "2025-02-14", "-30", "Umbuchung", "5", "7", "NULL", 1);
        entry(15, 1, "2025-03-01", "-7", "Maerz", "5", "7", "NULL");
        entry(16, 2, "2025-02-03", "50", "Fremd", "5", "7", "20");
        host.resize(900, 500);
        new QVBoxLayout(&host);
    }

    // Amount and references go into the statement unquoted, so "NULL" becomes a real SQL NULL.
    // Date and short text are put in quotes without escaping and must not contain an apostrophe.
    void entry(int id, int konto, const char* datum, const char* betrag, const char* kurz,
               const char* kat, const char* kst, const char* projekt, int ignorieren = 0)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID, "
                                  "KST_ID, PROJEKT_ID, IGNORIEREN) VALUES (%1, %2, '%3', %4, "
                                  "'%5', %6, %7, %8, %9)")
                       .arg(id)
                       .arg(konto)
                       .arg(QLatin1String(datum), QLatin1String(betrag), QLatin1String(kurz),
                            QLatin1String(kat), QLatin1String(kst), QLatin1String(projekt))
                       .arg(ignorieren));
    }

    // Lists the short texts in row order. A closed data set gives "<closed>", which keeps it apart
    // from an open one without rows.
    static QStringList shown(const Tam_QivEAFrame* frame)
    {
        QStringList kurz;
        const fb::DataSet& dt = frame->dt;
        if (!dt.active())
            return {QStringLiteral("<closed>")};
        const int field = dt.fieldByName("KURZ").index();
        for (int row = 0; row < dt.recordCount(); ++row)
            kurz.append(dt.valueAt(row, field).toString());
        return kurz;
    }

    // Asks the database itself, so a check sees what was stored and not what the frame still
    // holds.
    int scalar(const QString& sql) { return db.value(sql).toInt(); }

    // As a member of the derived class it is destroyed before the base fixture's own members,
    // together with the widgets parented to it.
    QWidget host;
};

TEST_F(EAFrameTest, EachSelectionListsItsEntriesOfTheInstitutionNewestFirst)
{
    // One frame serves all the cases, so each selection also has to replace the one before it. The
    // category 0 case, for instance, must close the data set that the project case left open.
    auto* frame = new Tam_QivEAFrame(&host);
    // From 14.02. back to 03.02.; the ignored "Umbuchung" is listed as well, and "Abend" comes
    // before "Fuenfzig" although it was inserted later.
    const QStringList february{"Umbuchung", "Spende", "Bratwurst", "Abend", "Fuenfzig"};
    const struct
    {
        // Each lambda has a type of its own; std::function lets them share one array.
        std::function<void()> select;
        QString title;
        QStringList rows;
    } cases[] = {
        {[&] { frame->SetArt(0, 7); },
         "E/A für Kostenstelle Haus",
         {"Maerz", "Umbuchung", "Bratwurst", "Am Abschluss"}},
        {[&] { frame->SetArt(1, 5); },
         "E/A für Katergorie Miete",
         {"Maerz", "Umbuchung", "Fuenfzig", "Am Abschluss"}},
        // The project's own entries and those of its sub-project.
        {[&] { frame->SetArt(2, 20); }, "E/A für Projekt Sommerfest", {"Spende", "Bratwurst"}},
        {[&] { frame->SetArt(1, 0); }, "E/A für Katergorie ", {"<closed>"}},
        // Equal dates by short text.
        {[&] { frame->SetBetrag(Currency(50)); },
         "E/A für gleichen Betrag  = 50,00",
         {"Abend", "Fuenfzig"}},
        {[&] { frame->SetBetrag(Currency(-50)); },
         "E/A für gleichen Betrag  = -50,00",
         {"Bratwurst", "Am Abschluss"}},
        {[&] { frame->SetMonat(2025, 2); }, "E/A für Monat  Monat 2/2025", february},
        {[&] { frame->SetMonat(2025, 0); }, "E/A für Monat  Monat 0/2025",
         QStringList{"Maerz"} + february + QStringList{"Am Abschluss"}},
        // A ready condition decides alone, other institutions included.
        {[&] { frame->SetBedingung("B.KITA_ID = 3", "der anderen Einrichtung"); },
         "E/A der anderen Einrichtung",
         {"Fremd"}},
        {[&] { frame->SetBedingung("", "alle"); }, "E/A alle",
         QStringList{"Maerz", "Umbuchung", "Spende", "Bratwurst", "Abend", "Fremd", "Fuenfzig",
                     "Am Abschluss"}},
    };
    for (const auto& c : cases) {
        c.select();
        EXPECT_EQ(frame->Titel(), c.title);
        EXPECT_EQ(frame->GetPrintTitle(), c.title);
        EXPECT_EQ(shown(frame), c.rows) << c.title.toStdString();
    }
}

TEST_F(EAFrameTest, TheAmountOrMonthAlreadyShownIsNotLoadedAgain)
{
    auto* frame = new Tam_QivEAFrame(&host);
    frame->SetBetrag(Currency(50));
    frame->SetMonat(2025, 2);
    frame->SetBetrag(Currency(50));
    // February has five entries and the amount 50 has two, so a count of 2 shows that returning
    // from the month to the same amount did load again.
    ASSERT_EQ(shown(frame).size(), 2);
    // Written past the frame, which can only learn of it by loading again.
    entry(30, 1, "2025-02-20", "50", "Nachtrag", "NULL", "NULL", "NULL");

    frame->SetBetrag(Currency(50));
    EXPECT_EQ(shown(frame).size(), 2);
    // Going to another amount and back forces the load. "Nachtrag" of 20.02. is then newer than
    // the two entries of 03.02. and comes first.
    frame->SetBetrag(Currency(120));
    frame->SetBetrag(Currency(50));
    EXPECT_EQ(shown(frame).first(), "Nachtrag");

    frame->SetMonat(2025, 2);
    // Six rows by now: the five of the fixture and "Nachtrag".
    const int rows = int(shown(frame).size());
    entry(31, 1, "2025-02-21", "1", "Noch einer", "NULL", "NULL", "NULL");
    frame->SetMonat(2025, 2);
    EXPECT_EQ(shown(frame).size(), rows);
    frame->SetMonat(2025, 3);
    frame->SetMonat(2025, 2);
    EXPECT_EQ(shown(frame).size(), rows + 1);
}

TEST_F(EAFrameTest, GridShowsIncomeAndExpenseColumnsFooterAndIgnoredStyle)
{
    auto* frame = new Tam_QivEAFrame(&host);
    host.show();
    frame->SetMonat(2025, 2);
    QuyGrid* gr = frame->gr;
    DataSetModel* model = gr->model();
    QStringList columns;
    // Walks the columns as they appear on screen and maps each position to its model column, since
    // the header may order them differently from the model.
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        const int column = gr->view()->horizontalHeader()->logicalIndex(visual);
        if (!gr->view()->isColumnHidden(column))
            columns.append(model->headerData(column, Qt::Horizontal).toString());
    }
    EXPECT_EQ(columns, QStringList({"Datum", "Einnahmen", "Ausgaben", "Kurzbezeichnung", "Beleg",
                                    "Bezeichnung"}));
    EXPECT_EQ(QuyCxGetFooterText(gr, model->columnOf("DATUM")), "5");
    // 120 + 50 + 50.
    EXPECT_EQ(QuyCxGetFooterText(gr, model->columnOf("_Einnahme")), "220,00");
    // 50 + 30, shown without a sign; the ignored entry is part of the sum.
    EXPECT_EQ(QuyCxGetFooterText(gr, model->columnOf("_Ausgabe")), "80,00");
    // An income row shows no expense.
    EXPECT_EQ(model->index(1, model->columnOf("_Ausgabe")).data().toString(), "");

    const QColor ignoriert = *d_cxStyle()->cxStyle_QivIgnorieren->Color;
    const QColor normal = d_cxStyle()->cxStyle_Normal->Color.value_or(QColor());
    // If both styles had the same colour, the background checks below would prove nothing.
    ASSERT_NE(ignoriert, normal);
    // Row 0 is the ignored "Umbuchung", row 1 the ordinary "Spende".
    EXPECT_EQ(model->index(0, model->columnOf("KURZ")).data(Qt::BackgroundRole).value<QColor>(),
              ignoriert);
    EXPECT_NE(model->index(1, model->columnOf("KURZ")).data(Qt::BackgroundRole).value<QColor>(),
              ignoriert);
}

TEST_F(EAFrameTest, ActionsChangeOpenEntriesAndRefuseClosedOnes)
{
    auto* frame = new Tam_QivEAFrame(&host);
    frame->SetArt(1, 5);

    QuyLocateId(&frame->dt, 11);
    frame->ax_ignorieren->trigger();
    EXPECT_EQ(scalar("SELECT IGNORIEREN FROM VQ_QIVEA WHERE ID = 11"), 1);
    // The row must stay current after the change, because the second trigger below acts on it
    // without locating it again.
    EXPECT_EQ(frame->CurrentId(), 11);
    frame->ax_ignorieren->trigger();
    EXPECT_EQ(scalar("SELECT IGNORIEREN FROM VQ_QIVEA WHERE ID = 11"), 0);

    // Deleting asks for confirmation while trigger() is still running, so the answer has to be
    // queued beforehand.
    recordedMessages().queueAnswer(ModalResult::Yes);
    frame->ax_Del->trigger();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VQ_QIVEA WHERE ID = 11"), 0);
    EXPECT_FALSE(shown(frame).contains("Fuenfzig"));

    // The entry on the closing date stays as it is, whatever the action.
    for (QAction* action : {frame->ax_Edit, frame->ax_Del, frame->ax_ignorieren}) {
        // Cleared for each action, so that the count of 1 covers this refusal alone.
        recordedMessages().clear();
        QuyLocateId(&frame->dt, 10);
        action->trigger();
        ASSERT_EQ(recordedMessages().count(), 1) << action->objectName().toStdString();
        EXPECT_EQ(recordedMessages().last().text(), "Der letzte Kassenabschluss war am 31.01.2025");
    }
    // Both conditions in one query: the count is 1 only if the entry was neither deleted nor
    // marked as ignored.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VQ_QIVEA WHERE ID = 10 AND IGNORIEREN = 0"), 1);

    // The rows of a project come from a procedure and are still deleted from the entries.
    frame->SetArt(2, 20);
    QuyLocateId(&frame->dt, 13);
    recordedMessages().queueAnswer(ModalResult::Yes);
    frame->ax_Del->trigger();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VQ_QIVEA WHERE ID = 13"), 0);
    // "Bratwurst" remains through the sub-project 21.
    EXPECT_EQ(shown(frame), QStringList({"Bratwurst"}));
}

TEST_F(EAFrameTest, ListPrintOpensTheEntryListForm)
{
    auto* frame = new Tam_QivEAFrame(&host);
    host.show();
    frame->SetArt(2, 20);
    frame->gr->view()->selectAll();
    bool shown = false;
    // Set up before the trigger, which does not return while the form is open. The timer fires in
    // the form's event loop, notes that it is visible and cancels it.
    QTimer::singleShot(0, [&shown] {
        shown = am_qivKassenbuchListe()->isVisible();
        child<QAction>(am_qivKassenbuchListe(), "ax_Cancel")->trigger();
    });
    frame->ax_ListeDrucken->trigger();
    EXPECT_TRUE(shown);
    // Deleted in the test body, so it is gone before the fixture is torn down.
    delete dmDruckV();
}

TEST_F(EAFrameTest, CategoryFrameShowsTheBudgetOfTheEntrysDate)
{
    // February's expense budget and an open income budget from March.
    db.execute("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, BUDGET, VON, BIS) "
               "VALUES (1, 5, 100, '2025-02-01', '2025-02-28')");
    db.execute(
        "INSERT INTO VQ_QIVUDGET (ID, KAT_ID, BUDGET, VON) VALUES (2, 5, -200, '2025-03-01')");
    auto* frame = new Tam_QivEAFrameKAT(&host);
    // isVisible() is true only when the parents are shown too, so without this the visibility
    // checks below would fail.
    host.show();
    frame->SetArt(1, 5);
    auto* label = child<QLabel>(frame, "lb_Budget");
    auto* chart = child<QChartView>(frame, "ch_Budget");
    // Gives each bar set as "label=value". It expects a chart that already has a series, so it is
    // called only after an entry with a budget has been located.
    const auto bars = [&] {
        QStringList texts;
        auto* series = static_cast<QBarSeries*>(chart->chart()->series().first());
        EXPECT_TRUE(series->isLabelsVisible());
        for (QBarSet* set : series->barSets())
            texts << set->label() + u'=' + QString::number(set->at(0));
        return texts;
    };

    // Moving to another row is enough to update chart and label. Entry 11 is dated 03.02. and
    // falls into the February budget.
    QuyLocateId(&frame->dt, 11);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_FALSE(label->isVisible());
    // Every account's entries count, ignored ones too: 50 - 30 + 50.
    EXPECT_EQ(bars(), QStringList({"Ausgabe-Budget=100", "Ist=-70"}));

    // The income budget is stored as -200 and shown as 200. The actual value keeps its sign here,
    // while the expense budget above turns the sum of 70 into -70.
    QuyLocateId(&frame->dt, 15);
    EXPECT_EQ(bars(), QStringList({"Einnahme-Budget=200", "Ist=-7"}));

    // 31.01.2025 lies before both budgets, so the label takes the place of the chart.
    QuyLocateId(&frame->dt, 10);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Kein Budget für 31.01.2025 verfügbar.");
}

TEST_F(EAFrameTest, DisplayWindowShowsTheConditionsEntriesModally)
{
    // Filled while the window is open and compared after Show has returned, so no check depends on
    // the window still existing.
    QString caption, title;
    QStringList rows;
    // The window is made by Show itself: wait for it to run modally, then read and close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Tam_QivEAAnzeige*>(w);
            if (!window || !window->IsShownModal())
                continue;
            // Stopped before the window is read and closed, so the handler does not run for it a
            // second time.
            poll.stop();
            caption = window->windowTitle();
            title = window->Frame()->Titel();
            rows = shown(window->Frame());
            window->SetModalResult(ModalResult::Cancel);
        }
    });
    poll.start(5);
    // The condition is SQL text that uses the query's own aliases, here E for the entry. The
    // second argument is the caption as it stands and follows "E/A " in the frame's title. Only
    // "Spende" with 120 exceeds 100.
    Tam_QivEAAnzeige::Show("E.BETRAG > 100", "über 100");
    EXPECT_EQ(caption, "über 100");
    EXPECT_EQ(title, "E/A über 100");
    EXPECT_EQ(rows, QStringList({"Spende"}));
}

} // namespace
