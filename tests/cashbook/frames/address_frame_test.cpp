/*
 * Exercises the address input frame and its parts (bank details, groups, free fields, display
 * settings) on a real schema database. The fixture logs in a user with a role, loads rights and
 * lookups, and open() hosts a frame for one address in a window that records the messages posted
 * to it. Tests then write to the frame's dataset or its controls, call Check, Post or a button's
 * action, and look at the fields, the visible boxes, the recorded messages and the stored rows.
 * The frame writes through the fixture's transaction, so its rows are committed before they are
 * read back. Lookups are cached, so a row added after SetUp needs another LoadAll.
 */
#include "base/errors.h"
#include "base/instances.h"
#include "cashbook/banks/am_blz_eingabe.h"
#include "cashbook/frames/am_bez_ff.h"
#include "cashbook/frames/d4_frame_eingabe_ot.h"
#include "cashbook/frames/fr_adress_gruppen_eingabe.h"
#include "cashbook/frames/fr_adressen_eigenschaften.h"
#include "cashbook/frames/fr_iban.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"
#include "framework/forms/am_univers_eingabe.h"
#include "framework/forms/d4_frame_eingabe_einstellungen.h"
#include "framework/forms/form_database.h"
#include "framework/forms/window_message.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace vt::test;

namespace {

// setRow sends the first two to the frame after changing a settings row; the third travels the
// other way, from the frame to its host.
constexpr int MsgSichtbar = 0x801B;
constexpr int MsgNotwendig = 0x8024;
constexpr int MsgWertAngelegt = 0x801D;

// The window that hosts the frame; keeps the messages the frame posts to it.
class MessageHost : public QWidget
{
public:
    QList<int> messages;

protected:
    bool event(QEvent* event) override
    {
        // The cast below is valid only for this event type, so everything else goes to QWidget
        // first.
        if (event->type() != TQuyWindowMessage::eventType())
            return QWidget::event(event);
        messages << static_cast<TQuyWindowMessage*>(event)->message();
        return true;
    }
};

// As with any QLineEdit, setText does not raise textEdited, so it is emitted by hand to make the
// edit treat the text as typed.
void type(TDBEdit* edit, const QString& text)
{
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Anna (role 3) is logged in; addresses of the kinds payer (10), parent (11) and user (12).
class AddressFrameTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
        // Generated address ids start above the fixed ones used here (1 to 12), so a new row
        // cannot collide with them.
        db.execute("SET GENERATOR VQ_ADR TO 100");
        db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Kasse')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV, ROLLE_ID) "
                   "VALUES (1, 'B', 'Anna', 'J', 3)");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (10, 'Z', 'Jugendamt')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR) "
                   "VALUES (11, 'E', 'Meier', 'Meier', 'Eva')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (12, 'B', 'Bert')");
        datenbank.SetBearbeiterID(1);
        // The hooks are saved before QuyInstallRechtHooks replaces them, so that TearDown can put
        // the old ones back for later tests.
        savedRolle_ = TdmPAR::RolleIDHook.function();
        savedRecht_ = TdmPAR::HasRechtHook.function();
        QuyInstallRechtHooks();
        // Rights depend on the user set above, and the lookups on the rows inserted so far; a test
        // that changes either one has to load again.
        dmRecht()->LoadRechte();
        dmFast()->LoadAll();
        tr.setDefaultDatabase(&datenbank.dbMandant);
    }
    void TearDown() override
    {
        // The host goes first because its frame works with tr. The rollback then drops whatever a
        // test left uncommitted, and the instances are finalized while the form database is still
        // set.
        host.reset();
        if (tr.active())
            tr.rollback();
        QuyFinalizeInstances();
        TdmPAR::RolleIDHook = savedRolle_;
        TdmPAR::HasRechtHook = savedRecht_;
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    Tfr_AdressenEigenschaften* open(int id)
    {
        // A second call replaces the host of the first, so a frame from an earlier call must not
        // be used afterwards. FinishSetup has to run before Load.
        host = std::make_unique<MessageHost>();
        auto* frame = new Tfr_AdressenEigenschaften(host.get(), host.get(), &tr);
        frame->FinishSetup();
        frame->Load(id);
        return frame;
    }
    static bool tabShown(Tfr_AdressenEigenschaften* frame, const char* sheet)
    {
        auto* pages = child<QTabWidget>(frame, "pc");
        return pages->isTabVisible(pages->indexOf(child<QWidget>(frame, sheet)));
    }
    static QGroupBox* box(QWidget* frame, const char* name)
    {
        return child<QGroupBox>(frame, name);
    }
    // Does what a click in the settings list does: change one flag of the box's row in manz and
    // notify the frame. sendEvent delivers at once, so the effect can be checked right after the
    // call. The row is not posted here, so the frame has to cope with one still being edited. A
    // failed ASSERT leaves only this helper, not the test.
    static void setRow(Td4FrameEingabeOT* frame, const QString& groupBox, const char* field,
                       bool on, int message)
    {
        ASSERT_TRUE(frame->manz.locate("Groupbox", fb::Value(groupBox)));
        frame->manz.edit();
        frame->manz.fieldByName(QLatin1String(field)).setValue(on);
        TQuyWindowMessage notice(message, 0, 0);
        QCoreApplication::sendEvent(frame, &notice);
    }
    static void set(Tfr_AdressenEigenschaften* frame, const char* field, const QString& value)
    {
        // Setting a field needs the dataset in edit state; this call makes repeated sets in a row
        // possible.
        QuyEnsureEdit(*frame->dt);
        frame->dt->fieldByName(QLatin1String(field)).setAsString(value);
    }

    // The order matters for destruction, which runs backwards: host, then tr, then datenbank, then
    // the database they were attached to.
    SchemaDatabase db;
    TDatenbank datenbank;
    fb::Transaction tr;
    std::unique_ptr<MessageHost> host;

private:
    QuyHook<int()>::Function savedRolle_;
    QuyHook<bool(int)>::Function savedRecht_;
};

