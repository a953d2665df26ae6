#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QFileDialog;

// The preview component a print host sits on: it shows the host's report file in the preview
// window, from which the user prints, saves a PDF file or sends the report by mail, or it prints
// the file at once. The host writes and deletes the report file.

using TVorschauDlgSaveEvent = std::function<void(QObject* sender, QFileDialog* saveDlg)>;
using TVorschauDlgEMailEvent =
    std::function<void(QObject* sender, QString& aEmpfaenger, QString& aEmail, QString& aSubject,
                       QString& aText, QString& aDateiName)>;
// Sends the report's file; true when the mail was handed on, false keeps the preview open.
using TVorschauDlgSendEMailEvent =
    std::function<bool(QObject* sender, QString& aEmpfaenger, QString& aEmail, QString& aSubject,
                       QString& aText, QString& aDateiName)>;

class TVorschauDlg : public QObject
{
public:
    using NotifyEvent = std::function<void(QObject* sender)>;

    explicit TVorschauDlg(QObject* parent = nullptr);

    bool SeitenFrage = true;
    QString Caption = QStringLiteral("Vorschau");
    QString FileName = QStringLiteral("DRUCK.TMP");
    // The printer of a direct print; empty: the default printer.
    QString PrinterName;
    int StreamMode = 0;

    // Percent from 10 to 200; -1 shows the whole page.
    int ZoomFactor() const { return zoomFactor_; }
    void SetZoomFactor(int zoom);
    // From 10 up to the zoom factor.
    int ZoomInc() const { return zoomInc_; }
    void SetZoomInc(int step);

    NotifyEvent OnBeforePrint;
    NotifyEvent OnAfterPrint;
    // After the window printed, saved or sent the report, and after every direct print.
    NotifyEvent OnAfterPrintJob;
    TVorschauDlgSaveEvent OnInitSaveDlg;
    TVorschauDlgEMailEvent OnInitEMail;
    TVorschauDlgSendEMailEvent OnSendEMail;

    // Shows the report file in the preview window. A report file that cannot be read raises
    // QuyException (after OnBeforePrint; OnAfterPrint still runs).
    void Execute();
    // Prints all pages of the report file once, without a window.
    void Print();

private:
    void run(bool withWindow);

    int zoomFactor_ = 100;
    int zoomInc_ = 10;
};
