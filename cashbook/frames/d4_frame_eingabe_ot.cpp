/*
 * Keeps the group boxes of an input frame in step with a list of visible and required boxes.
 * FinishSetup has buildList fill manz from the boxes it finds and applyList turn the rows into
 * visibility, so a descendant must have created its boxes by then. Changes made in the settings
 * dialog come back as messages through event, which applies the list again. Post and Cancel both
 * end in SaveSettings, which stores the list only when a row was posted outside buildList. The
 * click handlers create values in their own dialogs and write them into the bound row without
 * posting it.
 */
#include "cashbook/frames/d4_frame_eingabe_ot.h"

#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/ui/qt_edge.h"
#include "cashbook/banks/am_blz_eingabe.h"
#include "database/datenbank.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"
#include "framework/forms/am_univers_eingabe.h"
#include "framework/forms/d4_frame_eingabe_einstellungen.h"
#include "framework/forms/form_database.h"
#include "framework/forms/input_checks.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/styles/grid_styles.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both messages make event call settingsChanged, but only MsgNotwendigChanged lets it turn a
// hidden required box visible.
constexpr int MsgSichtbarChanged = 0x801B;
constexpr int MsgNotwendigChanged = 0x8024;
// Goes to the owner window with the kind of the new entry as first parameter, or 0 for a bank
// code.
constexpr int MsgWertAngelegt = 0x801D;
// Datasets with this tag keep the transaction they have when SetTransaction runs.
constexpr int TagOwnTransaction = 99;

// The page of the tab widget that holds the widget directly, with its tab widget.
QTabWidget* tabsOfPage(QWidget* page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the grandparent
    // of a page. A widget without a parent fails the cast as well and yields nullptr.
    QWidget* stack = page->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    // A stack inside a tab widget is not proof enough; indexOf confirms that this widget is really
    // one of its pages.
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The caption of the nearest tab sheet the widget lies on; empty outside of one.
QString sheetCaption(QWidget* widget)
{
    // Starts at the widget itself and climbs outwards, so with nested tab widgets the innermost
    // sheet gives the caption.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (QTabWidget* tabs = tabsOfPage(w))
            return tabs->tabText(tabs->indexOf(w));
    }
    return QString();
}

// Selects the right page in every tab widget around the widget, from the inside out, so a control
// on nested sheets comes into view too.
void showSheetsOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (QTabWidget* tabs = tabsOfPage(w))
            tabs->setCurrentWidget(w);
    }
}

// Walks the rows of the table and puts the cursor back where it was.
template <class Step> void forEachRow(fb::AbstractDataSet& table, Step step)
{
    // Read before first() moves the cursor. The range check after the loop skips the restore when
    // the table had no current row.
    const int position = table.recNo();
    // Keeps bound controls from following the cursor through every row; the matching
    // enableControls comes only after the cursor is back.
    table.disableControls();
    for (table.first(); !table.eof(); table.next())
        step();
    if (position >= 0 && position < table.recordCount())
        table.setRecNo(position);
    table.enableControls();
}

} // namespace

bool QuyIsListedGroupBox(const QGroupBox* box)
{
    // The underscore counts: "gb_BEM" takes part, while "gbx_Kurz" does not and so can't be hidden
    // by a role's settings.
    return box->objectName().startsWith(QLatin1String("gb_"), Qt::CaseInsensitive) &&
           !box->title().trimmed().isEmpty();
}

