/*
 * Shows one page at a time from a QStackedWidget and drives Back, Next and Cancel below it. Page
 * changes go through SetActivePage, which sets activePage_, switches the stack, refreshes the
 * strip through Layout and queues the focus move. The stack's currentChanged signal leads back
 * into SetActivePage, so a switch made directly on the stack is adopted too; rearranging_ mutes
 * that path while pages are inserted, removed or moved. Pages whose RuntimeVisible is false stay
 * in the stack but are skipped by navigation and by the page count.
 */
#include "framework/controls/zym_wizard.h"

#include "base/ui/qt_edge.h"
#include "framework/controls/zym_wizard_page.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Height of the strip with the buttons below the pages.
constexpr int kStripHeight = 42;

} // namespace

TZymWizard::TZymWizard(QWidget* parent) : QWidget(parent)
{
    stack_ = new QStackedWidget(this);
    btnBack_ = std::make_unique<TZymWizardBtn>(TZymWizardBtnKind::Back, this);
    btnNext_ = std::make_unique<TZymWizardBtnNext>(this);
    btnCancel_ = std::make_unique<TZymWizardBtn>(TZymWizardBtnKind::Cancel, this);
    btnBack_->Button()->setObjectName(QStringLiteral("BtnBack"));
    btnNext_->Button()->setObjectName(QStringLiteral("BtnNext"));
    btnCancel_->Button()->setObjectName(QStringLiteral("BtnCancel"));
    // Tab runs Next, Cancel, Back, although the buttons stand Back, Next, Cancel from left to
    // right.
    setTabOrder(btnNext_->Button(), btnCancel_->Button());
    setTabOrder(btnCancel_->Button(), btnBack_->Button());

    separator_ = new QFrame(this);
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    status_ = new QLabel(this);

    // A page shown from outside (focusing a control on it) becomes the active page.
    connect(stack_, &QStackedWidget::currentChanged, this, QuyGuard([this](int index) {
                if (!rearranging_)
                    SetActivePage(qobject_cast<TZymWizardPage*>(stack_->widget(index)));
            }));

    // The wizard fills its parent.
    if (parent && !parent->layout()) {
        // A parent that already has a layout is left alone; the wizard must then be placed by
        // whoever owns that layout.
        auto* fill = new QVBoxLayout(parent);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(this);
    }
    Layout();
}

// The child widgets still exist while this body runs; QWidget's destructor deletes them
// afterwards.
TZymWizard::~TZymWizard()
{
    // The pages go with the page stack; they must not call back into this half-destroyed wizard.
    stack_->disconnect(this);
    for (TZymWizardPage* page : Pages())
        page->wizard_ = nullptr;
}

QList<TZymWizardPage*> TZymWizard::Pages() const
{
    QList<TZymWizardPage*> pages;
    for (int i = 0; i < stack_->count(); ++i)
        pages.append(static_cast<TZymWizardPage*>(stack_->widget(i)));
    return pages;
}

TZymWizardPage* TZymWizard::ActivePage() const
{
    return activePage_;
}

int TZymWizard::ActivePageIndex() const
{
    // With no active page the -1 makes NextPage start at page 0 and PriorPage find nothing.
    return activePage_ ? stack_->indexOf(activePage_) : -1;
}

void TZymWizard::SetActivePageIndex(int index)
{
    if (index >= 0 && index < stack_->count())
        SetActivePage(static_cast<TZymWizardPage*>(stack_->widget(index)));
}

void TZymWizard::SetActivePage(TZymWizardPage* page)
{
    if (!page || page->wizard_ != this || page == activePage_)
        return;
    // The page stack hides the old page and takes the focus along to the new one.
    activePage_ = page;
    // activePage_ must be set before this call: currentChanged fires inside it and re-enters
    // SetActivePage, where the comparison with activePage_ ends the recursion.
    stack_->setCurrentWidget(page);
    Layout();
    QMetaObject::invokeMethod(this, QuyGuard(this, &TZymWizard::FocusActivePage),
                              Qt::QueuedConnection);
}

