/*
 * Edits one address spread over tab sheets, with its groups and its bank mandate in two embedded
 * frames. The constructor binds all controls to dt; Load then opens the row and keeps its ART in
 * art_, which decides captions, hidden boxes and sheets. Check tests the open row and moves the
 * focus to the first input that fails, and PostData posts dt before the embedded frames save. The
 * buttons and the focus handling change fields of dt but leave posting to the save.
 */
#include "cashbook/frames/fr_adressen_eigenschaften.h"

#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/errors.h"
#include "base/fb/data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "cashbook/banks/dm_bic.h"
#include "cashbook/frames/am_bez_ff.h"
#include "cashbook/frames/fr_adress_gruppen_eingabe.h"
#include "cashbook/frames/fr_iban.h"
#include "database/datenbank.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/db_memo.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"
#include "framework/richtext/db_rich_edit.h"
#include "framework/richtext/edit_tool_panel.h"
#include "framework/tools/tools_checks.h"
#include "services/cache/dm_fast.h"
#include "services/dm_adr.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/duplicate_checks.h"
#include "services/resolvers/variables.h"
#include "services/tools/tools_bank.h"
#include "services/tools/tools_value_checks.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Decides whether the bank sheet is shown; Check leaves out the payment tests when it isn't.
constexpr int RechtBankverbindung = 302;

// The sheet must already have a layout, as addSheet gives it. Panels line up in the order of the
// calls, so the left one has to be added first.
QWidget* addPanel(QWidget* sheet, const QString& name)
{
    auto* panel = new QWidget(sheet);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    sheet->layout()->addWidget(panel);
    return panel;
}

// The name decides more than lookup: with "gb_" and a caption the box enters the role's list.
// Contents lie side by side; callers that want them stacked replace the layout.
QGroupBox* addBox(QWidget* panel, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, panel);
    box->setObjectName(name);
    new QHBoxLayout(box);
    panel->layout()->addWidget(box);
    return box;
}

TDBEdit* addEdit(QGroupBox* box, fb::AbstractDataSet* data, const QString& field)
{
    auto* edit = new TDBEdit(box);
    edit->setObjectName(QStringLiteral("ed_") + field);
    edit->SetDataSource(data);
    edit->SetDataField(field);
    box->layout()->addWidget(edit);
    return edit;
}

// A group box named after the field with one edit.
TDBEdit* addField(QWidget* panel, fb::AbstractDataSet* data, const QString& field,
                  const QString& caption)
{
    return addEdit(addBox(panel, QStringLiteral("gb_") + field, caption), data, field);
}

TQuyDBKeyComboBox* addCombo(QWidget* panel, fb::AbstractDataSet* data, const QString& field,
                            const QString& caption)
{
    QGroupBox* box = addBox(panel, QStringLiteral("gb_") + field, caption);
    auto* combo = new TQuyDBKeyComboBox(box);
    combo->setObjectName(QStringLiteral("cb_") + field);
    combo->SetDataSource(data);
    combo->SetDataField(field);
    // The stretch lets the combo box take the width, so a "..." button added later stays narrow at
    // its right.
    static_cast<QHBoxLayout*>(box->layout())->addWidget(combo, 1);
    return combo;
}

TQuySpeedbuttonFuerCB* addDots(QWidget* box, const QString& name)
{
    auto* button = new TQuySpeedbuttonFuerCB(box);
    button->setObjectName(name);
    box->layout()->addWidget(button);
    return button;
}

// Makes no group box of its own. Placed straight on a panel, as WEITERGABE is, the check box can't
// be hidden through the role's list.
TQuyDBCheckBox* addCheck(QWidget* parent, fb::AbstractDataSet* data, const QString& field,
                         const QString& caption)
{
    auto* check = new TQuyDBCheckBox(caption, parent);
    check->setObjectName(QStringLiteral("cb_") + field);
    check->SetDataSource(data);
    check->SetDataField(field);
    parent->layout()->addWidget(check);
    return check;
}

QWidget* addSheet(QTabWidget* pages, const QString& name, const QString& caption)
{
    auto* sheet = new QWidget(pages);
    sheet->setObjectName(name);
    new QHBoxLayout(sheet);
    pages->addTab(sheet, caption);
    return sheet;
}

// Pushes the boxes to the top of the panel, so it has to follow the last widget added. The cast
// relies on the vertical layout from addPanel.
void endPanel(QWidget* panel)
{
    static_cast<QVBoxLayout*>(panel->layout())->addStretch(1);
}

