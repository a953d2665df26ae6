/*
 * Runs the modal form that creates, edits or copies one cash-book entry. The three entry points
 * check the rights, load the closing date and the row into dt, and hand over to showForm. Most
 * controls are bound to dt, but the amounts and the remark are not: dtAfterOpen fills them, and
 * the save path writes them back. On OK, ZymFormCloseQuery checks the input, locks the account,
 * posts and commits. The post runs through dtBeforePost, which sets key, voucher number and
 * amount, and dtAfterPost, which stores the proposals for the next entry.
 */
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"
#include "cashbook/entries/qiv_beleg_vergabe.h"
#include "database/datenbank.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_instance.h"
#include "framework/tools/tools_checks.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/par_text.h"
#include "services/resolvers/dm_get_qiv.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Needed to copy an entry, together with the check on the account itself.
constexpr int kRechtEigeneKonten = 1400;
// Decides whether the "..." buttons for new categories and cost centres are shown.
constexpr int kRechtCodes = 1401;

// Puts content into a titled box and appends the box to the parent's layout. The parent must
// already have a layout, because it is used here without a test.
QGroupBox* group(QWidget* parent, const char* name, const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    content->setParent(box);
    layout->addWidget(content);
    parent->layout()->addWidget(box);
    return box;
}

// Returns the widget with its own type, so that creating, naming and assigning fit into one
// expression.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The edit starts without a parent. The caller has to place it in a box, which then owns it.
TZymEdit* currencyEdit(const char* name)
{
    auto* edit = named(new TZymEdit, name);
    edit->SetDataType(zymdtCurrency);
    edit->SetDecimals(2);
    return edit;
}

// Appends to the layout that group() gave the box, so the button stands to the right of the combo
// box.
QToolButton* newButton(QGroupBox* box, const char* name, const QString& hint)
{
    auto* button = named(new QToolButton(box), name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    box->layout()->addWidget(button);
    return button;
}

QString dateText(TDateTime date)
{
    return QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), date);
}

} // namespace

Tam_qivKassenbuchEingabe::Tam_qivKassenbuchEingabe(QWidget* owner) : Td_FormFIB(owner)
{
    setObjectName(QStringLiteral("am_qivKassenbuchEingabe"));
    setWindowTitle(QStringLiteral("Eintrag"));
    buildControls();
    // Opening fills the unbound edits, and posting collects them again. Without these handlers the
    // amount would neither be shown nor saved.
    dt->afterOpen = [this](fb::AbstractDataSet&) { dtAfterOpen(); };
    dt->beforePost = [this](fb::AbstractDataSet&) { dtBeforePost(); };
    dt->afterPost = [this](fb::AbstractDataSet&) { dtAfterPost(); };
    // Makes a post fail when the row was changed elsewhere in the meantime; ZymFormCloseQuery then
    // keeps the form open.
    dt->refuseChangedRows = true;
    // Replaces the transaction's handler, so the inherited trAfterEnd is called first by hand.
    // Other windows are told of changed data after a commit, but not after a rollback such as the
    // one in a failed save.
    Tr.afterEnd = [this](fb::Transaction::EndAction action) {
        trAfterEnd(action);
        if (action == fb::Transaction::EndAction::Commit ||
            action == fb::Transaction::EndAction::CommitRetaining)
            Datenbank()->PostDataChanged(0);
    };
    resize(520, 620);
}

Tam_qivKassenbuchEingabe::~Tam_qivKassenbuchEingabe()
{
    // The handlers capture this and call methods of this class. They are detached here so that a
    // later open or post of dt cannot reach a form that is already being destroyed.
    dt->afterOpen = nullptr;
    dt->beforePost = nullptr;
    dt->afterPost = nullptr;
}

