#pragma once

#include "framework/forms/zym_form.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QPushButton;
class ReportCanvas;
class TQuyBlattObject;
class TQuyParameter;
class TVorschauDlg;

// Base of the list windows that print by code rather than by a template: the descendant draws
// the page body on the report canvas and may fill sheets of cells for a CSV or workbook export.
// The base supplies the buttons, the page frame (header band, footer line with page number), the
// report file and its preview, and the writers of the sheets.
class Td_DruckText : public TZymForm
{
    Q_OBJECT
public:
    explicit Td_DruckText(QWidget* owner = nullptr);
    ~Td_DruckText() override;

    // Sets the caption when one is given and shows the window modally; true on OK.
    bool Execute(const QString& caption = {});
    void SetTitel(const QString& text);
    // One footer line of three cells; "&s" the page, "&d" the program date, "&z" its date and
    // time.
    void PrintFooterLine(ReportCanvas* report, const QString& left, const QString& centre,
                         const QString& right);
    // Frees every sheet.
    void ClearBlaetter();

    QAction* ax_Druck;
    QAction* ax_Cancel;
    QAction* ax_Vorschau;
    QAction* ax_XLSExport;
    QAction* ax_CSVExport;
    QPushButton* bb_Druck;
    QPushButton* bb_Cancel;
    QPushButton* bb_Vorschau;
    QPushButton* bb_XLSExport;
    QPushButton* bb_CSVExport;
    TVorschauDlg* Vorschau;
    ReportCanvas* RP;
    TQuyParameter* PAR;
    // The sheets with their names, owned; the writers take none when the first holds no sheet.
    QList<std::pair<QString, TQuyBlattObject*>> sl_Blaetter;

    QString Titel;
    QString ReportDatei;
    bool MitVorschau = false;
    quint8 Schatten = 10;
    bool MitFusszeile = true;
    bool FlexCelVorhanden = true;
    double Druckbreite = 0;
    double KopfY = 0;
    double FussY = 0;

    virtual void PrepareExport() {}
    virtual void PrintHeader(ReportCanvas* report) {}
    virtual bool CanPrint() { return true; }
    virtual void BeforePrint(ReportCanvas* report);
    virtual void PrintBody(ReportCanvas* report) {}
    virtual void NewPage(ReportCanvas* report) {}
    virtual void PrintFooter(ReportCanvas* report);
    virtual void AfterPrint(ReportCanvas* report);
    virtual bool ShowClose();

protected:
    void ZymFormCreate() override;

private:
    void print(bool preview);
    void RPBeforePrint();
    void RPPrintHeader();
    void RPPrintFooter();
    void RPAfterPrint();
    void ax_CSVExportExecute();
    void ax_XLSExportExecute();
    // The export frame: asks for the file, checks it, writes and opens the result.
    void exportSheets(QAction* action, const QString& extension,
                      void (Td_DruckText::*write)(const QString&), bool openFile);
    void writeCsv(const QString& fileName);
    void writeWorkbook(const QString& fileName);
    QList<TQuyBlattObject*> sheets() const;
};