// Compares exactly, including case. An empty art, as before the first Load, matches none of the
// kinds passed in here.
bool oneOf(const QString& art, std::initializer_list<const char*> kinds)
{
    for (const char* kind : kinds) {
        if (art == QLatin1String(kind))
            return true;
    }
    return false;
}

} // namespace

Tfr_AdressenEigenschaften::Tfr_AdressenEigenschaften(QWidget* panel, QWidget* ownerWindow,
                                                     fb::Transaction* transaction)
    : Td4FrameEingabeOT(panel, ownerWindow, transaction)
{
    setObjectName(QStringLiteral("frAdressenEigenschaften"));
    dt->updateTable = QStringLiteral("VQ_ADR");
    // Also runs when Copy appends its row; the copied values are set afterwards and replace these
    // defaults.
    dt->afterInsert = [](fb::AbstractDataSet& address) { dmAdr()->SetNewAdrDefaults(address); };
    // frIBAN doesn't exist yet at this point, but the handler runs only on a post, after buildBank
    // has created it.
    dt->beforePost = [this](fb::AbstractDataSet&) { frIBAN->UpdateMandate(); };

    // Starts without a caption, since the kind of address is unknown until Load. The "gbx_" name
    // keeps the short name out of the list, so no role can hide it.
    gbx_Kurz = addBox(pa_Top, QStringLiteral("gbx_Kurz"), QString());
    ed_Kurz = addEdit(gbx_Kurz, dt, QStringLiteral("KURZ"));
    ed_Kurz->setObjectName(QStringLiteral("ed_Kurz"));
    bb_KURZ = new QToolButton(gbx_Kurz);
    bb_KURZ->setObjectName(QStringLiteral("bb_KURZ"));
    bb_KURZ->setText(QStringLiteral("..."));
    bb_KURZ->setToolTip(QStringLiteral("Kurzname erzeugen"));
    gbx_Kurz->layout()->addWidget(bb_KURZ);
    connect(bb_KURZ, &QToolButton::clicked, this, QuyGuard([this] { bb_KURZClick(); }));

    pc = new QTabWidget(Client());
    pc->setObjectName(QStringLiteral("pc"));
    Client()->layout()->addWidget(pc);
    buildSheets();
}

// The order of the calls is the order of the tabs.
void Tfr_AdressenEigenschaften::buildSheets()
{
    buildAdresse();
    buildWeiteres();
    buildBank();
    buildFreieFelder();

    ts_Bemerkung = addSheet(pc, QStringLiteral("ts_Bemerkung"), QStringLiteral("Bemerkung"));
    QGroupBox* box =
        addBox(ts_Bemerkung, QStringLiteral("gb_BEM"), QStringLiteral("Bemerkung zum Vertrag"));
    // addBox has already installed a horizontal layout and Qt accepts no second one on a widget,
    // so the old one goes before tools and text can be stacked.
    delete box->layout();
    auto* bemLayout = new QVBoxLayout(box);
    auto* tools = new TQuyEditToolPanel(box);
    tools->setObjectName(QStringLiteral("pa_BEMTools"));
    auto* bem = new TDBRichEdit(box);
    bem->setObjectName(QStringLiteral("ed_BEM"));
    bem->SetDataSource(dt);
    bem->SetDataField(QStringLiteral("BEM"));
    tools->SetRichEdit(bem);
    bemLayout->addWidget(tools);
    bemLayout->addWidget(bem, 1);

    ts_Adressgruppen =
        addSheet(pc, QStringLiteral("ts_Adressgruppen"), QStringLiteral("Adressgruppen"));
    // Stays empty here; the first Load creates the group frame inside it.
    gb_Adressgruppen =
        addBox(ts_Adressgruppen, QStringLiteral("gb_Adressgruppen"),
               QStringLiteral("Jede Adresse kann zu einer oder mehreren Adressgruppen gehören"));

    ts_EmailSignatur =
        addSheet(pc, QStringLiteral("ts_EmailSignatur"), QStringLiteral("Email Signatur"));
    box = addBox(ts_EmailSignatur, QStringLiteral("gb_SIGNATUR"),
                 QStringLiteral("Diese E-Mail-Signatur wird an die mit der Mailingliste "
                                "versendete  E-Mails angehängt"));
    auto* signatur = new TQuyDBMemo(box);
    signatur->setObjectName(QStringLiteral("ed_SIGNATUR"));
    signatur->SetDataSource(dt);
    signatur->SetDataField(QStringLiteral("SIGNATUR"));
    box->layout()->addWidget(signatur);
}