// Creates the controls in their order on the form, then binds them to dt, then connects the
// buttons and the context menu. The layout on the client area has to come first because group()
// appends to it.
void Tam_qivKassenbuchEingabe::buildControls()
{
    QWidget* client = ClientArea();
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(8, 8, 8, 8);

    ed_Beleg = named(new TDBEdit, "ed_Beleg");
    gb_Beleg = group(client, "gb_Beleg", QStringLiteral("Beleg"), ed_Beleg);
    ed_Betrag = currencyEdit("ed_Betrag");
    gb_Betrag = group(client, "gb_Betrag", QStringLiteral("Betrag"), ed_Betrag);

    // Holds the two amount boxes side by side, so that ZymFormActivate can swap them as one unit
    // against the single amount box.
    pa_BetragEA = named(new QWidget(client), "pa_BetragEA");
    auto* ea = new QHBoxLayout(pa_BetragEA);
    ea->setContentsMargins(0, 0, 0, 0);
    ed_Einnahme = currencyEdit("ed_Einnahme");
    ed_Ausgabe = currencyEdit("ed_Ausgabe");
    for (auto [edit, name, title] :
         {std::tuple{ed_Einnahme, "gb_Einnahme", QStringLiteral("Einnahmebetrag")},
          std::tuple{ed_Ausgabe, "gb_Ausgabe", QStringLiteral("Ausgabebetrag")}}) {
        auto* box = new QGroupBox(title, pa_BetragEA);
        box->setObjectName(QLatin1String(name));
        auto* inner = new QHBoxLayout(box);
        inner->setContentsMargins(8, 4, 8, 4);
        edit->setParent(box);
        inner->addWidget(edit);
        ea->addWidget(box);
    }
    layout->addWidget(pa_BetragEA);

    ed_Kurz = named(new TDBEdit, "ed_Kurz");
    group(client, "gb_Kurz", QStringLiteral("Kurzname"), ed_Kurz);
    ed_Bez = named(new TDBEdit, "ed_Bez");
    group(client, "gb_Bez", QStringLiteral("Bezeichnung"), ed_Bez);
    ed_Datum = named(new TDBDateEdit, "ed_Datum");
    group(client, "gb_Datum", QStringLiteral("Buchungsdatum"), ed_Datum);
    cb_Kategorie = named(new TQuyDBKeyComboBox, "cb_Kategorie");
    QGroupBox* kat = group(client, "gb_Kategorie", QStringLiteral("Kategorie"), cb_Kategorie);
    bb_NeueKategorie = newButton(kat, "bb_NeueKategorie", QStringLiteral("neue Kategorie anlegen"));
    cb_Kostenstelle = named(new TQuyDBKeyComboBox, "cb_Kostenstelle");
    QGroupBox* kst =
        group(client, "gb_Kostenstelle", QStringLiteral("Kostenstelle"), cb_Kostenstelle);
    bb_NeueKostenstelle =
        newButton(kst, "bb_NeueKostenstelle", QStringLiteral("neue Kostenstelle anlegen"));
    cb_PROJEKT_ID = named(new TQuyDBKeyComboBox, "cb_PROJEKT_ID");
    gb_Projekt = group(client, "gb_Projekt", QStringLiteral("gehört zu Projekt"), cb_PROJEKT_ID);
    ed_Bem = named(new QPlainTextEdit, "ed_Bem");
    group(client, "gb_Bem", QStringLiteral("Bemerkung"), ed_Bem);
    // The remark was added last, so it is the item that takes the spare height when the window
    // grows.
    layout->setStretch(layout->count() - 1, 1);

    // The three amount edits and the remark are left out on purpose: they have no data source and
    // are carried by dtAfterOpen, dtBeforePost and ZymFormCloseQuery.
    const std::pair<QWidget*, const char*> bindings[] = {
        {ed_Beleg, "BELEG"},          {ed_Kurz, "KURZ"},        {ed_Bez, "BEZ"},
        {ed_Datum, "DATUM"},          {cb_Kategorie, "KAT_ID"}, {cb_Kostenstelle, "KST_ID"},
        {cb_PROJEKT_ID, "PROJEKT_ID"}};
    // The control's class decides how it is bound. A control of a fourth class added to the table
    // would be passed over without a message and needs its own branch.
    for (auto [control, field] : bindings) {
        const QString name = QLatin1String(field);
        if (auto* edit = qobject_cast<TDBEdit*>(control)) {
            edit->SetDataSource(dt);
            edit->SetDataField(name);
        } else if (auto* date = qobject_cast<TDBDateEdit*>(control)) {
            date->SetDataSource(dt);
            date->SetDataField(name);
        } else if (auto* combo = qobject_cast<TQuyDBKeyComboBox*>(control)) {
            combo->SetDataSource(dt);
            combo->SetDataField(name);
        }
    }

    // "..." creates a category (proposing the entry's short name) or a cost centre and takes it.
    const auto takeNewCode = [this](int id, TQuyDBKeyComboBox* box, const char* field) {
        // No code was created, so the entry keeps the one it has.
        if (id == 0)
            return;
        // The cache is reloaded and the combo boxes are refilled before the field is set, so that
        // the box already knows the new key when it has to show it.
        dmFast()->LoadAll();
        PrepareLookups();
        if (!dt->editing())
            dt->edit();
        dt->fieldByName(QLatin1String(field)).setAsInteger(id);
        box->setFocus();
    };
    connect(bb_NeueKategorie, &QToolButton::clicked, this, QuyGuard([this, takeNewCode] {
                takeNewCode(am_qivKategorieEingabe()->NewKategorie(
                                dt->fieldByName(QStringLiteral("KURZ")).asString(), {}),
                            cb_Kategorie, "KAT_ID");
            }));
    connect(bb_NeueKostenstelle, &QToolButton::clicked, this, QuyGuard([this, takeNewCode] {
                takeNewCode(am_qivKostenstellenEingabe()->NewKostenstelle(), cb_Kostenstelle,
                            "KST_ID");
            }));

    ax_TitleCase = new QAction(QStringLiteral("Jedes Wort mit großem Anfangsbuchstaben"), this);
    ax_TitleCase->setObjectName(QStringLiteral("ax_TitleCase"));
    connect(ax_TitleCase, &QAction::triggered, this, QuyGuard([this] { ax_TitleCaseExecute(); }));
    for (TDBEdit* edit : {ed_Kurz, ed_Bez}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, edit, QuyGuard([this, edit](QPoint at) {
                    // Qt hands the standard menu to the caller, who must delete it. The added
                    // action belongs to the form and survives that.
                    QMenu* menu = edit->createStandardContextMenu();
                    menu->addSeparator();
                    menu->addAction(ax_TitleCase);
                    menu->exec(edit->mapToGlobal(at));
                    delete menu;
                }));
    }
}

