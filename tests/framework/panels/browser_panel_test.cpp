/*
 * Checks browser panels and the two frames built around them against an in-memory table: visible
 * buttons and menu entries, save and cancel state, column rebuilding, spreadsheet export,
 * read-only columns, painting and font size. The fixture fills three rows and replaces the save
 * dialog with a function that records the proposal and gives a preset answer. Tests change the
 * table, the mode or a handler and then read the panel's widgets by object name. The frame tests
 * reuse that fixture and count calls to overridden virtual methods.
 */
#include "base/db/mem_table.h"
#include "base/folder_utils.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/component_tag.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/frame_browser_cx_panel.h"
#include "framework/panels/frame_cx_grid_panel.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "framework/panels/quy_browser_panel.h"
#include "tests/framework/panels/preview_capture.h"
#include "tests/support/find_child.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_database.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vt::test;
using fb::FieldType;

namespace {

// Can be called again on a table a panel already shows: it closes, drops the old fields, defines
// them anew and only then opens. BETRAG is 10.5 times the row number, so three rows add up to
// 10.50 + 21.00 + 31.50 = 63.00. With 0 rows the table stays open and empty.
void fill(TZymMemTable& table, int rows)
{
    table.close();
    table.clearFields();
    table.addField({.name = "ID", .type = FieldType::Integer});
    table.addField({.name = "NAME", .size = 20});
    table.addField({.name = "BETRAG", .type = FieldType::Currency});
    table.open();
    for (int i = 1; i <= rows; ++i) {
        table.append();
        table.fieldByName("ID").setAsInteger(i);
        table.fieldByName("NAME").setAsString(QStringLiteral("Zeile %1").arg(i));
        table.fieldByName("BETRAG").setAsCurrency(Currency::fromDouble(i * 10.5));
        table.post();
    }
    table.first();
}

// Asks isHidden() because isVisible() is false for any child of a window that has not been shown,
// as most panels here are not. The named widget has to exist, since the result is dereferenced.
bool shown(QuyBrowserPanelBase& panel, const char* name)
{
    return !child<QWidget>(&panel, name)->isHidden();
}

// Finds an entry by its complete text, hidden ones included, and returns null without a match.
QAction* menuItem(QuyBrowserPanelBase& panel, const QString& text)
{
    for (QAction* action : panel.PopupMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Saves under the proposed name, remembering the dialog's title and the proposal.
struct SaveAnswer
{
    // Read at the moment of the call, so a test can switch from confirming to cancelling between
    // two exports.
    bool confirm = true;
    QString title;
    QString proposed;
};

class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fill(table, 3);
        // The hook is static and so applies to the frames of the whole program. It leaves fileName
        // as it came in, which makes the proposal the target of the export.
        TQuyBrowserCxGridFrame::SetSaveDialog(
            [this](const QString& title, QString& fileName, const QString&) {
                save.title = title;
                save.proposed = fileName;
                return save.confirm;
            });
    }
    // The installed function captures the fixture, so it has to go before the fixture does.
    void TearDown() override { TQuyBrowserCxGridFrame::SetSaveDialog({}); }

    // Lives in the fixture, so it outlasts the panels, which are locals of the test bodies.
    TZymMemTable table;
    SaveAnswer save;
};

TEST_F(PanelTest, ModeReadOnlyAndEventsDecideWhichButtonsShow)
{
    TQuyBrowserCxPanel panel;
    panel.SetPanelButtonVisible(true);
    panel.SetDataSource(&table);
    const auto noop = [](QObject*) {};
    panel.SetOnEditClick(noop);
    panel.SetOnDeleteClick(noop);
    auto* tagged = panel.AddMenuItem(QStringLiteral("Eigener Eintrag"), QString(), [] {});
    // An entry with this tag disappears while the panel is read-only, whatever its mode, as the
    // loop checks.
    QuySetTag(tagged, 100);

    struct Case
    {
        TQuyBrowserPanelModus modus;
        bool readOnly;
        bool editButtons; // "Bearbeiten..." and "Löschen"
        bool okCancel;
    };
    // Read-only removes both pairs of buttons: the second and fourth case show neither. Without
    // it, bp_RowSelect shows the edit buttons, while bp_Editing and bp_EditMultiTransaction show
    // save and cancel instead.
    for (const Case& c :
         {Case{bp_RowSelect, false, true, false}, Case{bp_RowMultiSelect, true, false, false},
          Case{bp_Editing, false, false, true}, Case{bp_EditTransaction, true, false, false},
          Case{bp_EditMultiTransaction, false, false, true}}) {
        SCOPED_TRACE(int(c.modus));
        panel.SetQuyReadOnly(c.readOnly);
        panel.SetBrowserPanelModus(c.modus);
        EXPECT_FALSE(shown(panel, "bb_Neu")); // no event, never shown
        EXPECT_FALSE(menuItem(panel, QStringLiteral("Neuer Eintrag"))->isVisible());
        EXPECT_EQ(shown(panel, "bb_Bearbeiten"), c.editButtons);
        EXPECT_EQ(shown(panel, "bb_Loeschen"), c.editButtons);
        EXPECT_EQ(menuItem(panel, QStringLiteral("Eintrag löschen"))->isVisible(), c.editButtons);
        EXPECT_EQ(shown(panel, "bb_Speichern"), c.okCancel);
        EXPECT_EQ(shown(panel, "bb_Abbruch"), c.okCancel);
        EXPECT_EQ(tagged->isVisible(), !c.readOnly);
        EXPECT_EQ(panel.GetView()->options().editing, !c.readOnly && c.okCancel);
    }

    // Here the handlers arrive after the mode is set, and the button and the menu entry have to
    // appear at once, without another mode change.
    panel.SetBrowserPanelModus(bp_RowSelect);
    panel.SetQuyReadOnly(false);
    panel.SetOnNewClick(noop);
    EXPECT_TRUE(shown(panel, "bb_Neu"));
    EXPECT_FALSE(menuItem(panel, QStringLiteral("Anzeige"))->isVisible());
    panel.SetOnAnzeigeClick(noop);
    EXPECT_TRUE(menuItem(panel, QStringLiteral("Anzeige"))->isVisible());
}

TEST_F(PanelTest, PopupMenusOfBothVariants)
{
    // actions() returns hidden entries as well, so "Anzeige" is listed although no handler is set
    // for it.
    const auto texts = [](QuyBrowserPanelBase& panel) {
        QStringList list;
        for (QAction* action : panel.PopupMenu()->actions())
            list << action->text() + QLatin1Char('|') + action->shortcut().toString();
        return list;
    };
    TQuyBrowserCxPanel cx;
    EXPECT_EQ(texts(cx),
              (QStringList{"Neuer Eintrag|Ins", "Eintrag löschen|Del", "Eintrag bearbeiten|F2",
                           "Als XLS-Datei speichern (Angezeigte Daten)|",
                           "Als XLS-Datei speichern (Native Format)|", "Anzeige|"}));
    TQuyBrowserPanel plain;
    EXPECT_EQ(texts(plain), (QStringList{"Neuer Eintrag|Ins", "Eintrag löschen|Del",
                                         "Eintrag bearbeiten|F2", "Anzeige|"}));
}

TEST_F(PanelTest, SaveAndCancelFollowTheEditStateAndStayOnInTransactionModes)
{
    for (TQuyBrowserPanelModus modus : {bp_Editing, bp_EditTransaction}) {
        TQuyBrowserCxPanel panel;
        panel.SetPanelButtonVisible(true);
        panel.SetBrowserPanelModus(modus);
        panel.SetDataSource(&table);
        auto* ok = child<QToolButton>(&panel, "bb_Speichern");
        auto* cancel = child<QToolButton>(&panel, "bb_Abbruch");
        EXPECT_FALSE(ok->isEnabled());
        // Changes the table directly, not through the panel, so the buttons can only follow if the
        // panel listens to the state of its data set.
        table.edit();
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_TRUE(cancel->isEnabled());
        table.cancel();
        // Cancelling the row ends the edit state. In bp_Editing that turns both buttons off again,
        // while in bp_EditTransaction one edit is enough to keep them on.
        EXPECT_EQ(ok->isEnabled(), modus == bp_EditTransaction);
        EXPECT_EQ(cancel->isEnabled(), modus == bp_EditTransaction);
    }
}

TEST_F(PanelTest, EditOnAnEmptyListActsAsNewAndDeleteNeedsARow)
{
    TQuyBrowserCxPanel panel;
    QStringList calls;
    panel.SetOnNewClick([&](QObject*) { calls << "neu"; });
    panel.SetOnEditClick([&](QObject*) { calls << "bearbeiten"; });
    panel.SetOnDeleteClick([&](QObject*) { calls << "löschen"; });
    panel.EditClick(); // no data source: nothing
    panel.DeleteClick();
    panel.SetDataSource(&table);
    panel.EditClick();
    panel.DeleteClick();
    // Empties the table while the panel stays attached. Editing now calls the handler for a new
    // entry and deleting calls nothing, so these two clicks add just "neu" to the list.
    fill(table, 0);
    panel.EditClick();
    panel.DeleteClick();
    EXPECT_EQ(calls, (QStringList{"bearbeiten", "löschen", "neu"}));
}

TEST_F(PanelTest, ReopeningRegeneratesTheColumnsOnce)
{
    TQuyBrowserCxPanel panel;
    int created = 0;
    // Set before the data source because the table is already open and the columns are created
    // within SetDataSource. The footer sum is added here so that it comes back after a rebuild.
    panel.OnAfterCreateAllItems = [&](QObject*) {
        ++created;
        panel.AddFooterSum(QStringLiteral("BETRAG"));
    };
    panel.SetDataSource(&table); // open already: its columns are there now
    EXPECT_EQ(created, 1);
    QuyGrid* grid = panel.GetView();
    // Hides a column as a marker: if it is visible after the refill, the columns were really
    // created again and not kept.
    grid->model()->setColumnVisible(0, false);
    fill(table, 3); // closes, opens and appends: one regeneration
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(grid->model()->columnVisible(0)); // made anew from the fields
    // AddFooterSum has run twice by now, so a single item means that the rebuild dropped the
    // earlier one. The sum also includes the rows appended after the table was opened: 63,00.
    EXPECT_EQ(grid->footer()->items().size(), 1u);
    EXPECT_EQ(grid->footer()->text(2), QStringLiteral("63,00"));
}

TEST_F(PanelTest, ExportWithABlankNameProposesAFreeNameInTheDocumentsFolder)
{
    TQuyBrowserCxPanel panel;
    panel.SetDataSource(&table);
    const QString folder = QuyPersonalFolder();
    QDir().mkpath(folder);
    const QString base = folder + QStringLiteral("Export_") +
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Leftovers of an earlier run would change the proposed name, because an existing file makes
    // the export move on to a numbered one.
    QFile::remove(base + QStringLiteral(".xlsx"));
    QFile::remove(base + QStringLiteral("_0001.xlsx"));

    EXPECT_TRUE(panel.ExportXLS(QString(), true, false, false));
    EXPECT_EQ(save.title, QStringLiteral("Speichern als XLS-Datei"));
    // The proposal ends in .xls, but the file written ends in .xlsx. Both names have to be kept
    // apart in the checks.
    EXPECT_EQ(save.proposed, base + QStringLiteral(".xls"));
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral(".xlsx")));
    EXPECT_TRUE(recordedMessages().last().text().contains(base + QStringLiteral(".xlsx")));

    // The first export has left its .xlsx file, so the name without a number is taken and the
    // proposal moves on to _0001.
    EXPECT_TRUE(panel.ExportXLS(QString(), false, true, false));
    EXPECT_EQ(save.proposed, base + QStringLiteral("_0001.xls"));
    save.confirm = false;
    EXPECT_FALSE(panel.ExportXLS(QString(), true, false, false));
    // The exports went into the real documents folder, so the test has to clear them away itself.
    QFile::remove(base + QStringLiteral(".xlsx"));
    QFile::remove(base + QStringLiteral("_0001.xlsx"));
}

