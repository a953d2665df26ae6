/*
 * Lets the user pick a print template and sends it to the printer, the preview or PDF files, once
 * or as a series over many records. Execute fills the template list, loads the saved settings and
 * shows the dialog; the actions then start a run. A run started from the dialog goes through
 * guardedRun, which blocks the start actions, calls BeforePrintRun, and reaches PrintOne directly
 * or through serialLoop for each row. PrintOne settles the template and chooses the report engine
 * by its extension. Ausgabe, Seriendruck, Dateiname and Abbruch are shared state that carries the
 * target and progress of the run, so they must be set before PrintOne is called.
 */
#include "printing/dialog/d_druck_vorlage.h"

#include "base/busy_cursor.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/file_messages.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/file_name_text.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "base/ui/ui_shell.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/directory_edit.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "framework/fontsize/height_fitters.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/quy_tacho.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "framework/report/report_canvas.h"
#include "framework/report/vorschau_dlg.h"
#include "printing/rtf/quy_rtf_druck.h"
#include "printing/store/dm_druckv.h"
#include "printing/templates/quy_txt_vorlage.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The controls whose values the form settings keep.
constexpr int kParTag = 99;

// Without a hint the tool tip stays unset, and Qt then shows the action's text as tool tip.
QAction* newAction(QObject* owner, const char* name, const QString& text, const QString& hint = {})
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    if (!hint.isEmpty())
        action->setToolTip(hint);
    return action;
}

// The action is the one place to change state: a click triggers it, and its changed signal copies
// visibility and enabling to the button. The copy happens on a change, not at creation, and a
// later change of the text is not followed.
QPushButton* buttonFor(QAction* action, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] {
        button->setVisible(action->isVisible());
        button->setEnabled(action->isEnabled());
    });
    return button;
}

// The controls may come without a parent; the box takes ownership of them and lays them out from
// left to right in the order of the list.
QGroupBox* groupWith(QWidget* parent, const char* name, const QString& title,
                     std::initializer_list<QWidget*> controls)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(box);
    for (QWidget* control : controls) {
        control->setParent(box);
        layout->addWidget(control);
    }
    return box;
}

} // namespace