// With 0 the user types the voucher number; with another value dtBeforePost draws it. The value is
// read anew at each call, so a changed setting applies without reopening the program.
int Tam_qivKassenbuchEingabe::mode() const
{
    return dmFast()->Par().QIV_BELEGNUMMERN_MODUS;
}

// True when income and expense have an edit each, false when one signed amount is entered.
bool Tam_qivKassenbuchEingabe::splitInput() const
{
    return dmFast()->Par().QIV_EINGABE_EA_GETRENNT;
}

// Appends the account to the prefix, so that each account has its own proposals. NewEntry and
// dtAfterPost must build the names the same way, or the proposals are not found again.
QString Tam_qivKassenbuchEingabe::parName(const char* prefix, int kontoId) const
{
    return QLatin1String(prefix) + QuyIntToStr4(kontoId);
}

// Returns 0 when the account is not found, which leaves later dates unrestricted.
TDateTime Tam_qivKassenbuchEingabe::GetKassenabschluss(int kontoId)
{
    QuyExecSQL(*qu, QStringLiteral("SELECT KABSCHLUSS FROM VQ_QIV WHERE ID = :ID"),
               {{"ID", kontoId}});
    const TDateTime result = qu->eof() ? TDateTime(0) : qu->field(0).asDateTime();
    qu->close();
    return result;
}

