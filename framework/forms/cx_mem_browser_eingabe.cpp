/*
 * Edits the rows of a memory table in a grid with fast keyboard movement, and exports or prints
 * that grid. A descendant calls Init first, then adds fields, then sets columns read-only, since
 * SetColumnReadOnly ignores a column that has no field yet. Keys pass through an application-wide
 * filter into enterMove and moveTo. Printing starts in print(), which runs the ReportCanvas; its
 * callbacks measure the page, draw header, body and footer, and finally save the document to a
 * file for the preview. Titles, rows and totals share visibleColumns and scale_, so they line up.
 */
#include "framework/forms/cx_mem_browser_eingabe.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/radio_group.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/quy_parameter.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/column_focus.h"
#include "framework/panels/export_folder.h"
#include "framework/panels/quy_browser_cx_grid_frame.h"
#include "framework/report/preview_mail.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_file.h"
#include "framework/report/report_routines.h"
#include "framework/report/vorschau_dlg.h"
#include "framework/styles/grid_styles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kTitleShade = 10;
constexpr double kCellMargin = 0.5; // mm
constexpr double kHeaderPoints = 8;
constexpr int kTallScreen = 1000;

// Adding the action to the form puts it into actions(), the list Init hides before it shows the
// standard ones.
QAction* newAction(QWidget* form, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, form);
    action->setObjectName(QLatin1String(name));
    form->addAction(action);
    return action;
}

// A QPushButton has no link to a QAction of its own, so click and visibility are connected by
// hand; hiding the action hides the button. Without a focus policy, a click leaves the keyboard
// focus in the grid.
QPushButton* newButton(QWidget* parent, const char* name, QAction* action)
{
    auto* button = new QPushButton(action->text(), parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setVisible(action->isVisible()); });
    return button;
}

} // namespace

