#pragma once

#include <QWidget>
#include <functional>

class TZymWizard;

// One page of a wizard. It may be hidden at run time, forbid going back, veto going forward, and
// is told when it is shown. The events are plain callbacks: an unset one is skipped, and an error
// one raises reaches the caller of the page change.
class TZymWizardPage : public QWidget
{
    Q_OBJECT

public:
    // Attaches to the wizard when one is given.
    explicit TZymWizardPage(TZymWizard* wizard = nullptr);
    ~TZymWizardPage() override;

    TZymWizard* Wizard() const { return wizard_; }
    // Leaves the previous wizard and joins the new one (at the remembered index, if any).
    void SetWizard(TZymWizard* wizard);

    // Position in the wizard's page list, -1 when not attached. Set while not attached, the
    // index is applied on attaching.
    int Index() const;
    void SetIndex(int index);

    bool EnableBack() const { return enableBack_; }
    void SetEnableBack(bool on);
    // A page hidden at run time is skipped by the page turning and the page count.
    bool RuntimeVisible() const { return runtimeVisible_; }
    void SetRuntimeVisible(bool on);

    // Before going forward from this page; clearing the flag keeps the page.
    std::function<void(TZymWizardPage* sender, bool& allowChange)> OnChanging;
    // Before going back from this page.
    std::function<void(TZymWizardPage* sender)> OnChangeBack;
    // After the page was shown by going forward.
    std::function<void(TZymWizardPage* sender)> OnShow;

private:
    friend class TZymWizard;

    TZymWizard* wizard_ = nullptr;
    bool enableBack_ = true;
    bool runtimeVisible_ = true;
    int pendingIndex_ = -1;
};
