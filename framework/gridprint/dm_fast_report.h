#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QuyGrid;
class ReportCanvas;
class TQuyListReport;
class TVorschauDlg;

// Prints what a grid shows: its visible columns with their captions, the rows in the grid's
// current order and filter, and the footer sums as a last, shaded row, under a title, on an A4
// page whose orientation follows the width of the columns; the pages open in the preview.
class TdmFastReport : public QObject
{
    Q_OBJECT

public:
    explicit TdmFastReport(QObject* owner = nullptr);
    ~TdmFastReport() override;

    TQuyListReport* frxReport_Liste;
    ReportCanvas* RP;
    TVorschauDlg* Vorschau;

    // Orientation 1 portrait, 2 landscape, otherwise landscape when the visible columns are
    // wider than 500 pixels together. Without a grid the report shows a sample table.
    void PrintGrid(QuyGrid* view, const QString& title, int orientation);
    static bool IsWide(const QuyGrid* view);

private:
    void PrepareListReport(bool landscape, const QString& title);
    void FillCrossFromGrid(TQuyListReport& report);
    void FillCrossSample(TQuyListReport& report);

    QPointer<QuyGrid> view_;
    QString title_;
};

// The one instance, created on first use with the application as owner.
TdmFastReport* dmFastReport();
