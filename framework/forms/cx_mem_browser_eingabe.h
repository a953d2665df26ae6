#pragma once

#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/d_form_f2.h"

class QuyColumnFocus;
class QuyGrid;
class ReportCanvas;
class TRadioGroup;
class TVorschauDlg;

namespace fb {
class Field;
}

// A modal input dialog whose rows live in a memory table: the descendant calls Init, adds the
// fields, fills mem and sets the input columns. Typing is fast: Enter in an open editor moves
// down or to the right (after the last input column to the first one of the next row), as the
// radio group "Die Eingabetaste (Enter) bewegt" says; read-only columns take no focus. The grid
// exports to a workbook and prints as a framed list, portrait or landscape, with a preview.
class Td_cxMemBrowserEingabe : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Td_cxMemBrowserEingabe(QWidget* owner = nullptr);
    ~Td_cxMemBrowserEingabe() override;

    bool Ausfuehren() override;

    // Empties the dialog for a new layout: no fields, no columns.
    virtual void Init();
    fb::Field* AddStringField(const QString& name, int size, int displayWidth,
                              const QString& label);
    fb::Field* AddIntegerField(const QString& name, const QString& label, int displayWidth);
    // Shown as "0.00".
    fb::Field* AddCurrencyField(const QString& name, const QString& label, int displayWidth);
    fb::Field* AddDateTimeField(const QString& name, const QString& label, int displayWidth);
    void SetEnterLetzteSpalte(int column) { lastInputColumn_ = column; }
    void SetEnterErsteSpalte(int column) { firstInputColumn_ = column; }
    void SetColumnReadOnly(int column, bool readOnly);
    void SetReportTitle(const QString& text) { reportTitle_ = text; }
    QString ReportTitle() const { return reportTitle_; }

    TVorschauDlg* Preview() const { return Vorschau; }
    ReportCanvas* Report() const { return RP; }

protected:
    TRadioGroup* rg_Enter;
    QAction* ax_XLS;
    QAction* ax_Druck;
    QAction* ax_DruckQuer;
    QuyGrid* gr;
    TZymMemTable mem;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::Query qu;
    TVorschauDlg* Vorschau;
    ReportCanvas* RP;

    virtual bool CanPrint() { return true; }
    virtual void AfterPrint(ReportCanvas* report) { Q_UNUSED(report); }
    virtual void InitReportTitle();
    virtual void NewPage(ReportCanvas* report) { Q_UNUSED(report); }
    virtual void PrintBody(ReportCanvas* report);
    virtual void PrintFooter(ReportCanvas* report);
    virtual void PrintHeader(ReportCanvas* report);
    virtual void SetColumnTabs(ReportCanvas* report, int frameFlags, int shade);
    virtual void PrintColumnTitles(ReportCanvas* report);
    virtual void memAfterPost() {}

    void ZymFormAfterCreate() override;
    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void ax_XLSExecute();
    void print(bool landscape);

private:
    fb::Field* addField(const fb::FieldDef& def, int displayWidth);
    QList<int> visibleColumns() const;
    bool editorOpen() const;
    void moveTo(int row, int column);
    void enterMove();
    // The three-column line: left, centred, right over the printable width.
    void printThreeColumns(ReportCanvas* report, const QString& left, const QString& middle,
                           const QString& right);
    QString placeholders(const QString& text) const;
    void RPBeforePrint();
    void RPAfterPrint();

    QuyColumnFocus* focus_;
    std::map<int, bool> readOnlyColumns_;
    int lastInputColumn_ = 0;
    int firstInputColumn_ = 0;
    QString reportTitle_;
    bool preview_ = true;
    bool landscape_ = false;
    int bodyFrameFlags_ = 0;
    double printWidth_ = 0;
    double headerPos_ = 0;
    double footerPos_ = 0;
    double scale_ = 1;
    QString reportFile_;
};