Td_DruckVorlage::Td_DruckVorlage(QWidget* owner)
    : TZymForm(owner), dt_DruckV(&Tr, this), dt_Stamm(&Tr, this), dt_Seriendruck(&Tr, this),
      dt_getDruckV(&Tr, this), dt(&Tr, this), dt_Test(&Tr, this), qu(&Tr, this), qu2(&Tr, this),
      mid(this), msm(this)
{
    setObjectName(QStringLiteral("d_DruckVorlage"));
    // The widgets must exist before the rest of the constructor, which connects to them and links
    // bp_SerienEmail to its data.
    buildForm();

    RP = new ReportCanvas(this);
    RP->setObjectName(QStringLiteral("RP"));
    Vorlage = new TQuyTXTVorlage(this);
    Vorlage->setObjectName(QStringLiteral("Vorlage"));
    Vorlage->setPunktbefehl(QLatin1Char('.'));
    Vorlage->setSpaltentrenner(QLatin1Char('#'));
    Vorlage->setVariablenzeichen(QLatin1Char('&'));
    Vorlage->setOhneSchatten(false);
    RTFDruck = new TQuyRTFDruck(this);
    VorschauDlg = new TVorschauDlg(this);
    VorschauDlg->setObjectName(QStringLiteral("VorschauDlg"));
    PAR = new TQuyParameter(this);
    PAR->SetTagInclusive(kParTag);
    PAR->SetFormPosSizeSave(false);
    // The printer list is rebuilt before the settings are loaded, so that a saved printer can be
    // found among the entries. The copy count starts at 1 for the case that no value is stored.
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { fillDrucker(); }));
    // Keeps an unusable copy count out of the stored settings: an empty field, "abc", "0" or "-2"
    // is saved as 1.
    connect(PAR, &TQuyParameter::beforeSpeichern, this, QuyGuard([this] {
                if (kopien() < 1 || ed_KopieAnz->text().trimmed().isEmpty())
                    ed_KopieAnz->SetAsInteger(1);
            }));

    mid.setObjectName(QStringLiteral("mid"));
    mid.addField({QStringLiteral("ID"), fb::FieldType::Integer});
    msm.setObjectName(QStringLiteral("msm"));
    const auto integer = [this](const char* name) {
        msm.addField({.name = QLatin1String(name), .type = fb::FieldType::Integer});
    };
    const auto text = [this](const char* name, const QString& label, int size) {
        msm.addField({.name = QLatin1String(name),
                      .type = fb::FieldType::String,
                      .size = size,
                      .displayLabel = label});
    };
    integer("ID");
    integer("ADR_ID");
    text("ADR_KURZ", QStringLiteral("Kurzname"), 60);
    text("KIND_KURZ", QStringLiteral("Kind"), 60);
    text("EMAIL", QStringLiteral("E-Mailadresse"), 80);
    for (const char* name :
         {"KIND_ID", "KINDHIS_ID", "EB1_ID", "EB2_ID", "ELT_ID", "KINDHIS_KIND_ID"})
        integer(name);
    msm.addField({.name = QStringLiteral("DATUM"),
                  .type = fb::FieldType::Date,
                  .displayLabel = QStringLiteral("Vertrag vom")});
    bp_SerienEmail->SetDataSource(&msm);
    bp_SerienEmail->OnAfterCreateAllItems = [this](QObject*) {
        // Only the recipient's short name and address are shown.
        DataSetModel* model = bp_SerienEmail->GetView()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString name = model->field(column)->name();
            model->setColumnVisible(column, name == QLatin1String("ADR_KURZ") ||
                                                name == QLatin1String("EMAIL"));
        }
    };
    // In a series read from SeriendruckSQL, moving to a row reaches SeriendruckAfterScroll through
    // this hook. A series over SeriendruckDataSet has no such hook here, so serialLoop and the
    // preview call the method themselves.
    dt_Seriendruck.afterScroll = [this](fb::AbstractDataSet&) { SeriendruckAfterScroll(); };

    connect(this, &TZymForm::activated, this, QuyGuard([this] { UpdateActions(); }));
    connect(this, &TZymForm::resized, this, QuyGuard([this] {
                QuyStretchRight(cb_Auswahl);
                QuyStretchRight(ed_PDF);
                QuyStretchRight(ed_PDFExportVorsilbe);
            }));
}

Td_DruckVorlage::~Td_DruckVorlage()
{
    // The panel is a child widget and is deleted by the base class destructor, after the member
    // msm is already gone. Unlinking it here keeps it from reaching a destroyed data set.
    bp_SerienEmail->SetDataSource(nullptr);
}

