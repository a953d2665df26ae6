#pragma once

#include "framework/controls/zym_wizard_btn.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QStackedWidget;
class TZymWizardPage;

// A step-by-step dialog on one window: it fills its parent, shows one page at a time and below
// them a strip with a separator, the status "Seite n von m" and the buttons "< &Zurück",
// "&Weiter >" and "Abbrechen". Pages hidden at run time are skipped; on the last page the
// forward button may run the final action under a caption of its own.
class TZymWizard : public QWidget
{
    Q_OBJECT

public:
    explicit TZymWizard(QWidget* parent = nullptr);
    ~TZymWizard() override;

    TZymWizardBtn* BtnBack() const { return btnBack_.get(); }
    TZymWizardBtnNext* BtnNext() const { return btnNext_.get(); }
    TZymWizardBtn* BtnCancel() const { return btnCancel_.get(); }

    // The pages in order.
    QList<TZymWizardPage*> Pages() const;
    TZymWizardPage* ActivePage() const;
    // Shows the page; pages of other wizards and the active page are ignored.
    void SetActivePage(TZymWizardPage* page);
    int ActivePageIndex() const;
    // An index outside the page list is ignored.
    void SetActivePageIndex(int index);

    // Whether the status text is shown.
    bool StatusText() const;
    void SetStatusText(bool on);

    // Shows the first page that is not hidden; runs by itself at the first show when no page is
    // active yet.
    void Loaded();

    // Turns one page forward or back with the pages' events.
    void MoveForward();
    void MoveBack();
    void ButtonClick(TZymWizardBtnKind kind);

    // Places the buttons, the status and the separator and re-evaluates the buttons.
    void Layout();
    void EvaluateButtons();

    // The forward button on the last page when its final action is on.
    std::function<void(TZymWizard* sender)> OnLastAction;
    // After a page change by the buttons.
    std::function<void(TZymWizard* sender)> OnChangePage;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TZymWizardPage;
    void InsertPage(TZymWizardPage* page, int index);
    void RemovePage(TZymWizardPage* page);
    void MovePage(TZymWizardPage* page, int index);

    TZymWizardPage* NextPage() const;
    TZymWizardPage* PriorPage() const;
    void RunLocked(const std::function<void()>& event);
    void FocusActivePage();
    QWidget* HostForm();

    std::unique_ptr<TZymWizardBtn> btnBack_;
    std::unique_ptr<TZymWizardBtnNext> btnNext_;
    std::unique_ptr<TZymWizardBtn> btnCancel_;
    QFrame* separator_;
    QLabel* status_;
    QStackedWidget* stack_;
    QPointer<TZymWizardPage> activePage_;
    // Set while pages are inserted, removed or moved, when the page stack switches on its own.
    bool rearranging_ = false;
};
