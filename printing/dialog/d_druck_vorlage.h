#pragma once

#include "base/dates/date_time.h"
#include "base/db/mem_table.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_form.h"
#include "printing/dialog/print_variables.h"
#include "printing/mail/serien_mail_record.h"

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class ReportCanvas;
class TQuyBrowserCxPanel;
class TQuyKeyComboBox;
class TQuyParameter;
class TQuyRTFDruck;
class TQuyTacho;
class TQuyTXTVorlage;
class TVorschauDlg;
class TDirectoryEdit;
class TZymEdit;

// The base dialog of every template-driven print. A print form derives from it, overrides the
// hooks below and calls ExecuteSimple with its print purpose (the template path). The user picks
// a released template, the copies and the printer; a run prints the template once per record of
// the form (or once per row of a serial print) through the text-template printer and puts the
// result into the preview, on the printer, into PDF files or into a workbook. Every variable of
// the template is resolved through the hooks.
class Td_DruckVorlage : public TZymForm
{
    Q_OBJECT

public:
    enum Ausgabeart : quint8
    {
        AusgabeVorschau = 0,
        AusgabeDrucker = 1,
        AusgabePDFVerzeichnis = 3,
        AusgabePDFDatei = 4
    };

    explicit Td_DruckVorlage(QWidget* owner = nullptr);
    ~Td_DruckVorlage() override;

    // Runs the dialog modally for the print purpose; the template preselects one (empty: the
    // saved choice). True when it closed with OK.
    bool Execute(const QString& pfad, const QString& dateiname);
    // Without serial print and without the serial e-mail tab.
    bool ExecuteSimple(const QString& pfad, const QString& dateiname);
    void SetExportVisible(bool flag);
    void SetPDFVisible(bool flag);
    void SetPDFDateiname(const QString& name);
    // Fills mid with the column's values of the selected rows.
    void CollectSelectedIDs(QTableView* view, int column);
    void VariableDefault(const QString& name, QString& value) const { value = name; }
    // The variables the print answers itself, each with its description: the dialog's own,
    // then the form's table variables. Names the hooks above answer are not among them.
    QList<VariableInfo> OfferedVariables() const;
    void SetAbbruch(bool flag);

    // The print of one template, one pass of the report.
    void PrintOne();
    // The PDF run into a folder, one file per pass.
    void PrintPDFToFolder(const QString& folder, const QString& prefix, bool openFolder);
    // The PDF run into the record's file; the record gets the name actually written.
    void PrintToPDFFile(TSerienMailRecord& record);
    // One mail with its own PDF to each recipient row of msm that passes the checks; the mails
    // that go out are logged, the others named in the protocol. The number of mails sent.
    int SendSerienEmail();

    // The tab the serial e-mail fills.
    QWidget* SerienEmailTab() const { return pc_SerienEmail; }

    // The template row of the path (BRIEFPAPIER first) in dt; false when there is none.
    bool FindVorlage(const QString& pfad, const QString& dateiname);
    void SaveInhaltToFile(const QString& pfad, const QString& dateiname, const QString& file);
    bool SaveBitmapToFile(const QString& pfad, const QString& dateiname, const QString& file);

    // The run's state, read by descendants and tests.
    QString Pfad;
    QString Dateiname;
    quint8 Ausgabe = AusgabeVorschau;
    bool IsFastReport = false;
    QString SeriendruckSQL;
    fb::AbstractDataSet* SeriendruckDataSet = nullptr;
    bool Seriendruck = false;
    bool Abbruch = false;
    bool LetzterDatensatz = true;
    bool DetailEnde = true;
    TDateTime Startzeit;
    QString Druckername;
    bool NachVorschauSchliessen = true;
    bool NameBeiUnbekannt = true;
    QString PDFDateiname;
    QString PDFVerzeichnis;
    QString PDFVorsilbe;
    QString PDFZielDatei;
    bool ExportVisible = false;
    bool PDFVisible = false;

Q_SIGNALS:
    // Switching to the serial e-mail tab asks for its recipients to be shown again.
    void serienEmailTabShown();

protected:
    void ZymFormCreate() override;

    // The hooks of the descendants, in the order of their contract.
    virtual void FastReportGetValue(const QString& name, QString& value) { value = name; }
    virtual void BeforeFastReport(QObject*) {}
    virtual void LoadSerienEmailAdressen();
    virtual void AfterSerienEmail(TSerienMailRecord&) {}
    virtual int BeforeSerienEmail(TSerienMailRecord&) { return 0; }
    virtual void PrepareSerienEmail(TSerienMailRecord&) {}
    virtual bool CanPrint() { return true; }
    virtual void BeforePrintRun();
    virtual void AfterPrintRun() { Dateiname.clear(); }
    virtual void GetVorlageDateiname(QString& name) { name = Dateiname; }
    virtual void BeforePrint(ReportCanvas*) {}
    virtual void NewPage(ReportCanvas*) {}
    virtual void AfterPrint(ReportCanvas*) {}
    virtual void GetVariable(ReportCanvas*, const QString& name, QString& value) { value = name; }
    virtual void GetTabellenVariable(ReportCanvas*, const QString& name, QString& value,
                                     const QString& feld, const QString& tabelle);
    virtual void NextRecord(ReportCanvas*, const QString& kennung, bool& ende, bool first);
    virtual void NextDetailRecord(ReportCanvas*, const QString& kennung, bool& ende, bool first);
    virtual void AfterLastRecord(ReportCanvas*, const QString&) {}
    virtual void SeriendruckAfterScroll() {}
    virtual bool RepeatTemplate() { return false; }
    virtual void GetSeriendruckSQL(QString& sql) { sql.clear(); }
    virtual void QuyGetPDFDateinameOhneExt(QString& name) { name.clear(); }
    virtual void AdjustLayout();

