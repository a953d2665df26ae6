/*
 * Tests the wizard on a form with three pages: which page is active, what status line and buttons
 * show, and when the page events run. A page change can start from a button, an index, the hiding
 * or deletion of the active page, or the focus moving to another page. Hidden pages are neither
 * visited nor counted. A page can refuse to be left through OnChanging, and the buttons are locked
 * while page events run.
 */
#include "base/ui/ui_layout.h"
#include "framework/controls/zym_wizard.h"
#include "framework/controls/zym_wizard_page.h"
#include "framework/forms/zym_form.h"
#include "tests/framework/key_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vt::test;

namespace {

// A form filled by a wizard with three pages, each holding one edit.
struct WizardForm
{
    // Each page is given the wizard when it is created, so the pages get the indexes 0 to 2 in
    // this order. The handler is set after that and counts only later changes.
    WizardForm()
    {
        form.resize(500, 300);
        for (int i = 0; i < 3; ++i) {
            auto* page = new TZymWizardPage(wz);
            page->setObjectName(QStringLiteral("page%1").arg(i));
            auto* layout = new QVBoxLayout(page);
            layout->addWidget(new QLineEdit(page));
            pages.append(page);
        }
        wz->OnChangePage = [this](TZymWizard*) { ++pageChanges; };
    }

    QPushButton* back() const { return wz->BtnBack()->Button(); }
    QPushButton* next() const { return wz->BtnNext()->Button(); }
    QPushButton* cancel() const { return wz->BtnCancel()->Button(); }
    // Finds the status line by the start of its text. Only direct children of the wizard are
    // searched, so a label inside a page is not taken for it; the result is empty when there is
    // none.
    QString status() const
    {
        for (auto* label : wz->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->text().startsWith("Seite"))
                return label->text();
        return {};
    }

    // Must stay before wz: members are initialised in the order of their declaration, and the
    // wizard is created with the address of the form.
    TZymForm form;
    TZymWizard* wz = new TZymWizard(&form);
    QList<TZymWizardPage*> pages;
    int pageChanges = 0;
};

} // namespace

TEST(ZymWizard, HiddenPageIsSkippedAndNotCounted)
{
    WizardForm f;
    f.pages[1]->SetRuntimeVisible(false);
    f.form.show();
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);
    EXPECT_EQ(f.status(), "Seite 1 von 2");
    EXPECT_FALSE(f.back()->isEnabled());
    EXPECT_EQ(f.back()->text(), "< &Zurück");
    EXPECT_EQ(f.cancel()->text(), "Abbrechen");

    f.next()->click();
    EXPECT_EQ(f.wz->ActivePage(), f.pages[2]);
    EXPECT_TRUE(f.pages[2]->isVisible());
    EXPECT_FALSE(f.pages[0]->isVisible());
    // The third page is number 2 of 2 here, because the hidden one takes no number.
    EXPECT_EQ(f.status(), "Seite 2 von 2");
    // Without SetLast_TAction the button is switched off on the last page and keeps its usual
    // caption.
    EXPECT_FALSE(f.next()->isEnabled());
    EXPECT_EQ(f.next()->text(), "&Weiter >");

    f.back()->click();
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);
    // One change forward and one back; showing the form for the first time does not count.
    EXPECT_EQ(f.pageChanges, 2);

    // The buttons sit at the bottom right: cancel 5 pixels from the edge, next 15 before it.
    EXPECT_EQ(f.cancel()->geometry().right() + 1, f.wz->width() - 5);
    // QRect::right() is x + width - 1, so the added 1 gives the outer edge. Next and back touch
    // without a gap.
    EXPECT_EQ(f.next()->geometry().right() + 1, f.cancel()->x() - 15);
    EXPECT_EQ(f.back()->geometry().right() + 1, f.next()->x());
}

TEST(ZymWizard, IndexesMovePagesAndInvalidOnesAreIgnored)
{
    WizardForm f;
    f.form.show();
    // Moving the third page to the front pushes the others along. The active page stays the same
    // object, so its index goes from 0 to 1 and the status to 2 of 3.
    f.pages[2]->SetIndex(0);
    EXPECT_EQ(f.wz->Pages(), (QList<TZymWizardPage*>{f.pages[2], f.pages[0], f.pages[1]}));
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);
    EXPECT_EQ(f.wz->ActivePageIndex(), 1);
    EXPECT_EQ(f.status(), "Seite 2 von 3");

    // With three pages the valid indexes are 0 to 2; 3 and -1 lie just outside on either side.
    f.wz->SetActivePageIndex(3);
    f.wz->SetActivePageIndex(-1);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);

    // A page remembers its index until it joins a wizard.
    auto* late = new TZymWizardPage();
    late->SetIndex(1);
    EXPECT_EQ(late->Index(), -1);
    late->SetWizard(f.wz);
    EXPECT_EQ(late->Index(), 1);

    // The active page leaving hands over to the page before it.
    delete f.pages[0];
    // The order was pages[2], late, pages[0], pages[1], so late comes before the deleted page.
    // Four pages less one leaves three. The entry f.pages[0] must not be used any more.
    EXPECT_EQ(f.wz->ActivePage(), late);
    EXPECT_EQ(f.wz->Pages().size(), 3);
}