TEST_F(AddressFrameTest, TheKindDecidesWhichBoxesAndSheetsShow)
{
    struct Case
    {
        int id;
        bool erlasszahler;
        bool familienstand;
        bool signum;
    };
    // One address of each kind: payer 10 shows the ERLASSZAHLER box alone of the three, parent 11
    // only FAMST, and user 12 both FAMST and SIGNUM along with the e-mail signature sheet.
    for (const Case& c : {Case{10, true, false, false}, Case{11, false, true, false},
                          Case{12, false, true, true}}) {
        Tfr_AdressenEigenschaften* frame = open(c.id);
        EXPECT_EQ(!box(frame, "gb_ERLASSZAHLER")->isHidden(), c.erlasszahler) << c.id;
        EXPECT_EQ(!box(frame, "gb_FAMST")->isHidden(), c.familienstand) << c.id;
        EXPECT_EQ(!box(frame, "gb_SIGNUM")->isHidden(), c.signum) << c.id;
        EXPECT_EQ(tabShown(frame, "ts_EmailSignatur"), c.signum) << c.id;
        EXPECT_EQ(box(frame, "gbx_Kurz")->title(),
                  dmFast()->GetAdressartBez(frame->dt->fieldByName("ART").asString()));
        EXPECT_EQ(frame->dt->fieldByName("ZAHLART").asString(), "B") << "an empty kind is cash";
    }
    // The frame is first opened on an existing address, so the exception can only come from the
    // second Load.
    try {
        open(10)->Load(99);
        ADD_FAILURE() << "a missing address must raise";
    } catch (const QuyException& error) {
        EXPECT_EQ(error.message(), "Adresse ID=99 existiert nicht.");
    }
}

