#pragma once

#include "framework/report/report_canvas.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <functional>
#include <map>

// The list report a grid view is printed with: one page layout ("Page1", A4, margins left 15,
// right 10, top 10, bottom 10 mm), the title memo "MemoKopf" over the first page, a table with a
// caption row on every page, and a footer on every page with the date, the memo "MemoFussMitte"
// and "Seite n". Its last table row is the sum row, drawn in the sum colour. Before each run
// onBeforePrint fills the table.
class TQuyListReport : public QObject
{
    Q_OBJECT

public:
    explicit TQuyListReport(QObject* parent = nullptr);

    struct Page
    {
        QString name;
        PageOrientation orientation = PageOrientation::Portrait;
        QMarginsF margins;
    };

    // The named page; nullptr when there is none.
    Page* FindPage(const QString& name);
    // The named memo's text; nullptr when there is none.
    QString* FindMemo(const QString& name);

    // The table: column captions, and rows of cells, the last being the sum row.
    QStringList Columns;
    QList<QStringList> Rows;
    // Relative column widths; columns without one share equally.
    QList<double> ColumnWidths;
    // Grey of the sum row and the caption row, in percent.
    int SumShade = 10;

    std::function<void(TQuyListReport&)> onBeforePrint;

    // Fills the table (onBeforePrint) and prints the report on the canvas from its start.
    void Prepare(ReportCanvas* canvas);

private:
    void printTitle(ReportCanvas* canvas);
    void printCaptions(ReportCanvas* canvas);
    void printFooter(ReportCanvas* canvas);
    void setTableTabs(ReportCanvas* canvas, int boxLines, int shade);

    Page page_;
    std::map<QString, QString> memos_;
};

// Each does nothing when the report has no object of that name.
// The text with "[" and "]" turned into "(" and ")".
void SetMemoText(TQuyListReport* report, const QString& memoName, const QString& text);
void SetLandscape(TQuyListReport* report, const QString& pageName);
void SetPortrait(TQuyListReport* report, const QString& pageName);