// Builds only the shell: top panel, scroll area and bottom panel. The descendant adds its boxes in
// its own constructor, which runs after this one, so the list can't be built here and waits for
// FinishSetup.
Td4FrameEingabeOT::Td4FrameEingabeOT(QWidget* panel, QWidget* ownerWindow,
                                     fb::Transaction* transaction)
    : TZymFrame(panel), ownerWindow_(ownerWindow)
{
    setObjectName(QStringLiteral("d4FrameEingabeOT"));
    manz.setObjectName(QStringLiteral("manz"));
    manz.addField({.name = QStringLiteral("Rolle_ID"), .type = fb::FieldType::Integer});
    manz.addField({.name = QStringLiteral("Bearb_ID"), .type = fb::FieldType::Integer});
    manz.addField({.name = QStringLiteral("Modul_ID"), .type = fb::FieldType::Integer});
    manz.addField({.name = QStringLiteral("Groupbox"), .type = fb::FieldType::String, .size = 60});
    manz.addField({.name = QStringLiteral("Caption"), .type = fb::FieldType::String, .size = 60});
    manz.addField({.name = QStringLiteral("SICHTBAR"), .type = fb::FieldType::Boolean});
    manz.addField({.name = QStringLiteral("NOTWENDIG"), .type = fb::FieldType::Boolean});
    // buildList posts rows too; building_ keeps those from counting as changes that SaveSettings
    // would have to store.
    manz.afterPost = [this](fb::AbstractDataSet&) {
        if (!building_)
            modified_ = true;
    };

    dt = new fb::DataSet(nullptr, this);
    dt->setObjectName(QStringLiteral("dt"));
    qu = new fb::Query(nullptr, this);
    qu->setObjectName(QStringLiteral("qu"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pa_Top = new QWidget(this);
    pa_Top->setObjectName(QStringLiteral("pa_Top"));
    new QVBoxLayout(pa_Top);
    layout->addWidget(pa_Top);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget below makes the scroll area its owner.
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("pa_Client"));
    new QVBoxLayout(client_);
    ScrollBox1->setWidget(client_);
    // The stretch of 1 gives the scroll area all spare height; the top and bottom panels take only
    // what they need.
    layout->addWidget(ScrollBox1, 1);
    pa_Bottom = new QWidget(this);
    pa_Bottom->setObjectName(QStringLiteral("pa_Bottom"));
    new QVBoxLayout(pa_Bottom);
    layout->addWidget(pa_Bottom);

    ax_AnzeigeEinstellen = new QAction(QStringLiteral("Einstellungen"), this);
    ax_AnzeigeEinstellen->setObjectName(QStringLiteral("ax_AnzeigeEinstellen"));
    connect(ax_AnzeigeEinstellen, &QAction::triggered, this,
            QuyGuard([this] { ax_AnzeigeEinstellenExecute(); }));
    pu = new QMenu(this);
    pu->setObjectName(QStringLiteral("pu"));
    pu->addSeparator();
    pu->addAction(ax_AnzeigeEinstellen);

    par = new TQuyParameter(this);
    par->SetTagInclusive(TagOwnTransaction);
    par->SetFormPosSizeSave(false);

    if (panel) {
        if (!panel->layout()) {
            auto* host = new QVBoxLayout(panel);
            host->setContentsMargins(0, 0, 0, 0);
        }
        panel->layout()->addWidget(this);
    }
    // Comes last so that dt and qu already exist as children of the frame. Called from a
    // constructor, it runs this class's version even if a descendant overrides it.
    SetTransaction(transaction);
}

Td4FrameEingabeOT::~Td4FrameEingabeOT()
{
    // Parameters are written back only after FinishSetup has run, as a frame destroyed earlier
    // never loaded them. par is a child object and still alive here, since QObject deletes
    // children after this body.
    if (setUp_)
        par->Speichern();
}

void Td4FrameEingabeOT::SetTransaction(fb::Transaction* transaction)
{
    transaction_ = transaction;
    QuySetTransaction(this, transaction, TagOwnTransaction);
}

void Td4FrameEingabeOT::PostData()
{
    QuyPostIfEditing(*dt);
}

void Td4FrameEingabeOT::CancelData()
{
    QuyCancelIfEditing(*dt);
}

int Td4FrameEingabeOT::ModulID()
{
    // Raises instead of returning 0, so a changed list can't be stored under no module. buildList
    // catches this and carries on with 0.
    throw QuyException(QStringLiteral("Die Einstellungen zur Anzeige für ") + objectName() +
                       QStringLiteral("\rkönnen nicht gespeichert werden, da die Modul-ID=0 ist."));
}

// The row goes first: if posting it raises, the list is not stored and modified_ stays set for the
// next attempt.
void Td4FrameEingabeOT::Post()
{
    PostData();
    SaveSettings();
}

// Gives up only the row being edited; a changed group-box list is stored here just as in Post.
void Td4FrameEingabeOT::Cancel()
{
    CancelData();
    SaveSettings();
}

void Td4FrameEingabeOT::FinishSetup()
{
    if (setUp_)
        return;
    // Set before the work starts, so the later call from ZymFrameAfterCreate returns at once when
    // a host has already run the set-up.
    setUp_ = true;
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports a position inside the frame, but a menu opens at screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pu->popup(mapToGlobal(at)); });
    par->Laden();
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        d_cxStyle()->SetFlatBorder(edit);
    buildList();
    applyList();
    // Called last, so a descendant finds the list applied and the tabs already shown or hidden.
    SetupDone();
}