// Tr is declared before qu in the class and so is constructed first, which qu needs for its
// pointer.
Td_cxMemBrowserEingabe::Td_cxMemBrowserEingabe(QWidget* owner)
    : Td_FormF2(owner), gr(new QuyGrid(ClientArea())), Tr(), qu(&Tr),
      Vorschau(new TVorschauDlg(this)), RP(new ReportCanvas(this))
{
    setObjectName(QStringLiteral("d_cxMemBrowserEingabe"));
    mem.setObjectName(QStringLiteral("mem"));
    // mem is a member and a QObject child at once. Members are destroyed before QObject deletes
    // the children, so mem has left the child list by then and is not deleted twice.
    mem.setParent(this);
    qu.setObjectName(QStringLiteral("qu"));
    gr->setObjectName(QStringLiteral("gr"));
    RP->setObjectName(QStringLiteral("RP"));
    Vorschau->Caption = QStringLiteral("Vorschau");
    PAR->SetTagInclusive(99);

    auto* client = new QVBoxLayout(ClientArea());
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(gr);
    gr->setDataSet(&mem);
    focus_ = new QuyColumnFocus(gr->view());
    // The map is read at each call, so a later SetColumnReadOnly shows without a new callback. A
    // column missing from the map gets no style of its own.
    gr->model()->setContentStyle([this](int, int column) -> const TcxStyle* {
        const auto it = readOnlyColumns_.find(column);
        if (it == readOnlyColumns_.end())
            return nullptr;
        return it->second ? d_cxStyle()->cxStyle_ReadOnly : d_cxStyle()->cxStyle_Normal;
    });

    rg_Enter = new TRadioGroup(pa_button);
    rg_Enter->setObjectName(QStringLiteral("rg_Enter"));
    rg_Enter->SetCaption(QStringLiteral("Die Eingabetaste (Enter) bewegt"));
    rg_Enter->SetColumns(2);
    rg_Enter->SetItems({QStringLiteral("nach unten"), QStringLiteral("nach rechts")});
    rg_Enter->SetItemIndex(0);
    rg_Enter->setFocusPolicy(Qt::NoFocus);
    // The same 99 that PAR was given above: it marks the chosen Enter direction as a value kept
    // between runs.
    QuySetTag(rg_Enter, 99);
    ax_XLS = newAction(this, "ax_XLS", QStringLiteral("XLS-Export"));
    ax_Druck = newAction(this, "ax_Druck", QStringLiteral("Druck (Hoch)"));
    ax_DruckQuer = newAction(this, "ax_DruckQuer", QStringLiteral("Druck (Quer)"));
    connect(ax_XLS, &QAction::triggered, this, QuyGuard([this] { ax_XLSExecute(); }));
    connect(ax_Druck, &QAction::triggered, this, QuyGuard([this] { print(false); }));
    connect(ax_DruckQuer, &QAction::triggered, this, QuyGuard([this] { print(true); }));
    pa_button->setFixedHeight(44);
    // The cast is unchecked, so pa_button must keep a QHBoxLayout. Positions 0 to 3 put the radio
    // group and the three buttons ahead of what the row already holds.
    auto* row = static_cast<QHBoxLayout*>(pa_button->layout());
    row->insertWidget(0, rg_Enter);
    row->insertWidget(1, newButton(pa_button, "bb_XLS", ax_XLS));
    row->insertWidget(2, newButton(pa_button, "bb_Druck", ax_Druck));
    row->insertWidget(3, newButton(pa_button, "bb_DruckQuer", ax_DruckQuer));
    for (QPushButton* button : {bb_OK, bb_Cancel})
        button->setFocusPolicy(Qt::NoFocus);

    // The lambdas call the virtual methods when the event occurs, long after construction, so the
    // overrides of a descendant are reached.
    mem.afterPost = [this](fb::AbstractDataSet&) { memAfterPost(); };
    RP->onBeforePrint = [this] { RPBeforePrint(); };
    RP->onNewPage = [this] { NewPage(RP); };
    RP->onPrintHeader = [this] { PrintHeader(RP); };
    RP->onPrint = [this] { PrintBody(RP); };
    RP->onPrintFooter = [this] { PrintFooter(RP); };
    RP->onAfterPrint = [this] { RPAfterPrint(); };
    Vorschau->OnInitSaveDlg = [this](QObject*, QFileDialog* save) {
        save->selectFile(QuyExportFolder() + QuyToSafeName(windowTitle()) + QStringLiteral(".pdf"));
    };
    Vorschau->OnInitEMail = [this](QObject*, QString&, QString&, QString& subject, QString&,
                                   QString& dateiName) {
        subject = windowTitle();
        dateiName = QuyToSafeName(windowTitle());
    };
    QuyUsePreviewMailSender(Vorschau);
    // The grid creates and destroys its cell editors as the user moves, so the filter sits on the
    // application instead of on single editors. It therefore sees foreign events too, which
    // eventFilter has to sort out.
    qApp->installEventFilter(this);
}

// Filter and afterPost go first, so that the clean-up below does not call back into a form being
// destroyed. The grid lets go of mem because mem dies as a member, while the grid lives on until
// the widget base deletes its children.
Td_cxMemBrowserEingabe::~Td_cxMemBrowserEingabe()
{
    qApp->removeEventFilter(this);
    mem.afterPost = nullptr;
    gr->setDataSet(nullptr);
    QuyCloseMemTablesOfForm(this);
}

bool Td_cxMemBrowserEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        gr->view()->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Td_cxMemBrowserEingabe::ZymFormAfterCreate()
{
    Td_FormF2::ZymFormAfterCreate();
    QuyApplyMainFormFontSize(this);
}

// Runs on Cancel as well as on OK, so the settings are saved either way, and the close is not
// refused.
bool Td_cxMemBrowserEingabe::ZymFormCloseQuery()
{
    PAR->Speichern();
    return true;
}

bool Td_cxMemBrowserEingabe::Ausfuehren()
{
    mem.close();
    mem.open();
    show();
    close();
    return true;
}