void Tfr_AdressenEigenschaften::buildAdresse()
{
    ts_Adresse = addSheet(pc, QStringLiteral("ts_Adresse"), QStringLiteral("Adresse"));
    QWidget* left = addPanel(ts_Adresse, QStringLiteral("pa_AdresseLinks"));
    QWidget* right = addPanel(ts_Adresse, QStringLiteral("pa_AdresseRechts"));
    addField(left, dt, QStringLiteral("TEL1"), QStringLiteral("Telefon"));
    addField(left, dt, QStringLiteral("HANDY"), QStringLiteral("Handy"));
    addField(left, dt, QStringLiteral("FAX"), QStringLiteral("Fax"));
    addField(left, dt, QStringLiteral("EMAIL"), QStringLiteral("E-Mail"));
    addField(left, dt, QStringLiteral("UNTERSCHR"), QStringLiteral("Unterschrift"));
    gb_SIGNUM = addBox(left, QStringLiteral("gb_SIGNUM"), QStringLiteral("Signum"));
    addEdit(gb_SIGNUM, dt, QStringLiteral("SIGNUM"));
    addField(left, dt, QStringLiteral("UNTERSCHR2"), QStringLiteral(" (2. Zeile)"));
    gb_BVAKTENZ = addBox(left, QStringLiteral("gb_BVAKTENZ"),
                         QStringLiteral("Personenkonto in der Beitraggsverwaltung"));
    addEdit(gb_BVAKTENZ, dt, QStringLiteral("BVAKTENZ"));
    ax_BVAktenZ = new QAction(QStringLiteral("Personenkontonummer erzeugen"), this);
    ax_BVAktenZ->setObjectName(QStringLiteral("ax_BVAktenZ"));
    connect(ax_BVAktenZ, &QAction::triggered, this, QuyGuard([this] { ax_BVAktenZExecute(); }));
    bb_BVAktenZ = new QPushButton(ax_BVAktenZ->text(), gb_BVAKTENZ);
    bb_BVAktenZ->setObjectName(QStringLiteral("bb_BVAktenZ"));
    // Goes through the action rather than calling the method, so button and action share one
    // handler.
    connect(bb_BVAktenZ, &QPushButton::clicked, ax_BVAktenZ, &QAction::trigger);
    gb_BVAKTENZ->layout()->addWidget(bb_BVAktenZ);
    endPanel(left);

    QGroupBox* anschrift =
        addBox(right, QStringLiteral("gb_Anschrift"), QStringLiteral("Anschrift"));
    // Replaced by a vertical layout, so the three address lines stand below each other.
    delete anschrift->layout();
    new QVBoxLayout(anschrift);
    for (const QString& field :
         {QStringLiteral("AN1"), QStringLiteral("AN2"), QStringLiteral("AN3")})
        addEdit(anschrift, dt, field);
    ed_STR = addField(right, dt, QStringLiteral("STR"), QStringLiteral("Straße"));
    // When the focus leaves this edit, the postcode or the gender combo box, eventFilter completes
    // related fields.
    ed_STR->installEventFilter(this);
    QGroupBox* plzOrt = addBox(right, QStringLiteral("gb_PLZ"), QStringLiteral("PLZ Ort"));
    ed_PLZ = addEdit(plzOrt, dt, QStringLiteral("PLZ"));
    ed_PLZ->installEventFilter(this);
    // addEdit has already placed the edit; adding it again moves it and sets its stretch. With 1
    // against 4, the postcode gets about a fifth of the width.
    static_cast<QHBoxLayout*>(plzOrt->layout())->addWidget(ed_PLZ, 1);
    static_cast<QHBoxLayout*>(plzOrt->layout())
        ->addWidget(addEdit(plzOrt, dt, QStringLiteral("ORT")), 4);
    addField(right, dt, QStringLiteral("NAM"), QStringLiteral("Name"));
    addField(right, dt, QStringLiteral("VOR"), QStringLiteral("Vorname"));
    cb_Geschlecht = addCombo(right, dt, QStringLiteral("GESCHL"), QStringLiteral("Geschlecht"));
    cb_Geschlecht->setObjectName(QStringLiteral("cb_Geschlecht"));
    cb_Geschlecht->installEventFilter(this);
    addField(right, dt, QStringLiteral("ANREDE"), QStringLiteral("Anrede im Brief"));
    addCheck(right, dt, QStringLiteral("WEITERGABE"),
             QStringLiteral("Veröffentlichung der Adresse erlaubt"));
    endPanel(right);
}