QList<QGroupBox*> Td4FrameEingabeOT::takingPart() const
{
    // findChildren searches at any depth, so boxes on hidden sheets and in embedded frames are
    // found too. The search is repeated on each call; a box added after buildList has no row and
    // counts as visible.
    QList<QGroupBox*> boxes;
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        if (QuyIsListedGroupBox(box))
            boxes << box;
    }
    return boxes;
}

// Works in two passes: each box first gets a row with its present state, then stored settings
// overwrite the rows for which some are found.
void Td4FrameEingabeOT::buildList()
{
    building_ = true;
    BeforeScan();
    manz.close();
    manz.open();
    // Stays 0 when ModulID raises, which skips the second pass further down.
    int modul = 0;
    try {
        modul = ModulID();
    } catch (const QuyException&) {
        // Without a module nothing is stored that could overlay the list.
    }
    const int rolle = dmRecht()->GetRolleID();
    const int bearbeiter = Datenbank() ? Datenbank()->BearbeiterID : 0;
    for (QGroupBox* box : takingPart()) {
        QStringList parts;
        // Joins sheet and box, as in "Bankverbindung - Kontonummer"; outside a tab sheet only the
        // box title remains. Sorting by this caption keeps the boxes of one sheet together.
        for (const QString& part : {sheetCaption(box), box->title()}) {
            if (!part.trimmed().isEmpty())
                parts << part;
        }
        manz.append();
        manz.fieldByName(QStringLiteral("Rolle_ID")).setAsInteger(rolle);
        manz.fieldByName(QStringLiteral("Bearb_ID")).setAsInteger(bearbeiter);
        manz.fieldByName(QStringLiteral("Modul_ID")).setAsInteger(modul);
        manz.fieldByName(QStringLiteral("Groupbox")).setAsString(box->objectName());
        manz.fieldByName(QStringLiteral("Caption")).setAsString(parts.join(QStringLiteral(" - ")));
        // isHidden asks for the box's own state. isVisible would be false for a box whose sheet or
        // window is not on screen yet.
        manz.fieldByName(QStringLiteral("SICHTBAR")).setValue(!box->isHidden());
        manz.fieldByName(QStringLiteral("NOTWENDIG")).setValue(false);
        manz.post();
    }
    manz.SetSort(QStringLiteral("Caption"), true, false);
    if (modul != 0) {
        forEachRow(manz, [this, modul] {
            bool sichtbar = true;
            bool notwendig = false;
            bool gefunden = false;
            dmRecht()->GetGroupBoxRecht(modul,
                                        manz.fieldByName(QStringLiteral("Groupbox")).asString(),
                                        sichtbar, notwendig, gefunden);
            // A box without a stored setting keeps the values from the first pass: its present
            // visibility and not required.
            if (!gefunden)
                return;
            manz.edit();
            manz.fieldByName(QStringLiteral("SICHTBAR")).setValue(sichtbar);
            manz.fieldByName(QStringLiteral("NOTWENDIG")).setValue(notwendig);
            manz.post();
        });
    }
    manz.first();
    building_ = false;
    modified_ = false;
}

// The order of the three steps matters: ApplyRules may hide boxes the list has just shown, and the
// tabs are judged by what both have left visible.
void Td4FrameEingabeOT::applyList()
{
    for (QGroupBox* box : takingPart())
        box->setVisible(ListVisible(box));
    ApplyRules();
    for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            bool shown = !disallowedSheets_.contains(page);
            if (shown) {
                shown = false;
                // isVisibleTo(page) ignores that the page may lie behind another tab, but counts a
                // box inside a hidden parent as hidden. Unlisted group boxes count here too, and a
                // page without any group box is hidden.
                for (QGroupBox* box : page->findChildren<QGroupBox*>())
                    shown = shown || box->isVisibleTo(page);
            }
            tabs->setTabVisible(i, shown);
        }
    }
}

// Scans the whole list and compares names trimmed and without regard to case; if several rows
// carried the same name, the last would win.
bool Td4FrameEingabeOT::ListVisible(const QGroupBox* box)
{
    const QString name = box->objectName().trimmed();
    bool visible = true;
    forEachRow(manz, [this, &name, &visible] {
        if (manz.fieldByName(QStringLiteral("Groupbox"))
                .asString()
                .trimmed()
                .compare(name, Qt::CaseInsensitive) == 0)
            visible = manz.fieldByName(QStringLiteral("SICHTBAR")).asBoolean();
    });
    return visible;
}

void Td4FrameEingabeOT::SetSheetAllowed(QWidget* sheet, bool allowed)
{
    // Removing first keeps a sheet from being entered twice when it is barred repeatedly. The tab
    // itself changes only when applyList reaches its tab loop, so ApplyRules is early enough for
    // this call.
    disallowedSheets_.removeAll(sheet);
    if (!allowed)
        disallowedSheets_.append(sheet);
}