void Td_cxMemBrowserEingabe::Init()
{
    // Hides the actions a descendant has added as well; those it wants to keep must be shown again
    // after Init.
    QuySetActionsVisible(actions(), false);
    setWhatsThis(QString());
    QuySetActionsVisible({ax_OK, ax_Cancel, ax_Druck, ax_DruckQuer, ax_XLS}, true);

    // The grid is detached while the fields are removed, so it does not work on fields that are
    // going away.
    gr->setDataSet(nullptr);
    mem.close();
    mem.clearFields();
    gr->setDataSet(&mem);

    QuyGrid::Options options;
    // Existing cells can be edited, but the user cannot add or delete rows; the set of rows is the
    // descendant's.
    options.appending = options.deleting = options.inserting = false;
    options.cancelOnExit = false;
    options.confirmDelete = true;
    options.editing = true;
    gr->setOptions(options);
    gr->footer()->clearItems();
    gr->setFooterVisible(false);
    gr->view()->setSelectionBehavior(QAbstractItemView::SelectItems);
    readOnlyColumns_.clear();
    focus_->clear();
    bodyFrameFlags_ = 0;
}

// The returned field belongs to mem, and the caller may refine it further, as AddCurrencyField
// does with its format. A displayWidth of 0 or less leaves the field's own width.
fb::Field* Td_cxMemBrowserEingabe::addField(const fb::FieldDef& def, int displayWidth)
{
    mem.addField(def);
    fb::Field& field = mem.fieldByName(def.name);
    if (displayWidth > 0)
        field.setDisplayWidth(displayWidth);
    return &field;
}

fb::Field* Td_cxMemBrowserEingabe::AddStringField(const QString& name, int size, int displayWidth,
                                                  const QString& label)
{
    return addField({.name = name, .size = size, .displayLabel = label}, displayWidth);
}

fb::Field* Td_cxMemBrowserEingabe::AddIntegerField(const QString& name, const QString& label,
                                                   int displayWidth)
{
    return addField({.name = name, .type = fb::FieldType::Integer, .displayLabel = label},
                    displayWidth);
}

fb::Field* Td_cxMemBrowserEingabe::AddCurrencyField(const QString& name, const QString& label,
                                                    int displayWidth)
{
    fb::Field* field = addField(
        {.name = name, .type = fb::FieldType::Currency, .displayLabel = label}, displayWidth);
    field->setDisplayFormat(QStringLiteral("0.00"));
    return field;
}

fb::Field* Td_cxMemBrowserEingabe::AddDateTimeField(const QString& name, const QString& label,
                                                    int displayWidth)
{
    return addField({.name = name, .type = fb::FieldType::DateTime, .displayLabel = label},
                    displayWidth);
}

// One setting feeds four places: the model's edit lock, the focus guard, the style map and the
// title alignment. Calling it with readOnly false is useful too, as it still aligns the title,
// left for text and right for other types; SetColumnTabs takes the printed alignment from there.
void Td_cxMemBrowserEingabe::SetColumnReadOnly(int column, bool readOnly)
{
    DataSetModel* model = gr->model();
    const fb::Field* field = model->field(column);
    if (!field)
        return;
    model->setColumnReadOnly(column, readOnly);
    focus_->setFocusable(column, !readOnly);
    readOnlyColumns_[column] = readOnly;
    model->setColumnHeaderAlignment(column, fb::isStringType(field->type()) ? Qt::AlignLeft
                                                                            : Qt::AlignRight);
}

// Keyboard: Enter and the arrows while an editor is open and no modifier is held.

bool Td_cxMemBrowserEingabe::editorOpen() const
{
    // Cell editors are descendants of the viewport. Focus on the view or the viewport itself means
    // that no editor is open.
    QWidget* focus = QApplication::focusWidget();
    return focus && focus != gr->view()->viewport() && gr->view()->viewport()->isAncestorOf(focus);
}

