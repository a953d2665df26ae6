/*
 * Runs a printable list as a dialog. print() starts the canvas RP, whose callbacks set the
 * geometry, call the hooks that draw header, body and footer, and at the end save the document to
 * a report file that the preview dialog shows or prints. The CSV and workbook exports go another
 * way: exportSheets calls PrepareExport and then a writer that walks the sheets in sl_Blaetter.
 * Both ways ask CanPrint first and are framed by BeforePrint and AfterPrint, which here both
 * delete the sheets, so nothing may hold on to a sheet after a run.
 */
#include "printing/lists/d_druck_text.h"

#include "base/busy_cursor.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/developer_flag.h"
#include "base/file_messages.h"
#include "base/message_boxes.h"
#include "base/text/codec_1252.h"
#include "base/text/csv.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/ui_shell.h"
#include "base/xlsx_library.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_export.h"
#include "framework/forms/quy_parameter.h"
#include "framework/report/preview_mail.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_file.h"
#include "framework/report/report_routines.h"
#include "framework/report/vorschau_dlg.h"
#include "printing/lists/quy_blatt_object.h"
#include "services/dm_par.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The button follows its action: a click triggers it, and the changed signal copies visibility and
// enabled state. Visibility is also copied once at the start, since no signal arrives for a state
// set earlier.
QPushButton* buttonFor(QAction* action, QWidget* parent)
{
    auto* button = new QPushButton(action->text(), parent);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
    });
    button->setVisible(action->isVisible());
    return button;
}

// Callers append the file name directly, so DatenPfad has to end in a separator. Without a
// database the result is empty and the name stays relative to the working directory.
QString documentFolder()
{
    return Datenbank() ? Datenbank()->DatenPfad : QString();
}

} // namespace

// The buttons are built from the actions in the initialiser list. Members initialise in the order
// of their declaration, so the class has to declare the ax_ actions before the bb_ buttons.
Td_DruckText::Td_DruckText(QWidget* owner)
    : TZymForm(owner), ax_Druck(new QAction(QStringLiteral("Drucken"), this)),
      ax_Cancel(new QAction(QStringLiteral("Abbruch"), this)),
      ax_Vorschau(new QAction(QStringLiteral("Vorschau"), this)),
      ax_XLSExport(new QAction(QStringLiteral("XLS Export"), this)),
      ax_CSVExport(new QAction(QStringLiteral("CSV Export"), this)),
      bb_Druck(buttonFor(ax_Druck, this)), bb_Cancel(buttonFor(ax_Cancel, this)),
      bb_Vorschau(buttonFor(ax_Vorschau, this)), bb_XLSExport(buttonFor(ax_XLSExport, this)),
      bb_CSVExport(buttonFor(ax_CSVExport, this)), Vorschau(new TVorschauDlg(this)),
      RP(new ReportCanvas(this)), PAR(new TQuyParameter(this))
{
    setObjectName(QStringLiteral("d_DruckText"));
    PAR->SetFormPosSizeSave(true);
    ax_Druck->setShortcut(Qt::Key_F2);
    // Both exports start hidden, and their buttons with them through the changed signal; making an
    // action visible brings its button back.
    ax_XLSExport->setVisible(false);
    ax_CSVExport->setVisible(false);
    // A shortcut such as F2 works only for an action that belongs to a widget, hence the adding to
    // the form.
    for (QAction* action : {ax_Druck, ax_Cancel, ax_Vorschau, ax_XLSExport, ax_CSVExport})
        addAction(action);
    connect(ax_Druck, &QAction::triggered, this, QuyGuard([this] { print(false); }));
    connect(ax_Vorschau, &QAction::triggered, this, QuyGuard([this] { print(true); }));
    connect(ax_Cancel, &QAction::triggered, this,
            QuyGuard([this] { SetModalResult(ModalResult::Cancel); }));
    connect(ax_CSVExport, &QAction::triggered, this, QuyGuard([this] { ax_CSVExportExecute(); }));
    connect(ax_XLSExport, &QAction::triggered, this, QuyGuard([this] { ax_XLSExportExecute(); }));
    QuyUsePreviewMailSender(Vorschau);

    RP->setObjectName(QStringLiteral("RP"));
    RP->onBeforePrint = [this] { RPBeforePrint(); };
    RP->onPrint = [this] { PrintBody(RP); };
    RP->onNewPage = [this] { NewPage(RP); };
    RP->onPrintHeader = [this] { RPPrintHeader(); };
    RP->onPrintFooter = [this] { RPPrintFooter(); };
    RP->onAfterPrint = [this] { RPAfterPrint(); };

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {bb_XLSExport, bb_CSVExport})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {bb_Vorschau, bb_Druck, bb_Cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(buttons);

    Schatten = dmPAR()->GetBool(QStringLiteral("OHNESCHATTEN"), false) ? 0 : 10;
}