TEST_F(AddressFrameTest, BankDetailsAreCheckedForTheirPaymentKind)
{
    const QString german = QStringLiteral("DE89370400440532013000");
    struct Case
    {
        QString zahlart;
        QString iban;
        QString bic;
        QString refusal; // start of the last message; empty: passes
    };
    // The first three rows are refused: no payment kind, a BIC with the country letters AT beside
    // a DE IBAN, and an IBAN with check digits 00 instead of 89. The last two pass: L with a valid
    // IBAN needs no BIC, and cash (B) needs no bank details. The empty kind is set after opening
    // because Load itself turns it into B.
    const Case cases[] = {
        {"", german, "", "Bitte geben Sie die Zahlungsart ein."},
        {"L", german, "OPSKATWW", "Bitte geben Sie die korrekte BIC ein."},
        {"L", "DE00370400440532013000", "", "Bitte geben Sie die korrekte IBAN ein."},
        {"L", german, ""},
        {"B", "", ""},
    };
    for (const Case& c : cases) {
        Tfr_AdressenEigenschaften* frame = open(11);
        set(frame, "ZAHLART", c.zahlart);
        set(frame, "IBAN", c.iban);
        set(frame, "BIC", c.bic);
        // Starting from the first sheet shows that the failed check, not an earlier case, brought
        // ts_Bank to the front.
        child<QTabWidget>(frame, "pc")->setCurrentIndex(0);
        recordedMessages().clear();
        EXPECT_EQ(frame->Check(), c.refusal.isEmpty())
            << (c.zahlart + c.iban + c.bic).toStdString();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(recordedMessages().count(), 0);
            continue;
        }
        EXPECT_TRUE(recordedMessages().last().text().startsWith(c.refusal))
            << recordedMessages().last().text().toStdString();
        EXPECT_EQ(child<QTabWidget>(frame, "pc")->currentWidget()->objectName(), "ts_Bank")
            << "the failing field's sheet comes to front";
    }
}

TEST_F(AddressFrameTest, TheAccountHolderIsCutToSepaTextWhenTheSettingAsks)
{
    dmPAR()->SetBool("KONTOINHABER27", true);
    dmFast()->LoadAll();
    Tfr_AdressenEigenschaften* frame = open(11);
    set(frame, "KONTOINHABER", QStringLiteral("Jürgen Müller-Lüdenscheidt aus Köln"));
    // The first Check changes the field and returns false so that the user sees the new text; the
    // second finds nothing left to change. Umlauts are spelled out before the cut: "Juergen
    // Mueller-Luedenschei" has exactly 27 characters. Cutting first and replacing afterwards would
    // make the text longer than 27 again.
    EXPECT_FALSE(frame->Check());
    const QString cut = frame->dt->fieldByName("KONTOINHABER").asString();
    EXPECT_EQ(cut, "Juergen Mueller-Luedenschei");
    EXPECT_EQ(recordedMessages().last().text(),
              "Der Kontoinhaber wurde geändert (max. 27 Zeichen, ohne Umlaute) auf: " + cut);
    EXPECT_TRUE(frame->Check()) << "the cut holder passes";
}