bool Td_cxMemBrowserEingabe::eventFilter(QObject* watched, QEvent* event)
try {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return Td_FormF2::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt offers an unhandled key to the parent widgets as well, and the filter sees each offer;
    // insisting on the focus widget makes one key press count once. The keypad modifier is not in
    // the mask, so Enter on the number pad works as well.
    if (!widget || widget != QApplication::focusWidget() || !isAncestorOf(widget) ||
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ||
        !editorOpen())
        return Td_FormF2::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QModelIndex current = gr->view()->currentIndex();
    if (event->type() == QEvent::KeyPress) {
        if (enter) {
            // Returning true keeps the key from the editor, so the grid's own Enter handling does
            // not run on top of this move.
            enterMove();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            moveTo(current.row() + (key->key() == Qt::Key_Up ? -1 : 1), current.column());
            return true;
        }
        return Td_FormF2::eventFilter(watched, event);
    }
    // The press has already moved on, so the release arrives in the newly opened editor. Selecting
    // its text there lets typing replace the old value.
    if (enter) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        return true;
    }
    return Td_FormF2::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

// A target outside the grid is ignored: Up in row 0 asks for row -1, and the open editor stays as
// it is. Otherwise the change of the current index makes the view commit and close the old editor
// before the new one opens.
void Td_cxMemBrowserEingabe::moveTo(int row, int column)
{
    QAbstractItemModel* model = gr->view()->model();
    if (row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
        return;
    const QModelIndex target = model->index(row, column);
    gr->view()->setCurrentIndex(target);
    // The column guard may have moved on from a read-only column.
    gr->view()->edit(gr->view()->currentIndex());
}

// Item 1 of the radio group means to the right, any other value down. With first input column 1
// and last 3, Enter in row 2, column 3 goes to row 3, column 1; in the last row moveTo drops the
// move.
void Td_cxMemBrowserEingabe::enterMove()
{
    const QModelIndex current = gr->view()->currentIndex();
    if (rg_Enter->ItemIndex() != 1)
        return moveTo(current.row() + 1, current.column());
    if (current.column() == lastInputColumn_)
        return moveTo(current.row() + 1, firstInputColumn_);
    // The search follows the order on screen, which differs from the column numbers once columns
    // have been moved. If no visible, focusable column follows, the cursor stays.
    const QHeaderView* header = gr->view()->horizontalHeader();
    for (int visual = header->visualIndex(current.column()) + 1; visual < header->count();
         ++visual) {
        const int column = header->logicalIndex(visual);
        if (!gr->view()->isColumnHidden(column) && focus_->focusable(column))
            return moveTo(current.row(), column);
    }
}

// Export and printing.

void Td_cxMemBrowserEingabe::ax_XLSExecute()
{
    QString fileName = QuyExportFolder() + QuyToSafeName(windowTitle()) + QStringLiteral(".xls");
    if (TQuyBrowserCxGridFrame::RunSaveDialog(QStringLiteral("speichern als XLS-Datei"), fileName,
                                              QStringLiteral("*.xls"))) {
        if (QuyCxExportXLS(fileName, gr))
            QuyFileCreatedMsg(QuyXlsxFileName(fileName));
    }
    // Reached after a cancelled dialog and a failed export too, so typing can go on in the grid.
    gr->view()->setFocus();
}

void Td_cxMemBrowserEingabe::print(bool landscape)
{
    if (!CanPrint())
        return;
    // Both flags must be set before execute(), because the callbacks read them: landscape_ for
    // page setup and zoom, preview_ for the choice between preview and direct printing.
    preview_ = true;
    landscape_ = landscape;
    RP->setOrientation(landscape ? PageOrientation::Landscape : PageOrientation::Portrait);
    RP->execute();
    gr->view()->setFocus();
}

// Gives logical column numbers in screen order. With the columns shown as 2, 0, 1 and column 0
// hidden, the result is 2, 1. Tabs and texts both follow this list, so the n-th text lands in the
// n-th tab.
QList<int> Td_cxMemBrowserEingabe::visibleColumns() const
{
    QList<int> columns;
    const QHeaderView* header = gr->view()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!gr->view()->isColumnHidden(column))
            columns.append(column);
    }
    return columns;
}

