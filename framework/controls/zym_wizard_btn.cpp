/*
 * Pairs each wizard button control with a description object that holds its caption and, for the
 * forward button, the settings for the last page. A click passes the button's kind to ButtonClick
 * of the wizard. The setters store a changed value and leave the rest to the wizard's Layout, so
 * nothing here writes a later caption to the control itself.
 */
#include "framework/controls/zym_wizard_btn.h"

#include "base/ui/qt_edge.h"
#include "framework/controls/zym_wizard.h"

TZymWzBtn::TZymWzBtn(TZymWizardBtnKind kind, TZymWizard* wizard) : QPushButton(wizard), kind_(kind)
{
    connect(this, &QPushButton::clicked, wizard,
            QuyGuard([this, wizard] { wizard->ButtonClick(kind_); }));
}

TZymWizardBtn::TZymWizardBtn(TZymWizardBtnKind kind, TZymWizard* wizard)
    : wizard_(wizard), kind_(kind), button_(new TZymWzBtn(kind, wizard)),
      caption_(DefaultCaption(kind))
{
    button_->resize(90, 25);
    button_->setText(caption_);
}

QString TZymWizardBtn::DefaultCaption(TZymWizardBtnKind kind)
{
    switch (kind) {
    case TZymWizardBtnKind::Back:
        return QStringLiteral("< &Zurück");
    case TZymWizardBtnKind::Next:
        return QStringLiteral("&Weiter >");
    case TZymWizardBtnKind::Cancel:
        break;
    }
    // Reached by Cancel and by a value outside the enumeration, so the function returns in each
    // case.
    return QStringLiteral("Abbrechen");
}

void TZymWizardBtn::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    wizard_->Layout();
}

TZymWizardBtnNext::TZymWizardBtnNext(TZymWizard* wizard)
    : TZymWizardBtn(TZymWizardBtnKind::Next, wizard)
{
}

void TZymWizardBtnNext::SetLast_Caption(const QString& caption)
{
    if (caption == lastCaption_)
        return;
    lastCaption_ = caption;
    wizard_->Layout();
}

void TZymWizardBtnNext::SetLast_TAction(bool on)
{
    if (on == lastTAction_)
        return;
    lastTAction_ = on;
    wizard_->Layout();
}