// Finds the account through the entry, because editing and copying start from the entry's ID
// alone. The result is 0 when there is no such entry.
TDateTime Tam_qivKassenbuchEingabe::GetEntryKassenabschluss(int entryId)
{
    QuyExecSQL(*qu,
               QStringLiteral("SELECT K.KABSCHLUSS FROM VQ_QIVEA E JOIN VQ_QIV K "
                              "ON K.ID = E.QIV_ID WHERE E.ID = :ID"),
               {{"ID", entryId}});
    const TDateTime result = qu->eof() ? TDateTime(0) : qu->field(0).asDateTime();
    qu->close();
    return result;
}

// Runs before each showing and again after a new code was created, since the lists and the rights
// may have changed.
void Tam_qivKassenbuchEingabe::PrepareLookups()
{
    TQuyKeyComboTarget kat(*cb_Kategorie);
    dmFast()->FillKategorieComboBox(&kat);
    TQuyKeyComboTarget kst(*cb_Kostenstelle);
    dmFast()->FillKostenstelleComboBox(&kst);
    const bool codes = dmRecht()->HasRecht(kRechtCodes);
    bb_NeueKategorie->setVisible(codes);
    bb_NeueKostenstelle->setVisible(codes);
    TQuyKeyComboTarget projekt(*cb_PROJEKT_ID);
    dmFast()->FillProjektComboBox(&projekt);
    // With at most one item in the list there is nothing to choose, so the whole box disappears.
    gb_Projekt->setVisible(cb_PROJEKT_ID->count() > 1);
}

// Returns the ID of the saved entry, or 0 when the right is missing or the user cancels.
int Tam_qivKassenbuchEingabe::NewEntry(int kontoId)
{
    kassenabschluss_ = GetKassenabschluss(kontoId);
    if (!dmRecht()->CheckKassenbuch(kontoId, true))
        return 0;
    setWindowTitle(QStringLiteral("Eintrag anlegen ..."));
    PrepareLookups();
    // Opening with ID 0 gives dt its fields without loading an entry. It also fires dtAfterOpen,
    // which empties the amounts and the remark left from the last use of the form.
    QuyOpenById(*dt, QStringLiteral("VQ_QIVEA"), 0);
    // The bound controls read the values set here once at the end.
    dt->disableControls();
    dt->append();
    dt->fieldByName(QStringLiteral("QIV_ID")).setAsInteger(kontoId);
    TdmPAR* par = dmPAR();
    // Proposed only where the user types the number. In the other modes the field has to stay
    // blank, because dtBeforePost draws a number only for a blank one.
    if (mode() == 0)
        dt->fieldByName(QStringLiteral("BELEG"))
            .setAsString(par->GetStr(parName("QIV_B", kontoId),
                                     QStringLiteral("Hier die Belegnummer eingeben")));
    // The date of the entry last saved for this account, or today if none is stored.
    dt->fieldByName(QStringLiteral("DATUM"))
        .setAsDateTime(par->GetDate(parName("QIV_D", kontoId), QuyToday()));
    dt->fieldByName(QStringLiteral("KURZ"))
        .setAsString(
            par->GetStr(parName("QIV_K", kontoId), QStringLiteral("Hier den Kurznamen eingeben")));
    dt->enableControls();
    return showForm();
}