// Called at the start of each report, so it replaces an earlier title. A descendant with a title
// of its own overrides this method.
void Td_cxMemBrowserEingabe::InitReportTitle()
{
    reportTitle_ = windowTitle();
}

void Td_cxMemBrowserEingabe::RPBeforePrint()
{
    reportFile_ = QuyNewReportFileName();
    // Page setup comes first, since the positions below are taken from the margins and page height
    // it leaves.
    if (landscape_)
        QuyRPLandscape(RP);
    else
        QuyRPPortrait(RP);
    printWidth_ = QuyRPPrintWidth(RP);
    headerPos_ = RP->margins().top();
    footerPos_ = RP->pageHeight() - RP->margins().bottom();
    // The footer line sits below the body's section.
    RP->setSectionBottom(footerPos_ - RP->lineHeight());
    int width = 0;
    for (int column : visibleColumns())
        width += gr->view()->columnWidth(column);
    // Converts screen pixels to page units so that the columns fill the printable width: 180 units
    // for 900 pixels give 0.2, and a column of 150 pixels prints 30 wide. Without any visible
    // width the factor is 1, which avoids dividing by zero.
    scale_ = width > 0 ? printWidth_ / width : 1;
    InitReportTitle();
    RP->setTitle(QuyToSafeName(reportTitle_));
}

// Fills in &s with the page number, &d with the date and &z with date and time, so "Seite &s"
// becomes "Seite 3" on page 3. The report title in the page header passes through here too.
QString Td_cxMemBrowserEingabe::placeholders(const QString& text) const
{
    QString result = text;
    result.replace(QStringLiteral("&s"), QString::number(RP->pageNumber()));
    result.replace(QStringLiteral("&d"),
                   QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), QuySystemDate()));
    result.replace(QStringLiteral("&z"),
                   QuyFormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), QuySystemNow()));
    return result;
}

// Three equal tabs: a width of 180 starts them at 0, 60 and 120 from the left edge. The current
// tabs are lost, so a caller must set or restore the column tabs afterwards.
void Td_cxMemBrowserEingabe::printThreeColumns(ReportCanvas* report, const QString& left,
                                               const QString& middle, const QString& right)
{
    const double third = printWidth_ / 3;
    const double x = report->sectionLeft();
    report->clearTabs();
    report->addTab({x, TabAlign::Left, third, 0, 0, 0});
    report->addTab({x + third, TabAlign::Center, third, 0, 0, 0});
    report->addTab({x + 2 * third, TabAlign::Right, third, 0, 0, 0});
    report->printTab(placeholders(left));
    report->printTab(placeholders(middle));
    report->printTab(placeholders(right));
}

void Td_cxMemBrowserEingabe::PrintHeader(ReportCanvas* report)
{
    report->pushFont();
    report->setFontName(QStringLiteral("Arial"));
    report->setFontSize(kHeaderPoints);
    report->setBold(false);
    // The y position is the baseline; adding the ascent puts the top of the letters at the margin.
    report->gotoXY(report->sectionLeft(), headerPos_ + report->ascent());
    printThreeColumns(report, reportTitle_, QString(),
                      QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), QuyToday()));
    report->newLine();
    report->popFont();
    report->adjustLine();
    PrintColumnTitles(report);
    SetColumnTabs(report, BoxTop | BoxBottom, 0);
}

// Builds one tab for each visible column. Left and right lines are added to whatever frameFlags
// asks for, so the columns stay separated even with 0. A title without an alignment yields 0 and
// prints to the left.
void Td_cxMemBrowserEingabe::SetColumnTabs(ReportCanvas* report, int frameFlags, int shade)
{
    report->clearTabs();
    double x = report->sectionLeft();
    for (int column : visibleColumns()) {
        ReportTab tab;
        tab.position = x;
        tab.width = gr->view()->columnWidth(column) * scale_;
        tab.margin = kCellMargin;
        tab.boxLines = frameFlags | BoxLeft | BoxRight;
        tab.shade = shade;
        const int align =
            gr->view()->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        tab.align = align & Qt::AlignRight     ? TabAlign::Right
                    : align & Qt::AlignHCenter ? TabAlign::Center
                                               : TabAlign::Left;
        report->addTab(tab);
        x += tab.width;
    }
}