void Td_DruckVorlage::buildForm()
{
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    // The pages are created without a parent; addTab hands them to the tab widget, which then owns
    // them.
    pc_Auswahl = new QWidget;
    pc_Auswahl->setObjectName(QStringLiteral("pc_Auswahl"));
    pc_Setup = new QWidget;
    pc_Setup->setObjectName(QStringLiteral("pc_Setup"));
    pc_SerienEmail = new QWidget;
    pc_SerienEmail->setObjectName(QStringLiteral("pc_SerienEmail"));
    pc->addTab(pc_Auswahl, QStringLiteral("Auswahl"));
    pc->addTab(pc_Setup, QStringLiteral("Setup"));
    pc->addTab(pc_SerienEmail, QStringLiteral("Serien E-Mail"));

    cb_Auswahl = new TQuyKeyComboBox(pc_Auswahl);
    cb_Auswahl->setObjectName(QStringLiteral("cb_Auswahl"));
    la_Druckvorlagenaus = new QLabel(pc_Auswahl);
    la_Druckvorlagenaus->setObjectName(QStringLiteral("la_Druckvorlagenaus"));
    la_Vorlage = new QLabel(pc_Auswahl);
    la_Vorlage->setObjectName(QStringLiteral("la_Vorlage"));
    auto* auswahl = new QVBoxLayout(pc_Auswahl);
    auswahl->addWidget(la_Vorlage);
    auswahl->addWidget(cb_Auswahl);
    auswahl->addWidget(la_Druckvorlagenaus);
    auswahl->addStretch();
    connect(cb_Auswahl, &TQuyKeyComboBox::changed, this, QuyGuard([this] { UpdateActions(); }));

    la_KopieAnz = new QLabel(QStringLiteral("Exemplare"));
    la_KopieAnz->setObjectName(QStringLiteral("la_KopieAnz"));
    ed_KopieAnz = new TZymEdit;
    ed_KopieAnz->setObjectName(QStringLiteral("ed_KopieAnz"));
    ed_KopieAnz->SetDataType(zymdtInteger);
    la_KopieAnz->setBuddy(ed_KopieAnz);
    gb_KopieAnz = groupWith(pc_Setup, "gb_KopieAnz", QStringLiteral("Anzahl der Kopien"),
                            {la_KopieAnz, ed_KopieAnz});
    cb_Drucker = new TQuyKeyComboBox;
    cb_Drucker->setObjectName(QStringLiteral("cb_Drucker"));
    gb_Drucker = groupWith(pc_Setup, "gb_Drucker", QStringLiteral("Drucker"), {cb_Drucker});
    ed_PDF = new TDirectoryEdit;
    ed_PDF->setObjectName(QStringLiteral("ed_PDF"));
    gb_PDF = groupWith(pc_Setup, "gb_PDF",
                       QStringLiteral("Grundverzeichnis für PDF-Export festlegen"), {ed_PDF});
    ed_PDFExportVorsilbe = new TZymEdit;
    ed_PDFExportVorsilbe->setObjectName(QStringLiteral("ed_PDFExportVorsilbe"));
    gb_PDFExportVorsilbe = groupWith(
        pc_Setup, "gb_PDFExportVorsilbe",
        QStringLiteral("Vorsilbe der Dateinamen für PDF-Export festlegen"), {ed_PDFExportVorsilbe});
    auto* setup = new QVBoxLayout(pc_Setup);
    for (QWidget* box : {gb_KopieAnz, gb_Drucker, gb_PDF, gb_PDFExportVorsilbe})
        setup->addWidget(box);
    setup->addStretch();
    // The tag marks these controls for PAR, which was told to keep controls with kParTag. A new
    // setting that should survive the dialog needs the tag too. The casts give the braced list one
    // common element type.
    for (QObject* control : {static_cast<QObject*>(cb_Auswahl), static_cast<QObject*>(ed_KopieAnz),
                             static_cast<QObject*>(cb_Drucker), static_cast<QObject*>(ed_PDF),
                             static_cast<QObject*>(ed_PDFExportVorsilbe)})
        QuySetTag(control, kParTag);

    tacho = new QProgressBar(this);
    tacho->setObjectName(QStringLiteral("tacho"));
    tacho_Seriendruck = new QProgressBar(this);
    tacho_Seriendruck->setObjectName(QStringLiteral("tacho_Seriendruck"));
    // Stays hidden outside a series; serialLoop shows it while it walks the rows.
    tacho_Seriendruck->setVisible(false);
    tacho_SerienEmail = new TQuyTacho(this);
    tacho_SerienEmail->setObjectName(QStringLiteral("tacho_SerienEmail"));

    ax_Druck = newAction(this, "ax_Druck", QStringLiteral("Drucken"));
    ax_Druck->setShortcut(Qt::Key_F2);
    ax_Cancel = newAction(this, "ax_Cancel", QStringLiteral("Abbruch"));
    ax_Vorschau = newAction(this, "ax_Vorschau", QStringLiteral("Vorschau"));
    ax_CheckVariablen =
        newAction(this, "ax_CheckVariablen", QStringLiteral("Check Variablen"),
                  QStringLiteral("Überprüfen aller in den Vorlagen verwendeten Variablen"));
    ax_ShowVariablen =
        newAction(this, "ax_ShowVariablen", QStringLiteral("Anzeige Variablen"),
                  QStringLiteral("Anzeigen aller in den Vorlagen verwendeten Variablen"));
    ax_Export = newAction(this, "ax_Export", QStringLiteral("Export"));
    ax_PDF = newAction(this, "ax_PDF", QStringLiteral("PDF"));
    ax_SerienEmail = newAction(this, "ax_SerienEmail", QStringLiteral("Serien E-Mail versenden"));
    ax_SerienEmail->setVisible(false);
    // Adding the actions to the form makes the F2 shortcut work in it and fills actions(), from
    // which ZymFormCreate builds the context menu.
    for (QAction* action : {ax_Druck, ax_Cancel, ax_Vorschau, ax_CheckVariablen, ax_ShowVariablen,
                            ax_Export, ax_PDF, ax_SerienEmail})
        addAction(action);
    connect(ax_Druck, &QAction::triggered, this, QuyGuard([this] { ax_DruckExecute(); }));
    connect(ax_Vorschau, &QAction::triggered, this, QuyGuard([this] { ax_VorschauExecute(); }));
    // Besides closing the dialog this stops a run in progress: the loops over rows and copies test
    // Abbruch, and Vorlage is told as well. BeginRun leaves this action enabled for that reason.
    connect(ax_Cancel, &QAction::triggered, this, QuyGuard([this] {
                SetModalResult(ModalResult::Cancel);
                SetAbbruch(true);
            }));
    connect(ax_CheckVariablen, &QAction::triggered, this,
            QuyGuard([this] { showVariablen(true); }));
    connect(ax_ShowVariablen, &QAction::triggered, this,
            QuyGuard([this] { showVariablen(false); }));
    connect(ax_PDF, &QAction::triggered, this, QuyGuard([this] { ax_PDFExecute(); }));
    connect(ax_Export, &QAction::triggered, this, QuyGuard([this] { ax_ExportExecute(); }));
    connect(ax_SerienEmail, &QAction::triggered, this, QuyGuard([this] { SendSerienEmail(); }));
    // Connected after the pages were added and the actions created: adding the first page already
    // changes the current index, and tabChanged uses the actions.
    connect(pc, &QTabWidget::currentChanged, this,
            QuyGuard([this](int index) { tabChanged(index); }));

    pu = new QMenu(this);
    pu->setObjectName(QStringLiteral("pu"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pu->popup(mapToGlobal(at)); });

    bb_Vorschau = buttonFor(ax_Vorschau, this, "bb_Vorschau");
    bb_Druck = buttonFor(ax_Druck, this, "bb_Druck");
    bb_Cancel = buttonFor(ax_Cancel, this, "bb_Cancel");
    bp_SerienEmail = new TQuyBrowserCxPanel(pc_SerienEmail);
    bp_SerienEmail->setObjectName(QStringLiteral("bp_SerienEmail"));
    bb_SerienEmail = buttonFor(ax_SerienEmail, pc_SerienEmail, "bb_SerienEmail");
    auto* serienEmail = new QVBoxLayout(pc_SerienEmail);
    serienEmail->addWidget(bp_SerienEmail);
    serienEmail->addWidget(bb_SerienEmail, 0, Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bb_Vorschau, bb_Druck, bb_Cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pc);
    layout->addWidget(tacho);
    layout->addWidget(tacho_Seriendruck);
    layout->addLayout(buttons);
}