void TZymWizard::FocusActivePage()
{
    // Lets the page become visible before its first control takes the focus.
    QApplication::processEvents();
    // Read only after processEvents, because the events handled there may have changed or removed
    // the active page.
    TZymWizardPage* page = activePage_;
    if (!page)
        return;
    // The focus chain is a ring through the whole window, so controls outside the page are
    // filtered out and coming back to the page ends the search. If no control qualifies, the focus
    // stays where it is.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(page) &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool TZymWizard::StatusText() const
{
    // Asks for the label's own flag; isVisible() would also be false whenever the wizard itself is
    // not on screen.
    return !status_->isHidden();
}

void TZymWizard::SetStatusText(bool on)
{
    if (on == StatusText())
        return;
    status_->setVisible(on);
    status_->setEnabled(on);
}

void TZymWizard::Loaded()
{
    for (TZymWizardPage* page : Pages()) {
        if (page->RuntimeVisible()) {
            SetActivePage(page);
            break;
        }
    }
    // Needed when no page qualifies or the page is already active, as SetActivePage then does no
    // layout.
    Layout();
}

TZymWizardPage* TZymWizard::NextPage() const
{
    const QList<TZymWizardPage*> pages = Pages();
    // With pages 0, 1 and 2 and page 1 not RuntimeVisible, page 0 leads straight to page 2.
    for (int i = ActivePageIndex() + 1; i < pages.size(); ++i) {
        if (pages[i]->RuntimeVisible())
            return pages[i];
    }
    return nullptr;
}

TZymWizardPage* TZymWizard::PriorPage() const
{
    const QList<TZymWizardPage*> pages = Pages();
    for (int i = ActivePageIndex() - 1; i >= 0; --i) {
        if (pages[i]->RuntimeVisible())
            return pages[i];
    }
    return nullptr;
}

void TZymWizard::RunLocked(const std::function<void()>& event)
{
    // No second click while a page event runs; each button gets its state back afterwards,
    // also when the event fails.
    struct Lock
    {
        QList<QPair<QPushButton*, bool>> states;
        ~Lock()
        {
            for (const auto& [button, enabled] : states)
                button->setEnabled(enabled);
        }
    } lock;
    for (TZymWizardBtn* b :
         {btnBack_.get(), static_cast<TZymWizardBtn*>(btnNext_.get()), btnCancel_.get()}) {
        // The state is recorded before the button is disabled, so the destructor of lock can
        // restore it even during unwinding.
        lock.states.append({b->Button(), b->Button()->isEnabled()});
        b->Button()->setEnabled(false);
    }
    event();
}

void TZymWizard::MoveForward()
{
    // The target is fixed before OnChanging runs; the handler can veto the move through allow,
    // which starts as true so that a page without a handler lets it pass.
    TZymWizardPage* next = NextPage();
    if (!next)
        return;
    const int before = ActivePageIndex();
    bool allow = true;
    if (TZymWizardPage* page = activePage_; page && page->OnChanging)
        RunLocked([page, &allow] { page->OnChanging(page, allow); });
    if (allow) {
        SetActivePage(next);
        if (next->OnShow) {
            // This lock is taken after SetActivePage, so the states it saves and restores are
            // those worked out for the new page.
            RunLocked([next] {
                // Lets the new page paint before a possibly long OnShow; the buttons are already
                // disabled, so waiting clicks cannot navigate.
                QApplication::processEvents();
                next->OnShow(next);
            });
        }
    }
    // Compares positions instead of testing allow, so a vetoed move stays silent while a page
    // switch made by a handler is still reported.
    if (ActivePageIndex() != before && OnChangePage)
        OnChangePage(this);
}

// Going back cannot be vetoed: OnChangeBack gets no allow flag, and OnShow of the earlier page is
// not called.
void TZymWizard::MoveBack()
{
    TZymWizardPage* prior = PriorPage();
    if (!prior)
        return;
    const int before = ActivePageIndex();
    if (TZymWizardPage* page = activePage_; page && page->OnChangeBack)
        RunLocked([page] { page->OnChangeBack(page); });
    SetActivePage(prior);
    if (ActivePageIndex() != before && OnChangePage)
        OnChangePage(this);
}

void TZymWizard::ButtonClick(TZymWizardBtnKind kind)
{
    switch (kind) {
    case TZymWizardBtnKind::Back:
        MoveBack();
        break;
    case TZymWizardBtnKind::Next:
        if (NextPage()) {
            MoveForward();
        } else if (btnNext_->Last_TAction()) {
            // On the last page Next acts as the finish button, and OnChanging can veto that as it
            // can a move forward.
            bool allow = true;
            if (TZymWizardPage* page = activePage_; page && page->OnChanging)
                page->OnChanging(page, allow);
            if (allow && OnLastAction)
                OnLastAction(this);
        }
        break;
    case TZymWizardBtnKind::Cancel:
        // The form's close handling decides whether it really closes.
        HostForm()->close();
        break;
    }
}

QWidget* TZymWizard::HostForm()
{
    // A form shown inside the main window is no window of its own.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The test by class name also matches classes derived from TZymForm and needs no include
        // of the form's header.
        if (w->inherits("TZymForm"))
            return w;
    }
    return window();
}