void Td_cxMemBrowserEingabe::PrintColumnTitles(ReportCanvas* report)
{
    const QList<int> columns = visibleColumns();
    QList<QStringList> captions;
    qsizetype lines = 0;
    for (int column : columns) {
        captions.append(gr->view()
                            ->model()
                            ->headerData(column, Qt::Horizontal)
                            .toString()
                            .split(QLatin1Char('\n')));
        // lines holds the index of the last line, not the number of lines. For the captions "A\nB"
        // and "C" it is 1: the first pass prints A and C under the top line, the second B and an
        // empty cell above the bottom line.
        lines = std::max(lines, captions.last().size() - 1);
    }
    for (qsizetype line = 0; line <= lines; ++line) {
        int frame = 0;
        if (line == 0)
            frame = BoxTop;
        else if (line == lines)
            frame = BoxBottom;
        SetColumnTabs(report, frame, kTitleShade);
        for (const QStringList& caption : captions)
            report->printTab(caption.value(line));
        report->newLine();
    }
}

void Td_cxMemBrowserEingabe::PrintBody(ReportCanvas* report)
{
    const QList<int> columns = visibleColumns();
    const QAbstractItemModel* model = gr->model();
    for (int row = 0; row < mem.recordCount(); ++row) {
        // Asking for two free lines leaves room for the totals under the last row. The break comes
        // before the tabs are set, because the header of a new page sets tabs of its own.
        if (report->linesLeft() < 2)
            report->newPage();
        SetColumnTabs(report, bodyFrameFlags_, 0);
        for (int column : columns)
            report->printTab(model->index(row, column).data(Qt::DisplayRole).toString());
        report->newLine();
    }
    // The closing row takes its texts from the grid's footer, even though Init hides it on screen,
    // and is printed for an empty table as well.
    SetColumnTabs(report, BoxAll, kTitleShade);
    for (int column : columns)
        report->printTab(gr->footer()->text(column));
    report->newLine();
}

void Td_cxMemBrowserEingabe::PrintFooter(ReportCanvas* report)
{
    // Position, tabs and font are saved and restored in reverse order, so the footer does not
    // disturb the output that follows it.
    report->pushPos();
    report->pushTabs();
    report->pushFont();
    report->setFontName(QStringLiteral("Arial"));
    report->setFontSize(kHeaderPoints);
    report->setBold(false);
    report->gotoXY(report->sectionLeft(), footerPos_ - report->descent());
    printThreeColumns(report, QStringLiteral("Ausdruck vom &d"), QStringLiteral("Seite &s"),
                      QStringLiteral("&z"));
    report->popFont();
    report->popTabs();
    report->popPos();
}

void Td_cxMemBrowserEingabe::RPAfterPrint()
{
    AfterPrint(RP);
    // A local copy, so the file removed at the end is the one saved here even if reportFile_
    // changes while the preview is open.
    const QString file = reportFile_;
    try {
        QuySaveReportFile(RP->document(), file);
        Vorschau->FileName = file;
        const QScreen* screen = QApplication::primaryScreen();
        // On a screen more than 1000 pixels high the zoom becomes 100 for landscape and 80 for
        // portrait; on a lower one the preview keeps its own setting.
        if (screen && screen->geometry().height() > kTallScreen)
            Vorschau->SetZoomFactor(landscape_ ? 100 : 80);
        if (preview_)
            Vorschau->Execute();
        else
            Vorschau->Print();
    } catch (...) {
        // The file exists for the preview or printout alone, so it is removed on failure too,
        // before the error goes on to the caller.
        QFile::remove(file);
        throw;
    }
    QFile::remove(file);
}