// Returns true only if the change was saved; a missing right, a missing row and a cancel all give
// false.
bool Tam_qivKassenbuchEingabe::EditEntry(int entryId)
{
    kassenabschluss_ = GetEntryKassenabschluss(entryId);
    if (!dmRecht()->CheckKassenbuchEintrag(entryId, true))
        return false;
    if (QuyOpenById(*dt, QStringLiteral("VQ_QIVEA"), entryId) == 0) {
        dt->close();
        return false;
    }
    setWindowTitle(QStringLiteral("Eintrag bearbeiten ..."));
    PrepareLookups();
    // An entry without a voucher number, for instance one from a time with another mode, gets the
    // same proposal as a new one, since checkEntry would refuse the blank field.
    if (mode() == 0 && dt->fieldByName(QStringLiteral("BELEG")).asString().isEmpty()) {
        const int konto = dt->fieldByName(QStringLiteral("QIV_ID")).asInteger();
        dt->disableControls();
        QuyEnsureEdit(*dt);
        dt->fieldByName(QStringLiteral("BELEG"))
            .setAsString(dmPAR()->GetStr(parName("QIV_B", konto),
                                         QStringLiteral("Hier die Belegnummer eingeben")));
        dt->enableControls();
    }
    return showForm() != 0;
}

// Takes the values of the source row into a new record of the same dataset and returns the new ID,
// or 0.
int Tam_qivKassenbuchEingabe::CopyEntry(int entryId)
{
    kassenabschluss_ = GetEntryKassenabschluss(entryId);
    if (!dmRecht()->HasRecht(kRechtEigeneKonten))
        return 0;
    if (QuyOpenById(*dt, QStringLiteral("VQ_QIVEA"), entryId) == 0) {
        dt->close();
        return 0;
    }
    // Right 1400 alone would let a user add entries to somebody else's account.
    if (!dmRecht()->CheckKassenbuch(dt->fieldByName(QStringLiteral("QIV_ID")).asInteger(), true)) {
        dt->close();
        return 0;
    }
    setWindowTitle(QStringLiteral("Eintrag kopieren ..."));
    PrepareLookups();
    // The values are collected before append, because afterwards the fields belong to the new,
    // empty record.
    QList<std::pair<QString, fb::Value>> values;
    for (const auto& field : dt->fields())
        if (!field->isNull() && field->name() != QLatin1String("ID"))
            values.append({field->name(), field->value()});
    dt->disableControls();
    dt->append();
    for (const auto& [name, value] : values)
        dt->fieldByName(name).setValue(value);
    // With no ID in the record, dtBeforePost draws a new key and the source entry stays untouched.
    dt->fieldByName(QStringLiteral("ID")).clear();
    dt->enableControls();
    // Appending does not open the dataset, so the unbound edits are filled from the copied fields
    // by a direct call.
    dtAfterOpen();
    return showForm();
}

// Common end of the three entry points, which must have opened dt before.
int Tam_qivKassenbuchEingabe::showForm()
{
    ZymFormActivate();
    const bool saved = ShowModal() == ModalResult::OK;
    // The ID has to be read before dt is closed. For a new entry it was assigned during the post.
    const int id = saved ? dt->fieldByName(QStringLiteral("ID")).asInteger() : 0;
    dt->close();
    return id;
}

// Adapts the form to the current settings and puts the focus on the first field to fill. It runs
// before showing and on each activation of the window while dt is open.
void Tam_qivKassenbuchEingabe::ZymFormActivate()
{
    const bool automatisch = mode() != 0;
    gb_Beleg->setVisible(!automatisch);
    pa_BetragEA->setVisible(splitInput());
    gb_Betrag->setVisible(!splitInput());
    if (automatisch)
        ed_Datum->setFocus();
    else
        ed_Beleg->setFocus();
}

bool Tam_qivKassenbuchEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate && dt->active())
        ZymFormActivate();
    return Td_FormFIB::event(event);
} catch (...) {
    // An exception must not travel through Qt's event loop, so it is shown here and the event
    // counts as handled.
    QuyShowCaught();
    return true;
}

