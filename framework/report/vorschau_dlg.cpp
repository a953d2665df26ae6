/*
 * Runs one preview or direct print of a report file and tells the host about its stages. Both ways
 * go through run(), which sets up a TDruckVorschauDlg even when it is not shown, because the
 * window loads the document, counts its pages and can save the PDF.
 */
#include "framework/report/vorschau_dlg.h"

#include "base/message_boxes.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "framework/report/report_file.h"
#include "framework/report/report_printer.h"

#include <QApplication>
#include <memory>

TVorschauDlg::TVorschauDlg(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Vorschau"));
}

void TVorschauDlg::SetZoomFactor(int zoom)
{
    // 5 becomes 10 and 500 becomes 200; -1 is let through as the mark for the whole page.
    zoomFactor_ = zoom == -1 ? -1 : std::clamp(zoom, 10, 200);
}

void TVorschauDlg::SetZoomInc(int step)
{
    zoomInc_ = std::max(step, 10);
    // With a zoom of 50 a step of 80 becomes 50. In whole-page mode the factor is -1 and sets no
    // limit.
    if (zoomInc_ > zoomFactor_ && zoomFactor_ >= 10)
        zoomInc_ = zoomFactor_;
}

void TVorschauDlg::Execute()
{
    run(true);
}

void TVorschauDlg::Print()
{
    run(false);
}

void TVorschauDlg::run(bool withWindow)
{
    auto window = std::make_unique<TDruckVorschauDlg>(QApplication::activeWindow());
    window->SetCopies(1);
    window->SetWholePageOnShow(zoomFactor_ == -1);
    window->OnInitSaveDlg = OnInitSaveDlg;
    window->OnInitEMail = OnInitEMail;
    window->OnSendEMail = OnSendEMail;
    window->SetZoom(zoomFactor_ == -1 ? 100 : zoomFactor_);
    window->SetZoomStep(zoomInc_);
    window->setWindowTitle(Caption);
    window->SetSeitenFrage(SeitenFrage);
    window->SetSender(this);

    // The file is read only afterwards, so this handler can still write it or change FileName;
    // caption and zoom have already gone to the window.
    if (OnBeforePrint)
        OnBeforePrint(this);
    try {
        window->SetDocument(QuyLoadReportFile(FileName));
        if (withWindow) {
            window->exec();
            if (window->Done() && OnAfterPrintJob)
                OnAfterPrintJob(this);
        } else if (!reportPrinter().hasPrinter()) {
            // Without a printer the pages can still be kept, as the preview keeps them.
            if (QuyAskYesNo(QStringLiteral("Es ist kein Drucker eingerichtet.\rWollen Sie den "
                                           "Druck als PDF-Datei speichern?")) &&
                window->SavePdf() && OnAfterPrintJob)
                OnAfterPrintJob(this);
        } else {
            // The printer's name is set on a local document just before the job, since the back
            // end chooses the printer by it.
            ReportDocument document = window->Document();
            document.printerName = PrinterName;
            reportPrinter().printJob(document, 1, window->PageCount());
            if (OnAfterPrintJob)
                OnAfterPrintJob(this);
        }
    } catch (...) {
        // OnAfterPrint runs on failure too, before the error goes on to the caller. OnBeforePrint
        // stands outside the try, so an error raised there skips it.
        if (OnAfterPrint)
            OnAfterPrint(this);
        throw;
    }
    if (OnAfterPrint)
        OnAfterPrint(this);
}