bool Td4FrameEingabeOT::event(QEvent* event)
try {
    if (event->type() == TQuyWindowMessage::eventType()) {
        const int message = static_cast<TQuyWindowMessage*>(event)->message();
        if (message == MsgSichtbarChanged || message == MsgNotwendigChanged) {
            settingsChanged(message == MsgNotwendigChanged);
            return true;
        }
    }
    return TZymFrame::event(event);
} catch (...) {
    // Exceptions must not travel through Qt's event dispatch, so they are shown here and the event
    // counts as handled.
    QuyShowCaught();
    return true;
}

void Td4FrameEingabeOT::settingsChanged(bool required)
{
    // With a transaction set, a change still being edited is posted first, so the test below and
    // applyList read the new values.
    if (transaction_)
        QuyPostIfEditing(manz);
    // A box that must be filled has to be seen.
    if (required && manz.recNo() >= 0 &&
        manz.fieldByName(QStringLiteral("NOTWENDIG")).asBoolean() &&
        !manz.fieldByName(QStringLiteral("SICHTBAR")).asBoolean()) {
        manz.edit();
        manz.fieldByName(QStringLiteral("SICHTBAR")).setValue(true);
        manz.post();
    }
    // While buildList is running the list is incomplete and must not be applied.
    if (!building_)
        applyList();
}

void Td4FrameEingabeOT::ax_AnzeigeEinstellenExecute()
{
    Td4FrameEingabeEinstellungen* settings = d4FrameEingabeEinstellungen();
    // Over a modal dialog the list must belong to that dialog, or the dialog blocks it.
    if (settings->parentWidget() != window())
        settings->setParent(window(), Qt::Window);
    // The dialog gets manz itself, so rows posted there run afterPost and mark the list as
    // modified.
    settings->Execute(this, &manz);
}

void Td4FrameEingabeOT::SaveSettings()
{
    // ModulID is asked only when there is something to store, so a frame without a module can
    // still post and cancel as long as its list is unchanged.
    if (modified_) {
        dmPAR()->SaveGroupBoxRechte(ModulID(), manz);
        dmRecht()->LoadRechte();
        // Reached only if storing and reloading both succeeded; after an exception the change
        // stays marked for the next call.
        modified_ = false;
    }
    // Asks first, so the dialog is not created merely to be closed.
    if (TZymForm::isFormCreate<Td4FrameEingabeEinstellungen>())
        d4FrameEingabeEinstellungen()->close();
}

bool Td4FrameEingabeOT::CheckRequired()
{
    QStringList required;
    // Collects the names in one pass, so the boxes can then be checked in the order of the widgets
    // rather than in the list's caption order.
    forEachRow(manz, [this, &required] {
        if (manz.fieldByName(QStringLiteral("NOTWENDIG")).asBoolean())
            required << manz.fieldByName(QStringLiteral("Groupbox")).asString().trimmed();
    });
    for (QGroupBox* box : takingPart()) {
        // CheckRequiredControls returns true when something is missing, so boxes that are filled
        // or not required are passed over.
        if (!required.contains(box->objectName().trimmed(), Qt::CaseInsensitive) ||
            !CheckRequiredControls(box))
            continue;
        // The check has named the box; its sheet comes to front with the input focused.
        for (QWidget* input : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (input->focusPolicy() != Qt::NoFocus) {
                FocusControl(input);
                break;
            }
        }
        // Also needed when the box has no direct child that takes the focus, because FocusControl
        // was not called then.
        showSheetsOf(box);
        return false;
    }
    return true;
}

void Td4FrameEingabeOT::FocusControl(QWidget* control)
{
    if (!control)
        return;
    // The sheets come first: a control on a page that is not current is not visible to the window
    // and would fail the next test.
    showSheetsOf(control);
    if (control->isEnabled() && control->isVisibleTo(window()))
        control->setFocus();
}

void Td4FrameEingabeOT::ShowFirstPage(QTabWidget* pages)
{
    if (firstPage_ && pages->indexOf(firstPage_) >= 0)
        pages->setCurrentWidget(firstPage_);
    else
        pages->setCurrentIndex(0);
}

void Td4FrameEingabeOT::BindBLZButton(TQuySpeedbuttonFuerCB* button, fb::Field* field,
                                      TQuyDBKeyComboBox* combo)
{
    button->setToolTip(QStringLiteral("Neue Bankleitzahl anlegen"));
    button->Bind(
        field, combo, [this](TQuySpeedbuttonFuerCB* sender) { bbBLZClick(sender); }, 0);
}

