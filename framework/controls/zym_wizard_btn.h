#pragma once

#include <QPushButton>

class TZymWizard;

// The kinds of the wizard's three buttons.
enum class TZymWizardBtnKind
{
    Back = 0,
    Next = 1,
    Cancel = 2
};

// A wizard button control: a click hands its kind to the wizard.
class TZymWzBtn : public QPushButton
{
    Q_OBJECT

public:
    TZymWzBtn(TZymWizardBtnKind kind, TZymWizard* wizard);

    TZymWizardBtnKind Kind() const { return kind_; }

private:
    TZymWizardBtnKind kind_;
};

// Description of one wizard button: its kind, its control and its caption (the kind's default
// until set).
class TZymWizardBtn
{
public:
    TZymWizardBtn(TZymWizardBtnKind kind, TZymWizard* wizard);
    virtual ~TZymWizardBtn() = default;

    TZymWizardBtnKind Kind() const { return kind_; }
    TZymWzBtn* Button() const { return button_; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    static QString DefaultCaption(TZymWizardBtnKind kind);

protected:
    TZymWizard* wizard_;

private:
    TZymWizardBtnKind kind_;
    TZymWzBtn* button_;
    QString caption_;
};

// The forward button: on the last page it may carry another caption and run the final action.
class TZymWizardBtnNext : public TZymWizardBtn
{
public:
    explicit TZymWizardBtnNext(TZymWizard* wizard);

    QString Last_Caption() const { return lastCaption_; }
    void SetLast_Caption(const QString& caption);
    bool Last_TAction() const { return lastTAction_; }
    void SetLast_TAction(bool on);

private:
    QString lastCaption_;
    bool lastTAction_ = false;
};
