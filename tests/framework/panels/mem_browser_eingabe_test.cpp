/*
 * Drives an input form over an in-memory table: moving with Enter, repeated initialisation,
 * landscape printing, export and the mail defaults of the preview. A small form for three months
 * supplies the data, and its accessors open the protected parts to the tests. Keys go to the
 * focused widget, normally the open cell editor, so the keyboard test needs an active window.
 * Printing is captured as pages, and the save dialog is replaced for the export.
 */
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/fb/field.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/cx_mem_browser_eingabe.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/export_folder.h"
#include "framework/panels/quy_browser_cx_grid_frame.h"
#include "framework/report/report_canvas.h"
#include "framework/report/vorschau_dlg.h"
#include "tests/framework/panels/preview_capture.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Monthly input: the month (read-only), income and expense to type, and a note.
class MonthInput : public Td_cxMemBrowserEingabe
{
public:
    MonthInput()
    {
        setWindowTitle(QStringLiteral("Monatseingabe"));
        Build();
    }

    // Separate from the constructor so that a test can build the form again. The order matters:
    // Init clears the old fields, the new ones are added before the table opens, and the column
    // settings follow at the end.
    void Build()
    {
        Init();
        AddStringField("MONAT", 10, 10, "Monat");
        AddCurrencyField("EIN", "Einnahme\nin Euro\n(brutto)", 10);
        AddCurrencyField("AUS", "Ausgabe", 10);
        AddStringField("NOTIZ", 20, 10, "Notiz");
        mem.open();
        for (const char* month : {"Januar", "Februar", "März"}) {
            mem.append();
            mem.fieldByName("MONAT").setAsString(month);
            // Ausgabe and Notiz stay empty, which is why they leave no text in the print; the
            // income adds up to 300.
            mem.fieldByName("EIN").setAsDouble(100);
            mem.post();
        }
        SetColumnReadOnly(0, true);
        // Enter moves within columns 1 to 2, so going right from column 2 continues in column 1 of
        // the next row.
        SetEnterErsteSpalte(1);
        SetEnterLetzteSpalte(2);
        QuyCxAddFooterSum(gr, 1);
    }

    QuyGrid* grid() const { return gr; }
    TZymMemTable& table() { return mem; }
    TRadioGroup* enter() const { return rg_Enter; }
};

class MemBrowserTest : public ProgramIniTest
{
protected:
    // Sends the key to the focused widget and not to the view, because an open editor receives the
    // keys first.
    void press(int key, QEvent::Type type = QEvent::KeyPress)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &event);
    }

    void editAt(MonthInput& form, int row, int column)
    {
        QTableView* view = form.grid()->view();
        view->setCurrentIndex(view->model()->index(row, column));
        // Opens the editor on the cell made current just before; the editor takes the focus that
        // press() relies on.
        view->edit(view->currentIndex());
    }
};