Td_DruckText::~Td_DruckText()
{
    ClearBlaetter();
    PAR->Speichern();
}

// A Titel set earlier is kept; otherwise the window title is used, and the object name when that
// is empty too.
void Td_DruckText::ZymFormCreate()
{
    if (parentWidget())
        setFont(parentWidget()->font());
    PAR->Laden();
    if (Titel.isEmpty())
        SetTitel(windowTitle().isEmpty() ? objectName() : windowTitle());
}

bool Td_DruckText::Execute(const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
    return ShowModal() == ModalResult::OK;
}

void Td_DruckText::SetTitel(const QString& text)
{
    Titel = QuyToSafeName(text);
}

// The list owns its sheets. It is emptied right after the deletes because this runs several times
// per form, and a pointer left behind would be deleted twice.
void Td_DruckText::ClearBlaetter()
{
    for (auto& [name, object] : sl_Blaetter)
        delete object;
    sl_Blaetter.clear();
}

// A null first entry counts as no sheets at all, while later nulls are skipped: A, null, C gives A
// and C, but null, B gives an empty list. The sheets still belong to sl_Blaetter.
QList<TQuyBlattObject*> Td_DruckText::sheets() const
{
    QList<TQuyBlattObject*> result;
    if (sl_Blaetter.isEmpty() || !sl_Blaetter.first().second)
        return result;
    for (const auto& [name, sheet] : sl_Blaetter)
        if (sheet)
            result.append(sheet);
    return result;
}

void Td_DruckText::BeforePrint(ReportCanvas*)
{
    SetTitel(windowTitle());
    ClearBlaetter();
}

void Td_DruckText::AfterPrint(ReportCanvas*)
{
    ClearBlaetter();
}

bool Td_DruckText::ShowClose()
{
    show();
    close();
    return true;
}

void Td_DruckText::print(bool preview)
{
    if (!CanPrint())
        return;
    // Has to be set before the run, as RPAfterPrint reads it to choose between preview and
    // printer.
    MitVorschau = preview;
    RP->execute();
    SetModalResult(ModalResult::OK);
}

void Td_DruckText::RPBeforePrint()
{
    // Blocks a second start while the run is on; RPAfterPrint enables both actions again.
    ax_Vorschau->setEnabled(false);
    ax_Druck->setEnabled(false);
    QuyHourglassOn();
    ReportDatei = QuyNewReportFileName();
    if (RP->orientation() == PageOrientation::Landscape)
        QuyRPLandscape(RP);
    else
        QuyRPPortrait(RP);
    Druckbreite = QuyRPPrintWidth(RP);
    // The header starts two lines above the top margin but not inside the unprintable strip. With
    // line height 5 and a strip of 4, a margin of 20 gives 10, while a margin of 12 would give 2
    // and is raised to 4.
    KopfY = std::max(RP->margins().top() - 2 * RP->lineHeight(), RP->waste().top());
    FussY = RP->pageHeight() - RP->waste().bottom();
    BeforePrint(RP);
    // Comes after BeforePrint, which renews Titel from the window title.
    RP->setTitle(Titel);
}

// Position, font and tabs are saved around PrintHeader, so it may change them freely without
// shifting the body. The newLine moves from KopfY to the first header line.
void Td_DruckText::RPPrintHeader()
{
    RP->pushPos();
    RP->setY(KopfY);
    RP->newLine();
    RP->pushFont();
    RP->pushTabs();
    PrintHeader(RP);
    RP->popFont();
    RP->popTabs();
    RP->popPos();
    RP->adjustLine();
}