void Td4FrameEingabeOT::BindUniversButton(TQuySpeedbuttonFuerCB* button, fb::Field* field, int kind,
                                          TQuyDBKeyComboBox* combo, const QString& caption)
{
    // Kind 4 has no case. A button with an unlisted kind is still bound, but bbUniversClick raises
    // when it is pressed.
    switch (kind) {
    case 1:
        button->setToolTip(QStringLiteral("Neue Staatsangehörigkeit anlegen."));
        break;
    case 2:
        button->setToolTip(QStringLiteral("Neues Herkunftsland anlegen."));
        break;
    case 3:
        button->setToolTip(QStringLiteral("Neue Sprache anlegen."));
        break;
    case 5:
        button->setToolTip(QStringLiteral("Neue Konfession anlegen."));
        break;
    default:
        break;
    }
    button->Bind(
        field, combo, [this](TQuySpeedbuttonFuerCB* sender) { bbUniversClick(sender); }, kind);
    // More than decoration: bbUniversClick reads the text back and hands it to the entry dialog.
    button->SetText(caption);
}

void Td4FrameEingabeOT::BindKontoinhaberButton(TQuySpeedbuttonFuerCB* button,
                                               const QString& caption)
{
    button->setToolTip(caption + QStringLiteral(" als Kontoinhaber eintragen"));
    // Bound without field or combo box, because the handler writes straight into dt. Binding again
    // with another caption is expected when the kind of address changes.
    button->Bind(
        nullptr, nullptr, [this](TQuySpeedbuttonFuerCB*) { bbKontoinhaberClick(); }, 0);
    button->SetText(caption);
}

void Td4FrameEingabeOT::bbBLZClick(TQuySpeedbuttonFuerCB* button)
{
    TQuyDBKeyComboBox* combo = button->ComboBox();
    const QString blz = am_BLZEingabe()->NewBLZ();
    // An empty code means that none was created, and without a bound combo box there is no row to
    // write it to.
    if (blz.isEmpty() || !combo || !combo->DataSource())
        return;
    TQuyKeyComboTarget target(*combo);
    // The list is refilled before the value is set, so the new code already has an entry the combo
    // box can show.
    dmFast()->FillBLZComboBox(&target);
    fb::AbstractDataSet& data = *combo->DataSource();
    QuyEnsureEdit(data);
    data.fieldByName(combo->DataField()).setAsString(blz);
    combo->setFocus();
    QuyPostMessage(ownerWindow_, MsgWertAngelegt, 0, 0);
}

void Td4FrameEingabeOT::bbUniversClick(TQuySpeedbuttonFuerCB* button)
{
    TQuyDBKeyComboBox* combo = button->ComboBox();
    const int kind = button->Kind();
    // Tested before the dialog opens, so no entry can be created for a kind that has no list to
    // refill.
    if (kind != 1 && kind != 2 && kind != 3 && kind != 5)
        throw QuyException(QStringLiteral("onBBClick für Listenparameter ") + button->Text() +
                           QStringLiteral(" nicht definiert."));
    const int id = am_UniversEingabe()->Execute(kind, button->Text());
    if (id == 0 || !combo || !combo->DataSource())
        return;
    TQuyKeyComboTarget target(*combo);
    switch (kind) {
    case 1:
        dmFast()->FillStaatsangComboBox(&target);
        break;
    case 2:
        dmFast()->FillHerkunftComboBox(&target);
        break;
    case 3:
        dmFast()->FillSpracheComboBox(&target);
        break;
    // Only kind 5 can arrive here, since the test above has turned away the others.
    default:
        dmFast()->FillKonfessionComboBox(&target);
        break;
    }
    fb::AbstractDataSet& data = *combo->DataSource();
    QuyEnsureEdit(data);
    data.fieldByName(combo->DataField()).setAsInteger(id);
    combo->setFocus();
    QuyPostMessage(ownerWindow_, MsgWertAngelegt, kind, 0);
}

void Td4FrameEingabeOT::bbKontoinhaberClick()
{
    if (!dt->active())
        return;
    QuyEnsureEdit(*dt);
    // Joins first name and surname with a space; trimming drops it when one is empty, so VOR
    // "Anna" with an empty NAM gives "Anna".
    dt->fieldByName(QStringLiteral("KONTOINHABER"))
        .setAsString((dt->fieldByName(QStringLiteral("VOR")).asString() + u' ' +
                      dt->fieldByName(QStringLiteral("NAM")).asString())
                         .trimmed());
}