// Sets the starting state of the dialog, which callers may change afterwards: the e-mail page,
// export and PDF are hidden, and a preview closes the dialog. EnsureCreated is called at the start
// of Execute and ExecuteSimple so that this state is in place before they change it.
void Td_DruckVorlage::ZymFormCreate()
{
    if (parentWidget())
        setFont(parentWidget()->font());
    // A database that was already assigned to the transaction is kept.
    if (!Tr.defaultDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, &Datenbank()->dbMandant, kParTag);
    bindVorlage();
    QuyActionsToPopupMenu(actions(), pu, QString());
    pc->setTabVisible(pc->indexOf(pc_SerienEmail), false);
    pc->setCurrentWidget(pc_Auswahl);
    la_Vorlage->setGeometry(cb_Auswahl->geometry());
    la_Vorlage->setVisible(false);
    SetExportVisible(false);
    SetPDFVisible(false);
    QuyFitTabSheetHeight(pc_Auswahl, height() - pc_Auswahl->height(), this);
    for (QGroupBox* box : {gb_Drucker, gb_PDF, gb_PDFExportVorsilbe})
        QuyResizeGroupBox(box);
    AdjustLayout();
    NachVorschauSchliessen = true;
    NameBeiUnbekannt = true;
}

void Td_DruckVorlage::AdjustLayout()
{
    QuyResizeGroupBox(gb_KopieAnz);
    // QRect's right() is the last pixel inside the label, so 1 more is the first free one, and 8
    // pixels of gap follow. A label at x 10 with width 60 has right() 69, and the field starts at
    // 78.
    ed_KopieAnz->move(la_KopieAnz->geometry().right() + 1 + 8, ed_KopieAnz->y());
}