void Tam_qivKassenbuchEingabe::resizeEvent(QResizeEvent* event)
try {
    Td_FormFIB::resizeEvent(event);
    for (QWidget* edit : {static_cast<QWidget*>(ed_Beleg), static_cast<QWidget*>(ed_Kurz),
                          static_cast<QWidget*>(ed_Bez)})
        QuyStretchRight(edit);
} catch (...) {
    QuyShowCaught();
}

// Splits the signed BETRAG over the edits. With -25.50 the income edit gets 0, the expense edit
// 25.50 and the single edit -25.50; with 80.00 it is 80.00, 0 and 80.00.
void Tam_qivKassenbuchEingabe::dtAfterOpen()
{
    // A record being inserted counts as a row even if the dataset has no others.
    const bool row = !dt->isEmpty() || dt->state() == fb::DataSetState::Insert;
    const Currency betrag =
        row ? dt->fieldByName(QStringLiteral("BETRAG")).asCurrency() : Currency();
    ed_Einnahme->SetAsCurrency(betrag > Currency() ? betrag : Currency());
    ed_Ausgabe->SetAsCurrency(betrag < Currency() ? -betrag : Currency());
    ed_Betrag->SetAsCurrency(betrag);
    ed_Bem->setPlainText(row ? dt->fieldByName(QStringLiteral("BEM")).asString() : QString());
}

// Returns false at the first problem, after a message and with the focus on the control concerned.
// Note that CheckFieldFilled answers true when the field is missing.
bool Tam_qivKassenbuchEingabe::checkEntry()
{
    // A date still being typed is not yet in the field. Without this, pressing Enter for OK would
    // check and save the old date.
    if (ed_Datum->hasFocus())
        ed_Datum->UpdateRecord();
    const fb::Field& datum = dt->fieldByName(QStringLiteral("DATUM"));
    if (CheckFieldFilled(datum, QStringLiteral("Buchungsdatum"), ed_Datum))
        return false;
    if (!checkKassenabschluss())
        return false;
    if (mode() == 0 && CheckFieldFilled(dt->fieldByName(QStringLiteral("BELEG")),
                                        QStringLiteral("Beleg"), ed_Beleg))
        return false;
    if (splitInput()) {
        const bool einnahme = ed_Einnahme->GetAsCurrency() != Currency();
        const bool ausgabe = ed_Ausgabe->GetAsCurrency() != Currency();
        // Equal means both blank or both filled, and both cases are refused. Income 80 with
        // expense 0 passes.
        if (einnahme == ausgabe) {
            QuyInfoBox(QStringLiteral("Bitte Einnahmebetrag oder Ausgabebetrag eintragen."));
            ed_Einnahme->setFocus();
            return false;
        }
    } else if (ed_Betrag->GetAsCurrency() == Currency()) {
        ShowFieldRequired(QStringLiteral("Betrag"), ed_Betrag);
        return false;
    }
    for (const auto& [edit, caption] : {std::pair{ed_Einnahme, QStringLiteral("Einnahmebetrag")},
                                        std::pair{ed_Ausgabe, QStringLiteral("Ausgabebetrag")},
                                        std::pair{ed_Betrag, QStringLiteral("Betrag")}}) {
        // The edits of the input style not in use lie in a hidden box and are skipped, so a
        // leftover value there cannot block saving.
        if (edit->isVisibleTo(this) &&
            CheckAmountTooLarge(QStringLiteral("VQ_QIVEA"), QStringLiteral("BETRAG"), caption,
                                edit->GetAsCurrency(), edit))
            return false;
    }
    // Comes before the test of the short name, because the chosen category or cost centre may
    // supply it.
    fillDefaultTexts();
    return !CheckFieldFilled(dt->fieldByName(QStringLiteral("KURZ")), QStringLiteral("Kurzname"),
                             ed_Kurz);
}

