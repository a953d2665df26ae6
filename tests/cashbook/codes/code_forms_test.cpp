/*
 * Operates the input forms for categories and cost centres as a user would and checks the returned
 * ID, the messages and the stored row. The New, Edit and Copy calls block while their form is
 * open, so a test first registers a step with whenShown and then makes the call; the step fills in
 * the fields, clicks, and collects what it saw for comparison afterwards. The forms are shared
 * instances used again from call to call.
 */
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/zym_edit.h"
#include "tests/cashbook/codes/codes_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QToolButton>

using namespace vt::test;

namespace {

class CodeFormsTest : public CodesTest
{
protected:
    // Enters the edit as a click or a tab would.
    static void enter(QWidget* edit)
    {
        // Sent straight to the edit, so its handler runs whether or not the window has the real
        // focus. The tab reason is one for which a QLineEdit selects its text on entry.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &in);
    }
};

// Entering the empty BEZ proposes the short name there, selected. The first OK is refused because
// MIETE equals the existing Miete apart from case; the form stays open, so the same step can
// correct the name and save. BEZ keeps the proposed MIETE.
TEST_F(CodeFormsTest, AProposedShortNameShowsAndIsCheckedAgainstTheOthersIgnoringCase)
{
    Tam_qivKategorieEingabe* form = am_qivKategorieEingabe();
    QStringList seen;
    whenShown(form, [&] {
        auto* kurz = child<TDBEdit>(form, "ed_Kurz");
        auto* bez = child<TDBEdit>(form, "ed_Bez");
        seen << form->windowTitle() << kurz->text();
        enter(bez);
        seen << bez->text() << bez->selectedText();
        click(form, "bb_OK");
        seen << messages().last().text();
        type(kurz, QStringLiteral("Mietnebenkosten"));
        click(form, "bb_OK");
    });
    const int id = form->NewKategorie(QStringLiteral("MIETE"), {});

    EXPECT_EQ(seen,
              (QStringList{"Kategorie anlegen ...", "MIETE", "MIETE", "MIETE",
                           "Es existiert bereits eine Kategorie\rmit der Bezeichnung MIETE"}));
    EXPECT_EQ(id, 11);
    EXPECT_EQ(value("SELECT KURZ || '/' || BEZ FROM VQ_QIVKAT WHERE ID=11"),
              "Mietnebenkosten/MIETE");
    EXPECT_EQ(value("SELECT ERFASSTVON FROM VQ_QIVKAT WHERE ID=11"), "1");
}

TEST_F(CodeFormsTest, MissingTextsAreRefusedInOrderAndNothingIsWritten)
{
    struct Case
    {
        QString kurz, bez, message;
    };
    // The third case breaks two rules at once, a taken name and an empty BEZ, and shows that the
    // duplicate check comes before the one for BEZ.
    const Case cases[] = {
        {"", "Garten", "Das Feld Kurzname muss ausgefüllt werden."},
        {"Garten", "", "Das Feld Bezeichnung muss ausgefüllt werden."},
        {"haus", "", "Es existiert bereits eine Kostenstelle\rmit der Bezeichnung haus"},
    };
    Tam_qivKostenstellenEingabe* form = am_qivKostenstellenEingabe();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages().clear();
        // Tells a form that did not open from one that opened with an empty field.
        QString shownKurz = QStringLiteral("<not shown>");
        whenShown(form, [&] {
            // Read before typing, because the form is reused: in the third run a leftover would
            // show as Garten from the second.
            shownKurz = child<TDBEdit>(form, "ed_Kurz")->text();
            type(child<TDBEdit>(form, "ed_Kurz"), c.kurz);
            type(child<TDBEdit>(form, "ed_Bez"), c.bez);
            click(form, "bb_OK");
            click(form, "bb_Cancel");
        });
        EXPECT_EQ(form->NewKostenstelle(), 0);
        EXPECT_EQ(shownKurz, "");
        ASSERT_EQ(messages().count(), 1);
        EXPECT_EQ(messages().last().text(), c.message);
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKST"), "1");
    }
}

