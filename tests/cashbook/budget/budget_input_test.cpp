/*
 * Enters budgets through the modal dialog and checks the proposed period, the order of the input
 * checks, the rule against overlapping periods and the saved rows. The fixture stores three
 * budgets, and the expected results depend on their dates, categories and institutions. Steps for
 * the dialog are registered before NewBudget or EditBudget opens it. The fixture also connects the
 * database's notification hook to the main window, where an event filter counts the data-changed
 * messages.
 */
#include "base/dates/calendar.h"
#include "cashbook/budget/am_qiv_budget_eingabe.h"
#include "database/startup_hooks.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/db_date_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/window_message.h"
#include "services/cache/dm_fast.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/support/neutral_database_hooks.h"

#include <QGroupBox>

using namespace vt::test;

namespace {

// Category Miete (5) has a budget from 01.12.2024 to 31.01.2025 for all institutions and one for
// institution 1 over 2025; category Strom (6) has one without end from 01.01.2025.
class BudgetInputTest : public CodesTest
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonnenschein')");
        budget(1, 5, "2024-12-01", "'2025-01-31'", "300", "NULL");
        budget(2, 5, "2025-01-01", "'2025-12-31'", "800", "1");
        budget(3, 6, "2025-01-01", "NULL", "50", "NULL");
        // The fixed IDs end at 3 and the generator starts at 10, so the first budget a test saves
        // gets ID 11.
        db.execute("SET GENERATOR VQ_QIVUDGET TO 10");
        // Passes notifications from the database layer on to the real main window, where
        // dataChanged can see them.
        databaseHooks().postMainWindowMessage = [](int message, qintptr w, qintptr l) {
            QuyPostMainFormMessage(message, w, l);
        };
        main().installEventFilter(&dataChanged);
    }
    void TearDown() override
    {
        // The filter is a member of this fixture and the hooks are global, so both are undone
        // before the base fixture is taken down. Otherwise the hook would stay set for later
        // tests.
        main().removeEventFilter(&dataChanged);
        installNeutralDatabaseHooks();
        CodesTest::TearDown();
    }

    // The text for bis goes into the statement as it is, so a date must bring its own quotes and
    // an open end is passed as NULL. The same goes for kita, where NULL means all institutions.
    // The date von is quoted by the template.
    void budget(int id, int kat, const char* von, const char* bis, const char* betrag,
                const char* kita)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, VON, BIS, BUDGET, "
                                  "KITA_ID, ERFASSTVON) VALUES (%1, %2, '%3', %4, %5, %6, 1)")
                       .arg(id)
                       .arg(kat)
                       .arg(QLatin1String(von), QLatin1String(bis), QLatin1String(betrag),
                            QLatin1String(kita)));
    }

    // A new budget of the category as the user types it and saves; the messages it got, and
    // Cancel when it stayed open.
    QStringList enter(int kat, const QString& von, const QString& bis, const QString& betrag)
    {
        QStringList shown;
        Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();
        messages().clear();
        // The step runs while NewBudget is still on the stack, so capturing the locals by
        // reference is fine.
        whenShown(form, [&] {
            child<TDBDateEdit>(form, "ed_Von")->setText(von);
            child<TDBDateEdit>(form, "ed_Bis")->setText(bis);
            child<TZymEdit>(form, "ed_Budget")->setText(betrag);
            click(form, "bb_OK");
            // A refused OK leaves the modal result at None and the dialog open. Without Cancel,
            // NewBudget would not return.
            if (form->GetModalResult() == ModalResult::None)
                click(form, "bb_Cancel");
        });
        const int id = form->NewBudget(kat, TDateTime());
        for (const RecordedMessage& message : messages().messages())
            shown << message.text();
        // NewBudget gives 0 when nothing was saved. A clean save therefore yields just "saved",
        // and a refusal just its messages.
        if (id != 0)
            shown << QStringLiteral("saved");
        return shown;
    }

    // Counts the data-changed messages that reach the main window.
    struct Counter : QObject
    {
        int count = 0;
        // The event type is tested before the cast, as other events are not of this class.
        // Returning false lets each event go on to the window.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == TQuyWindowMessage::eventType() &&
                static_cast<TQuyWindowMessage*>(event)->message() == QuyMsgDataChanged)
                ++count;
            return false;
        }
    } dataChanged;
};

