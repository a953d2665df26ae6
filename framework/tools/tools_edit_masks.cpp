/*
 * Sets the input masks of bank-detail edits and reads their values back.
 */
#include "framework/tools/tools_edit_masks.h"

#include <QLineEdit>

void SetBICEditMask(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral(">aaaaaannnnn;_"));
}

void SetIBANEditMask(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral(">aa00 0000 0000 0000 0000 00;_"));
}

void SetIBANEditMaskAusland(QLineEdit* edit)
{
    edit->setInputMask(QStringLiteral(">aa00 nnnn nnnn nnnn nnnn nnnn nnnn nnnn nn;_"));
}

QString EditMaskValue(const QLineEdit* edit)
{
    // text() leaves out unfilled positions but keeps the mask's separators, so the blanks must be
    // removed here.
    return edit->text().remove(QLatin1Char(' '));
}