// Shows the dialog for the templates of pfad and returns whether it ended with OK. The order
// matters: the list is filled before the settings are loaded, so that the saved template can be
// selected, and a passed dateiname is set last, so that it wins over the saved one. Settings are
// stored on OK alone; a cancelled dialog leaves them as they were.
bool Td_DruckVorlage::Execute(const QString& pfad, const QString& dateiname)
{
    EnsureCreated();
    tacho->setValue(0);
    ax_CheckVariablen->setVisible(dmRecht()->Admin);
    Pfad = pfad;
    Dateiname = dateiname;
    FillVorlagen();
    PAR->Laden();
    if (!dateiname.isEmpty())
        cb_Auswahl->SetKey(dateiname);
    // The tab widget reports a page only when it changes. If the e-mail page is still current from
    // an earlier call, nothing would reload it, so the handler is called directly.
    if (pc->currentWidget() == pc_SerienEmail)
        tabChanged(pc->currentIndex()); // its recipients and rights anew for this run
    UpdateActions();
    const bool ok = ShowModal() == ModalResult::OK;
    if (ok)
        PAR->Speichern();
    return ok;
}

// Drops the SQL that an earlier series left behind and hides the e-mail page, since the form can
// be used again. SeriendruckDataSet is not touched; if it is set, the run is still a series.
bool Td_DruckVorlage::ExecuteSimple(const QString& pfad, const QString& dateiname)
{
    EnsureCreated();
    SeriendruckSQL.clear();
    pc->setTabVisible(pc->indexOf(pc_SerienEmail), false);
    return Execute(pfad, dateiname);
}

void Td_DruckVorlage::FillVorlagen()
{
    dmDruckV()->FillVorlagenComboBox(cb_Auswahl, Pfad);
    la_Druckvorlagenaus->setText(cb_Auswahl->toolTip());
}