// The cancelled copy returns 0 and takes no number, since the saved one still gets 11, the first
// after the generator's 10. Only KURZ has to be unique: the new row keeps the BEZ Haus of row 7.
TEST_F(CodeFormsTest, ACancelledCopyClosesTheFormAndASavedOneIsANewRow)
{
    Tam_qivKostenstellenEingabe* form = am_qivKostenstellenEingabe();
    QString shown;
    whenShown(form, [&] {
        shown =
            child<TDBEdit>(form, "ed_Kurz")->text() + u'/' + child<TDBEdit>(form, "ed_Bez")->text();
        click(form, "bb_Cancel");
    });
    EXPECT_EQ(form->CopyKostenstelle(7), 0);
    EXPECT_EQ(shown, "Haus/Haus");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKST"), "1");

    whenShown(form, [&] {
        type(child<TDBEdit>(form, "ed_Kurz"), QStringLiteral("Haus 2"));
        click(form, "bb_OK");
    });
    EXPECT_EQ(form->CopyKostenstelle(7), 11);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(value("SELECT KURZ || '/' || BEZ FROM VQ_QIVKST WHERE ID=11"), "Haus 2/Haus");

    // Saving an unchanged row is no duplicate of itself.
    whenShown(form, [&] { click(form, "bb_OK"); });
    EXPECT_TRUE(form->EditKostenstelle(7));
    EXPECT_EQ(messages().count(), 0);
}

// No step is registered here, so nothing in the test would close a form that opened by mistake.
TEST_F(CodeFormsTest, UnknownIdsOpenNoWindow)
{
    EXPECT_FALSE(am_qivKategorieEingabe()->EditKategorie(99));
    EXPECT_EQ(am_qivKategorieEingabe()->CopyKategorie(99), 0);
    EXPECT_FALSE(am_qivKostenstellenEingabe()->EditKostenstelle(99));
    EXPECT_EQ(am_qivKostenstellenEingabe()->CopyKostenstelle(99), 0);
    EXPECT_FALSE(am_qivKategorieEingabe()->isVisible());
    EXPECT_FALSE(am_qivKostenstellenEingabe()->isVisible());
}

TEST_F(CodeFormsTest, TheEntryFormCreatesACategoryFromTheEntrysShortName)
{
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Kasse', 'K', 1)");
    Tam_qivKassenbuchEingabe* entry = am_qivKassenbuchEingabe();
    Tam_qivKategorieEingabe* form = am_qivKategorieEingabe();
    QStringList seen;
    whenShown(entry, [&] {
        type(child<TDBEdit>(entry, "ed_Kurz"), QStringLiteral("Porto"));
        child<TZymEdit>(entry, "ed_Ausgabe")->setText(QStringLiteral("3,50"));
        // Registered inside the outer step and before the click, because that click blocks until
        // the category form has closed again.
        whenShown(form, [&] {
            seen << child<TDBEdit>(form, "ed_Kurz")->text();
            type(child<TDBEdit>(form, "ed_Bez"), QStringLiteral("Portokosten"));
            click(form, "bb_OK");
        });
        child<QToolButton>(entry, "bb_NeueKategorie")->click();
        seen << child<TQuyDBKeyComboBox>(entry, "cb_Kategorie")->currentText();
        click(entry, "bb_OK");
        // A refused OK leaves no result. Its message then goes into the compared list, so a
        // failure shows the reason, and Cancel ends the entry form.
        if (entry->GetModalResult() == ModalResult::None) {
            seen << messages().last().text();
            click(entry, "bb_Cancel");
        }
    });
    const int id = entry->NewEntry(1);

    EXPECT_EQ(seen, (QStringList{"Porto", "Porto"}));
    EXPECT_EQ(messages().count(), 0);
    EXPECT_EQ(value("SELECT BEZ FROM VQ_QIVKAT WHERE ID=11"), "Portokosten");
    EXPECT_EQ(value(QStringLiteral("SELECT KAT_ID FROM VQ_QIVEA WHERE ID=%1").arg(id)), "11");
}

} // namespace