TEST_F(MemBrowserTest, EnterMovesDownOrRightWithTheWrapAndSkipsReadOnlyColumns)
{
    MonthInput form;
    form.resize(600, 400);
    form.show();
    form.activateWindow();
    // Without an active window there is no focus widget, and press() would stop at its assertion.
    QApplication::setActiveWindow(&form);
    QTableView* view = form.grid()->view();

    struct Case
    {
        int direction;
        int row, column;
        int expectedRow, expectedColumn;
    };
    // Direction 0 moves down, 1 moves right. From row 0, column 2 a move to the right wraps to row
    // 1, column 1, past the read-only month. Moving down from the last row stays where it is.
    for (const Case& c :
         {Case{0, 0, 1, 1, 1}, Case{1, 0, 1, 0, 2}, Case{1, 0, 2, 1, 1}, Case{0, 2, 2, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.row << "," << c.column);
        form.enter()->SetItemIndex(c.direction);
        editAt(form, c.row, c.column);
        press(Qt::Key_Return);
        EXPECT_EQ(view->currentIndex().row(), c.expectedRow);
        EXPECT_EQ(view->currentIndex().column(), c.expectedColumn);
    }

    editAt(form, 1, 1);
    press(Qt::Key_Up);
    EXPECT_EQ(view->currentIndex().row(), 0);
    view->setCurrentIndex(view->model()->index(1, 1));
    // There is no editable column left of the month, so the focus returns to column 1.
    view->setCurrentIndex(view->model()->index(1, 0)); // the month takes no focus
    EXPECT_EQ(view->currentIndex().column(), 1);
}

TEST_F(MemBrowserTest, InitTwiceLeavesNoFieldsAndNoColumns)
{
    MonthInput form;
    // The first call clears a filled form, the second an already empty one. Building afterwards
    // has to give 4 columns, with nothing left over from before.
    form.Init();
    form.Init();
    EXPECT_EQ(form.table().fieldCount(), 0);
    EXPECT_EQ(form.grid()->model()->columnCount(), 0);
    form.Build();
    EXPECT_EQ(form.grid()->model()->columnCount(), 4);
}

TEST_F(MemBrowserTest, LandscapePrintHasTitleLinesBodyAndSummaryAndLeavesNoFile)
{
    MonthInput form;
    const QList<ReportPage> pages =
        capturePreview([&] { child<QAction>(&form, "ax_DruckQuer")->trigger(); });
    ASSERT_EQ(pages.size(), 1);
    EXPECT_GT(pages.first().size.width(), pages.first().size.height());
    const QStringList texts = pageTexts(pages.first());
    const QString today = QuyFormatDateTime("dd.mm.yyyy", QuyToday());
    // Empty cells print nothing.
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"Monatseingabe", today}));
    // Captions are printed line by line across the columns: the three-part income caption
    // continues alone in the second and third title line.
    EXPECT_EQ(texts.mid(2, 6),
              (QStringList{"Monat", "Einnahme", "Ausgabe", "Notiz", "in Euro", "(brutto)"}));
    EXPECT_EQ(texts.mid(8, 7),
              (QStringList{"Januar", "100,00", "Februar", "100,00", "März", "100,00", "300,00"}));
    EXPECT_EQ(texts.mid(15, 2), (QStringList{"Ausdruck vom " + today, "Seite 1"}));
    // Three shaded title lines of four cells, and the shaded summary row.
    EXPECT_EQ(shadedCells(pages.first()), 16);
    // The preview's file has to be gone once the preview is closed.
    EXPECT_FALSE(QFile::exists(form.Preview()->FileName));
}

TEST_F(MemBrowserTest, ExportProposesTheCaptionInTheExportFolder)
{
    MonthInput form;
    QString proposed;
    TQuyBrowserCxGridFrame::SetSaveDialog(
        [&](const QString& title, QString& fileName, const QString&) {
            EXPECT_EQ(title, "speichern als XLS-Datei");
            proposed = fileName;
            return true;
        });
    child<QAction>(&form, "ax_XLS")->trigger();
    // Removed right after use, because the function captures a local variable.
    TQuyBrowserCxGridFrame::SetSaveDialog({});
    EXPECT_EQ(proposed, QuyExportFolder() + "Monatseingabe.xls");
    EXPECT_TRUE(QFile::exists(QuyExportFolder() + "Monatseingabe.xlsx"));
    QFile::remove(QuyExportFolder() + "Monatseingabe.xlsx");
}

TEST_F(MemBrowserTest, PreviewMailTakesTheCaption)
{
    MonthInput form;
    QString name, address, subject, text, file;
    // Calls the handler directly, as the preview would; it returns its values through the
    // reference parameters.
    form.Preview()->OnInitEMail(form.Preview(), name, address, subject, text, file);
    EXPECT_EQ(subject, "Monatseingabe");
    EXPECT_EQ(file, "Monatseingabe");
}

} // namespace
