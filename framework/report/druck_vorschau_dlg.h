#pragma once

#include "framework/report/report_document.h"
#include "framework/report/vorschau_dlg.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolButton;
class ReportPageView;

// The preview window: one page of a report at a time, drawn by the page painter, with page
// navigation, zoom, copies, printing, saving as PDF and sending as a PDF attachment. The status
// bar shows the page and the zoom after every action.
class TDruckVorschauDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckVorschauDlg(QWidget* parent = nullptr);
    ~TDruckVorschauDlg() override;

    void SetDocument(const ReportDocument& document);
    const ReportDocument& Document() const { return document_; }
    int PageCount() const { return int(document_.pages.size()); }
    // From 1; 0 for a report without pages.
    int CurrentPage() const { return currentPage_; }
    void SetCurrentPage(int page);

    // Percent; kept within 10 .. 200.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    void SetZoomStep(int step) { zoomStep_ = step; }
    void SetWholePageOnShow(bool on) { wholePageOnShow_ = on; }
    void SetCopies(int copies);
    void SetSeitenFrage(bool on) { seitenFrage_ = on; }
    // The component the save and mail events name as their sender.
    void SetSender(QObject* sender) { sender_ = sender; }
    // True once the report was printed, saved or sent.
    bool Done() const { return done_; }
    // Offers the save dialog and writes the pages as a PDF file; true when written.
    bool SavePdf();

    TVorschauDlgSaveEvent OnInitSaveDlg;
    TVorschauDlgEMailEvent OnInitEMail;
    TVorschauDlgSendEMailEvent OnSendEMail;

    QToolButton* EndeButton;
    QToolButton* btnAnfang;
    QToolButton* btnZurueck;
    QToolButton* btnVor;
    QToolButton* btnEnde;
    QToolButton* KleinerButton;
    QToolButton* GroesserButton;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton3;
    QToolButton* DruckButton;
    QToolButton* btnPdf;
    QToolButton* btnEmail;
    QLabel* Label1;
    QLineEdit* Edit1;
    QSpinBox* UpDown1;
    QScrollArea* Anzeige;
    QLabel* SeitenStatus;
    QLabel* ZoomStatus;
    QFileDialog* dlgSave;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateStatus();
    void ZoomWholePage();
    void ZoomPageWidth();
    void DruckButtonClick();
    void btnEmailClick();
    bool WritePdf(const QString& fileName);
    void finishJob();

    ReportDocument document_;
    ReportPageView* view_;
    QObject* sender_ = nullptr;
    int currentPage_ = 0;
    double zoom_ = 100;
    int zoomStep_ = 10;
    bool wholePageOnShow_ = false;
    bool seitenFrage_ = true;
    bool done_ = false;
};