void TZymWizard::Layout()
{
    // All positions hang on the bottom right corner. At 600 x 400 top is 372, Back, Next and
    // Cancel start at x = 310, 400 and 505, the separator lies at y = 364 and the pages get 358 of
    // the height.
    const int top = height() - 28;
    const std::pair<TZymWizardBtn*, int> offsets[] = {
        {btnBack_.get(), 200}, {btnNext_.get(), 110}, {btnCancel_.get(), 5}};
    for (const auto& [b, offset] : offsets)
        b->Button()->setGeometry(width() - 90 - offset, top, 90, b->Button()->height());
    EvaluateButtons();

    const QList<TZymWizardPage*> pages = Pages();
    int position = 0;
    int count = 0;
    for (TZymWizardPage* page : pages) {
        if (!page->RuntimeVisible())
            continue;
        ++count;
        // With four pages, the second not RuntimeVisible and the third active, this gives "Seite 2
        // von 3". Without an active page the position stays 0.
        if (page == activePage_)
            position = count;
    }
    status_->setText(QString::asprintf("Seite %d von %d", position, count));
    status_->adjustSize();
    status_->move(20, top + 5);
    separator_->setGeometry(3, top - 8, width() - 6, 3);
    stack_->setGeometry(0, 0, width(), qMax(0, height() - kStripHeight));
}

void TZymWizard::EvaluateButtons()
{
    TZymWizardPage* page = activePage_;
    const bool hasNext = NextPage() != nullptr;
    QPushButton* back = btnBack_->Button();
    back->setText(btnBack_->Caption());
    back->setEnabled(PriorPage() && page && page->EnableBack());
    QPushButton* next = btnNext_->Button();
    next->setEnabled(hasNext || btnNext_->Last_TAction());
    // The condition of ?: is the whole "||" term: the last caption shows only if there is no next
    // page and that caption is not empty.
    next->setText(hasNext || btnNext_->Last_Caption().isEmpty() ? btnNext_->Caption()
                                                                : btnNext_->Last_Caption());
    btnCancel_->Button()->setText(btnCancel_->Caption());
}

void TZymWizard::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    Layout();
} catch (...) {
    QuyShowCaught();
}

void TZymWizard::showEvent(QShowEvent* event)
try {
    QWidget::showEvent(event);
    // Showing the wizard again keeps the page the user was on, as does a page activated before the
    // first show.
    if (!activePage_)
        Loaded();
} catch (...) {
    QuyShowCaught();
}

// Inserting never activates the page. QStackedWidget makes the first widget it receives current by
// itself, which rearranging_ keeps from reaching SetActivePage.
void TZymWizard::InsertPage(TZymWizardPage* page, int index)
{
    rearranging_ = true;
    stack_->insertWidget(index, page);
    if (activePage_)
        stack_->setCurrentWidget(activePage_);
    rearranging_ = false;
    Layout();
}

void TZymWizard::RemovePage(TZymWizardPage* page)
{
    const int index = stack_->indexOf(page);
    if (index < 0)
        return;
    const bool wasActive = page == activePage_;
    rearranging_ = true;
    stack_->removeWidget(page);
    page->hide();
    // removeWidget does not delete the page, so the wizard becomes its parent; hidden, it does not
    // cover the wizard's other controls.
    page->setParent(this);
    if (wasActive)
        activePage_ = nullptr;
    else if (activePage_)
        stack_->setCurrentWidget(activePage_);
    rearranging_ = false;
    // Leaving as the active page hands over to the page before it, or to none.
    if (wasActive && index > 0)
        SetActivePage(static_cast<TZymWizardPage*>(stack_->widget(index - 1)));
    Layout();
}

// The index counts without the page itself, as it is taken out first: moving A to 1 in A, B, C
// gives B, A, C. Taking out the active page makes the stack show another one for a moment, hence
// the muted signal and the switch back.
void TZymWizard::MovePage(TZymWizardPage* page, int index)
{
    rearranging_ = true;
    stack_->removeWidget(page);
    stack_->insertWidget(index, page);
    if (activePage_)
        stack_->setCurrentWidget(activePage_);
    rearranging_ = false;
    Layout();
}