void Tfr_AdressenEigenschaften::buildWeiteres()
{
    ts_Weiteres = addSheet(pc, QStringLiteral("ts_Weiteres"), QStringLiteral("Weiteres"));
    QWidget* left = addPanel(ts_Weiteres, QStringLiteral("pa_WeiteresLinks"));
    QWidget* right = addPanel(ts_Weiteres, QStringLiteral("pa_WeiteresRechts"));
    // One row per code table. The last member points to the frame's own combo pointer, so the loop
    // below can fill it in for fillCombos.
    struct Code
    {
        const char* field;
        const char* caption;
        int kind;
        TQuyDBKeyComboBox** combo;
    };
    const Code codes[] = {{"STAATSANG", "Staatsangehörigkeit", 1, &cb_STAATSANG},
                          {"HERKUNFT", "Herkunftsland", 2, &cb_HERKUNFT},
                          {"SPRACHE", "Sprache", 3, &cb_SPRACHE},
                          {"KONFESSION", "Konfession", 5, &cb_KONFESSION}};
    for (const Code& code : codes) {
        const QString field = QLatin1String(code.field);
        // The captions hold umlauts and need UTF-8, while the field names are plain ASCII.
        const QString caption = QString::fromUtf8(code.caption);
        *code.combo = addCombo(left, dt, field, caption);
        TQuySpeedbuttonFuerCB* dots =
            addDots((*code.combo)->parentWidget(), QStringLiteral("bb_") + field);
        // No field is passed, because bbUniversClick takes dataset and field name from the combo
        // box.
        BindUniversButton(dots, nullptr, code.kind, *code.combo, caption);
    }
    QGroupBox* berufstaetig =
        addBox(left, QStringLiteral("gb_BERUFSTAETIG"), QStringLiteral("Berufstätig"));
    addCheck(berufstaetig, dt, QStringLiteral("BERUFSTAETIG"), QStringLiteral("Berufstätig"));
    addField(left, dt, QStringLiteral("TEL2"), QStringLiteral("Arbeit Telefon"));
    addField(left, dt, QStringLiteral("BERUF"), QStringLiteral("Beruf"));
    addField(left, dt, QStringLiteral("ARBEIT"), QStringLiteral("Arbeitsstelle"));
    endPanel(left);

    QGroupBox* geb = addBox(right, QStringLiteral("gb_GEB"), QStringLiteral("Geburtstag"));
    auto* gebEdit = new TDBDateEdit(geb);
    gebEdit->setObjectName(QStringLiteral("ed_GEB"));
    gebEdit->SetDataSource(dt);
    gebEdit->SetDataField(QStringLiteral("GEB"));
    geb->layout()->addWidget(gebEdit);
    addField(right, dt, QStringLiteral("GEBORT"), QStringLiteral("Geburtsort"));
    cb_FAMST = addCombo(right, dt, QStringLiteral("FAMST"), QStringLiteral("Familienstand"));
    // addCombo returns only the combo box; its parent is the group box that ApplyRules has to show
    // or hide.
    gb_FAMST = static_cast<QGroupBox*>(cb_FAMST->parentWidget());
    addField(right, dt, QStringLiteral("URL"), QStringLiteral("URL (im Internet)"));
    addField(right, dt, QStringLiteral("VREGISTER"), QStringLiteral("Eintrag im Vereinsregister"));
    addField(right, dt, QStringLiteral("HREGISTER"), QStringLiteral("Eintrag im Handelsregister"));
    addField(right, dt, QStringLiteral("STEUERNR"), QStringLiteral("Steuernummer beim Finanzamt"));
    cb_BVMELDUNG = addCombo(right, dt, QStringLiteral("BVMELDUNG"),
                            QStringLiteral("Ist Adresse an die Kasse gemeldet?"));
    gb_ERLASSZAHLER = addBox(right, QStringLiteral("gb_ERLASSZAHLER"),
                             QStringLiteral("Zahler ist Erlasszahler (i.Allg. das Jugendamt)"));
    addCheck(gb_ERLASSZAHLER, dt, QStringLiteral("ERLASSZAHLER"), QStringLiteral("Erlasszahler"));
    endPanel(right);
}

