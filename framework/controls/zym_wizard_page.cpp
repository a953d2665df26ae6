/*
 * Links a page to its wizard and reports changes of its place, back permission and run-time
 * visibility there. Detached, the page only stores them. An index set then is used for the next
 * attach alone.
 */
#include "framework/controls/zym_wizard_page.h"

#include "framework/controls/zym_wizard.h"

#include <utility>

TZymWizardPage::TZymWizardPage(TZymWizard* wizard) : QWidget(wizard)
{
    hide();
    SetWizard(wizard);
}

TZymWizardPage::~TZymWizardPage()
{
    SetWizard(nullptr);
}

void TZymWizardPage::SetWizard(TZymWizard* wizard)
{
    if (wizard == wizard_)
        return;
    if (wizard_)
        wizard_->RemovePage(this);
    wizard_ = wizard;
    if (wizard_)
        wizard_->InsertPage(this, std::exchange(pendingIndex_, -1));
}

int TZymWizardPage::Index() const
{
    return wizard_ ? wizard_->Pages().indexOf(const_cast<TZymWizardPage*>(this)) : -1;
}

void TZymWizardPage::SetIndex(int index)
{
    if (wizard_)
        wizard_->MovePage(this, index);
    else
        pendingIndex_ = index;
}

void TZymWizardPage::SetEnableBack(bool on)
{
    if (on == enableBack_)
        return;
    enableBack_ = on;
    if (wizard_)
        wizard_->EvaluateButtons();
}

void TZymWizardPage::SetRuntimeVisible(bool on)
{
    if (on == runtimeVisible_)
        return;
    runtimeVisible_ = on;
    if (!wizard_)
        return;
    // The flag is already off here, so the page counts as hidden while MoveForward runs.
    if (!on && wizard_->ActivePage() == this)
        wizard_->MoveForward();
    wizard_->EvaluateButtons();
}