// Called twice per save: in checkEntry with the date loaded when the form opened, and again under
// the account's lock with the fresh one.
bool Tam_qivKassenbuchEingabe::checkKassenabschluss()
{
    if (dt->fieldByName(QStringLiteral("DATUM")).asDateTime().value() >= kassenabschluss_.value())
        return true;
    QuyInfoBox(QStringLiteral("Der letzte Kassenabschluss war am ") + dateText(kassenabschluss_));
    ed_Datum->setFocus();
    return false;
}

// Fills blank texts from the chosen codes. The category goes first, so the cost centre only
// supplies what is still blank: if the category gives a short name but no BEZ, the latter comes
// from the cost centre.
void Tam_qivKassenbuchEingabe::fillDefaultTexts()
{
    if (!QuyIsEditing(*dt))
        return;
    fb::Field& kurz = dt->fieldByName(QStringLiteral("KURZ"));
    fb::Field& bez = dt->fieldByName(QStringLiteral("BEZ"));
    const int kat = dt->fieldByName(QStringLiteral("KAT_ID")).asInteger();
    const int kst = dt->fieldByName(QStringLiteral("KST_ID")).asInteger();
    const auto fill = [](fb::Field& target, const QString& text) {
        if (target.asString().trimmed().isEmpty() && !text.isEmpty())
            target.setAsString(text);
    };
    dt->disableControls();
    // Enables the controls again on each way out, also when a lookup throws; otherwise the form
    // would stay frozen.
    const auto refresh = qScopeGuard([this] { dt->enableControls(); });
    QString text;
    if (kat != 0) {
        fill(kurz, cb_Kategorie->Text());
        dmGetQIV()->GetKategorieVariable(kat, QStringLiteral("BEZ"), text, QString(), false);
        fill(bez, text);
    }
    if (kst != 0) {
        dmGetQIV()->GetKostenstelleVariable(kst, QStringLiteral("KURZ"), text, QString(), false);
        fill(kurz, text);
        dmGetQIV()->GetKostenstelleVariable(kst, QStringLiteral("BEZ"), text, QString(), false);
        fill(bez, text);
    }
}

// Does the actual saving. Returning false keeps the form open with the user's input.
bool Tam_qivKassenbuchEingabe::ZymFormCloseQuery()
{
    if (GetModalResult() != ModalResult::OK) {
        CancelChanges();
        return true;
    }
    if (!checkEntry())
        return false;
    // Typing in the unbound amount or remark does not put dt into edit state. Without this, a
    // change of the amount alone would have no record to be written to.
    QuyEnsureEdit(*dt);
    fb::Field& bem = dt->fieldByName(QStringLiteral("BEM"));
    // Written only when it differs, so that an untouched remark is not marked as changed.
    if (bem.asString() != ed_Bem->toPlainText())
        bem.setAsString(ed_Bem->toPlainText());
    fb::Field& beleg = dt->fieldByName(QStringLiteral("BELEG"));
    // Remembered before the post, because dtBeforePost fills the field. checkEntry has already
    // refused a blank number in mode 0, so a blank one here means it is to be drawn.
    const bool belegZiehen = beleg.asString().trimmed().isEmpty();
    // From here the form holds the account's lock: whatever fails lets go of it at once and
    // leaves no drawn voucher behind, so that the next OK draws again.
    const auto release = [this, &beleg, belegZiehen] {
        try {
            QuyRollbackRetaining(&Tr);
        } catch (const fb::Error&) {
            // The connection is gone, and the lock with it.
        }
        // A number typed by the user or already saved stays in place. The field can be cleared
        // only while the record is still being edited.
        if (belegZiehen && dt->editing())
            beleg.clear();
    };
    try {
        // Another workstation may have closed the cash book since the form opened.
        kassenabschluss_ = QivLockKonto(Tr, dt->fieldByName(QStringLiteral("QIV_ID")).asInteger());
        if (!checkKassenabschluss()) {
            release();
            return false;
        }
        if (!PostUnlessChanged()) {
            release();
            return false;
        }
        // Retaining keeps the dataset open after the commit, so showForm can still read the ID.
        QuyCommitRetaining(&Tr);
    } catch (const QivBelegGesperrt& error) {
        // The lock goes first, since the message waits for the user and would otherwise hold up
        // other workstations.
        release();
        QuyInfoBox(error.message());
        return false;
    } catch (...) {
        release();
        throw;
    }
    return true;
}

