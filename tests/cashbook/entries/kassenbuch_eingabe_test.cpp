/*
 * Drives the entry form of the cash book through its modal loop and checks what reaches the
 * database. A test queues its steps with whenShown() and then calls NewEntry(), EditEntry() or
 * CopyEntry(), which block until a step saves or cancels the form; the steps run meanwhile and
 * share the test's local variables. Covered are signed amounts, voucher numbering, the closing
 * date, taken-over texts, rights and amount limits. A second connection plays another workstation
 * for the cases of row locks and of data changed at the same time.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/instances.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/entries/qiv_beleg_vergabe.h"
#include "database/datenbank.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/form_database.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

// Runs the steps one after the other, each once the form's modal loop runs again; a form that
// is still open afterwards is cancelled, so that a failing step cannot hang the test.
void runSteps(QPointer<Tam_qivKassenbuchEingabe> form, QList<std::function<void()>> steps)
{
    // Each round is posted to the event loop, so it runs inside the modal loop that the later call
    // to the form starts. The lambda owns a copy of the remaining steps, which shrinks by one per
    // round.
    QTimer::singleShot(0, [form, steps]() mutable {
        // The QPointer turns null when the form is destroyed, and the chain then ends.
        if (!form)
            return;
        if (!form->IsShownModal()) {
            runSteps(form, steps); // not shown yet
            return;
        }
        if (steps.isEmpty()) {
            form->SetModalResult(ModalResult::Cancel);
            return;
        }
        const auto step = steps.takeFirst();
        step();
        // With the last step done and the form closed, nothing more is posted. Otherwise one more
        // round would wait for a form that is not shown.
        if (!steps.isEmpty() || form->isVisible())
            runSteps(form, steps);
    });
}

void whenShown(QList<std::function<void()>> steps)
{
    // Must come before the call that opens the form, because that call returns only when the form
    // is closed.
    runSteps(am_qivKassenbuchEingabe(), std::move(steps));
}

QString lastMessage()
{
    return recordedMessages().count() == 0 ? QString() : recordedMessages().last().text();
}

void type(TDBEdit* edit, const QString& text)
{
    // Qt's line edit sends textEdited only for input by the user, not for setText(), so the signal
    // is sent by hand.
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Picks the key's item as the user does, so that the record takes it.
void choose(TQuyDBKeyComboBox* box, const QString& key)
{
    box->SelectKey(key);
    // Selecting by code does not send activated, which in Qt marks a choice by the user.
    Q_EMIT box->activated(box->currentIndex());
}

// Anna's bank account 1, closed on 31.01.2025, and Berta's cash book 2; Anna is logged in and
// the program date is 15.02.2025.
class EingabeTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.02.2025");
        // User 1 is Anna, so account 1 is her own and account 2 a foreign one.
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (2, 'B', 'Berta', 'J')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, KABSCHLUSS) "
                   "VALUES (1, 'Girokonto', 'B', 1, '2025-01-31')");
        db.execute(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (2, 'Handkasse', 'K', 2)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) "
                   "VALUES (5, 1, 'Miete', 'Miete der Räume')");
        db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) "
                   "VALUES (7, 1, 'Haus', 'Haus am See')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        // New entries get numbers above 100 and cannot meet the rows that tests insert themselves
        // with 50, 60 or 70.
        db.execute("SET GENERATOR VQ_QIVEA TO 100");
        numbering(2);
    }

    // The tests show mode 0 as numbers typed by hand, 1 as one count across all accounts and 2 as
    // one count per account. With split the form has one field for income and one for expense,
    // otherwise a single signed amount.
    void numbering(int mode, bool split = true)
    {
        dmPAR()->SetInt("QIV_BELEGNUMMERN_MODUS", mode);
        dmPAR()->SetBool("QIV_EINGABE_EA_GETRENNT", split);
        // Comes after both parameters are set, so that the reload takes in the new values.
        dmFast()->LoadAll();
    }
    template <class T> T* control(const char* name)
    {
        return child<T>(am_qivKassenbuchEingabe(), name);
    }
    void amounts(const QString& einnahme, const QString& ausgabe)
    {
        // Both fields are set each time, so no amount of an earlier attempt stays behind.
        control<TZymEdit>("ed_Einnahme")->setText(einnahme);
        control<TZymEdit>("ed_Ausgabe")->setText(ausgabe);
    }
    void setDate(const char* date)
    {
        // As typed: the edit shows it and the record takes it.
        const QDate day = QDate::fromString(QLatin1String(date), Qt::ISODate);
        const TDateTime value = TDateTime::encodeDate(day.year(), day.month(), day.day());
        control<TDBDateEdit>("ed_Datum")->SetDate(value);
        am_qivKassenbuchEingabe()->dt->fieldByName("DATUM").setAsDateTime(value);
    }
    void ok() { control<QPushButton>("bb_OK")->click(); }
    QString row(int id, const char* fields)
    {
        // Firebird gives NULL for a concatenation with a NULL part, so a joined text that matches
        // also proves that none of its fields is NULL.
        return db.value(QStringLiteral("SELECT %1 FROM VQ_QIVEA WHERE ID = %2")
                            .arg(QLatin1String(fields))
                            .arg(id));
    }
};

} // namespace

TEST_F(EingabeTest, SplitAmountsGiveOneSignedAmountAndVouchersAreNumberedPerMonth)
{
    // Both filled, both zero and both empty are refused alike: exactly one side has to carry an
    // amount.
    const struct
    {
        const char* einnahme;
        const char* ausgabe;
    } refused[] = {{"10", "5"}, {"0", "0"}, {"", ""}};
    whenShown({[&] {
        EXPECT_EQ(am_qivKassenbuchEingabe()->windowTitle(), "Eintrag anlegen ...");
        // Vouchers are numbered automatically and the amount is split, so the field groups for a
        // typed voucher and for one signed amount are hidden.
        EXPECT_FALSE(control<QWidget>("gb_Beleg")->isVisibleTo(am_qivKassenbuchEingabe()));
        EXPECT_FALSE(control<QWidget>("gb_Betrag")->isVisibleTo(am_qivKassenbuchEingabe()));
        // A refused save leaves the form open, so one step can try the cases in turn before it
        // saves.
        for (const auto& c : refused) {
            amounts(c.einnahme, c.ausgabe);
            ok();
            EXPECT_EQ(lastMessage(), "Bitte Einnahmebetrag oder Ausgabebetrag eintragen.")
                << c.einnahme << "/" << c.ausgabe;
            EXPECT_TRUE(am_qivKassenbuchEingabe()->isVisible());
        }
        amounts("10,00", "");
        type(control<TDBEdit>("ed_Kurz"), "Spende");
        ok();
    }});
    const int first = am_qivKassenbuchEingabe()->NewEntry(1);
    ASSERT_GT(first, 100);
    // Income stays positive. The voucher is made of year, month and a count of four digits.
    EXPECT_EQ(row(first, "BETRAG || '|' || BELEG || '|' || ERFASSTVON || '|' || QIV_ID"),
              "10.00|2025 02 0001|1|1");

    // A negative value typed into the expense field keeps the sign it gives.
    const struct
    {
        const char* einnahme;
        const char* ausgabe;
        int konto;
        const char* expected;
    } saved[] = {{"", "10", 1, "-10.00|2025 02 0002"},
                 {"", "-3,5", 1, "3.50|2025 02 0003"},
                 {"1", "", 2, "1.00|2025 02 0001"}};
    // The expense field is negated: 10 becomes -10.00, and -3,5 becomes 3.50. Account 2 begins at
    // 0001 although account 1 has already reached 0003.
    for (const auto& c : saved) {
        whenShown({[&] {
            amounts(c.einnahme, c.ausgabe);
            ok();
        }});
        const int id = am_qivKassenbuchEingabe()->NewEntry(c.konto);
        ASSERT_GT(id, 0);
        EXPECT_EQ(row(id, "BETRAG || '|' || BELEG"), c.expected);
    }

    // Across all accounts, the count goes on from the highest voucher of the month.
    numbering(1);
    whenShown({[&] {
        amounts("2", "");
        ok();
    }});
    // February stands at 0003 in account 1 and at 0001 in account 2, so the next number over both
    // is 0004.
    const int across = am_qivKassenbuchEingabe()->NewEntry(2);
    EXPECT_EQ(row(across, "BELEG"), "2025 02 0004");
}

TEST_F(EingabeTest, HandNumberingProposesTheLastEntrysVoucherDateAndShortText)
{
    numbering(0, false);
    whenShown({[&] {
        EXPECT_TRUE(control<QWidget>("gb_Beleg")->isVisibleTo(am_qivKassenbuchEingabe()));
        EXPECT_TRUE(control<QWidget>("gb_Betrag")->isVisibleTo(am_qivKassenbuchEingabe()));
        EXPECT_EQ(control<TDBEdit>("ed_Beleg")->text(), "Hier die Belegnummer eingeben");
        EXPECT_EQ(control<TDBEdit>("ed_Kurz")->text(), "Hier den Kurznamen eingeben");
        type(control<TDBEdit>("ed_Beleg"), "");
        control<TZymEdit>("ed_Betrag")->setText("-12,34");
        ok();
        EXPECT_EQ(lastMessage(), "Das Feld Beleg muss ausgefüllt werden.");
        type(control<TDBEdit>("ed_Beleg"), "K-17");
        type(control<TDBEdit>("ed_Kurz"), "Papier");
        setDate("2025-02-03");
        ok();
    }});
    const int first = am_qivKassenbuchEingabe()->NewEntry(2);
    ASSERT_GT(first, 0);
    EXPECT_EQ(row(first, "BETRAG || '|' || BELEG || '|' || DATUM"), "-12.34|K-17|2025-02-03");
    EXPECT_EQ(dmPAR()->GetStr("QIV_B0002", ""), "K-17");

    whenShown({[&] {
        EXPECT_EQ(control<TDBEdit>("ed_Beleg")->text(), "K-17");
        EXPECT_EQ(control<TDBEdit>("ed_Kurz")->text(), "Papier");
        EXPECT_EQ(am_qivKassenbuchEingabe()->dt->fieldByName("DATUM").asDateTime(),
                  TDateTime::encodeDate(2025, 2, 3));
        control<QPushButton>("bb_Cancel")->click();
    }});
    // Cancelling gives 0 and adds no row, so the first entry stays the only one.
    EXPECT_EQ(am_qivKassenbuchEingabe()->NewEntry(2), 0);
    EXPECT_EQ(db.count("SELECT * FROM VQ_QIVEA"), 1);
}

TEST_F(EingabeTest, ClosingDateIsCheckedAtSavingAndBeforeEditing)
{
    whenShown({[&] {
        amounts("5", "");
        type(control<TDBEdit>("ed_Kurz"), "Alt");
        // At saving, a date before the closing day is refused and the closing day itself is
        // accepted: 30.01. fails, 31.01. passes.
        setDate("2025-01-30");
        ok();
        EXPECT_EQ(lastMessage(), "Der letzte Kassenabschluss war am 31.01.2025");
        EXPECT_TRUE(am_qivKassenbuchEingabe()->isVisible());
        setDate("2025-01-31");
        ok();
    }});
    const int onClosingDay = am_qivKassenbuchEingabe()->NewEntry(1);
    ASSERT_GT(onClosingDay, 0);
    EXPECT_EQ(am_qivKassenbuchEingabe()->GetEntryKassenabschluss(onClosingDay),
              TDateTime::encodeDate(2025, 1, 31));

    // Editing is stricter: an entry dated on the closing day counts as closed. The refusal comes
    // before the modal loop, so no steps are queued.
    EXPECT_FALSE(am_qivKassenbuchEingabe()->EditEntry(onClosingDay));
    EXPECT_EQ(lastMessage(), "Der letzte Kassenabschluss war am 31.01.2025");
    EXPECT_FALSE(am_qivKassenbuchEingabe()->isVisible());
}

TEST_F(EingabeTest, EmptyShortTextIsTakenFromCategoryOrCostCentre)
{
    const struct
    {
        const char* kat;
        const char* kst;
        const char* expected;
    } cases[] = {{"5", "", "Miete|Miete der Räume"},
                 {"", "7", "Haus|Haus am See"},
                 {"5", "7", "Miete|Miete der Räume"}};
    // With both keys chosen the category wins. Short text and description come from the same row,
    // so the third case gives the texts of category 5 and none of cost centre 7.
    for (const auto& c : cases) {
        whenShown({[&] {
            amounts("", "700");
            type(control<TDBEdit>("ed_Kurz"), "");
            choose(control<TQuyDBKeyComboBox>("cb_Kategorie"), c.kat);
            choose(control<TQuyDBKeyComboBox>("cb_Kostenstelle"), c.kst);
            ok();
        }});
        const int id = am_qivKassenbuchEingabe()->NewEntry(1);
        ASSERT_GT(id, 0) << c.kat << c.kst << lastMessage().toStdString();
        EXPECT_EQ(row(id, "KURZ || '|' || BEZ"), c.expected);
    }

    // With neither key chosen there is no text to take over, and the required field stops the
    // save.
    whenShown({[&] {
        amounts("", "1");
        type(control<TDBEdit>("ed_Kurz"), "");
        ok();
        EXPECT_EQ(lastMessage(), "Das Feld Kurzname muss ausgefüllt werden.");
        control<QPushButton>("bb_Cancel")->click();
    }});
    EXPECT_EQ(am_qivKassenbuchEingabe()->NewEntry(1), 0);
}

TEST_F(EingabeTest, EditAndCopyKeepTheEntrysFields)
{
    // Recorded by user 2 and without a voucher, to see what an edit and a copy make of both.
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BEZ, BELEG, KAT_ID, "
               "GEGENINHABER, ERFASSTVON) VALUES (50, 1, '2025-02-10', -45.5, 'Strom', "
               "'Abschlag', '', 5, 'Stadtwerke', 2)");
    whenShown({[&] {
        EXPECT_EQ(am_qivKassenbuchEingabe()->windowTitle(), "Eintrag bearbeiten ...");
        // The raw value has four decimal places: 455000 is 45.5. The stored -45.5 appears in the
        // expense field without its sign.
        EXPECT_EQ(control<TZymEdit>("ed_Ausgabe")->GetAsCurrency(), Currency::fromRaw(455000));
        EXPECT_EQ(control<TZymEdit>("ed_Einnahme")->GetAsCurrency(), Currency());
        amounts("", "46");
        ok();
    }});
    ASSERT_TRUE(am_qivKassenbuchEingabe()->EditEntry(50));
    // The entry had an empty voucher, so saving draws the first number of February.
    EXPECT_EQ(row(50, "BETRAG || '|' || BELEG"), "-46.00|2025 02 0001");

    whenShown({[&] {
        EXPECT_EQ(am_qivKassenbuchEingabe()->windowTitle(), "Eintrag kopieren ...");
        ok();
    }});
    const int copy = am_qivKassenbuchEingabe()->CopyEntry(50);
    ASSERT_GT(copy, 100);
    const char* fields = "QIV_ID || '|' || DATUM || '|' || BETRAG || '|' || KURZ || '|' || BEZ "
                         "|| '|' || BELEG || '|' || KAT_ID || '|' || GEGENINHABER";
    // The copy keeps the voucher 2025 02 0001 of its source instead of drawing a new number.
    EXPECT_EQ(row(copy, fields), row(50, fields));
    // The copy is recorded under the logged-in user 1, while its source was recorded by user 2.
    EXPECT_EQ(row(copy, "ERFASSTVON"), "1");
    EXPECT_FALSE(am_qivKassenbuchEingabe()->EditEntry(999));
}

TEST_F(EingabeTest, AForeignAccountIsRefusedBeforeTheFormOpens)
{
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1400)");
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ) "
               "VALUES (60, 2, '2025-02-10', 1, 'Fremd')");
    dmPAR()->SetBool("MITRECHTEVERWALTUNG", true);
    dmPAR()->ReloadCache();
    EXPECT_EQ(am_qivKassenbuchEingabe()->NewEntry(2), 0);
    EXPECT_TRUE(lastMessage().endsWith(" für dieses Konto"));
    // Emptied so that the next check cannot be met by the message of NewEntry().
    recordedMessages().clear();
    EXPECT_EQ(am_qivKassenbuchEingabe()->CopyEntry(60), 0);
    EXPECT_TRUE(lastMessage().endsWith(" für dieses Konto"));
    EXPECT_FALSE(am_qivKassenbuchEingabe()->isVisible());
}

TEST_F(EingabeTest, AVoucherDrawnButNotCommittedIsNotDrawnTwice)
{
    fb::Database other;
    other.attach(db.params());
    fb::Transaction a(&datenbank.dbMandant);
    fb::Transaction b(&other);
    const TDateTime datum = TDateTime::encodeDate(2025, 2, 20);
    a.start();
    b.start();
    // Transaction a stays open with its number, so the draw of b for the same account and month
    // throws instead of handing out 0001 again.
    const QString numberA = QivDrawBelegNummer(a, 2, 1, 1, datum);
    EXPECT_EQ(numberA, "2025 02 0001");
    fb::Query insert(&a);
    insert.setSql("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BELEG) "
                  "VALUES (70, 1, '2025-02-20', 1, 'A', '2025 02 0001')");
    insert.execute();
    EXPECT_THROW(QivDrawBelegNummer(b, 2, 1, 1, datum), QivBelegGesperrt);
    // Another account is not held up.
    EXPECT_EQ(QivDrawBelegNummer(b, 2, 1, 2, datum), "2025 02 0001");
    a.commit();
    // After the commit b sees the row of a, although b was started earlier, and goes on to 0002.
    EXPECT_EQ(QivDrawBelegNummer(b, 2, 1, 1, datum), "2025 02 0002");
    b.rollback();
}

TEST_F(EingabeTest, AnAmountBeyondTheColumnIsRefusedWithItsLimit)
{
    const struct
    {
        const char* einnahme;
        const char* ausgabe;
        const char* message;
    } cases[] = {
        {"12345678901234,56", "",
         "Der Betrag im Feld Einnahmebetrag ist zu groß.\rErlaubt sind höchstens "
         "9.999.999.999,99."},
        {"", "10000000000",
         "Der Betrag im Feld Ausgabebetrag ist zu groß.\rErlaubt sind "
         "höchstens 9.999.999.999,99."},
    };
    // 10000000000 is one cent above the limit and 9999999999,99 below is the limit itself, so both
    // sides of the border are tested.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.einnahme);
        whenShown({[&] {
            amounts(c.einnahme, c.ausgabe);
            type(control<TDBEdit>("ed_Kurz"), "Groß");
            ok();
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
            EXPECT_TRUE(am_qivKassenbuchEingabe()->isVisible());
            control<QPushButton>("bb_Cancel")->click();
        }});
        EXPECT_EQ(am_qivKassenbuchEingabe()->NewEntry(1), 0);
    }
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIVEA"), 0);

    whenShown({[&] {
        amounts("9999999999,99", "");
        type(control<TDBEdit>("ed_Kurz"), "Grenze");
        ok();
    }});
    const int grenze = am_qivKassenbuchEingabe()->NewEntry(1);
    ASSERT_GT(grenze, 0);
    EXPECT_EQ(row(grenze, "BETRAG || ''"), "9999999999.99");
}

namespace {

// A second workstation on the same database, committing each statement at once.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const fb::ConnectionParams& params) { database_.attach(params); }
    void execute(const QString& sql)
    {
        fb::Transaction tr(&database_);
        tr.executeImmediate(sql);
        tr.commit();
    }
    // Whether it gets the account's row lock without waiting, i.e. nobody holds it.
    bool canLockAccount(int kontoId)
    {
        fb::Transaction tr(&database_);
        fb::Query lock(&tr);
        lock.setSql(QStringLiteral("SELECT ID FROM VQ_QIV WHERE ID = %1 WITH LOCK").arg(kontoId));
        try {
            lock.execute();
        } catch (const fb::ServerError& error) {
            return !error.isLockConflict();
        }
        return true;
    }

private:
    fb::Database database_;
};

} // namespace

TEST_F(EingabeTest, AnEntryChangedOnAnotherWorkstationIsReloadedNotOverwritten)
{
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ) "
               "VALUES (60, 1, '2025-02-10', 5, 'Alt')");
    OtherWorkstation other(db.params());
    // The queue answers the question whether to reload, which appears while ok() is still running.
    recordedMessages().queueAnswer(ModalResult::Yes);
    whenShown({[&] {
        other.execute("UPDATE VQ_QIVEA SET BETRAG = 7 WHERE ID = 60");
        type(control<TDBEdit>("ed_Kurz"), "Meins");
        ok();
        ASSERT_TRUE(lastMessage().startsWith("Der Datensatz wurde inzwischen an einem anderen "
                                             "Arbeitsplatz geändert oder gelöscht."));
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Confirmation);
        // The refused save wrote nothing: the short text is still the old one and the amount is
        // the 7 of the other workstation.
        EXPECT_EQ(row(60, "KURZ || '|' || BETRAG"), "Alt|7.00");
        // Reloaded: the other workstation's amount, the own input gone.
        EXPECT_TRUE(am_qivKassenbuchEingabe()->isVisible());
        EXPECT_EQ(control<TDBEdit>("ed_Kurz")->text(), "Alt");
        EXPECT_EQ(control<TZymEdit>("ed_Einnahme")->GetAsCurrency(), Currency(7));
        // After the reload the same input is saved on top of the new state, which gives Meins with
        // 7.00.
        type(control<TDBEdit>("ed_Kurz"), "Meins");
        ok();
    }});
    EXPECT_TRUE(am_qivKassenbuchEingabe()->EditEntry(60));
    EXPECT_EQ(row(60, "KURZ || '|' || BETRAG"), "Meins|7.00");
}

TEST_F(EingabeTest, ARefusedSaveLetsGoOfTheAccountAndDrawsItsVoucherAgain)
{
    expectErrorBoxes();
    OtherWorkstation other(db.params());
    whenShown({[&] {
        // The cash book was closed on another workstation after the form opened.
        other.execute("UPDATE VQ_QIV SET KABSCHLUSS = '2025-02-28' WHERE ID = 1");
        // 20.02. lies after the closing date at opening, 31.01., but before the new one, 28.02.,
        // so the check must read the account again at saving.
        setDate("2025-02-20");
        amounts("10", "");
        ok();
        EXPECT_EQ(lastMessage(), "Der letzte Kassenabschluss war am 28.02.2025");
        EXPECT_TRUE(other.canLockAccount(1));

        // A category deleted meanwhile makes the insert fail after the voucher was drawn.
        setDate("2025-03-05");
        choose(control<TQuyDBKeyComboBox>("cb_Kategorie"), "5");
        other.execute("DELETE FROM VQ_QIVKAT WHERE ID = 5");
        ok();
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
        EXPECT_TRUE(am_qivKassenbuchEingabe()->isVisible());
        EXPECT_TRUE(other.canLockAccount(1));
        // The drawn number is taken out of the record and not remembered for the account, so the
        // next save can draw it again.
        EXPECT_TRUE(am_qivKassenbuchEingabe()->dt->fieldByName("BELEG").isNull());
        EXPECT_EQ(db.count("SELECT ID FROM VQ_PAR WHERE NAME = 'QIV_B0001'"), 0);

        auto* kategorie = control<TQuyDBKeyComboBox>("cb_Kategorie");
        choose(kategorie, kategorie->KeyList().first());
        ok();
    }});
    const int id = am_qivKassenbuchEingabe()->NewEntry(1);
    ASSERT_GT(id, 0);
    // Still 0001: the failed save left no gap in the numbering of March.
    EXPECT_EQ(row(id, "BELEG || '|' || DATUM"), "2025 03 0001|2025-03-05");
    EXPECT_EQ(db.value("SELECT WERT FROM VQ_PAR WHERE NAME = 'QIV_B0001'"), "2025 03 0001");
}
