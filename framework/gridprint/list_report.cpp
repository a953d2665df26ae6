/*
 * Draws a table with title, captions and page footer on a report canvas. Prepare empties the
 * table, lets onBeforePrint refill it, sets up the page and installs the callbacks that print the
 * parts once execute() runs. Orientation and memo texts have to be set before Prepare, whereas
 * table data put in earlier is lost. The parts share one canvas, so each sets the tabs it needs.
 */
#include "framework/gridprint/list_report.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "framework/report/report_routines.h"

#include <numeric>

namespace {

constexpr double kTitlePoints = 9.75; // 13 pixels
constexpr double kTablePoints = 8;
constexpr double kCellMargin = 1;
// Millimetres taken off the section bottom in Prepare and added back in printFooter; both must use
// the same value.
constexpr double kFooterRoom = 6;

} // namespace

TQuyListReport::TQuyListReport(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frxReport_Liste"));
    page_.name = QStringLiteral("Page1");
    page_.margins = QMarginsF(15, 10, 10, 10);
    // Indexing creates the memo with an empty text. FindMemo finds only names entered in the map,
    // so SetMemoText ignores others.
    memos_[QStringLiteral("MemoKopf")];
    memos_[QStringLiteral("MemoFussMitte")];
}

TQuyListReport::Page* TQuyListReport::FindPage(const QString& name)
{
    return name == page_.name ? &page_ : nullptr;
}

QString* TQuyListReport::FindMemo(const QString& name)
{
    const auto it = memos_.find(name);
    return it == memos_.end() ? nullptr : &it->second;
}

void TQuyListReport::Prepare(ReportCanvas* canvas)
{
    Columns.clear();
    Rows.clear();
    ColumnWidths.clear();
    if (onBeforePrint)
        onBeforePrint(*this);

    canvas->setUnits(ReportUnits::Millimetres);
    canvas->setPaperSize({210, 297});
    canvas->setOrientation(page_.orientation);
    canvas->setMargins(page_.margins);
    // The footer line sits below the body's section.
    canvas->setSectionBottom(canvas->sectionBottom() - kFooterRoom);
    // The title has to come before the captions: it leaves behind the font that captions and rows
    // print in.
    canvas->onNewPage = [this, canvas] {
        if (canvas->pageNumber() == 1)
            printTitle(canvas);
        printCaptions(canvas);
    };
    canvas->onPrintFooter = [this, canvas] { printFooter(canvas); };
    canvas->onPrintHeader = nullptr;
    canvas->onPrint = [this, canvas] {
        for (qsizetype row = 0; row < Rows.size(); ++row) {
            // Whatever row comes last is drawn as the sum row, so a callback that adds no sums
            // would get its last data row shaded and bold.
            const bool sum = row == Rows.size() - 1;
            setTableTabs(canvas, BoxAll, sum ? SumShade : 0);
            canvas->setBold(sum);
            for (const QString& cell : Rows.at(row))
                canvas->printTab(cell);
            canvas->setBold(false);
            canvas->newLine();
        }
    };
    canvas->execute();
}

void TQuyListReport::setTableTabs(ReportCanvas* canvas, int boxLines, int shade)
{
    canvas->clearTabs();
    const double width = QuyRPPrintWidth(canvas);
    QList<double> parts = ColumnWidths;
    // Missing widths count as 1, and surplus ones are left out of the total. On a print width of
    // 184, widths 100 and 300 give columns of 46 and 138.
    while (parts.size() < Columns.size())
        parts.append(1);
    const double total = std::accumulate(parts.begin(), parts.begin() + Columns.size(), 0.0);
    double x = canvas->sectionLeft();
    for (qsizetype column = 0; column < Columns.size(); ++column) {
        ReportTab tab;
        tab.position = x;
        // A total of 0 gives columns of no width instead of a division by zero.
        tab.width = total > 0 ? width * parts.at(column) / total : 0;
        tab.margin = kCellMargin;
        tab.boxLines = boxLines;
        tab.shade = shade;
        canvas->addTab(tab);
        x += tab.width;
    }
}

void TQuyListReport::printTitle(ReportCanvas* canvas)
{
    canvas->pushFont();
    canvas->setFontName(QStringLiteral("Arial"));
    canvas->setFontSize(kTitlePoints);
    canvas->setFontColor(0);
    canvas->setBold(true);
    canvas->adjustLine();
    canvas->clearTabs();
    canvas->addTab({canvas->sectionLeft(), TabAlign::Center, QuyRPPrintWidth(canvas), 0, 0, 0});
    canvas->printTab(memos_[QStringLiteral("MemoKopf")]);
    canvas->newLine();
    canvas->newLine();
    canvas->popFont();
    // Set after popFont(), so this font stays in force for the table instead of being undone with
    // the title's.
    canvas->setFontName(QStringLiteral("Arial"));
    canvas->setFontSize(kTablePoints);
    canvas->adjustLine();
}

void TQuyListReport::printCaptions(ReportCanvas* canvas)
{
    if (Columns.isEmpty())
        return;
    canvas->setBold(true);
    setTableTabs(canvas, BoxAll, SumShade);
    for (const QString& caption : Columns)
        canvas->printTab(caption);
    canvas->setBold(false);
    canvas->newLine();
}

void TQuyListReport::printFooter(ReportCanvas* canvas)
{
    // The footer moves the position and changes tabs and font; restoring all three lets the body
    // carry on as it was.
    canvas->pushPos();
    canvas->pushTabs();
    canvas->pushFont();
    canvas->setBold(false);
    canvas->setFontSize(kTablePoints);
    const double third = QuyRPPrintWidth(canvas) / 3;
    const double left = canvas->sectionLeft();
    canvas->clearTabs();
    canvas->addTab({left, TabAlign::Left, third, 0, 0, 0});
    canvas->addTab({left + third, TabAlign::Center, third, 0, 0, 0});
    canvas->addTab({left + 2 * third, TabAlign::Right, third, 0, 0, 0});
    // Adding kFooterRoom gets back the bottom edge from before Prepare raised it; the font's
    // descent is kept free above that edge.
    canvas->gotoXY(left, canvas->sectionBottom() + kFooterRoom - canvas->descent());
    canvas->printTab(QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), QuyToday()));
    canvas->printTab(memos_[QStringLiteral("MemoFussMitte")]);
    canvas->printTab(QStringLiteral("Seite %1").arg(canvas->pageNumber()));
    canvas->popFont();
    canvas->popTabs();
    canvas->popPos();
}

void SetMemoText(TQuyListReport* report, const QString& memoName, const QString& text)
{
    // A null report is accepted and treated like one without the memo.
    if (QString* memo = report ? report->FindMemo(memoName) : nullptr) {
        QString safe = text;
        safe.replace(QLatin1Char('['), QLatin1Char('('))
            .replace(QLatin1Char(']'), QLatin1Char(')'));
        *memo = safe;
    }
}

void SetLandscape(TQuyListReport* report, const QString& pageName)
{
    if (auto* page = report ? report->FindPage(pageName) : nullptr)
        page->orientation = PageOrientation::Landscape;
}

void SetPortrait(TQuyListReport* report, const QString& pageName)
{
    if (auto* page = report ? report->FindPage(pageName) : nullptr)
        page->orientation = PageOrientation::Portrait;
}