void Td_DruckText::RPPrintFooter()
{
    if (!MitFusszeile)
        return;
    RP->pushPos();
    // One line above the lower unprintable strip, so the footer line still fits on the printable
    // part of the page.
    RP->setY(FussY - RP->lineHeight());
    RP->pushFont();
    RP->pushTabs();
    PrintFooter(RP);
    RP->popFont();
    RP->popTabs();
    RP->popPos();
}

// The actions and the cursor are restored first, so they are back even when saving or printing
// raises. AfterPrint may delete the sheets here because the document is already drawn.
void Td_DruckText::RPAfterPrint()
{
    ax_Vorschau->setEnabled(true);
    ax_Druck->setEnabled(true);
    QuyHourglassOff();
    AfterPrint(RP);
    // The local copy makes sure that the file removed below is the one this run wrote, even if
    // ReportDatei changes while the preview is open.
    const QString reportDatei = ReportDatei;
    try {
        QuySaveReportFile(RP->document(), reportDatei);
        Vorschau->FileName = reportDatei;
        // On a large screen a landscape list shows at full size, a portrait one a little smaller.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen && screen->geometry().height() > 1000)
            Vorschau->SetZoomFactor(RP->orientation() == PageOrientation::Landscape ? 100 : 80);
        if (MitVorschau)
            Vorschau->Execute();
        else
            Vorschau->Print();
    } catch (...) {
        QFile::remove(reportDatei);
        throw;
    }
    QFile::remove(reportDatei);
}

void Td_DruckText::PrintFooter(ReportCanvas* report)
{
    const QString owner = QStringLiteral("© Tolvance – ");
    PrintFooterLine(report,
                    owner + (Datenbank() ? Datenbank()->GetProgNameVersionBuild() : QString()),
                    QStringLiteral("&z"), QStringLiteral("&s"));
}

// Prints three equal columns after replacing &s by the page number, &d by the date and &z by date
// and time; "Seite &s" on page 3 becomes "Seite 3". The font is restored but the tabs are
// replaced, so a caller that needs its own must save them, as RPPrintFooter does.
void Td_DruckText::PrintFooterLine(ReportCanvas* report, const QString& left, const QString& centre,
                                   const QString& right)
{
    const auto expand = [report](QString text) {
        text.replace(QStringLiteral("&s"), QString::number(report->pageNumber()));
        text.replace(QStringLiteral("&d"), QuyDateToStr(QuySystemDate()));
        text.replace(QStringLiteral("&z"), QuyDateTimeToStr(QuySystemNow()));
        return text;
    };
    report->pushFont();
    // With Druckbreite 180 and a left edge of 15 the columns start at 15, 75 and 135, each 60
    // wide.
    const double third = Druckbreite / 3;
    const double leftEdge = std::max(report->margins().left(), report->waste().left());
    report->clearTabs();
    report->addTab({leftEdge, TabAlign::Left, third});
    report->addTab({leftEdge + third, TabAlign::Center, third});
    report->addTab({leftEdge + 2 * third, TabAlign::Right, Druckbreite - 2 * third});
    report->setFontName(QStringLiteral("Arial"));
    report->setFontSize(8);
    report->printTab(expand(left));
    report->printTab(expand(centre));
    report->printTab(expand(right));
    report->newLine();
    report->popFont();
    report->newLine();
}

// Opens the folder instead of the file afterwards, since writeCsv may have written several files.
void Td_DruckText::ax_CSVExportExecute()
{
    exportSheets(ax_CSVExport, QStringLiteral(".csv"), &Td_DruckText::writeCsv, false);
}

void Td_DruckText::ax_XLSExportExecute()
{
    if (!FlexCelVorhanden) {
        QuyInfoBox(QStringLiteral("FlexCelDyn.dll ist nicht installiert.\r") +
                   ax_XLSExport->text() + QStringLiteral(" ist deshalb nicht möglich."));
        return;
    }
    QString loadError;
    if (!LoadXlsxLibrary(&loadError)) {
        QuyInfoBox(loadError + u'\r' + ax_XLSExport->text() +
                   QStringLiteral(" ist deshalb nicht möglich."));
        return;
    }
    exportSheets(ax_XLSExport, QStringLiteral(".xlsx"), &Td_DruckText::writeWorkbook, true);
}