TEST_F(AddressFrameTest, ARequiredBoxIsShownCheckedAndStoredForTheRoleOnly)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    frame->ax_AnzeigeEinstellenExecute();
    Td4FrameEingabeEinstellungen* settings = d4FrameEingabeEinstellungen();
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->parentWidget(), frame->window()) << "usable over a modal host";
    setRow(frame, "gb_TEL1", "SICHTBAR", false, MsgSichtbar);
    EXPECT_TRUE(box(frame, "gb_TEL1")->isHidden());
    // The box was hidden just above. Making it required overrides that and sets SICHTBAR back to
    // true, since a user could not fill a box that is not shown.
    setRow(frame, "gb_TEL1", "NOTWENDIG", true, MsgNotwendig);
    EXPECT_FALSE(box(frame, "gb_TEL1")->isHidden()) << "a required box must be seen";
    EXPECT_TRUE(frame->manz.fieldByName("SICHTBAR").asBoolean());

    // Another sheet is put in front so that the failing check has to switch back to the one
    // holding the telephone box.
    child<QTabWidget>(frame, "pc")->setCurrentWidget(child<QWidget>(frame, "ts_Weiteres"));
    EXPECT_FALSE(frame->Check());
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Telefon muss ausgefüllt werden.");
    EXPECT_EQ(child<QTabWidget>(frame, "pc")->currentWidget()->objectName(), "ts_Adresse");
    set(frame, "TEL1", "0421 1");
    EXPECT_TRUE(frame->Check());

    frame->Post();
    EXPECT_FALSE(settings->isVisible()) << "saving closes the settings list";
    // tr is not committed here, so the setting must already be committed when Post returns. It is
    // keyed by role, module and box name.
    EXPECT_EQ(db.value("SELECT NOTWENDIG FROM VQ_GROUPBOX WHERE ROLLE_ID = 3 AND "
                       "MODULE_ID = 90007 AND GROUPBOX = 'gb_TEL1'"),
              "1");
    // Opening again replaces the host, so the value comes from what was stored and not from the
    // frame above.
    const auto required = [this] {
        Tfr_AdressenEigenschaften* again = open(11);
        EXPECT_TRUE(again->manz.locate("Groupbox", fb::Value(QStringLiteral("gb_TEL1"))));
        return again->manz.fieldByName("NOTWENDIG").asBoolean();
    };
    EXPECT_TRUE(required()) << "the role's setting holds for the next frame";
    // User 12 has no role. The rights must be reloaded after the switch, or the role of user 1
    // could still be in effect.
    datenbank.SetBearbeiterID(12);
    dmRecht()->LoadRechte();
    EXPECT_FALSE(required()) << "a user without that role is not bound by it";
}

TEST_F(AddressFrameTest, ASheetShowsOnlyWhileOneOfItsBoxesIsVisible)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    EXPECT_TRUE(tabShown(frame, "ts_Adressgruppen"));
    // Hiding this single box is enough to remove the sheet, and showing it again brings the sheet
    // back.
    setRow(frame, "gb_Adressgruppen", "SICHTBAR", false, MsgSichtbar);
    EXPECT_FALSE(tabShown(frame, "ts_Adressgruppen"));
    setRow(frame, "gb_Adressgruppen", "SICHTBAR", true, MsgSichtbar);
    EXPECT_TRUE(tabShown(frame, "ts_Adressgruppen"));
}

// A frame of two boxes, one without caption, and no module of its own.
class BareFrame : public Td4FrameEingabeOT
{
public:
    // The boxes are created on Client() in the constructor so that they exist when FinishSetup
    // collects them. The caption of gb_Leer is two blanks, which counts as none, and the object
    // name frBare turns up in the error text.
    explicit BareFrame(QWidget* panel) : Td4FrameEingabeOT(panel, panel, nullptr)
    {
        setObjectName(QStringLiteral("frBare"));
        auto* shown = new QGroupBox(QStringLiteral("Name"), Client());
        shown->setObjectName(QStringLiteral("gb_Name"));
        auto* blank = new QGroupBox(QStringLiteral("  "), Client());
        blank->setObjectName(QStringLiteral("gb_Leer"));
    }
};

TEST_F(AddressFrameTest, OnlyCaptionedBoxesAreListedAndAFrameWithoutModuleCannotStore)
{
    host = std::make_unique<MessageHost>();
    auto* frame = new BareFrame(host.get());
    frame->FinishSetup();
    EXPECT_EQ(frame->manz.recordCount(), 1);
    EXPECT_EQ(frame->manz.fieldByName("Groupbox").asString(), "gb_Name");
    // Without a changed row SaveSettings returns before it needs a module id, so a frame without
    // one can still be closed normally.
    frame->SaveSettings(); // unchanged: nothing to store
    frame->manz.edit();
    frame->manz.fieldByName("SICHTBAR").setValue(false);
    // The posted change is what makes the next SaveSettings try to store and therefore raise.
    frame->manz.post();
    try {
        frame->SaveSettings();
        ADD_FAILURE() << "storing without module id must raise";
    } catch (const QuyException& error) {
        EXPECT_EQ(error.message(), "Die Einstellungen zur Anzeige für frBare\rkönnen nicht "
                                   "gespeichert werden, da die Modul-ID=0 ist.");
    }
}