    // The record's GesendetAm: when the same mail (kind, recipient, subject) went out before.
    void AlreadySent(TSerienMailRecord& record);
    // Sends the record's mail when every check passes; else false with the reason in Meldung.
    bool CheckAndSendMail(TSerienMailRecord& record);

    // The resolution of one template variable, as the printer, the check and the export ask:
    // the dialog's own variables, then the tables the forms added, then the hooks above.
    void OnVariable(const QString& name, QString& value);
    // The table variables the form answers itself; its base classes add theirs first.
    PrintVariables Variablen;
    void UpdateActions();

    QTabWidget* pc;
    QWidget* pc_Auswahl;
    QWidget* pc_Setup;
    QWidget* pc_SerienEmail;
    TQuyKeyComboBox* cb_Auswahl;
    QLabel* la_Druckvorlagenaus;
    QLabel* la_Vorlage;
    QGroupBox* gb_KopieAnz;
    QLabel* la_KopieAnz;
    TZymEdit* ed_KopieAnz;
    QGroupBox* gb_Drucker;
    TQuyKeyComboBox* cb_Drucker;
    QGroupBox* gb_PDF;
    TDirectoryEdit* ed_PDF;
    QGroupBox* gb_PDFExportVorsilbe;
    TZymEdit* ed_PDFExportVorsilbe;
    QProgressBar* tacho;
    QProgressBar* tacho_Seriendruck;
    TQuyBrowserCxPanel* bp_SerienEmail;
    TQuyTacho* tacho_SerienEmail;
    QPushButton* bb_SerienEmail;
    QPushButton* bb_Druck;
    QPushButton* bb_Vorschau;
    QPushButton* bb_Cancel;
    QAction* ax_Druck;
    QAction* ax_Cancel;
    QAction* ax_Vorschau;
    QAction* ax_CheckVariablen;
    QAction* ax_ShowVariablen;
    QAction* ax_Export;
    QAction* ax_PDF;
    QAction* ax_SerienEmail;
    QMenu* pu;
    TQuyTXTVorlage* Vorlage;
    ReportCanvas* RP;
    TQuyRTFDruck* RTFDruck;
    TVorschauDlg* VorschauDlg;
    TQuyParameter* PAR;

    fb::Transaction Tr;
    fb::DataSet dt_DruckV;
    fb::DataSet dt_Stamm;
    fb::DataSet dt_Seriendruck;
    fb::DataSet dt_getDruckV;
    fb::DataSet dt;
    fb::DataSet dt_Test;
    fb::Query qu;
    fb::Query qu2;
    TZymMemTable mid;
    TZymMemTable msm;

private:
    void buildForm();
    void FillVorlagen();
    void fillDrucker();
    void BeginRun();
    void EndRun();
    int kopien() const;
    // Runs the body between BeginRun and EndRun; an error is shown and raised again.
    void guardedRun(const std::function<void()>& body);
    // The serial rows of the SELECT or the dataset, PrintOne for each, the caption made of the
    // row number and the row count before each.
    void serialLoop(const std::function<QString(int row, int count)>& caption);
    bool openSerienSQL();
    int dataSetRowCount() const;
    void showNoData();
    void ax_DruckExecute();
    void ax_VorschauExecute();
    void ax_PDFExecute();
    void ax_ExportExecute();
    void showVariablen(bool nurUndefinierte);
    void tabChanged(int index);
    // The archive file of the record's PDF, or a new temporary one when it is not archived.
    QString serienMailPdfName(const TSerienMailRecord& record) const;
    // The run's VQ_MAIL row on the first call (mailId 0), then the recipient's row.
    void logSerienMail(const TSerienMailRecord& record, int& mailId);

    // Template printer callbacks and the report run (d_druck_vorlage_run.cpp).
    void bindVorlage();
    void runReport();
    void RPBeforePrint();
    void RPPrint();
    void RPAfterPrint();
    void PrepareVorlageFiles();
    void deleteVorlageFiles();
    void produceOutput();
    void PrintPDFAnhaenge();
    void RunFastReport();
    QString writerTitle() const;
    static const PrintVariableTable<Td_DruckVorlage>& ownVariables();
    void stammVariable(const QString& name, QString feld, QString& value);
    void druckvVariable(const QString& name, const QString& feld, QString& value);

    QString reportDatei_;
    QString vorDatei_;
    QString txtDatei_;
    QString bmpDatei_;
    QStringList pdfAnhaenge_;
};