TEST_F(BudgetInputTest, ANewBudgetProposesTheYearOfItsDateAndIsSaved)
{
    Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();
    QStringList shown;
    whenShown(form, [&] {
        shown << form->windowTitle() << child<TDBDateEdit>(form, "ed_Von")->text()
              << child<TDBDateEdit>(form, "ed_Bis")->text();
        // Asks whether the group would be visible inside the form, independent of whether the form
        // itself is on screen. Without a current institution it is hidden.
        EXPECT_FALSE(child<QGroupBox>(form, "gb_Kita")->isVisibleTo(form));
        child<TZymEdit>(form, "ed_Budget")->setText(QStringLiteral("1200,00"));
        click(form, "bb_OK");
    });
    // The date is given as day, month, year. From 15.06.2026 the dialog proposes the whole year,
    // 01.01.2026 to 31.12.2026.
    const int id = form->NewBudget(5, QuyEncodeDateChecked(15, 6, 2026));
    // The notifications are posted and not sent, so they reach the filter when the events are
    // processed. One save gives two of them.
    runPostedEvents();

    EXPECT_EQ(shown, (QStringList{"Budget anlegen ...", "01.01.2026", "31.12.2026"}));
    EXPECT_EQ(id, 11);
    // The comma amount is stored as 1200.00, and the final 0 stands for an empty KITA_ID.
    EXPECT_EQ(value("SELECT KAT_ID || '/' || VON || '/' || BIS || '/' || BUDGET || '/' || "
                    "ERFASSTVON || '/' || COALESCE(KITA_ID, 0) FROM VQ_QIVUDGET WHERE ID=11"),
              "5/2026-01-01/2026-12-31/1200.00/1/0");
    EXPECT_EQ(dataChanged.count, 2);
}

TEST_F(BudgetInputTest, ThePeriodChoiceFillsVonAndBis)
{
    Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();
    QString shown;
    whenShown(form, [&] {
        // Choice 6 with 15.05.2025 fills in the calendar quarter around that date, 01.04.2025 to
        // 30.06.2025.
        form->findChild<Tam_frZeitraum*>()->SetZeitraum(6, QuyEncodeDateChecked(15, 5, 2025));
        shown = child<TDBDateEdit>(form, "ed_Von")->text() + u'-' +
                child<TDBDateEdit>(form, "ed_Bis")->text();
        click(form, "bb_Cancel");
    });
    // Cancel returns 0, and the three rows from SetUp remain the only ones.
    EXPECT_EQ(form->NewBudget(5, TDateTime()), 0);
    EXPECT_EQ(shown, "01.04.2025-30.06.2025");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVUDGET"), "3");
}

