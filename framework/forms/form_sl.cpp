/*
 * Shows lines of text in a memo, either modally as a list to confirm or as a protocol window that
 * stays open while lines are added, and lets the user save or print them. The flag modal_ records
 * which way the form was last shown and decides how OK and Cancel end it. Printing runs through
 * callbacks of the canvas RP into a temporary report file, which the preview then opens. The
 * window title also serves as the proposed file name and mail subject.
 */
#include "framework/forms/form_sl.h"

#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "database/datenbank.h"
#include "framework/controls/quy_memo.h"
#include "framework/forms/quy_parameter.h"
#include "framework/report/preview_mail.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_file.h"
#include "framework/report/report_routines.h"
#include "framework/report/vorschau_dlg.h"
#include "services/list_viewer.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the form is destroyed, so no dangling pointer is left behind.
QPointer<Td_FormSL> instance;

} // namespace

Td_FormSL* d_FormSL()
{
    return QuyModuleInstance(instance, [] {
        auto* form = new Td_FormSL();
        form->EnsureCreated();
        return form;
    });
}

void InstallFormSLListViewer()
{
    // Only the callback is registered here; d_FormSL() is first asked for the form when a list is
    // to be shown.
    SetListViewer([](const QStringList& lines, const QString& caption) {
        return d_FormSL()->ShowList(lines, caption);
    });
}

Td_FormSL::Td_FormSL(QWidget* owner)
    : TZymForm(owner), me(new TQuyMemo(this)), ax_OK(new QAction(QStringLiteral("OK"), this)),
      ax_Cancel(new QAction(QStringLiteral("Abbruch"), this)),
      ax_Save(new QAction(QStringLiteral("Speichern"), this)),
      ax_Druck(new QAction(QStringLiteral("Drucken"), this)),
      bb_OK(new QPushButton(ax_OK->text(), this)),
      bb_Cancel(new QPushButton(ax_Cancel->text(), this)),
      bb_Save(new QPushButton(ax_Save->text(), this)),
      bb_Druck(new QPushButton(ax_Druck->text(), this)), PAR(new TQuyParameter(this)),
      RP(new ReportCanvas(this)), Vorschau(new TVorschauDlg(this))
{
    setObjectName(QStringLiteral("d_FormSL"));
    me->setObjectName(QStringLiteral("me"));
    ax_OK->setObjectName(QStringLiteral("ax_OK"));
    ax_Cancel->setObjectName(QStringLiteral("ax_Cancel"));
    ax_Save->setObjectName(QStringLiteral("ax_Save"));
    ax_Druck->setObjectName(QStringLiteral("ax_Druck"));
    bb_OK->setObjectName(QStringLiteral("bb_OK"));
    bb_Cancel->setObjectName(QStringLiteral("bb_Cancel"));
    bb_Save->setObjectName(QStringLiteral("bb_Save"));
    resize(640, 480);
    // Only position and size are kept; no control values.
    PAR->SetFormPosSizeSave(true);

    ax_OK->setShortcut(Qt::Key_F2);
    // A shortcut such as F2 works only for an action that was added to a widget.
    for (QAction* action : {ax_OK, ax_Cancel, ax_Save, ax_Druck})
        addAction(action);
    connect(ax_OK, &QAction::triggered, this, QuyGuard([this] { finish(ModalResult::OK); }));
    connect(ax_Cancel, &QAction::triggered, this,
            QuyGuard([this] { finish(ModalResult::Cancel); }));
    connect(ax_Save, &QAction::triggered, this, QuyGuard([this] { ax_SaveExecute(); }));
    connect(ax_Druck, &QAction::triggered, RP, QuyGuard(RP, &ReportCanvas::execute));
    connect(bb_OK, &QPushButton::clicked, ax_OK, &QAction::trigger);
    connect(bb_Cancel, &QPushButton::clicked, ax_Cancel, &QAction::trigger);
    connect(bb_Save, &QPushButton::clicked, ax_Save, &QAction::trigger);
    connect(bb_Druck, &QPushButton::clicked, ax_Druck, &QAction::trigger);

    RP->setObjectName(QStringLiteral("RP"));
    // The three steps share reportDatei_: the first sets the file name, the second fills the
    // pages, and the third saves and previews them under that name. They depend on being called in
    // this order.
    RP->onBeforePrint = [this] { RPBeforePrint(); };
    RP->onPrint = [this] { RPPrint(); };
    RP->onAfterPrint = [this] { RPAfterPrint(); };
    Vorschau->OnInitSaveDlg = [this](QObject*, QFileDialog* save) {
        // Folder and name are joined as they stand, so DatenPfad has to bring its own trailing
        // separator. Without a Datenbank the proposal is the bare file name.
        const QString folder = Datenbank() ? Datenbank()->DatenPfad : QString();
        save->selectFile(folder + QuyToSafeName(windowTitle()) + QStringLiteral(".pdf"));
    };
    Vorschau->OnInitEMail = [this](QObject*, QString&, QString&, QString& subject, QString&,
                                   QString& dateiName) {
        subject = windowTitle();
        // Unlike the proposal for the save dialog, this name has neither folder nor extension.
        dateiName = QuyToSafeName(windowTitle());
    };
    QuyUsePreviewMailSender(Vorschau);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bb_Save);
    buttons->addWidget(bb_Druck);
    buttons->addStretch();
    buttons->addWidget(bb_OK);
    buttons->addWidget(bb_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(me);
    layout->addLayout(buttons);
}

Td_FormSL::~Td_FormSL()
{
    PAR->Speichern();
}

void Td_FormSL::ZymFormCreate()
{
    if (parentWidget())
        setFont(parentWidget()->font());
    PAR->Laden();
}