TEST(ZymWizard, LastPageRunsTheFinalActionWhenThePageAllows)
{
    WizardForm f;
    f.wz->BtnNext()->SetLast_TAction(true);
    f.wz->BtnNext()->SetLast_Caption("Speichern");
    f.form.show();
    EXPECT_EQ(f.next()->text(), "&Weiter >");
    f.wz->SetActivePageIndex(2);
    EXPECT_EQ(f.next()->text(), "Speichern");
    EXPECT_TRUE(f.next()->isEnabled());

    int lastActions = 0;
    bool allow = false;
    f.wz->OnLastAction = [&](TZymWizard*) { ++lastActions; };
    // Reads allow at each call, so the same handler first refuses and then agrees.
    f.pages[2]->OnChanging = [&](TZymWizardPage*, bool& allowChange) { allowChange = allow; };
    f.next()->click();
    // The refusal holds back the final action too, not only a change of page.
    EXPECT_EQ(lastActions, 0);
    allow = true;
    f.next()->click();
    EXPECT_EQ(lastActions, 1);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[2]);
}

TEST(ZymWizard, PageEventsRunWithTheButtonsLockedAndMayVeto)
{
    WizardForm f;
    f.form.show();
    QStringList events;
    // Combined with && in the handlers, so a single call with unlocked buttons makes it false for
    // good.
    bool buttonsLocked = true;
    bool allow = false;
    f.pages[0]->OnChanging = [&](TZymWizardPage* p, bool& allowChange) {
        events << "changing " + p->objectName();
        buttonsLocked = buttonsLocked && !f.next()->isEnabled() && !f.cancel()->isEnabled();
        allowChange = allow;
    };
    f.pages[1]->OnShow = [&](TZymWizardPage* p) {
        events << "show " + p->objectName();
        // At this point the new page is already visible, but the buttons are still locked.
        buttonsLocked = buttonsLocked && !f.next()->isEnabled() && p->isVisible();
    };
    f.pages[1]->OnChangeBack = [&](TZymWizardPage* p) { events << "back " + p->objectName(); };

    f.next()->click();
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);
    EXPECT_TRUE(f.next()->isEnabled());
    EXPECT_TRUE(f.cancel()->isEnabled());
    // The buttons return to what the page calls for and are not simply switched on: there is
    // nothing before the first page.
    EXPECT_FALSE(f.back()->isEnabled());
    EXPECT_EQ(f.pageChanges, 0);

    allow = true;
    f.next()->click();
    f.back()->click();
    // The refused click leaves one entry, the allowed one adds two, and going back adds one from
    // the page that is left.
    EXPECT_EQ(events,
              (QStringList{"changing page0", "changing page0", "show page1", "back page1"}));
    EXPECT_TRUE(buttonsLocked);
    EXPECT_EQ(f.pageChanges, 2);

    // An error of a page event reaches the caller; the buttons get their states back.
    f.pages[0]->OnChanging = [](TZymWizardPage*, bool&) { throw std::runtime_error("nein"); };
    // Called directly and not through click(), because Qt does not support exceptions passing
    // through its signal and event handling.
    EXPECT_THROW(f.wz->MoveForward(), std::runtime_error);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[0]);
    EXPECT_TRUE(f.next()->isEnabled());
    EXPECT_TRUE(f.cancel()->isEnabled());
}

TEST(ZymWizard, PageSwitchesFollowEnableBackAndRuntimeVisible)
{
    WizardForm f;
    f.form.show();
    f.next()->click();
    EXPECT_TRUE(f.back()->isEnabled());
    f.pages[1]->SetEnableBack(false);
    EXPECT_FALSE(f.back()->isEnabled());

    // Hiding the active page moves forward with the events; on the last page nothing moves.
    int shown = 0;
    f.pages[2]->OnShow = [&](TZymWizardPage*) { ++shown; };
    f.pages[1]->SetRuntimeVisible(false);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[2]);
    EXPECT_EQ(shown, 1);
    f.pages[2]->SetRuntimeVisible(false);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[2]);

    // A hidden page that is not active changes the buttons at once.
    f.pages[2]->SetRuntimeVisible(true);
    f.wz->SetActivePageIndex(0);
    EXPECT_TRUE(f.next()->isEnabled());
    // pages[1] is still hidden from above, so hiding pages[2] as well leaves nothing after the
    // first page and next is switched off.
    f.pages[2]->SetRuntimeVisible(false);
    EXPECT_FALSE(f.next()->isEnabled());
}

TEST(ZymWizard, FocusGoesToTheShownPage)
{
    WizardForm f;
    // A widget has the focus only in an active window, so the form is activated and its pending
    // events are processed before focus is checked.
    showActive(&f.form);
    QApplication::processEvents();
    auto* second = f.pages[1]->findChild<QLineEdit*>();
    f.next()->click();
    QApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());

    // Focusing a control on another page shows that page.
    auto* third = f.pages[2]->findChild<QLineEdit*>();
    // No button or index is involved: the focus alone has to bring the third page forward.
    QuyFocusControl(third);
    EXPECT_EQ(f.wz->ActivePage(), f.pages[2]);
    EXPECT_EQ(f.status(), "Seite 3 von 3");
}

TEST(ZymWizard, CancelClosesTheFormUnlessItsCloseQueryRefuses)
{
    WizardForm f;
    bool canClose = false;
    // The answer goes back through the reference argument. The handler reads canClose at each
    // query, so the second click closes the form that refused the first.
    QObject::connect(&f.form, &TZymForm::closeQuery, &f.form,
                     [&](TZymForm*, bool& allow) { allow = canClose; });
    f.form.show();
    f.cancel()->click();
    EXPECT_TRUE(f.form.isVisible());
    canClose = true;
    f.cancel()->click();
    EXPECT_FALSE(f.form.isVisible());
}