TEST_F(AddressFrameTest, GroupsAreTickedAndRewrittenWhenChanged)
{
    db.execute(
        "INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (50, 26, 'Chor', 'Singen')");
    db.execute(
        "INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (51, 26, 'Sport', 'Laufen')");
    db.execute("INSERT INTO VQ_ADR_G (ADR_ID, ADRGRP_ID) VALUES (11, 50)");
    Tfr_AdressenEigenschaften* frame = open(11);
    // A reference into the open frame; the tick lambda below relies on it, so the frame must stay
    // open until the end of the test.
    TZymMemTable& groups =
        child<Tam_frAdressGruppenEingabe>(frame, "frAdressGruppenEingabe")->mem_AdrGrp;
    QStringList ticks;
    for (groups.first(); !groups.eof(); groups.next())
        ticks << groups.fieldByName("ADRGRP_KURZ").asString() + "=" +
                     groups.fieldByName("Select").asString();
    // The list offers both groups, not just the address's own: Chor is J through the row inserted
    // above, Sport is N.
    EXPECT_EQ(ticks, (QStringList{"Chor=J", "Sport=N"}));

    const auto tick = [&groups](const char* kurz, const char* value) {
        groups.locate("ADRGRP_KURZ", fb::Value(QLatin1String(kurz)));
        groups.edit();
        groups.fieldByName("Select").setAsString(QLatin1String(value));
        groups.post();
    };
    // Swapping the ticks must remove group 50 and add 51, so the expected list is exactly "51",
    // with no leftover and no duplicate.
    tick("Chor", "N");
    tick("Sport", "J");
    frame->PostData();
    // db reads through a transaction other than tr and sees the rewritten rows only after this
    // commit.
    tr.commit();
    EXPECT_EQ(db.value("SELECT LIST(ADRGRP_ID) FROM VQ_ADR_G WHERE ADR_ID = 11"), "51");
    tick("Sport", "N");
    frame->PostData();
    tr.commit();
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR_G WHERE ADR_ID = 11"), 0)
        << "unticking every group deletes all the address's rows";
}

TEST_F(AddressFrameTest, TheMandateReferenceFollowsItsMode)
{
    struct Case
    {
        int mode;
        QString mandatdatum; // "" for none
        QString expected;
        bool readOnly;
    };
    // Mode 0 leaves the reference free to edit, mode 1 takes over BVAKTENZ, and mode 2 appends the
    // mandate date as year, month and day: 4711/2 with 2024-02-01 gives 4711/2-20240201. Without a
    // date mode 2 keeps the old ALT-1, though the edit is read-only.
    for (const Case& c :
         {Case{0, "", "ALT-1", false}, Case{1, "", "4711/2", true}, Case{2, "", "ALT-1", true},
          Case{2, "2024-02-01", "4711/2-20240201", true}}) {
        Tfr_AdressenEigenschaften* frame = open(11);
        set(frame, "BVAKTENZ", "4711/2");
        set(frame, "MANDATSREFERENZ", "ALT-1");
        if (!c.mandatdatum.isEmpty())
            frame->dt->fieldByName("MANDATDATUM")
                .setAsDateTime(TDateTime::fromQDate(QDate::fromString(c.mandatdatum, Qt::ISODate)));
        // The reference is derived from the row and the chosen mode, so both have to be set before
        // UpdateMandate.
        child<TQuyKeyComboBox>(frame, "cb_MandatsreferenzModus")->SetKeyAsInteger(c.mode);
        child<Tfr_IBAN>(frame, "frIBAN")->UpdateMandate();
        EXPECT_EQ(frame->dt->fieldByName("MANDATSREFERENZ").asString(), c.expected) << c.mode;
        EXPECT_EQ(child<QLineEdit>(frame, "ed_MANDATSREFERENZ")->isReadOnly(), c.readOnly);
    }
}