// Completes the record just before it is written, inside the transaction that holds the account's
// lock.
void Tam_qivKassenbuchEingabe::dtBeforePost()
{
    fb::Field& id = dt->fieldByName(QStringLiteral("ID"));
    // An existing entry keeps its key; a new or copied one arrives here without.
    if (id.asInteger() == 0)
        id.setAsInteger(Datenbank()->NextId(QStringLiteral("VQ_QIVEA"), 0));
    // Set on each post, so after an edit these two name the last change and not the first entry.
    dt->fieldByName(QStringLiteral("ERFASSTAM")).setAsDateTime(QuyNow());
    dt->fieldByName(QStringLiteral("ERFASSTVON")).setAsInteger(Datenbank()->BearbeiterID);
    fb::Field& beleg = dt->fieldByName(QStringLiteral("BELEG"));
    // Drawn as late as possible and in the entry's own transaction, so a failed save takes the
    // number back with it.
    if (beleg.asString().trimmed().isEmpty() && mode() != 0)
        beleg.setAsString(
            QivDrawBelegNummer(Tr, mode(), dmFast()->Par().QIV_BELEGNUMMERN_FORMAT,
                               dt->fieldByName(QStringLiteral("QIV_ID")).asInteger(),
                               dt->fieldByName(QStringLiteral("DATUM")).asDateTime()));
    // Reverse of dtAfterOpen. One of the two split amounts is zero after checkEntry, so income 0
    // and expense 25.50 give -25.50.
    const Currency betrag = splitInput()
                                ? ed_Einnahme->GetAsCurrency() - ed_Ausgabe->GetAsCurrency()
                                : ed_Betrag->GetAsCurrency();
    dt->fieldByName(QStringLiteral("BETRAG")).setAsCurrency(betrag);
}

// Stores voucher number, date and short name per account as the proposals NewEntry reads. Editing
// an old entry also replaces them.
void Tam_qivKassenbuchEingabe::dtAfterPost()
{
    // In the entry's transaction: the proposals come with the entry or not at all.
    const int konto = dt->fieldByName(QStringLiteral("QIV_ID")).asInteger();
    TdmPAR* par = dmPAR();
    par->WritePar(Tr, parName("QIV_B", konto), dt->fieldByName(QStringLiteral("BELEG")).asString());
    par->WritePar(Tr, parName("QIV_D", konto),
                  QuyParDateText(dt->fieldByName(QStringLiteral("DATUM")).asDateTime()));
    par->WritePar(Tr, parName("QIV_K", konto), dt->fieldByName(QStringLiteral("KURZ")).asString());
}

// Works on whichever of the two text edits has the focus, and does nothing if neither has it.
void Tam_qivKassenbuchEingabe::ax_TitleCaseExecute()
{
    for (TDBEdit* edit : {ed_Kurz, ed_Bez}) {
        if (!edit->hasFocus())
            continue;
        const QString text = QuyCapitalizeWords(edit->text());
        dt->disableControls();
        QuyEnsureEdit(*dt);
        // Goes through the bound field rather than the edit, so that the new text is part of the
        // record when it is posted.
        dt->fieldByName(edit->DataField()).setAsString(text);
        dt->enableControls();
    }
}

// Callers share one form, so its state lasts from one use to the next. That is why each entry
// point loads kassenabschluss_ and the lookups afresh.
Tam_qivKassenbuchEingabe* am_qivKassenbuchEingabe()
{
    static TQuyInstance<Tam_qivKassenbuchEingabe> instance;
    return instance.Get();
}