// Receives the files that would otherwise open on the desktop. QDesktopServices calls the slot by
// its name, which is why the class needs Q_OBJECT, the string "open" must match the slot, and the
// moc file is included at the end. The destructor unregisters the handler so that no later call
// reaches a destroyed object.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public Q_SLOTS:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

TEST_F(PanelTest, AnExportToOpenGoesToTheDesktopOnceTheMainWindowIsThere)
{
    TQuyBrowserCxPanel panel;
    panel.SetDataSource(&table);
    TempDir dir;
    OpenedFiles opened;
    // With a main window present, the finished file goes to the URL handler and no message is
    // recorded. The requested liste.xls is written and opened as liste.xlsx.
    MainFormScope mainForm;
    EXPECT_TRUE(panel.ExportXLS(dir.file("liste.xls"), true, false, true));
    EXPECT_EQ(opened.paths, QStringList{dir.file("liste.xlsx")});
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(PanelTest, ReadOnlyColumnTakesNoFocusAndAlignsItsHeaderByType)
{
    TQuyBrowserCxPanel panel;
    panel.SetBrowserPanelModus(bp_Editing);
    panel.SetDataSource(&table);
    panel.resize(400, 200);
    panel.show();
    TQuyBrowserCxGridFrame* frame = panel.GridFrame();
    frame->SetColumnReadOnly(1, true);
    QTableView* view = panel.GetView()->view();
    const auto header = [&](int column) {
        // Masks out the vertical part of the alignment so that the comparison depends on left or
        // right alone.
        return view->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(header(1), int(Qt::AlignLeft));
    EXPECT_EQ(header(2), int(Qt::AlignRight));
    EXPECT_FALSE(view->model()->index(0, 1).flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(view->model()->index(0, 2).flags() & Qt::ItemIsEditable);
    EXPECT_EQ(view->model()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
              *frame->cxStyle_ReadOnly->Color);

    // The starting column decides the direction. Going from 0 to the read-only column 1 counts as
    // moving right and ends in 2; going from 2 to 1 counts as moving left and ends in 0.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->setCurrentIndex(view->model()->index(0, 1)); // moving right skips it
    EXPECT_EQ(view->currentIndex().column(), 2);
    view->setCurrentIndex(view->model()->index(0, 1)); // and moving left too
    EXPECT_EQ(view->currentIndex().column(), 0);

    // Now there is no editable column to skip to, and the jump to row 2 must still succeed.
    panel.SetBrowserPanelModus(bp_RowSelect); // every column read-only: rows still move
    view->setCurrentIndex(view->model()->index(2, 1));
    EXPECT_EQ(view->currentIndex().row(), 2);
}

TEST_F(PanelTest, PlainPanelPostsOnEnterAndColoursCells)
{
    TQuyBrowserPanel panel;
    panel.SetBrowserPanelModus(bp_Editing);
    panel.SetDataSource(&table);
    panel.resize(400, 200);
    panel.show();
    QTableView* view = panel.GetView()->view();
    table.edit();
    table.fieldByName("NAME").setAsString(QStringLiteral("Neu"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the posted state can be checked on the next
    // line.
    QCoreApplication::sendEvent(view, &enter);
    EXPECT_EQ(table.state(), fb::DataSetState::Browse);
    EXPECT_EQ(table.fieldByName("NAME").asString(), QStringLiteral("Neu"));

    panel.OnGetColor = [](int) { return QColor(Qt::yellow); };
    panel.OnGetColorDataCol = [](int row, int) {
        return row == 2 ? QColor(Qt::darkBlue) : QColor();
    };
    // Moves the current cell to row 0, which keeps the selection colour away from rows 1 and 2,
    // where the event colours are checked.
    view->setCurrentIndex(view->model()->index(0, 0));
    QCoreApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    // visualRect uses viewport coordinates, the same as the grabbed image. The sample lies two
    // pixels inside the right edge, off the grid line.
    const auto pixel = [&](int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return image.pixelColor(cell.right() - 2, cell.center().y());
    };
    EXPECT_EQ(pixel(2, 0), QColor(Qt::darkBlue)); // the column event comes first
    EXPECT_NE(pixel(1, 0), QColor(Qt::yellow));   // which answers no colour for this row
    EXPECT_NE(pixel(0, 0), QColor(Qt::darkBlue)); // the current cell keeps the grid's colour
}

TEST_F(PanelTest, FontSizeReachesCaptionGridAndButtons)
{
    TQuyBrowserCxPanel panel;
    panel.SetPanelButtonVisible(true);
    QFont large = panel.font(); // as the program-wide pass leaves it
    large.setPointSize(20);
    panel.setFont(large);
    // Called by name through the meta-object system, so SetFontSize has to remain a slot or
    // invokable; otherwise the call returns false and the test stops here.
    ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "SetFontSize", Q_ARG(int, 20)));
    EXPECT_EQ(child<QLabel>(&panel, "lb_Caption")->font().pointSize(), 20);
    EXPECT_EQ(panel.GetView()->view()->font().pointSize(), 20);
    auto* button = child<QToolButton>(&panel, "bb_Bearbeiten");
    // A larger font alone is not enough: the button has to grow to its text, and the bottom bar to
    // the button.
    EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance("Bearbeiten..."));
    EXPECT_GE(child<QWidget>(&panel, "pa_Bottom")->height(), button->height());
}

class FrameTest : public PanelTest
{
};

TEST_F(FrameTest, BrowserPanelFrameNotifiesScrollsAndAppendsItsActions)
{
    QWidget sheet;
    // Overrides the virtual notification to count how often the frame reports a new current
    // record.
    struct Frame : Td_FrameBrowserCxPanel
    {
        using Td_FrameBrowserCxPanel::Td_FrameBrowserCxPanel;
        void RecordChanged() override { ++changes; }
        int changes = 0;
    } frame(&sheet);
    EXPECT_FALSE(frame.bp->QuyAutoRefresh());
    const QList<QAction*> items = frame.bp->PopupMenu()->actions();
    // The frame adds its two actions behind those of the panel, so they are looked up from the end
    // of the list.
    EXPECT_EQ(items.at(items.size() - 2)->text(), QStringLiteral("Ansicht drucken"));
    EXPECT_EQ(items.last()->text(), QStringLiteral("SQLToClipboard"));
    EXPECT_EQ(frame.GetXLSBaseName(), QStringLiteral("export_liste"));
    EXPECT_TRUE(menuItem(*frame.bp, QStringLiteral("Anzeige"))->isVisible());

    TempDatabase db;
    db.execute(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T VALUES (1)"));
    // Two rows are needed so that last() and first() really move the cursor.
    db.execute(QStringLiteral("INSERT INTO T VALUES (2)"));
    frame.Tr.setDefaultDatabase(&db.database());
    frame.dt.setSelectSql(QStringLiteral("SELECT ID FROM T"));
    frame.dt.open();
    // Opening may already have notified, so counting starts here. last() then adds 1, and first()
    // adds nothing because notification is switched off before it.
    frame.changes = 0;
    frame.dt.last();
    frame.SetScrollNotification(false);
    frame.dt.first();
    EXPECT_EQ(frame.changes, 1);
}

TEST_F(FrameTest, GridPanelFrameExportsToTheConfirmedFileAndReloadsThroughLoadData)
{
    QWidget page;
    struct Frame : Td_FrameCxGridPanel
    {
        using Td_FrameCxGridPanel::Td_FrameCxGridPanel;
        // Refreshing ends in this virtual method, and the override shows that the action gets
        // there exactly once.
        void LoadData() override { ++loads; }
        int loads = 0;
    } frame(&page, true, true);
    EXPECT_EQ(frame.ax_XLSExport->property("category").toString(), QStringLiteral("cxGrid"));
    EXPECT_TRUE(frame.ax_Anzeige->isVisible());
    frame.ax_Refresh->trigger();
    EXPECT_EQ(frame.loads, 1);
    EXPECT_FALSE(frame.gr->options().editing);

    frame.setWindowTitle(QStringLiteral("Buchungen [Mai]"));
    const QList<ReportPage> pages = capturePreview([&] { frame.ax_AnsichtDrucken->trigger(); });
    ASSERT_EQ(pages.size(), 1);
    // Square brackets in the window title are printed as round ones.
    EXPECT_EQ(pageTexts(pages.first()).value(0), QStringLiteral("Buchungen (Mai)"));

    save.confirm = false;
    frame.bb_XLS->click();
    EXPECT_EQ(save.title, QStringLiteral("speichern als XLS-Datei"));
    EXPECT_TRUE(save.proposed.endsWith(QStringLiteral("/Export.xls")));
    // The dialog was refused, so the file the export would have written, the proposal with its
    // .xlsx ending, must not exist.
    EXPECT_FALSE(QFileInfo::exists(QuyXlsxFileName(save.proposed)));
}

} // namespace

#include "browser_panel_test.moc"
