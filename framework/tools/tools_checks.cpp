/*
 * Checks dialog input and, on a fault, shows a message and then focuses the control. Mind the
 * sense of the result: the required-input and amount checks return true on a fault, while
 * CheckVonBis and CheckKontoinhaberField return true when the input is good.
 */
#include "framework/tools/tools_checks.h"

#include "base/fb/abstract_data_set.h"
#include "base/fb/field.h"
#include "base/message_boxes.h"
#include "base/ui/ui_layout.h"
#include "database/amount_limit.h"
#include "services/tools/tools_value_checks.h"

#include <QDateEdit>
#include <QLineEdit>

void ShowFieldRequired(const QString& caption, QWidget* control)
{
    QuyInfoBoxFmt(QStringLiteral("Das Feld %s muss ausgefüllt werden."), {caption});
    QuyFocusControl(control);
}

bool CheckAmountTooLarge(const QString& table, const QString& field, const QString& caption,
                         Currency amount, QWidget* control)
{
    // An empty fault text means that the amount fits.
    const QString fault = QuyAmountLimitFault(table, field, caption, amount);
    if (fault.isEmpty())
        return false;
    QuyInfoBox(fault);
    QuyFocusControl(control);
    return true;
}

bool CheckFieldFilled(const fb::Field& field, const QString& caption, QWidget* control)
{
    // The text is not trimmed, so blanks alone count as filled here, unlike in CheckEditFilled.
    if (!field.asString().isEmpty())
        return false;
    ShowFieldRequired(caption, control);
    return true;
}

bool CheckCurrencyFieldFilled(const fb::Field& field, const QString& caption, QWidget* control)
{
    if (field.asCurrency() != Currency())
        return false;
    ShowFieldRequired(caption, control);
    return true;
}

bool CheckEditFilled(const QString& caption, QLineEdit* edit, int maxLength)
{
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) {
        ShowFieldRequired(caption, edit);
        return true;
    }
    // With a maxLength of 10, ten characters pass and eleven are refused, trailing blanks
    // included; 0 switches the limit off.
    if (maxLength > 0 && text.size() > maxLength) {
        QuyInfoBoxFmt(QStringLiteral("Das Feld %s darf nicht länger als %d sein."),
                      {caption, maxLength});
        QuyFocusControl(edit);
        return true;
    }
    return false;
}

bool CheckDateEditFilled(const QString& caption, QDateEdit* edit)
{
    if (TDateTime::fromQDate(edit->date()).value() > 0)
        return false;
    ShowFieldRequired(caption, edit);
    return true;
}

bool CheckVonBis(const QString& caption, const fb::Field& von, const fb::Field& bis,
                 QWidget* control)
{
    const TDateTime from = von.asDateTime();
    // An unset to date needs no test of its own: a from date above 0 is never before day 0. Equal
    // dates fail too.
    if (from.value() > 0 && from < bis.asDateTime())
        return true;
    QuyInfoBoxFmt(QStringLiteral("Das von-Datum muss kleiner als das bis-Datum sein. (%s)"),
                  {caption});
    QuyFocusControl(control);
    return false;
}

bool CheckKontoinhaberField(fb::Field& field, QWidget* control)
{
    QString text = field.asString();
    // CheckKontoinhaber may alter the text it is given, so the copy shows whether there is
    // anything to write back.
    const QString before = text;
    const bool ok = CheckKontoinhaber(text, true);
    // This depends on the change, not on ok, so an altered text is stored whatever the result. An
    // unaltered one leaves the dataset's state alone.
    if (text != before) {
        if (fb::AbstractDataSet* dataSet = field.dataSet(); dataSet && !dataSet->editing())
            dataSet->edit();
        field.setAsString(text);
        QuyFocusControl(control);
    }
    return ok;
}