// Once BeforePrint has run, each way out calls AfterPrint: a cancelled dialog, an unwritable file,
// success and an exception. A new early return in here has to do the same.
void Td_DruckText::exportSheets(QAction* action, const QString& extension,
                                void (Td_DruckText::*write)(const QString&), bool openFile)
{
    if (!CanPrint())
        return;
    BeforePrint(RP);
    QString fileName;
    try {
        fileName = documentFolder() + QuyToSafeName(windowTitle()) + extension;
        if (!QuyIsMeinComputer() &&
            !QuySaveFileDialog(action->text(), fileName, QLatin1Char('*') + extension)) {
            AfterPrint(RP);
            return;
        }
        if (!QuyCanWriteFile(fileName, true)) {
            AfterPrint(RP);
            return;
        }
        // Left until the file name is settled and writable, so that a cancelled export does not
        // prepare anything.
        PrepareExport();
        (this->*write)(fileName);
        AfterPrint(RP);
    } catch (...) {
        AfterPrint(RP);
        throw;
    }
    // Stands outside the try block, because AfterPrint has already run and an exception here must
    // not run it again.
    QuyStartFile(openFile ? fileName : QFileInfo(fileName).absolutePath(), true);
}

void Td_DruckText::writeCsv(const QString& fileName)
{
    const QList<TQuyBlattObject*> blaetter = sheets();
    const QFileInfo info(fileName);
    for (qsizetype index = 0; index < blaetter.size(); ++index) {
        const TQuyBlattObject& sheet = *blaetter.at(index);
        QString text;
        for (int row = 0; row < sheet.RowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < sheet.ColCount(); ++col)
                cells << sheet.GetCell(col, row);
            text += QuyCsvJoin(cells, QLatin1Char(';'), QLatin1Char('"')) + QStringLiteral("\r\n");
        }
        // A single sheet keeps the chosen name. With more, each gets its own file, with an
        // underscore and its index, counted from 0, between base name and suffix.
        const QString target = blaetter.size() == 1
                                   ? fileName
                                   : info.absolutePath() + QLatin1Char('/') +
                                         info.completeBaseName() + QLatin1Char('_') +
                                         QuyIntToStr2(index) + QLatin1Char('.') + info.suffix();
        QFile file(target);
        // The first file that cannot be written ends the export with a message; files of earlier
        // sheets stay on disk.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(toWindows1252(text)) < 0) {
            QuyFileNotOverwritableMsg(target);
            return;
        }
    }
}

void Td_DruckText::writeWorkbook(const QString& fileName)
{
    const QList<TQuyBlattObject*> blaetter = sheets();
    if (blaetter.isEmpty())
        return;
    // Opened already: ax_XLSExportExecute refuses the export without it.
    const XlsxLibrary& xlsx = *LoadXlsxLibrary(nullptr);
    lxw_workbook* book = xlsx.workbookNew(QFile::encodeName(fileName).constData());
    if (!book) {
        QuyFileNotOverwritableMsg(fileName);
        return;
    }
    for (const TQuyBlattObject* sheet : blaetter) {
        // With a null name the library numbers the worksheets itself.
        lxw_worksheet* worksheet = xlsx.workbookAddWorksheet(book, nullptr);
        if (!sheet->Titel.isEmpty())
            xlsx.worksheetWriteString(worksheet, 1, 0, sheet->Titel.toUtf8().constData(), nullptr);
        // Rows count from 0 in the library: the title goes to row index 1, cell A2, and data row 0
        // to index 3, which is row 4 in the spreadsheet.
        for (int row = 0; row < sheet->RowCount(); ++row)
            for (int col = 0; col < sheet->ColCount(); ++col)
                sheet->WriteCell(xlsx, worksheet, col, row, col, row + 3);
    }
    // Closing is what writes the file and frees the workbook, so a write error shows up here and
    // book must not be used afterwards.
    if (xlsx.workbookClose(book) != LXW_NO_ERROR)
        QuyFileNotOverwritableMsg(fileName);
}