void Td_DruckVorlage::fillDrucker()
{
    cb_Drucker->Clear();
    cb_Drucker->AddKeyNZ(QString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        cb_Drucker->AddKey(name, name);
    ed_KopieAnz->SetAsInteger(1);
}

void Td_DruckVorlage::SetExportVisible(bool flag)
{
    ExportVisible = flag;
    ax_Export->setVisible(flag);
}

void Td_DruckVorlage::SetPDFVisible(bool flag)
{
    PDFVisible = flag;
    ax_PDF->setVisible(flag);
    gb_PDF->setVisible(flag);
    gb_PDFExportVorsilbe->setVisible(flag);
}

// Raises or clears the stop flag of the run. Only a stop is passed on to Vorlage; clearing changes
// Abbruch alone.
void Td_DruckVorlage::SetAbbruch(bool flag)
{
    Abbruch = flag;
    if (flag)
        Vorlage->SetVorlageAbbruch(true);
}

// Copies the IDs of the selected rows into mid. The column is the model column that holds the ID.
// mid is reopened before the view is checked, so it is open even when there is no view or
// selection.
void Td_DruckVorlage::CollectSelectedIDs(QTableView* view, int column)
{
    mid.close();
    mid.open();
    if (!view || !view->selectionModel())
        return;
    // selectedRows returns rows selected across their full width, so a row with just some cells
    // selected is left out. A cell that holds no number gives ID 0.
    for (const QModelIndex& row : view->selectionModel()->selectedRows(column)) {
        mid.append();
        mid.fieldByName(QStringLiteral("ID")).setAsInteger(row.data().toLongLong());
        mid.post();
    }
}

// The signal comes after msm is open, so that its receivers can append the recipients to it right
// away.
void Td_DruckVorlage::LoadSerienEmailAdressen()
{
    msm.close();
    msm.open();
    Q_EMIT serienEmailTabShown();
}

// Must precede the printing of every run: without the reset, a cancel of the previous run would
// end the next series before its first row.
void Td_DruckVorlage::BeforePrintRun()
{
    Startzeit = QuySystemNow();
    tacho->setValue(0);
    Abbruch = false;
}

void Td_DruckVorlage::GetTabellenVariable(ReportCanvas*, const QString& name, QString& value,
                                          const QString&, const QString&)
{
    VariableDefault(name, value);
}

// Reports the end at the first request, so a report that asks for rows stops instead of asking
// forever. NextDetailRecord does the same for detail rows.
void Td_DruckVorlage::NextRecord(ReportCanvas*, const QString&, bool& ende, bool)
{
    ende = true;
}

void Td_DruckVorlage::NextDetailRecord(ReportCanvas*, const QString&, bool& ende, bool)
{
    ende = true;
}

// Printing needs a folder, a template and no report in progress. A name in Dateiname counts before
// the choice in the list; it comes from Execute or from the last PrintOne.
void Td_DruckVorlage::UpdateActions()
{
    const QString vorlage = Dateiname.isEmpty() ? cb_Auswahl->Key() : Dateiname;
    const bool enabled = !Pfad.isEmpty() && !vorlage.isEmpty() && !RP->running();
    for (QAction* action : {ax_Druck, ax_Export, ax_Vorschau, ax_PDF})
        action->setEnabled(enabled);
    if (enabled && pc->currentWidget() == pc_Auswahl && bb_Vorschau->isVisible())
        bb_Vorschau->setFocus();
}

// Swaps the print and preview actions for the mail action while the e-mail page is shown. The
// recipients are loaded anew at each visit, and sending is enabled only if the parameters permit
// SMTP.
void Td_DruckVorlage::tabChanged(int index)
{
    const bool serienEmail = pc->widget(index) == pc_SerienEmail;
    if (serienEmail)
        LoadSerienEmailAdressen();
    ax_Druck->setVisible(!serienEmail);
    ax_Vorschau->setVisible(!serienEmail);
    ax_SerienEmail->setVisible(serienEmail);
    if (serienEmail)
        ax_SerienEmail->setEnabled(dmFast()->Par().SmtpErlaubt);
}

// Blocks the four start actions so that a second run cannot be started from the dialog while one
// is working. Each call needs its EndRun; guardedRun pairs them.
void Td_DruckVorlage::BeginRun()
{
    QuyHourglassOn();
    for (QAction* action : {ax_Druck, ax_Vorschau, ax_Export, ax_PDF})
        action->setEnabled(false);
}

void Td_DruckVorlage::EndRun()
{
    QuyHourglassOff();
    for (QAction* action : {ax_Druck, ax_Vorschau, ax_Export, ax_PDF})
        action->setEnabled(true);
}

// Gives 0 for text that is not a whole number, and passes zero and negative input through
// unchanged. Callers must therefore treat everything below 1 as invalid.
int Td_DruckVorlage::kopien() const
{
    bool ok = false;
    const int n = ed_KopieAnz->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Runs the body between BeginRun and EndRun and restores the dialog on every way out. EndRun comes
// before the error message, so that the hourglass is gone while the user reads it. The exception
// is thrown on to the caller, so code after guardedRun does not run when the body fails;
// exceptions not derived from std::exception pass without a message.
void Td_DruckVorlage::guardedRun(const std::function<void()>& body)
{
    BeginRun();
    try {
        body();
    } catch (const std::exception& error) {
        EndRun();
        QuyShowDbError(error, objectName());
        throw;
    } catch (...) {
        EndRun();
        throw;
    }
    EndRun();
}

void Td_DruckVorlage::showNoData()
{
    QuyInfoBox(QStringLiteral("Es sind keine Daten für den Seriendruck verfügbar.\rBitte ändern "
                              "Sie die Auswahlbedingungen."));
}

// Returns whether the series has rows and tells the user when it has none. The data set stays open
// in both cases; the caller closes it.
bool Td_DruckVorlage::openSerienSQL()
{
    dt_Seriendruck.close();
    dt_Seriendruck.setSelectSql(SeriendruckSQL);
    dt_Seriendruck.open();
    if (!dt_Seriendruck.isEmpty())
        return true;
    showNoData();
    return false;
}

// Counts by walking the whole data set and leaves it on the first row, so the caller's former
// position is lost.
int Td_DruckVorlage::dataSetRowCount() const
{
    int count = 0;
    for (SeriendruckDataSet->first(); !SeriendruckDataSet->eof(); SeriendruckDataSet->next())
        ++count;
    SeriendruckDataSet->first();
    return count;
}

// Prints one document per row. SeriendruckSQL takes precedence over SeriendruckDataSet, so one of
// the two must be set. The caption gets the row number, starting at 1, and the row count; an empty
// function leaves the window title alone.
void Td_DruckVorlage::serialLoop(const std::function<QString(int, int)>& caption)
{
    Seriendruck = true;
    const bool fromSQL = !SeriendruckSQL.isEmpty();
    fb::AbstractDataSet* rows = fromSQL ? &dt_Seriendruck : SeriendruckDataSet;
    if (fromSQL ? !openSerienSQL() : rows->isEmpty()) {
        // openSerienSQL has already shown its message, so here only the other source needs one.
        if (!fromSQL)
            showNoData();
        dt_Seriendruck.close();
        return;
    }
    const int count = fromSQL ? rows->recordCount() : dataSetRowCount();
    tacho->setValue(0);
    tacho_Seriendruck->setRange(0, count);
    tacho_Seriendruck->setValue(0);
    tacho_Seriendruck->setVisible(true);
    int row = 0;
    rows->first();
    // The stop flag is tested between rows, so this loop starts no further row after a cancel but
    // lets the current PrintOne return first.
    while (!rows->eof() && !Abbruch) {
        ++row;
        if (caption)
            setWindowTitle(caption(row, count));
        // SQL rows have already triggered this through the afterScroll hook; a second call would
        // handle the same row twice.
        if (!fromSQL)
            SeriendruckAfterScroll();
        PrintOne();
        rows->next();
        tacho_Seriendruck->setValue(row);
    }
    tacho->setValue(0);
    tacho_Seriendruck->setVisible(false);
    dt_Seriendruck.close();
}

// Prints to the chosen printer, with the copies as the outer loop: 2 copies of a series of 3 rows
// print as 1, 2, 3, 1, 2, 3, and the series is opened again for the second copy.
void Td_DruckVorlage::ax_DruckExecute()
{
    if (!CanPrint())
        return;
    Ausgabe = AusgabeDrucker;
    Druckername = cb_Drucker->Key();
    guardedRun([this] {
        BeforePrintRun();
        QString sql;
        // An empty answer keeps the SQL that is already set, so a caller can set SeriendruckSQL
        // beforehand.
        GetSeriendruckSQL(sql);
        if (!sql.isEmpty())
            SeriendruckSQL = sql;
        // An empty, invalid, zero or negative count still prints one copy.
        const int n = std::max(kopien(), 1);
        for (int copy = 1; copy <= n && !Abbruch; ++copy) {
            const QString copyText =
                n > 1 ? QStringLiteral("Drucke Exemplar %1 von %2").arg(copy).arg(n) : QString();
            if (n > 1)
                setWindowTitle(copyText);
            if (!SeriendruckSQL.isEmpty() || SeriendruckDataSet) {
                // For the first of 2 copies and row 1 of 3 the title reads "Drucke Exemplar 1 von
                // 2 1/3". Capturing copyText by reference works because serialLoop calls the
                // function before it returns.
                serialLoop([&copyText](int row, int count) {
                    return copyText + QStringLiteral(" %1/%2").arg(row).arg(count);
                });
            } else {
                Seriendruck = false;
                PrintOne();
            }
        }
        if (n > 1)
            setWindowTitle(QString());
        AfterPrintRun();
        SetModalResult(ModalResult::OK);
    });
}

// Shows a single document even for a series: PrintOne is called once without walking the rows, on
// the opened SQL result or on the current row of SeriendruckDataSet.
void Td_DruckVorlage::ax_VorschauExecute()
{
    if (!CanPrint())
        return;
    Ausgabe = AusgabeVorschau;
    guardedRun([this] {
        BeforePrintRun();
        QString sql;
        GetSeriendruckSQL(sql);
        if (!sql.isEmpty())
            SeriendruckSQL = sql;
        if (!SeriendruckSQL.isEmpty()) {
            Seriendruck = true;
            if (openSerienSQL())
                PrintOne();
            dt_Seriendruck.close();
        } else if (SeriendruckDataSet) {
            Seriendruck = true;
            if (SeriendruckDataSet->isEmpty()) {
                showNoData();
            } else {
                SeriendruckAfterScroll();
                PrintOne();
            }
        } else {
            Seriendruck = false;
            PrintOne();
        }
        // Ending with OK makes Execute store the settings, as after printing. With the flag off
        // the dialog stays open, so the user can print after looking.
        if (NachVorschauSchliessen)
            SetModalResult(ModalResult::OK);
        AfterPrintRun();
    });
}

// Prints one document to the target in Ausgabe. GetVorlageDateiname is asked each time, so the
// template can differ from row to row; an empty answer falls back to the choice in the list. A
// blank name raises an internal error, which ends the run.
void Td_DruckVorlage::PrintOne()
{
    QString name;
    GetVorlageDateiname(name);
    Dateiname = name.isEmpty() ? cb_Auswahl->Key() : name;
    if (Dateiname.trimmed().isEmpty())
        QuyRaiseInternalError(QStringLiteral("dDruckVorlage"),
                              QStringLiteral("Die Druckvorlage für \"") + Pfad +
                                  QStringLiteral("\" ist nicht zugeornet."));
    // The extension is compared without regard to case, so "Liste.VAXOFASTREPORT" goes to
    // RunFastReport, while "Brief.rtf" goes to runReport.
    IsFastReport = QuyFileExt(Dateiname.trimmed())
                       .compare(QStringLiteral(".VaxoFastReport"), Qt::CaseInsensitive) == 0;
    if (IsFastReport)
        RunFastReport();
    else
        runReport();
}

void Td_DruckVorlage::ax_PDFExecute()
{
    QString folder = ed_PDF->text().trimmed();
    if (folder.isEmpty()) {
        folder = Datenbank()->GetPdfExportDir() + QuyToSafeName(Pfad) + QLatin1Char('/');
        if (!QuyForceDir(folder, true))
            return;
        // The field receives the base folder, not the subfolders added below. Otherwise the next
        // export would nest its folders inside those of this one.
        ed_PDF->setText(folder);
    } else {
        folder = QuyIncludeBackslash(folder);
        if (!QuyForceDir(folder, true))
            return;
    }
    // Below the base folder comes a folder for the template and in it one for the day, so exports
    // of different days stay apart.
    folder += QuyToSafeName(cb_Auswahl->Text()) + QLatin1Char('/') +
              QuyDateToYMDSep(QStringLiteral("_"), QuySystemDate()) + QLatin1Char('/');
    PrintPDFToFolder(folder, ed_PDFExportVorsilbe->text(), true);
}

// Writes the documents of the run into a folder, once each: the copy count of the dialog is not
// used. The folder and the trimmed prefix are kept in members, where the output code can find
// them. A folder that cannot be created, or a refusal by CanPrint, ends the call before anything
// is printed.
void Td_DruckVorlage::PrintPDFToFolder(const QString& folder, const QString& prefix,
                                       bool openFolder)
{
    if (!QuyForceDir(folder, true))
        return;
    PDFVerzeichnis = QuyIncludeBackslash(folder);
    PDFVorsilbe = prefix.trimmed();
    if (!CanPrint())
        return;
    Ausgabe = AusgabePDFVerzeichnis;
    Druckername = cb_Drucker->Key();
    guardedRun([this, openFolder] {
        BeforePrintRun();
        QString sql;
        GetSeriendruckSQL(sql);
        if (!sql.isEmpty())
            SeriendruckSQL = sql;
        if (!SeriendruckSQL.isEmpty() || SeriendruckDataSet) {
            serialLoop(
                [](int row, int count) { return QStringLiteral("%1/%2").arg(row).arg(count); });
        } else {
            Seriendruck = false;
            PrintOne();
        }
        AfterPrintRun();
        if (openFolder && QFileInfo::exists(PDFVerzeichnis))
            QuyStartFile(PDFVerzeichnis, true);
        SetModalResult(ModalResult::OK);
    });
}

// Prints one document into the file named by the mail record. It does not use guardedRun, so an
// exception reaches the caller without a message from here and the actions stay as they are. If
// the folder cannot be created, the record is left unchanged.
void Td_DruckVorlage::PrintToPDFFile(TSerienMailRecord& record)
{
    Ausgabe = AusgabePDFDatei;
    if (!QuyForceDir(QuyFilePath(record.PDFDatei), false))
        return;
    PDFZielDatei = record.PDFDatei;
    if (CanPrint()) {
        BeforePrintRun();
        PrintOne();
        AfterPrintRun();
    }
    // The path travels through PDFZielDatei and is read back, so that a name changed during
    // printing reaches the record. If CanPrint refused, the same path is written back, so the path
    // alone does not prove that a file was made.
    record.PDFDatei = PDFZielDatei;
}