void Tfr_AdressenEigenschaften::buildBank()
{
    ts_Bank = addSheet(pc, QStringLiteral("ts_Bank"), QStringLiteral("Bankverbindung"));
    QWidget* left = addPanel(ts_Bank, QStringLiteral("pa_BankLinks"));
    QWidget* right = addPanel(ts_Bank, QStringLiteral("pa_BankRechts"));
    cb_ZAHLART = addCombo(left, dt, QStringLiteral("ZAHLART"), QStringLiteral("Zahlungsart"));
    cb_BLZ = addCombo(left, dt, QStringLiteral("BLZ"), QStringLiteral("Bankleitzahl"));
    BindBLZButton(addDots(cb_BLZ->parentWidget(), QStringLiteral("bb_BLZ")), nullptr, cb_BLZ);
    addField(left, dt, QStringLiteral("KONTO"), QStringLiteral("Kontonummer"));
    ed_KONTOINHABER =
        addField(left, dt, QStringLiteral("KONTOINHABER"), QStringLiteral("Kontoinhaber"));
    // Only created here: its caption is the kind of address, so SetupDone and each Load bind it.
    kontoinhaberButton_ =
        addDots(ed_KONTOINHABER->parentWidget(), QStringLiteral("bb_KONTOINHABER"));
    endPanel(left);
    // Shares dt with this frame, so both work on the same address row.
    frIBAN = new Tfr_IBAN(right, dt, qu);
    right->layout()->addWidget(frIBAN);
}

void Tfr_AdressenEigenschaften::buildFreieFelder()
{
    ts_FreieFelder = addSheet(pc, QStringLiteral("ts_FreieFelder"), QStringLiteral("Freie Felder"));
    QWidget* left = addPanel(ts_FreieFelder, QStringLiteral("pa_FreieFelderLinks"));
    QWidget* right = addPanel(ts_FreieFelder, QStringLiteral("pa_FreieFelderRechts"));
    for (int i = 1; i <= 10; ++i) {
        // Pads to two digits: 1 gives FF_01 and 10 gives FF_10. Fields 1 to 5 go to the left
        // panel, 6 to 10 to the right.
        const QString field = QStringLiteral("FF_%1").arg(i, 2, 10, QLatin1Char('0'));
        // The field name serves as first caption until setFreieFelderCaptions finds a better one.
        // The order of the list matters, since that method derives the setting from the index.
        gb_FF << static_cast<QGroupBox*>(
            addField(i <= 5 ? left : right, dt, field, field)->parentWidget());
    }
    ax_Bez_FF = new QAction(QStringLiteral("Bezeichnung der freien Felder festlegen"), this);
    ax_Bez_FF->setObjectName(QStringLiteral("ax_Bez_FF"));
    connect(ax_Bez_FF, &QAction::triggered, this, QuyGuard([this] { ax_Bez_FFExecute(); }));
    auto* bezeichnung = new QPushButton(ax_Bez_FF->text(), left);
    bezeichnung->setObjectName(QStringLiteral("bb_Bez_FF"));
    connect(bezeichnung, &QPushButton::clicked, ax_Bez_FF, &QAction::trigger);
    left->layout()->addWidget(bezeichnung);
    endPanel(left);
    endPanel(right);
}

void Tfr_AdressenEigenschaften::SetupDone()
{
    // A host may have loaded an address before the set-up ran, and that row must stay. Otherwise
    // dt is opened for ID 0, so the bound controls have an open dataset.
    if (!dt->active())
        QuyOpenById(*dt, QStringLiteral("VQ_ADR"), 0);
    ShowFirstPage(pc);
    // The title is still empty if no address was loaded; Load binds the button again with the real
    // one.
    BindKontoinhaberButton(kontoinhaberButton_, gbx_Kurz->title());
}

// Runs from applyList, also during the set-up when art_ may still be empty. In that case
// ERLASSZAHLER, SIGNUM and the signature sheet are hidden, while FAMST follows the list.
void Tfr_AdressenEigenschaften::ApplyRules()
{
    // A rule may only hide: ListVisible is asked as well, so a box the role has switched off stays
    // off. For art "Z" this box can show and FAMST can't; for other kinds it is the reverse.
    gb_ERLASSZAHLER->setVisible(art_ == QLatin1String("Z") && ListVisible(gb_ERLASSZAHLER));
    gb_FAMST->setVisible(art_ != QLatin1String("Z") && ListVisible(gb_FAMST));
    const bool mitSignatur = oneOf(art_, {"0", "B", "M"});
    gb_SIGNUM->setVisible(mitSignatur && ListVisible(gb_SIGNUM));
    // Only notes the permission; the tabs follow in the last step of applyList.
    SetSheetAllowed(ts_EmailSignatur, mitSignatur);
    SetSheetAllowed(ts_Bank, dmRecht()->HasRecht(RechtBankverbindung));
}