TEST_F(BudgetInputTest, TheChecksRunInOrderAndBudgetsNeverShareADay)
{
    const QString overlap = QStringLiteral(
        "Der eingegebene Zeitraum überschneidet sich mit einem bereits existierenden Zeitraum.");
    const QString vonBis = QStringLiteral("Das von-Datum muss kleiner als das bis-Datum sein. "
                                          "(Budget gilt für die Zeit von - bis)");
    struct Case
    {
        int kat;
        QString von, bis, betrag, message; // no message: saved
    };
    // Some rows break two rules to fix the order. Amount 0 with reversed dates reports the amount,
    // and the oversized amount in 2026 is reported although category 6 is already taken by its
    // open-ended budget. The two saved rows touch their neighbours without sharing a day:
    // 31.12.2024 lies right before 01.01.2025, and 01.02.2025 right after 31.01.2025. The last one
    // also shows that negative amounts are accepted and that a budget for all institutions may
    // overlap one for a single institution.
    const Case cases[] = {
        {5, "01.01.2025", "31.12.2025", "100", overlap}, // shares January
        {5, "31.01.2025", "28.02.2025", "100", overlap}, // the last day counts
        {5, "01.03.2025", "01.03.2025", "100", vonBis},
        {5, "01.03.2025", "", "100", vonBis},
        {5, "", "01.03.2025", "100", vonBis},
        {5, "01.02.2025", "31.12.2025", "0", "Das Feld Das Budget beträgt muss ausgefüllt werden."},
        {5, "01.02.2025", "01.01.2025", "0", "Das Feld Das Budget beträgt muss ausgefüllt werden."},
        {6, "01.01.2026", "31.12.2026", "12345678901234,56",
         "Der Betrag im Feld Das Budget beträgt ist zu groß.\rErlaubt sind höchstens "
         "9.999.999.999,99."},
        {6, "01.01.2030", "31.12.2030", "100", overlap}, // after an open end
        {6, "01.01.2024", "31.12.2024", "100", {}},
        // Institution 1 has its own budget over 2025; this one is for all of them.
        {5, "01.02.2025", "31.12.2025", "-500", {}},
    };
    // Starts with the rows from SetUp and grows with each saved case, since all cases share one
    // database. It ends at 5.
    int rows = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.von + u' ' + c.bis + u' ' + c.betrag).toStdString());
        const bool saves = c.message.isEmpty();
        // Comparing the whole list makes sure that a refusal shows exactly one message, even when
        // several rules are broken.
        EXPECT_EQ(enter(c.kat, c.von, c.bis, c.betrag),
                  QStringList{saves ? QStringLiteral("saved") : c.message});
        rows += saves ? 1 : 0;
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVUDGET"), QString::number(rows));
    }
}

TEST_F(BudgetInputTest, EditingExcludesTheOwnRowAndUnknownIdsOpenNothing)
{
    Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();
    QString shown;
    whenShown(form, [&] {
        shown = form->windowTitle() + u' ' + child<TZymEdit>(form, "ed_Budget")->text();
        click(form, "bb_OK");
    });
    // Saved unchanged, budget 1 covers the same days as its own stored row. The overlap check must
    // leave that row out, or no budget could be edited.
    EXPECT_TRUE(form->EditBudget(1));
    // The first 22 characters are the title and the blank after it, so the amount that follows is
    // not compared.
    EXPECT_EQ(shown.left(22), "Budget bearbeiten ... ");
    EXPECT_EQ(messages().count(), 0);
    EXPECT_FALSE(form->EditBudget(99));
}

TEST_F(BudgetInputTest, WithACurrentInstitutionTheBudgetMustNameOne)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (2, 'Regenbogen')");
    datenbank.SetAktKita(2);
    // Reloads the cached data after the new institution has been inserted and made current, so
    // that the dialog can offer it.
    dmFast()->LoadAll();
    Tam_qivBudgetEingabe* form = am_qivBudgetEingabe();
    QStringList shown;
    whenShown(form, [&] {
        shown << QString::number(child<QGroupBox>(form, "gb_Kita")->isVisibleTo(form));
        child<TZymEdit>(form, "ed_Budget")->setText(QStringLiteral("1200"));
        // The first OK is refused although institution 2 is the current one, so the dialog does
        // not fill it in by itself. After the choice the second OK saves.
        click(form, "bb_OK");
        shown << messages().last().text();
        choose(child<TQuyDBKeyComboBox>(form, "cb_Kita"), 2);
        click(form, "bb_OK");
    });
    const int id = form->NewBudget(5, QuyEncodeDateChecked(15, 6, 2026));
    EXPECT_EQ(shown, (QStringList{"1", "Das Feld Budget gehört zur Einrichtung muss ausgefüllt "
                                       "werden."}));
    EXPECT_EQ(value(QStringLiteral("SELECT KITA_ID FROM VQ_QIVUDGET WHERE ID=%1").arg(id)), "2");
}

} // namespace