TEST_F(AddressFrameTest, TheGermanIbanIsComputedWithItsBic)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    auto* bank = child<Tfr_IBAN>(frame, "frIBAN");
    set(frame, "BLZ", "37040044");
    set(frame, "KONTO", "532013000");
    // The IBAN is DE, the check digits 89, the bank code 37040044 and the account padded to ten
    // digits, 532013000 becoming 0532013000.
    bank->ax_BerechneDeutscheIBANExecute();
    EXPECT_EQ(frame->dt->fieldByName("IBAN").asString(), "DE89370400440532013000");
    EXPECT_EQ(frame->dt->fieldByName("BIC").asString(), "COBADEFFXXX");
    // The edit may show the IBAN in groups, so blanks are removed before comparing.
    EXPECT_EQ(bank->IBANEdit()->text().remove(' '), "DE89370400440532013000");

    set(frame, "IBAN", "");
    set(frame, "BLZ", "99999999");
    // The IBAN was emptied first; otherwise the result of the first run would still be there and
    // hide a wrong fill.
    bank->ax_BerechneDeutscheIBANExecute();
    EXPECT_EQ(recordedMessages().last().text(),
              "Zur BLZ 99999999\rgibt es keine BIC.\rIst die Bankleitzahl richtig?");
    EXPECT_EQ(frame->dt->fieldByName("IBAN").asString(), "") << "nothing filled without a BIC";

    EXPECT_TRUE(child<QWidget>(frame, "bb_DemoGlaeubigerID")->isHidden())
        << "the test creditor id is offered on the developer's computer only";
    // The action still works when called directly; hiding its button only keeps it out of the
    // user's reach.
    bank->ax_DemoGlaeubigerIDExecute();
    EXPECT_EQ(frame->dt->fieldByName("GLAEUBIGERID").asString(), "DE98ZZZ09999999999");
}

TEST_F(AddressFrameTest, TheDotButtonsTakeOverTheNameAndRefuseUnknownCodeTables)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    // The holder is built with the first name in front, unlike the short name, which is "Meier,
    // Eva".
    child<TQuySpeedbuttonFuerCB>(frame, "bb_KONTOINHABER")->click();
    EXPECT_EQ(frame->dt->fieldByName("KONTOINHABER").asString(), "Eva Meier");

    // The refusal stops at the click: its box comes up and the window goes on.
    expectErrorBoxes();
    auto* button = new TQuySpeedbuttonFuerCB(frame);
    frame->BindUniversButton(button, nullptr, 4, nullptr, QStringLiteral("Beruf"));
    // The second click shows that the first error left the button usable and that each click
    // reports exactly once.
    for (int click = 0; click < 2; ++click) {
        recordedMessages().clear();
        button->click();
        ASSERT_EQ(recordedMessages().count(), 1) << "kind 4 has no code table here";
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
        EXPECT_EQ(recordedMessages().last().text(),
                  "onBBClick für Listenparameter Beruf nicht definiert.");
    }
}

TEST_F(AddressFrameTest, ANewBankCodeIsTakenIntoTheRowAndTheOwnerIsTold)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    // Armed before the click, because the click does not return until the modal form has been
    // closed by bb_OK.
    whenModal(am_BLZEingabe(), [] {
        type(child<TDBEdit>(am_BLZEingabe(), "ed_BLZ"), "12030000");
        type(child<TDBEdit>(am_BLZEingabe(), "ed_Kurz"), "Kreditbank");
        child<QPushButton>(am_BLZEingabe(), "bb_OK")->click();
    });
    child<TQuySpeedbuttonFuerCB>(frame, "bb_BLZ")->click();
    EXPECT_EQ(frame->dt->fieldByName("BLZ").asString(), "12030000");
    EXPECT_EQ(child<TQuyKeyComboBox>(frame, "cb_BLZ")->Key(), "12030000");
    // The frame posts its notice instead of sending it, so the host receives it only once the
    // posted events have run.
    runPostedEvents();
    EXPECT_EQ(host->messages, QList<int>{MsgWertAngelegt});

    whenModal(am_UniversEingabe(), [] {
        type(child<TDBEdit>(am_UniversEingabe(), "ed_Kurz"), "ev");
        type(child<TDBEdit>(am_UniversEingabe(), "ed_Bez"), "evangelisch");
        child<QPushButton>(am_UniversEingabe(), "bb_OK")->click();
    });
    child<TQuySpeedbuttonFuerCB>(frame, "bb_KONFESSION")->click();
    // The id is generated on saving, so it is looked up by the typed short name. The row and the
    // combo box must hold this id, not the text.
    const QString id = db.value("SELECT ID FROM VQ_UNIVERS WHERE TITEL_ID = 5 AND KURZ = 'ev'");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(frame->dt->fieldByName("KONFESSION").asString(), id);
    EXPECT_EQ(child<TQuyKeyComboBox>(frame, "cb_KONFESSION")->Key(), id);
    runPostedEvents();
    // The host keeps both notices: one from the bank code, one from the new value.
    EXPECT_EQ(host->messages, (QList<int>{MsgWertAngelegt, MsgWertAngelegt}));
}