void Td_FormSL::finish(ModalResult result)
{
    SetModalResult(result);
    // A modal showing ends through its result. A protocol opened with show() has no caller waiting
    // for one, so it is closed here.
    if (!modal_)
        close();
}

bool Td_FormSL::ShowList(const QStringList& lines, const QString& caption)
{
    // Set before ShowModal, because finish reads it while the dialog is open.
    modal_ = true;
    setWindowTitle(caption);
    me->SetLines(lines);
    return ShowModal() == ModalResult::OK;
}

bool Td_FormSL::ShowFile(const QString& fileName, const QString& caption)
{
    QFile file(fileName);
    QStringList lines;
    // A file that cannot be opened is not reported; the form then shows an empty list.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // A final line break leaves one empty entry: "a\nb\n" splits into "a", "b" and "". Only that
    // one is removed, so "a\n\n" still keeps its blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return ShowList(lines, caption);
}

void Td_FormSL::StartProtocol(const QString& caption)
{
    // Starts with an empty memo, whereas ShowProtocol alone shows the lines gathered so far.
    me->Clear();
    ShowProtocol(caption);
}

void Td_FormSL::ShowProtocol(const QString& caption)
{
    setWindowTitle(caption);
    modal_ = false;
    show();
    raise();
}

bool Td_FormSL::ShowModalProtocol(const QString& caption)
{
    setWindowTitle(caption);
    modal_ = true;
    return ShowModal() == ModalResult::OK;
}

bool Td_FormSL::ShowClose()
{
    show();
    // Closes at once, without waiting for the user; the answer is true whatever close() returns.
    close();
    return true;
}

void Td_FormSL::Clear()
{
    me->Clear();
}

int Td_FormSL::LineCount() const
{
    return me->LineCount();
}

QStringList Td_FormSL::Lines() const
{
    return me->Lines();
}

void Td_FormSL::AddLine(const QString& text)
{
    me->AppendLine(text);
}

void Td_FormSL::AddMemoLine(const QString& text)
{
    me->AddLine(text);
}

void Td_FormSL::SetTableColumns(const QString& widths, const QString& alignments)
{
    me->SetColumns(widths, alignments);
}

void Td_FormSL::AddRow(const QString& cell1, const QString& cell2)
{
    me->AddRow2(cell1, cell2);
}

void Td_FormSL::AddRowInt(const QString& cell1, qint64 value)
{
    me->AddRowInt(cell1, value);
}

void Td_FormSL::AddParagraphs(const QString& text)
{
    QString parts = text;
    // The pair has to be replaced before the single character: "a\r\nb" becomes "a;b", while the
    // other order would leave "a;\nb". A line feed on its own stays in the text.
    parts.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    parts.replace(QLatin1Char('\r'), QLatin1Char(';'));
    me->AddParagraph(parts);
}

void Td_FormSL::AddSingleLine()
{
    me->AddSingleRule();
}

void Td_FormSL::AddDoubleLine()
{
    me->AddDoubleRule();
}

void Td_FormSL::AddFill()
{
    me->AddFill();
}

void Td_FormSL::AppendFill()
{
    me->AppendFill();
}

QString Td_FormSL::DefaultFileName() const
{
    const QString folder = Datenbank() ? Datenbank()->DatenPfad : QString();
    // The time stamp keeps lists with the same title apart, so that a later save does not propose
    // the earlier file.
    return folder + QuyToSafeName(windowTitle()) + QLatin1Char('_') +
           QuyTimestampText(QuySystemNow()) + QStringLiteral(".txt");
}

bool Td_FormSL::SaveToFile(const QString& fileName) const
{
    QFile file(fileName);
    // Opened without the Text flag, because the lines below bring their own "\r\n"; on Windows the
    // flag would turn that into "\r\r\n". An existing file is emptied as soon as it is opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QString text;
    for (const QString& line : me->Lines())
        text += line + QStringLiteral("\r\n");
    // An empty memo writes 0 bytes and counts as success; write reports a failure as -1.
    return file.write(text.toUtf8()) >= 0;
}

void Td_FormSL::ax_SaveExecute()
{
    QString fileName = DefaultFileName();
    if (!QuySaveFileDialog(QStringLiteral("Speichern unter "), fileName, QStringLiteral("*.txt")))
        return;
    if (!SaveToFile(fileName))
        QuyFileNotOverwritableMsg(fileName);
}

void Td_FormSL::RPBeforePrint()
{
    // The name is fixed before anything is printed, because RPAfterPrint saves under it.
    reportDatei_ = QuyNewReportFileName();
    QuyRPPortrait(RP);
    RP->setFontName(me->font().family());
    RP->setFontSize(me->font().pointSizeF());
}

void Td_FormSL::RPPrint()
{
    // The line break starts the next page when no line is left on this one.
    const QStringList lines = me->Lines();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        // The break comes before each line except the first, so three lines take two breaks and no
        // empty page can follow a last line that just fills its page.
        if (index > 0)
            RP->newLine();
        RP->print(lines.at(index));
    }
}

void Td_FormSL::RPAfterPrint()
{
    // The local copy makes sure that the file deleted below is the one saved here, even if
    // reportDatei_ is set again while the preview is open.
    const QString reportDatei = reportDatei_;
    try {
        QuySaveReportFile(RP->document(), reportDatei);
        Vorschau->FileName = reportDatei;
        // The file is deleted right after this call, so the preview must be done with it when
        // Execute returns.
        Vorschau->Execute();
    } catch (...) {
        // Also removes the file when saving or previewing throws; the error is then passed on.
        QFile::remove(reportDatei);
        throw;
    }
    QFile::remove(reportDatei);
}
