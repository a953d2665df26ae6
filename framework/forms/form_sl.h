#pragma once

#include "framework/forms/zym_form.h"

#include <QStringList>

class QAction;
class QPushButton;
class ReportCanvas;
class TQuyMemo;
class TQuyParameter;
class TVorschauDlg;

// The one window that shows a list of text lines: a protocol that grows while an operation
// runs, a fixed list shown modally, or a text file. The user can save the lines as a file and
// print them through the preview.
// Callers build the text through the table operations, which forward to the memo.
class Td_FormSL : public TZymForm
{
    Q_OBJECT
public:
    explicit Td_FormSL(QWidget* owner = nullptr);
    ~Td_FormSL() override;

    // Shows the lines modally; true on OK.
    bool ShowList(const QStringList& lines, const QString& caption);
    bool ShowFile(const QString& fileName, const QString& caption);
    // Clears the lines and shows the window without waiting.
    void StartProtocol(const QString& caption);
    void ShowProtocol(const QString& caption);
    bool ShowModalProtocol(const QString& caption);
    // Shows the window, closes it again; true.
    virtual bool ShowClose();
    bool Modal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }

    void Clear();
    int LineCount() const;
    TQuyMemo* Memo() const { return me; }
    QStringList Lines() const;
    void AddLine(const QString& text);
    // Skipped while the memo's output is suppressed.
    void AddMemoLine(const QString& text);
    void SetTableColumns(const QString& widths, const QString& alignments);
    void AddRow(const QString& cell1, const QString& cell2);
    void AddRowInt(const QString& cell1, qint64 value);
    // Line breaks become ";"; each part is wrapped to the table width.
    void AddParagraphs(const QString& text);
    void AddSingleLine();
    void AddDoubleLine();
    void AddFill();
    void AppendFill();

    // The file the save action proposes: document folder, caption, time stamp, ".txt".
    QString DefaultFileName() const;
    // Writes the lines with CR LF; false when the file cannot be written.
    bool SaveToFile(const QString& fileName) const;

    // The preview the print action shows its pages in.
    TVorschauDlg* Preview() const { return Vorschau; }

protected:
    void ZymFormCreate() override;

private:
    TQuyMemo* me;
    QAction* ax_OK;
    QAction* ax_Cancel;
    QAction* ax_Save;
    QAction* ax_Druck;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QPushButton* bb_Save;
    QPushButton* bb_Druck;
    TQuyParameter* PAR;
    ReportCanvas* RP;
    TVorschauDlg* Vorschau;

    void finish(ModalResult result);
    void ax_SaveExecute();
    void RPBeforePrint();
    void RPPrint();
    void RPAfterPrint();

    bool modal_ = false;
    QString reportDatei_;
};

// The one instance, created on first use with the application as owner.
Td_FormSL* d_FormSL();
// Lets the shared services show their lists in this window.
void InstallFormSLListViewer();