TEST_F(AddressFrameTest, LeavingPostalCodeFillsTheTownAndTheButtonMakesTheShortName)
{
    db.execute(
        "INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (60, 21, '28195', 'Bremen')");
    // The town was inserted after SetUp filled the lookups, so without this reload the postal code
    // would not be found.
    dmFast()->LoadAll();
    Tfr_AdressenEigenschaften* frame = open(11);
    set(frame, "PLZ", "28195");
    // The window is not shown, so no real focus change takes place; the event is sent directly to
    // the edit.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(child<QWidget>(frame, "ed_PLZ"), &leave);
    EXPECT_EQ(frame->dt->fieldByName("ORT").asString(), "Bremen");

    // The button replaces the existing short name "Meier" with one made of last and first name.
    frame->bb_KURZClick();
    EXPECT_EQ(frame->dt->fieldByName("KURZ").asString(), "Meier, Eva");
    set(frame, "NAM", "");
    set(frame, "VOR", "");
    frame->bb_KURZClick();
    EXPECT_EQ(frame->dt->fieldByName("KURZ").asString(), "Meier, Eva")
        << "no name gives no short name";
}

TEST_F(AddressFrameTest, FreeFieldNamesAreStoredOnOkOnlyAndBecomeTheCaptions)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    const auto edit = [frame](const char* text, const char* button) {
        // The lambda keeps the two pointers by value, which is sound because the callers pass
        // string literals.
        whenModal(am_Bez_FF(), [text, button] {
            child<QLineEdit>(am_Bez_FF(), "ed_FF_03")->setText(QLatin1String(text));
            child<QPushButton>(am_Bez_FF(), button)->click();
        });
        frame->ax_Bez_FFExecute();
    };
    edit("Hobby", "bb_OK");
    EXPECT_EQ(am_Bez_FF()->windowTitle(), "Bezeichnung Freie Felder für Adressen");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ADR_BEZ_FF_03'"), "Hobby");
    EXPECT_EQ(box(frame, "gb_FF_03")->title(), "Hobby");
    EXPECT_EQ(box(frame, "gb_FF_04")->title(), "FF_04") << "a field without name keeps its own";
    // The same field is changed again but cancelled, so the stored name has to remain Hobby.
    edit("Verein", "bb_Cancel");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME = 'ADR_BEZ_FF_03'"), "Hobby");
}

TEST_F(AddressFrameTest, AChangedMandateModeIsStoredWithTheRow)
{
    Tfr_AdressenEigenschaften* frame = open(11);
    // Choosing the mode alone is not enough; Post writes it. It goes to the parameter table
    // VQ_PAR, not to a column of the address, so it is not tied to address 11.
    child<TQuyKeyComboBox>(frame, "cb_MandatsreferenzModus")->SetKeyAsInteger(2);
    frame->Post();
    tr.commit();
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME = 'SEPA_MANDATSREFERENZ_MODUS'"), "2");
}

} // namespace