void Tfr_AdressenEigenschaften::Load(int id)
{
    QuyOpenSQL(*dt, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID = :ID"), {{"ID", id}});
    // Tested before id_ and art_ are set, so both still describe the previous address if this
    // raises.
    if (dt->isEmpty())
        throw QuyException(QStringLiteral("Adresse ID=") + QString::number(id) +
                           QStringLiteral(" existiert nicht."));
    id_ = id;
    art_ = dt->fieldByName(QStringLiteral("ART")).asString();
    gbx_Kurz->setTitle(dmFast()->GetAdressartBez(art_));
    BindKontoinhaberButton(kontoinhaberButton_, gbx_Kurz->title());
    // Has to follow the assignment of art_, which ApplyRules reads.
    applyList();

    // Created by the first Load and reused by later ones; until then PostData finds a null pointer
    // and skips it.
    if (!frAdressGruppen) {
        frAdressGruppen = new Tam_frAdressGruppenEingabe(gb_Adressgruppen);
        gb_Adressgruppen->layout()->addWidget(frAdressGruppen);
    }
    frAdressGruppen->Load(*qu, id);

    frIBAN->Reset();
    frIBAN->SetCreditorVisible(oneOf(art_, {"0", "E", "T", "V", "Z"}));

    fillCombos();
    setFreieFelderCaptions();
    // Any value but 0 switches the creation of account numbers on. ax_BVAktenZExecute tests the
    // flag again.
    autoAktenz_ = dmPAR()->GetInt(QStringLiteral("BV_AUTOAKTENZ"), 0) != 0;
    bb_BVAktenZ->setVisible(autoAktenz_);
    ax_BVAktenZ->setEnabled(autoAktenz_);

    // An address without a payment type is preset to "B". This puts the row into edit state
    // although the user has typed nothing, so the next save writes it.
    if (dt->fieldByName(QStringLiteral("ZAHLART")).asString().isEmpty()) {
        QuyEnsureEdit(*dt);
        dt->fieldByName(QStringLiteral("ZAHLART")).setAsString(QStringLiteral("B"));
    }
}

// Each target wraps one combo box in the form dmFast can fill. Runs on every Load, so the lists
// are filled anew for each address.
void Tfr_AdressenEigenschaften::fillCombos()
{
    TdmFast* fast = dmFast();
    TQuyKeyComboTarget targetGeschlecht(*cb_Geschlecht);
    fast->FillGeschlechtComboBox(&targetGeschlecht);
    TQuyKeyComboTarget targetZAHLART(*cb_ZAHLART);
    fast->FillZahlartComboBox(&targetZAHLART);
    TQuyKeyComboTarget targetSPRACHE(*cb_SPRACHE);
    fast->FillSpracheComboBox(&targetSPRACHE);
    TQuyKeyComboTarget targetSTAATSANG(*cb_STAATSANG);
    fast->FillStaatsangComboBox(&targetSTAATSANG);
    TQuyKeyComboTarget targetHERKUNFT(*cb_HERKUNFT);
    fast->FillHerkunftComboBox(&targetHERKUNFT);
    TQuyKeyComboTarget targetKONFESSION(*cb_KONFESSION);
    fast->FillKonfessionComboBox(&targetKONFESSION);
    TQuyKeyComboTarget targetBLZ(*cb_BLZ);
    fast->FillBLZComboBox(&targetBLZ);
    TQuyKeyComboTarget targetFAMST(*cb_FAMST);
    fast->FillFamilienstandComboBox(&targetFAMST);
    TQuyKeyComboTarget targetBVMELDUNG(*cb_BVMELDUNG);
    fast->FillKassenmeldungComboBox(&targetBVMELDUNG);
}

void Tfr_AdressenEigenschaften::setFreieFelderCaptions()
{
    for (int i = 0; i < gb_FF.size(); ++i) {
        // Index 0 asks for ADR_BEZ_FF_01, matching the box of FF_01. An empty answer leaves the
        // title as it is.
        const QString caption = dmFast()->GetFreiesFeldBez(
            QStringLiteral("ADR_BEZ_FF_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        if (!caption.isEmpty())
            gb_FF[i]->setTitle(caption);
    }
}

// Duplicates the VQ_ADR row only; group memberships are not copied here. Returns the new ID, or 0
// with dt closed when the source doesn't exist.
int Tfr_AdressenEigenschaften::Copy(int id)
{
    QuyOpenById(*dt, QStringLiteral("VQ_ADR"), id);
    if (dt->isEmpty()) {
        dt->close();
        return 0;
    }
    // Taken before append, after which the fields belong to the new row.
    std::vector<fb::Value> values;
    for (int i = 0; i < dt->fieldCount(); ++i)
        values.push_back(dt->field(i).value());
    dt->append();
    // Copies every field including ID, so the new ID and the cleared fields have to be set after
    // this loop.
    for (int i = 0; i < dt->fieldCount(); ++i)
        dt->field(i).setValue(values[i]);
    const int neu = Datenbank()->NextId(QStringLiteral("VQ_ADR"), 0);
    dt->fieldByName(QStringLiteral("ID")).setAsInteger(neu);
    // The copy is a new person to the outside: no identity, account, mandate or password.
    for (const char* field : {"GUID", "BVAKTENZ", "MANDATSREFERENZ", "PASSWORT"})
        dt->fieldByName(QLatin1String(field)).clear();
    dt->post();
    // Reads the stored copy back, so id_, art_, captions and embedded frames change over to the
    // new address.
    Load(neu);
    return neu;
}

// Puts an empty page in front of the others and remembers it, so ShowFirstPage opens it if it was
// added before the set-up finished. The page shows only while it holds a visible group box; the
// caller fills it.
QWidget* Tfr_AdressenEigenschaften::AddTab()
{
    auto* sheet = new QWidget(pc);
    sheet->setObjectName(QStringLiteral("ts_Bearbeiter"));
    pc->insertTab(0, sheet, QStringLiteral("Bearbeiter"));
    firstPage_ = sheet;
    return sheet;
}

int Tfr_AdressenEigenschaften::GetVar(int number)
{
    return GetAdrVInt(*qu, id_, number);
}

void Tfr_AdressenEigenschaften::SetVar(int number, int value)
{
    // The helper takes the value before the number, the reverse of this method's own order.
    SetAdrVInt(*qu, id_, value, number);
}

void Tfr_AdressenEigenschaften::PostData()
{
    // The address row is posted before anything stored under its ID.
    Td4FrameEingabeOT::PostData();
    if (frAdressGruppen)
        frAdressGruppen->Save(*qu, id_);
    frIBAN->Save();
}

// Always returns false, so Check can show the message, set the focus and leave in a single return
// statement.
bool Tfr_AdressenEigenschaften::refuse(const QString& message, QWidget* focus)
{
    QuyInfoBox(message);
    FocusControl(focus);
    return false;
}

// Tests run from the short name through bank data to the required boxes and stop at the first
// failure. Several helpers return true when they have found a problem, so their result must not be
// read as "passed".
bool Tfr_AdressenEigenschaften::Check()
{
    const QString kurzCaption = gbx_Kurz->title();
    // True means that the field is empty.
    if (CheckFieldFilled(dt->fieldByName(QStringLiteral("KURZ")), kurzCaption, ed_Kurz)) {
        FocusControl(ed_Kurz);
        return false;
    }
    // True means that the short name is already taken; id_ goes along because the address itself
    // may already be stored.
    if (duplicate_checks::AdrKurzExists(*qu, dt->fieldByName(QStringLiteral("KURZ")).asString(),
                                        true, art_, id_)) {
        FocusControl(ed_Kurz);
        return false;
    }
    // Without the sheet the user could neither see nor correct these fields, so they are not
    // tested.
    if (pc->isTabVisible(pc->indexOf(ts_Bank))) {
        const QString zahlart = dt->fieldByName(QStringLiteral("ZAHLART")).asString();
        if (zahlart.trimmed().isEmpty())
            return refuse(QStringLiteral("Bitte geben Sie die Zahlungsart ein.\rWenn ihnen die "
                                         "Bankverbindung nicht bekannt ist,\rgeben Sie bitte "
                                         "Barzahler ein."),
                          cb_ZAHLART);
        // Only payment type "L" needs bank details. The BIC is tested together with the IBAN and
        // before it, so with both wrong the BIC is reported first.
        if (zahlart == QLatin1String("L")) {
            const QString iban = dt->fieldByName(QStringLiteral("IBAN")).asString();
            const QString bic = dt->fieldByName(QStringLiteral("BIC")).asString();
            const QString barzahler =
                QStringLiteral("Wenn ihnen die Bankverbindung nicht bekannt ist,\rgeben Sie "
                               "bitte als Zahlungsart Barzahler ein.");
            if (!dmBIC()->CheckBIC(bic, iban))
                return refuse(QStringLiteral("Bitte geben Sie die korrekte BIC ein.\r(bei "
                                             "ausländischen Banken ist die BIC erfordelich.)") +
                                  QStringLiteral("\r") + barzahler,
                              frIBAN->BICEdit());
            if (!IsValidIBANSafe(iban))
                return refuse(QStringLiteral("Bitte geben Sie die korrekte IBAN ein.\r") +
                                  barzahler,
                              frIBAN->IBANEdit());
        }
    }
    // Tested even when the bank sheet is hidden. True means that the reference was refused.
    if (dmAdr()->CheckMandatsreferenz(
            id_, dt->fieldByName(QStringLiteral("MANDATSREFERENZ")).asString(), true)) {
        FocusControl(frIBAN->MandatsreferenzEdit());
        return false;
    }
    if (dmFast()->Par().KONTOINHABER27) {
        // A local copy that CheckKontoinhaber may correct. On failure the corrected text is put
        // into the field and Check still returns false, so the user sees the change before saving
        // again.
        QString inhaber = dt->fieldByName(QStringLiteral("KONTOINHABER")).asString();
        if (!CheckKontoinhaber(inhaber, true)) {
            QuyEnsureEdit(*dt);
            dt->fieldByName(QStringLiteral("KONTOINHABER")).setAsString(inhaber);
            FocusControl(ed_KONTOINHABER);
            return false;
        }
    }
    // Comes last, so the list of required boxes is looked at only once the fixed rules hold.
    return CheckRequired();
}

void Tfr_AdressenEigenschaften::bb_KURZClick()
{
    if (!dt->active())
        return;
    QStringList parts;
    // Surname first: NAM "Muster" and VOR "Anna" give "Muster, Anna". An empty part is left out
    // together with its comma.
    for (const char* field : {"NAM", "VOR"}) {
        const QString part = dt->fieldByName(QLatin1String(field)).asString().trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    const QString name = parts.join(QStringLiteral(", "));
    // Leaves early when nothing would change, so the row isn't put into edit state. A difference
    // in case alone counts as no change.
    if (name.isEmpty() || name.compare(dt->fieldByName(QStringLiteral("KURZ")).asString().trimmed(),
                                       Qt::CaseInsensitive) == 0)
        return;
    QuyEnsureEdit(*dt);
    dt->fieldByName(QStringLiteral("KURZ")).setAsString(name);
}

void Tfr_AdressenEigenschaften::ax_BVAktenZExecute()
{
    // Needs the setting switched on, an open row and a loaded address, for which id_ is not 0.
    if (!autoAktenz_ || !dt->active() || id_ == 0)
        return;
    QString konto = dt->fieldByName(QStringLiteral("BVAKTENZ")).asString();
    // Gets the present number and changes it in place; on false the field keeps its old value.
    if (!Datenbank()->SetAutoPersonenkonto(konto))
        return;
    QuyEnsureEdit(*dt);
    dt->fieldByName(QStringLiteral("BVAKTENZ")).setAsString(konto);
}

void Tfr_AdressenEigenschaften::ax_Bez_FFExecute()
{
    // OK has already reloaded the lookup cache, which the captions are read from, so they can be
    // set at once.
    if (am_Bez_FF()->ExecuteAdr())
        setFreieFelderCaptions();
}

bool Tfr_AdressenEigenschaften::eventFilter(QObject* watched, QEvent* event)
try {
    // Acts only while the row is being edited; moving through an address that is merely shown must
    // not change it.
    if (event->type() == QEvent::FocusOut && QuyIsEditing(*dt)) {
        if (watched == ed_PLZ)
            dmFast()->SetOrtAusPlz(&dt->fieldByName(QStringLiteral("PLZ")),
                                   &dt->fieldByName(QStringLiteral("ORT")), false);
        else if (watched == ed_STR)
            dmFast()->ExpandStrasseField(&dt->fieldByName(QStringLiteral("STR")));
        else if (watched == cb_Geschlecht)
            dmAdr()->SetAnredeFromGeschlecht(dt);
    }
    // The event is passed on, so the control still gets its own focus handling.
    return Td4FrameEingabeOT::eventFilter(watched, event);
} catch (...) {
    // As in the base's event, no exception may pass into Qt's event delivery; true keeps the event
    // from the control.
    QuyShowCaught();
    return true;
}
