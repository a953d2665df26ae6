/*
 * Tests the cash-book window against a small database whose six entries are chosen so that sums,
 * filters and the closing date can be checked by hand. open() shows one account for February 2025;
 * the tests then move the current record, trigger actions or change filters and compare the list,
 * footers, info page and tables. Dialogs that block are answered by steps posted beforehand, and
 * message boxes by queued answers. Two tests add more entries than the list reads at once, to
 * check sums, order and deletion while rows are still unread.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "cashbook/entries/am_qiv_ea_frame_kat.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "cashbook/entries/qiv_ea_filter.h"
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/forms/am_eingabe_datum.h"
#include "framework/forms/am_frage_select.h"
#include "framework/forms/form_database.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "framework/styles/grid_styles.h"
#include "printing/store/dm_druckv.h"
#include "services/dm_par.h"
#include "services/resolvers/dm_get_qiv.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>

using namespace vt::test;

namespace {

// Runs the steps one after the other, each once the event loop (a modal dialog's) runs again.
void whenShown(QList<std::function<void()>> steps)
{
    // The list shrinks by one step per round, and an empty list ends the recursion.
    if (steps.isEmpty())
        return;
    // Posted before the blocking call, the timer fires inside the loop of the dialog that this
    // call opens. The lambda keeps its own copy of the steps, but what the steps capture by
    // reference must outlive the dialog.
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        whenShown(steps);
    });
}

void wholeYear(Tam_qivKassenbuch_2012* window)
{
    // Period 8 is the calendar year around the given date, here 01.01.2025 to 31.12.2025.
    child<Tam_frZeitraum>(window, "frZeitraum")->SetZeitraum(8, TDateTime::encodeDate(2025, 2, 15));
}

// Anna's bank account 1, closed on 31.01.2025, and Berta's cash book 2; Anna is logged in.
class KassenbuchTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.02.2025");
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (2, 'B', 'Berta', 'J')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KABSCHLUSS) "
                   "VALUES (1, 'Girokonto', 'B', 1, '2025-01-31')");
        db.execute(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (2, 'Handkasse', 'K', 2)");
        db.execute(
            "INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', 'Miete')");
        db.execute(
            "INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'Haus')");
        // Entry 10 lies on the closing day itself and so counts as closed, while the later ones
        // are open. Its -50.00 and the 50.00 of entry 11 test the sign and the limit of the amount
        // filters; entry 14 is the ignored one, and entry 15 lies outside February.
        entry(10, "2025-01-31", "-50.00", "Am Abschluss", 5, 7);
        entry(11, "2025-02-03", "50.00", "Fuenfzig", 5, 0);
        entry(12, "2025-02-10", "-1045.30", "O'Neill & Söhne", 0, 7, "Rechnung \"4711\"");
        entry(13, "2025-02-12", "120.00", "Spende", 0, 0);
        entry(14, "2025-02-14", "-30.00", "Umbuchung", 5, 7, {}, 1);
        entry(15, "2025-03-01", "-7.00", "Maerz", 5, 7);
    }

    void entry(int id, const char* datum, const char* betrag, const QString& kurz, int kat, int kst,
               const QString& kennung = {}, int ignorieren = 0)
    {
        // The texts go into the SQL as literals, so quotes are doubled: O'Neill becomes O''Neill.
        // The number 0 for category or cost centre and an empty identification are written as
        // NULL.
        QString k = kurz;
        QString g = kennung;
        db.execute(
            QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID, "
                           "KST_ID, GEGENKENNUNG, IGNORIEREN) VALUES (%1, 1, '%2', %3, '%4', "
                           "%5, %6, %7, %8)")
                .arg(id)
                .arg(QLatin1String(datum), QLatin1String(betrag), k.replace("'", "''"),
                     kat ? QString::number(kat) : "NULL", kst ? QString::number(kst) : "NULL",
                     g.isEmpty() ? "NULL" : "'" + g.replace("'", "''") + "'")
                .arg(ignorieren));
    }

    // The window on the account; its period is the month of the program date, February 2025.
    Tam_qivKassenbuch_2012* open(int konto = 1)
    {
        // am_qivKassenbuch_2012() hands out one shared window, so a test that needs a fresh one
        // has to free it first, as the restart test does.
        Tam_qivKassenbuch_2012* window = am_qivKassenbuch_2012();
        window->resize(1200, 700);
        window->show();
        runPostedEvents();
        window->ShowKonto(konto);
        return window;
    }
    QStringList shown(Tam_qivKassenbuch_2012* window)
    {
        QStringList kurz;
        fb::DataSet& dt = window->dt;
        const int field = dt.fieldByName("KURZ").index();
        // Counts the rows read so far, which for a long list is less than the rows of the account.
        for (int row = 0; row < dt.recordCount(); ++row)
            kurz.append(dt.valueAt(row, field).toString());
        return kurz;
    }
    QString footer(Tam_qivKassenbuch_2012* window, const char* field)
    {
        return QuyCxGetFooterText(window->gr, window->gr->model()->columnOf(field));
    }
};

TEST_F(KassenbuchTest, ShowsThePeriodsEntriesWithDesignedColumnsAndFooterSums)
{
    Tam_qivKassenbuch_2012* window = open();
    EXPECT_EQ(window->windowTitle(), "Girokonto 01.02.2025 - 28.02.2025");
    // Newest first; the ignored entry is left out by default.
    EXPECT_EQ(shown(window), QStringList({"Spende", "O'Neill & Söhne", "Fuenfzig"}));
    // Entries 11 and 13 give 50 + 120 = 170,00, and entry 12 alone gives the expenses, shown
    // without sign. The footer of the date column holds the number of entries.
    EXPECT_EQ(footer(window, "_Einnahme"), "170,00");
    EXPECT_EQ(footer(window, "_Ausgabe"), "1.045,30");
    EXPECT_EQ(footer(window, "DATUM"), "3");

    QTableView* view = window->gr->view();
    DataSetModel* model = window->gr->model();
    QStringList columns;
    for (int visual = 0; visual < model->columnCount(); ++visual) {
        // Walked in the order on screen, since the designed column order can differ from that of
        // the model.
        const int column = view->horizontalHeader()->logicalIndex(visual);
        if (!view->isColumnHidden(column))
            columns.append(model->headerData(column, Qt::Horizontal).toString());
    }
    EXPECT_EQ(columns,
              QStringList({"I", "Datum", "Einnahme", "Ausgabe", "Kurzbezeichnung", "Beleg"}));
    EXPECT_TRUE(view->isColumnHidden(model->columnOf("BETRAG")));
    EXPECT_EQ(window->dt.fieldByName("BETRAG").displayLabel(), "Betrag");
}

TEST_F(KassenbuchTest, FilterControlsNarrowTheList)
{
    Tam_qivKassenbuch_2012* window = open();
    wholeYear(window);
    auto* ohne = child<QCheckBox>(window, "cb_NurOhneKatKst");
    auto* ein = child<QCheckBox>(window, "cb_NurEinnahmen");
    auto* aus = child<QCheckBox>(window, "cb_NurAusgaben");
    auto* ab = child<QCheckBox>(window, "cb_NurBetraegeUeber");
    auto* kat = child<TQuyKeyComboBox>(window, "cb_FilterKat");
    auto* sort = child<TQuyKeyComboBox>(window, "cb_OrderBy");
    // Button 0 shows all entries, 1 only the ignored ones and 2, the default, only the others.
    const auto radio = [&](int i) {
        const char* const names[] = {"gb_Filter_NurIgnorierteEA_0", "gb_Filter_NurIgnorierteEA_1",
                                     "gb_Filter_NurIgnorierteEA_2"};
        return child<QRadioButton>(window, names[i]);
    };
    // The five entries that are not ignored, newest first; each case below must lead back to this
    // list.
    const QStringList all{"Maerz", "Spende", "O'Neill & Söhne", "Fuenfzig", "Am Abschluss"};
    EXPECT_EQ(shown(window), all);
    // Key 0 sorts newest first, 1 oldest first and 3 by amount downwards: 120, 50, -7, -50,
    // -1045.30.
    EXPECT_EQ(sort->KeyList(), QStringList({"0", "1", "3", "2"}));

    const struct
    {
        std::function<void()> set;
        QStringList expected;
        std::function<void()> reset;
    } cases[] = {
        {[&] { ein->setChecked(true); }, {"Spende", "Fuenfzig"}, [&] { ein->setChecked(false); }},
        {[&] {
             // No entry is income and expense at once, so both boxes together empty the list.
             ein->setChecked(true);
             aus->setChecked(true);
         },
         {},
         [&] {
             ein->setChecked(false);
             aus->setChecked(false);
         }},
        // Exactly 50.00 and -50.00 are left out.
        {[&] { ab->setChecked(true); },
         {"Spende", "O'Neill & Söhne"},
         [&] { ab->setChecked(false); }},
        {[&] { kat->SelectKey("5"); },
         {"Maerz", "Fuenfzig", "Am Abschluss"},
         [&] { kat->SelectKey(""); }},
        // Overrides the category.
        {[&] {
             // Category 5 alone would list Maerz, Fuenfzig and Am Abschluss. The box asks instead
             // for entries that lack a category or a cost centre: Spende lacks both, O'Neill has
             // no category and Fuenfzig no cost centre.
             kat->SelectKey("5");
             ohne->setChecked(true);
         },
         {"Spende", "O'Neill & Söhne", "Fuenfzig"},
         [&] {
             ohne->setChecked(false);
             kat->SelectKey("");
         }},
        {[&] { radio(1)->click(); }, {"Umbuchung"}, [&] { radio(2)->click(); }},
        {[&] { radio(0)->click(); },
         {"Maerz", "Umbuchung", "Spende", "O'Neill & Söhne", "Fuenfzig", "Am Abschluss"},
         [&] { radio(2)->click(); }},
        {[&] { sort->SelectKey("3"); },
         {"Spende", "Fuenfzig", "Maerz", "Am Abschluss", "O'Neill & Söhne"},
         [&] { sort->SelectKey("0"); }},
        {[&] { sort->SelectKey("1"); },
         {"Am Abschluss", "Fuenfzig", "O'Neill & Söhne", "Spende", "Maerz"},
         [&] { sort->SelectKey("0"); }},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(shown(window), c.expected);
        // Resetting and comparing again shows that a filter leaves nothing behind for the next
        // case.
        c.reset();
        EXPECT_EQ(shown(window), all);
    }
}

TEST_F(KassenbuchTest, SearchTextsAreBoundOverShortTextDescriptionAndIdentification)
{
    Tam_qivKassenbuch_2012* window = open();
    window->SetSuchModus(0);
    QTableView* view = window->gr->view();
    // Typed in lower case, so the match must ignore case, and the apostrophe must not end the text
    // in the SQL.
    sendText(view, QStringLiteral("o'neill"));
    // The search runs when the timer fires after typing, not with each key.
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));
    EXPECT_EQ(shown(window), QStringList({"O'Neill & Söhne"}));
    // One backspace for each of the seven characters of o'neill.
    for (int i = 0; i < 7; ++i)
        sendKey(view, Qt::Key_Backspace, QString(QChar(8)));
    sendText(view, QStringLiteral("\"4711"));
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));
    EXPECT_EQ(shown(window), QStringList({"O'Neill & Söhne"}));
    // Added to the search text still there, so the list is now searched for "4711'"x and nothing
    // matches.
    sendText(view, QStringLiteral("'\"x"));
    ASSERT_TRUE(vt::test::waitForTimer(window->SuchStringTimer));
    EXPECT_TRUE(shown(window).isEmpty());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(KassenbuchTest, ClosedEntriesShowTheClosingStyleAndCannotBeChanged)
{
    Tam_qivKassenbuch_2012* window = open();
    // Needed for entry 10, whose day 31.01. lies outside the opening period.
    wholeYear(window);
    const QStringList rows = shown(window);
    DataSetModel* model = window->gr->model();
    const auto background = [&](const QString& kurz) {
        return model->index(rows.indexOf(kurz), 0).data(Qt::BackgroundRole);
    };
    EXPECT_EQ(background("Am Abschluss").value<QBrush>().color(),
              *d_cxStyle()->cxStyle_QivKAbschluss->Color);
    // An open entry has no colour of its own, so the model returns nothing for it.
    EXPECT_FALSE(background("Fuenfzig").isValid());

    QAction* edit = child<QAction>(window, "ax_Edit");
    QAction* del = child<QAction>(window, "ax_Del");
    window->dt.locate("ID", fb::Value(10));
    // locate() moves the record, and RecordChanged() brings the actions in line with it before
    // they are read.
    window->RecordChanged();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    window->dt.locate("ID", fb::Value(11));
    window->RecordChanged();
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(del->isEnabled());
}

TEST_F(KassenbuchTest, AForeignAccountIsReadOnlyWithoutRight1402)
{
    // User 1 gets right 1400 but not 1402, so account 2, which belongs to user 2, is shown without
    // the means to change its entries.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1400)");
    dmPAR()->SetBool("MITRECHTEVERWALTUNG", true);
    dmPAR()->ReloadCache();
    Tam_qivKassenbuch_2012* window = open(2);
    EXPECT_FALSE(window->Editierbar());
    for (const char* name :
         {"ax_Neu", "ax_Kopie", "ax_Edit", "ax_Del", "ax_ImportUmsaetze", "ax_DelBeleg",
          "ax_DelSeitStichtag", "ax_Eingabe12x", "ax_KategorieEdit"})
        EXPECT_FALSE(child<QAction>(window, name)->isEnabled()) << name;
    // These stay enabled even so. The cash closing checks the right only when it is triggered, as
    // a later test shows.
    for (const char* name : {"ax_Monatlich", "ax_Umbenennen", "ax_ignorieren", "ax_ListeZeitraum",
                             "ax_Kassenabschluss"})
        EXPECT_TRUE(child<QAction>(window, name)->isEnabled()) << name;

    // The same window on the user's own account allows changes again, so the state follows the
    // account and not the window.
    window->ShowKonto(1);
    EXPECT_TRUE(window->Editierbar());
    EXPECT_TRUE(child<QAction>(window, "ax_DelBeleg")->isEnabled());
}

TEST_F(KassenbuchTest, IgnoringTogglesOpenEntriesOnly)
{
    Tam_qivKassenbuch_2012* window = open();
    // With all entries shown, the entry stays in the list after it is marked as ignored and can be
    // switched back.
    child<QRadioButton>(window, "gb_Filter_NurIgnorierteEA_0")->click();
    QAction* ignorieren = child<QAction>(window, "ax_ignorieren");
    window->dt.locate("ID", fb::Value(13));
    ignorieren->trigger();
    EXPECT_EQ(db.value("SELECT IGNORIEREN FROM VQ_QIVEA WHERE ID=13"), "1");
    // The current record must still be entry 13, because the second trigger acts on it.
    EXPECT_EQ(window->dt.fieldByName("ID").asInteger(), 13);
    ignorieren->trigger();
    EXPECT_EQ(db.value("SELECT IGNORIEREN FROM VQ_QIVEA WHERE ID=13"), "0");

    wholeYear(window);
    window->dt.locate("ID", fb::Value(10));
    // Entry 10 is closed, so the trigger changes nothing and reports the closing date.
    ignorieren->trigger();
    EXPECT_EQ(db.value("SELECT IGNORIEREN FROM VQ_QIVEA WHERE ID=10"), "0");
    EXPECT_EQ(recordedMessages().last().text(), "Der letzte Kassenabschluss war am 31.01.2025");
}

TEST_F(KassenbuchTest, DetailTabsListTheEntriesOfCategoryCostCentreAndAmount)
{
    Tam_qivKassenbuch_2012* window = open();
    wholeYear(window);
    auto* pc = child<QTabWidget>(window, "pc");
    const auto rows = [](const Tam_QivEAFrame* frame) {
        QStringList kurz;
        const int field = frame->dt.fieldByName("KURZ").index();
        for (int row = 0; row < frame->dt.recordCount(); ++row)
            kurz.append(frame->dt.valueAt(row, field).toString());
        return kurz;
    };
    window->dt.locate("ID", fb::Value(11));
    window->RecordChanged();
    pc->setCurrentWidget(child<QWidget>(window, "ts_Kategorie"));
    auto* kategorie = child<Tam_QivEAFrameKAT>(window, "fr_Kategorie");
    EXPECT_EQ(kategorie->Titel(), "E/A für Katergorie Miete");
    // Entry 14 is ignored and still listed, so the detail tabs do not follow that filter of the
    // main list.
    EXPECT_EQ(rows(kategorie), QStringList({"Maerz", "Umbuchung", "Fuenfzig", "Am Abschluss"}));
    EXPECT_EQ(child<QLabel>(window, "lb_Kategorie")->text(), dmGetQIV()->GetKategorieUmsatzText(5));
    EXPECT_EQ(pc->tabText(pc->currentIndex()), "Alle Umsätze für Kategorie Miete");

    // No RecordChanged() here: turning to the tab loads the frame for the current entry.
    window->dt.locate("ID", fb::Value(12));
    pc->setCurrentWidget(child<QWidget>(window, "ts_Kostenstelle"));
    auto* kostenstelle = child<Tam_QivEAFrame>(window, "fr_Kostenstelle");
    EXPECT_EQ(rows(kostenstelle),
              QStringList({"Maerz", "Umbuchung", "O'Neill & Söhne", "Am Abschluss"}));
    EXPECT_EQ(child<QLabel>(window, "lb_Kostenstelle")->text(),
              dmGetQIV()->GetKostenstelleUmsatzText(7));

    // The other way round: the tab is already open and the frame follows the change of record.
    pc->setCurrentWidget(child<QWidget>(window, "ts_Betrag"));
    window->dt.locate("ID", fb::Value(10));
    window->RecordChanged();
    auto* betrag = child<Tam_QivEAFrame>(window, "fr_Betrag");
    // The sign counts: entry 11 with +50,00 is not listed beside entry 10 with -50,00.
    EXPECT_EQ(rows(betrag), QStringList({"Am Abschluss"}));
    EXPECT_EQ(child<QLabel>(window, "lb_Betrag")->text(), "E/A für gleichen Betrag  = -50,00");
}

TEST_F(KassenbuchTest, InfoPageSumsThePeriodWithoutAndTheBalanceWithIgnoredEntries)
{
    Tam_qivKassenbuch_2012* window = open();
    window->dt.locate("ID", fb::Value(12));
    window->RecordChanged();
    const QString text = child<Tam_rvMinimal>(window, "rv_Info")->rv()->toPlainText();
    // The period gives 170.00 - 1045.30 = -875.30 without the ignored entry. The balance covers
    // all six entries: -50 + 50 - 1045.30 + 120 - 30 - 7 = -962.30.
    for (const char* line :
         {"Einnahmen im Zeitraum", "170,00", "-1.045,30", "Summe im Zeitraum", "-875,30", "-962,30",
          "-1.045,30", "Kassenabschluss: ", "31.01.2025", "Gegenkonto Text", "Rechnung \"4711\""})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    // A cash book without entries has no date for its balance: none is shown.
    window->ShowKonto(2);
    const QString empty = child<Tam_rvMinimal>(window, "rv_Info")->rv()->toPlainText();
    EXPECT_TRUE(empty.contains("Handkasse")) << empty.toStdString();
    // The zero value of TDateTime is 30.12.1899, which would appear if the missing date were
    // printed.
    EXPECT_FALSE(empty.contains("1899")) << empty.toStdString();
}

TEST_F(KassenbuchTest, TheInfoPageFollowsAPeriodChangeAndADeletionAtOnce)
{
    Tam_qivKassenbuch_2012* window = open();
    const auto info = [window] {
        // The page may be filled a little after the change, so the text is read only after
        // waiting.
        waitAsAUserWould();
        return child<Tam_rvMinimal>(window, "rv_Info")->rv()->toPlainText();
    };
    EXPECT_TRUE(info().contains("-875,30"));
    wholeYear(window);
    // The year adds -50 and -7 to -875.30, which gives -932.30; without the 120 of entry 13 it is
    // -1052.30.
    EXPECT_TRUE(info().contains("-932,30")) << info().toStdString();
    window->dt.locate("ID", fb::Value(13));
    recordedMessages().queueAnswer(ModalResult::Yes);
    child<QAction>(window, "ax_Del")->trigger();
    EXPECT_TRUE(info().contains("-1.052,30")) << info().toStdString();
}

TEST_F(KassenbuchTest, ClipboardExportDeletionAndAccountZero)
{
    Tam_qivKassenbuch_2012* window = open();
    window->dt.locate("ID", fb::Value(13));
    child<QAction>(window, "ax_DatensatzToClipboard")->trigger();
    EXPECT_TRUE(recordedMessages().clipboard().contains("Spende"));
    EXPECT_EQ(recordedMessages().beeps(), 1);

    // "No" is the default answer.
    child<QAction>(window, "ax_Del")->trigger();
    EXPECT_EQ(recordedMessages().last().text(), "Soll der Datensatz gelöscht werden ?");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID=13"), 1);
    recordedMessages().queueAnswer(ModalResult::Yes);
    child<QAction>(window, "ax_Del")->trigger();
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID=13"), 0);
    EXPECT_EQ(shown(window), QStringList({"O'Neill & Söhne", "Fuenfzig"}));

    // Account 0 stands for no account: the title says so and the data set is closed.
    window->ShowKonto(0);
    EXPECT_EQ(window->windowTitle(), "Kein Finanzkonto gefunden");
    EXPECT_FALSE(window->dt.active());
}

// A cash book with more entries than the list reads at once: count and sums come from the
// database once the first rows are shown, a located entry beyond the first rows is read up to, a
// deletion updates the sums, and reading every row (as the export and the grid print do) gives
// the same sums from the rows.
TEST_F(KassenbuchTest, ABigCashBookReadsItsRowsOnDemandWithTheSumsOfAll)
{
    // Two full packets and ten rows more, so the list is still incomplete after a second packet.
    // The sums expected below fit a packet of 256 and thus 522 rows: 348 times 4 plus 170 gives
    // 1562.00, and 174 times 2.5 plus 1045.30 gives 1480.30. They change with the constant.
    const int n = kQivEAListePaket * 2 + 10;
    // The block runs on the server in one call. The days repeat every 28 rows, so they all stay
    // within February 2025, and every third amount, beginning with the first, is an expense.
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO "
                              "BEGIN INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ) VALUES "
                              "(1000 + :I, 1, DATEADD(MOD(:I, 28) DAY TO DATE '2025-02-01'), "
                              "IIF(MOD(:I, 3) = 0, -2.5, 4), 'Posten'); I = I + 1; END END")
                   .arg(n));
    // With the three entries of February already there.
    Tam_qivKassenbuch_2012* window = open();
    fb::DataSet& dt = window->dt;
    EXPECT_EQ(dt.recordCount(), kQivEAListePaket);
    // The footers stay empty until the sums of the whole selection have come from the database, as
    // the rows read so far would give too little.
    EXPECT_EQ(footer(window, "_Einnahme"), "");
    ASSERT_TRUE(vt::test::waitUntil([&] { return !footer(window, "DATUM").isEmpty(); }));
    EXPECT_EQ(footer(window, "DATUM"), QString::number(n + 3));
    EXPECT_EQ(window->PanelText(1), QString::number(n + 3));
    EXPECT_EQ(footer(window, "_Einnahme"), "1.562,00");
    EXPECT_EQ(footer(window, "_Ausgabe"), "1.480,30");

    // Entry 1003 has the index 3: it falls on 04.02. and is an expense of 2.5. At least 18 entries
    // for each of the 24 later days stand before it, 432 or more, so it lies beyond the first 256.
    ASSERT_TRUE(dt.locate("ID", fb::Value(1003)));
    EXPECT_GE(dt.recNo(), kQivEAListePaket);
    EXPECT_EQ(window->gr->view()->currentIndex().row(), dt.recNo());
    recordedMessages().queueAnswer(ModalResult::Yes);
    child<QAction>(window, "ax_Del")->trigger();
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID=1003"), 0);
    // Some rows are still unread, so the new sums cannot have been added up from the list.
    ASSERT_TRUE(dt.canFetchMore());
    EXPECT_EQ(footer(window, "DATUM"), QString::number(n + 2));
    EXPECT_EQ(window->PanelText(1), QString::number(n + 2));
    EXPECT_EQ(footer(window, "_Ausgabe"), "1.477,80");

    window->gr->fetchAll();
    EXPECT_EQ(dt.recordCount(), n + 2);
    EXPECT_EQ(footer(window, "DATUM"), QString::number(n + 2));
    EXPECT_EQ(footer(window, "_Ausgabe"), "1.477,80");
}

// Without a period the list is read date by date: the first rows come at once, all rows in the
// order of the sorted select (equal days, vouchers and texts included), and an entry read later
// is deleted as any other.
TEST_F(KassenbuchTest, ABigCashBookWithoutAPeriodKeepsTheSortOrderOfAllRows)
{
    const int n = kQivEAListePaket * 2 + 10;
    // Days, vouchers and short texts repeat in different cycles and every fifth voucher is NULL,
    // so many entries tie on the first sort fields and the later ones decide.
    db.execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO "
                              "BEGIN INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BELEG) "
                              "VALUES (1000 + :I, 1, DATEADD(MOD(:I, 28) DAY TO DATE "
                              "'2025-02-01'), 4, IIF(MOD(:I, 3) = 0, 'Posten', 'Abschlag'), "
                              "IIF(MOD(:I, 5) = 0, NULL, 'B' || MOD(:I, 2))); I = I + 1; END END")
                   .arg(n));
    Tam_qivKassenbuch_2012* window = open();
    // Period 0 sets no limits, which is why the title below has no dates.
    child<Tam_frZeitraum>(window, "frZeitraum")->SetZeitraum(0, TDateTime::encodeDate(2025, 2, 15));
    fb::DataSet& dt = window->dt;
    EXPECT_EQ(window->windowTitle(), "Girokonto");
    EXPECT_EQ(dt.recordCount(), kQivEAListePaket);
    ASSERT_TRUE(vt::test::waitUntil([&] { return !footer(window, "DATUM").isEmpty(); }));
    // Five of the six entries from the set-up count here, those of January and March included; the
    // ignored one does not.
    EXPECT_EQ(footer(window, "DATUM"), QString::number(n + 5));

    ASSERT_TRUE(dt.locate("ID", fb::Value(1003)));
    EXPECT_GE(dt.recNo(), kQivEAListePaket);
    recordedMessages().queueAnswer(ModalResult::Yes);
    child<QAction>(window, "ax_Del")->trigger();
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID=1003"), 0);
    EXPECT_EQ(footer(window, "DATUM"), QString::number(n + 4));

    window->gr->fetchAll();
    QStringList ids;
    const int id = dt.fieldByName("ID").index();
    for (int row = 0; row < dt.recordCount(); ++row)
        ids.append(dt.valueAt(row, id).toString());
    // The ID at the end settles full ties, so only one order is right, and the rows read in
    // portions must match it exactly.
    EXPECT_EQ(ids, db.rows("SELECT ID FROM VQ_QIVEA WHERE QIV_ID=1 AND IGNORIEREN=0 ORDER BY "
                           "DATUM DESC, BELEG, KURZ, ID"));
}

TEST_F(KassenbuchTest, TaggedFiltersSurviveARestart)
{
    Tam_qivKassenbuch_2012* window = open();
    // The filter values set here differ from those of a first opening, so a window that came back
    // with its defaults would not pass.
    child<QCheckBox>(window, "cb_NurAusgaben")->setChecked(true);
    child<QDoubleSpinBox>(window, "ed_BetragUeber")->setValue(75);
    child<TQuyKeyComboBox>(window, "cb_OrderBy")->SelectKey("2");
    child<QRadioButton>(window, "gb_Filter_NurIgnorierteEA_1")->click();
    wholeYear(window);
    window->close();
    // Frees the shared window, so open() builds a new one that can know the values only from where
    // they were saved.
    FreeAm_qivKassenbuch_2012();
    runPostedEvents();
    window = open();
    EXPECT_EQ(window->windowTitle(), "Girokonto 01.01.2025 - 31.12.2025");
    EXPECT_TRUE(child<QCheckBox>(window, "cb_NurAusgaben")->isChecked());
    EXPECT_EQ(child<QDoubleSpinBox>(window, "ed_BetragUeber")->value(), 75);
    EXPECT_EQ(child<TQuyKeyComboBox>(window, "cb_OrderBy")->Key(), "2");
    EXPECT_TRUE(child<QRadioButton>(window, "gb_Filter_NurIgnorierteEA_1")->isChecked());
}

TEST_F(KassenbuchTest, OneChildWindowFollowsTheJumpsAccount)
{
    QuyShowKassenbuch(&main(), 1);
    runPostedEvents();
    Tam_qivKassenbuch_2012* window = am_qivKassenbuch_2012();
    EXPECT_EQ(main().ActiveChild(), window);
    EXPECT_EQ(window->windowTitle(), "Girokonto 01.02.2025 - 28.02.2025");
    EXPECT_EQ(window->BackMessage, QuyMsgAnfangStatistik);
    QuyShowKassenbuch(&main(), 2);
    runPostedEvents();
    // A second jump changes the account in the window that is open instead of adding another
    // child.
    EXPECT_EQ(am_qivKassenbuch_2012(), window);
    EXPECT_EQ(window->windowTitle(), "Handkasse 01.02.2025 - 28.02.2025");
    EXPECT_EQ(main().Childs().size(), 1);
}

TEST_F(KassenbuchTest, BulkDeletesListAndDeleteOnlyOpenEntries)
{
    // Entry 10 shares the voucher but is closed, so of the two only entry 12 may be offered and
    // deleted. The apostrophe in the voucher must survive the query and the title.
    db.execute("UPDATE VQ_QIVEA SET BELEG='A''7' WHERE ID IN (10, 12)");
    Tam_qivKassenbuch_2012* window = open();
    Tam_FrageSelect* frage = am_FrageSelect();
    window->dt.locate("ID", fb::Value(12));
    whenShown({[&] {
        EXPECT_EQ(frage->windowTitle(),
                  "Wollen Sie die folgenden Umsätze mit dem Beleg A'7 löschen?\r(Umsätze bis zum "
                  "Kassenabschluss am 31.01.2025 bleiben erhalten.)");
        EXPECT_EQ(child<QGroupBox>(frage, "bp")->title(), "1 Datensatz ausgewählt.");
        child<QPushButton>(frage, "bb_OK")->click();
    }});
    child<QAction>(window, "ax_DelBeleg")->trigger();
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID IN (10, 12)"), 1);
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA WHERE ID=10"), 1);

    // Since the current entry's day, ignored entries too; cancelled, nothing goes.
    window->dt.locate("ID", fb::Value(13));
    whenShown({[&] {
        EXPECT_EQ(frage->windowTitle(),
                  "Wollen Sie die folgenden Umsätze seit dem 12.02.2025 löschen?");
        // From 12.02. on these are entries 13, 14 and 15, so neither the ignored flag nor the end
        // of the shown period limits the deletion.
        EXPECT_EQ(child<QGroupBox>(frage, "bp")->title(), "3 Datensätze ausgewählt.");
        child<QPushButton>(frage, "bb_Cancel")->click();
    }});
    child<QAction>(window, "ax_DelSeitStichtag")->trigger();
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA"), 5);
}

TEST_F(KassenbuchTest, CashClosingOnlyMovesForwardUpToToday)
{
    Tam_qivKassenbuch_2012* window = open();
    auto* datum = child<TZymcxDateEdit>(am_EingabeDatum(), "ed_Datum");
    QAction* abschluss = child<QAction>(window, "ax_Kassenabschluss");
    const auto answer = [&](const char* text) {
        // The text is captured by value; the step runs while trigger() blocks on the date dialog.
        whenShown({[&, text] {
            EXPECT_EQ(am_EingabeDatum()->windowTitle(), "Kassenabschluss zum Stichtag");
            EXPECT_EQ(datum->Date(), TDateTime::encodeDate(2025, 1, 31)) << "the proposal";
            datum->setText(QString::fromLatin1(text));
            child<QPushButton>(am_EingabeDatum(), "bb_OK")->click();
        }});
        abschluss->trigger();
    };
    // A new closing date must be later than the last, so the same day is refused, and 16.02. is
    // one day after the program date. 10.02. fits between both.
    answer("31.01.2025");
    EXPECT_EQ(recordedMessages().last().text(), "Der letzte Kassenabschluss war am 31.01.2025");
    answer("16.02.2025");
    EXPECT_EQ(recordedMessages().last().text(),
              "Ein Kassenabschluss in der Zukunft ist nicht sinnvoll.");
    EXPECT_EQ(db.value("SELECT KABSCHLUSS FROM VQ_QIV WHERE ID=1"), "31.01.2025");
    answer("10.02.2025");
    EXPECT_EQ(db.value("SELECT KABSCHLUSS FROM VQ_QIV WHERE ID=1"), "10.02.2025");
    EXPECT_EQ(window->Kassenabschluss(), TDateTime::encodeDate(2025, 2, 10));
    window->dt.locate("ID", fb::Value(12));
    window->RecordChanged();
    // Entry 12 of 10.02. lies on the new closing day and is closed now.
    EXPECT_FALSE(child<QAction>(window, "ax_Edit")->isEnabled());
}

TEST_F(KassenbuchTest, CashClosingOfAForeignAccountNeedsRight1402)
{
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1400)");
    dmPAR()->SetBool("MITRECHTEVERWALTUNG", true);
    dmPAR()->ReloadCache();
    Tam_qivKassenbuch_2012* window = open(2);
    // The missing right is reported before the date dialog opens, so no step is needed to close
    // it.
    child<QAction>(window, "ax_Kassenabschluss")->trigger();
    EXPECT_EQ(recordedMessages().last().text(),
              "Ihnen fehlt das Recht:\rTessaro\r für dieses Konto");
    EXPECT_FALSE(am_EingabeDatum()->isVisible());
    EXPECT_EQ(db.value("SELECT KABSCHLUSS FROM VQ_QIV WHERE ID=2"), "<null>");
}

TEST_F(KassenbuchTest, PrintActionsOpenTheirPrintForms)
{
    Tam_qivKassenbuch_2012* window = open();
    child<QuyGrid>(window, "gr")->view()->selectAll();
    QStringList shown;
    for (const char* action : {"ax_BelegDrucken", "ax_ListeZeitraum", "ax_ListeGefiltert"}) {
        // Posted anew for each action, since the print form blocks trigger(). The callback does
        // not know which form will come, so it looks for the visible one, notes its name and
        // cancels it.
        QTimer::singleShot(0, [&shown] {
            for (Td_DruckVorlage* form : std::initializer_list<Td_DruckVorlage*>{
                     am_qivEABelegVorlage(), am_qivKassenbuchVorlage(), am_qivKassenbuchListe()})
                if (form->isVisible()) {
                    shown << form->objectName();
                    child<QAction>(form, "ax_Cancel")->trigger();
                }
        });
        child<QAction>(window, action)->trigger();
    }
    EXPECT_EQ(shown, (QStringList{"am_qivEABelegVorlage", "am_qivKassenbuchVorlage",
                                  "am_qivKassenbuchListe"}));
    delete dmDruckV();
}

} // namespace

TEST_F(KassenbuchTest, ChartExportWritesTheListedEntriesUnderTheRememberedName)
{
    TempDir dir;
    const QString fileName = dir.file("kasse.xml");
    dmPAR()->SetLocalStr("FC_XML_KASSENBUCH", fileName);
    Tam_qivKassenbuch_2012* window = open();
    ASSERT_TRUE(window->dt.locate("ID", 13));
    QString proposed;
    QTimer::singleShot(0, [&proposed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        // QFileDialog keeps accept() protected, but it is a slot and can be called by its name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    child<QAction>(window, "ax_ExportFusionCharts")->trigger();

    EXPECT_EQ(proposed, fileName);
    EXPECT_EQ(dmPAR()->GetLocalStr("FC_XML_KASSENBUCH", {}), fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> sets;
    // Split at the line feed only, so the carriage return stays at the end of each line and is
    // compared too.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("<set"))
            sets.append(line);
    // The file holds ö as the single byte F6, as in Latin-1, and amounts with a point and without
    // trailing zeros. The lines follow the order of the list, newest first.
    EXPECT_EQ(sets, (QList<QByteArray>{
                        "<set name='Spende' value='120' color='AFD8F8' />\r",
                        "<set name='O'Neill & S\xF6hne' value='-1045.3' color='F6BD0F' />\r",
                        "<set name='Fuenfzig' value='50' color='8BBA00' />\r"}));
    // The export goes through the list and must leave the user on the entry that was current
    // before.
    EXPECT_EQ(window->dt.fieldByName("ID").asInteger(), 13);
    EXPECT_EQ(recordedMessages().count(), 0);
}
