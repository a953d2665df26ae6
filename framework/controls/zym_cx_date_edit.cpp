/*
 * Turns typed text into a date when the edit loses the focus or Enter is pressed, and in the
 * data-aware edit carries that date into a dataset field. ValidateEdit is the centre: it passes
 * the text through ValidateDisplayValue, reads it, applies the limits and DateOnError, then calls
 * DateEdited and emits dateChanged if the date differs. The data-aware edit overrides DateEdited
 * to write the field, and ReadField brings the field's value back the other way.
 */
#include "framework/controls/zym_cx_date_edit.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/date_completion.h"

#include <QDate>
#include <QKeyEvent>
#include <cmath>

TZymcxDateEdit::TZymcxDateEdit(QWidget* parent) : QLineEdit(parent) {}

void TZymcxDateEdit::SetDate(TDateTime date)
{
    // The time of day is cut off and negative values become 0, so 45000.75 is kept as 45000 and -3
    // as NULL.
    date_ = TDateTime(std::floor(date.value() > 0 ? date.value() : 0));
    ShowDate();
}

void TZymcxDateEdit::ShowDate()
{
    setText(date_.value() > 0 ? QuyDateToStr(date_) : QString());
}

bool TZymcxDateEdit::InRange(TDateTime date) const
{
    // Both limits belong to the range, and a limit of 0 or below is not tested.
    return (minDate_.value() <= 0 || date.value() >= minDate_.value()) &&
           (maxDate_.value() <= 0 || date.value() <= maxDate_.value());
}

void TZymcxDateEdit::ValidateDisplayValue(QString& displayValue, QString& errorText, bool& error)
{
    if (!dateInFuture_ || !IsDigitDateText(displayValue))
        return;
    try {
        displayValue = QuyDateToStr(CompleteDateText(displayValue, true));
    } catch (const QuyConvertError& e) {
        errorText = e.message();
        error = true;
    }
}

void TZymcxDateEdit::DateEdited(TDateTime) {}

void TZymcxDateEdit::ValidateEdit()
{
    QString display = text();
    QString errorText;
    bool error = false;
    ValidateDisplayValue(display, errorText, error);
    // The typed text and the old date both stay, and neither DateEdited nor dateChanged follows.
    if (error) {
        if (!errorText.isEmpty())
            QuyErrorBox(errorText);
        return;
    }
    // Starts as NULL; an empty text and deNull both leave it so.
    TDateTime date;
    if (!display.trimmed().isEmpty()) {
        const std::optional<TDateTime> read = QuyTryStrToDate(display.trimmed());
        if (read && InRange(*read)) {
            date = *read;
        } else {
            switch (dateOnError_) {
            case TDateOnError::deNoChange:
                ShowDate();
                return;
            case TDateOnError::deNull:
                break;
            case TDateOnError::deToday:
                date = TDateTime::fromQDate(QDate::currentDate());
                break;
            }
        }
    }
    // Must be compared before SetDate overwrites date_.
    const bool changed = date.value() != date_.value();
    SetDate(date);
    // Called even for an unchanged date, and before the signal, so slots run after the field has
    // been written.
    DateEdited(date_);
    if (changed)
        Q_EMIT dateChanged();
}

void TZymcxDateEdit::focusOutEvent(QFocusEvent* event)
try {
    ValidateEdit();
    QLineEdit::focusOutEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymcxDateEdit::keyPressEvent(QKeyEvent* event)
try {
    // Validation comes before the base handler, so slots of returnPressed already see the date
    // that was read.
    if (validateOnEnter_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        ValidateEdit();
    QLineEdit::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

TZymcxDBDateEdit::TZymcxDBDateEdit(QWidget* parent)
    : TZymcxDateEdit(parent), link_(
                                  this, [this] { ReadField(); }, [this] { ReadField(); })
{
}

void TZymcxDBDateEdit::ReadField()
{
    // While this is set, DateEdited writes nothing back to the field being read.
    reading_ = true;
    const fb::Field* field = link_.Field();
    SetDate(field && link_.Active() && !field->isNull() ? field->asDateTime() : TDateTime());
    setReadOnly(!link_.WritableField());
    reading_ = false;
}

void TZymcxDBDateEdit::DateEdited(TDateTime date)
{
    fb::Field* field = link_.WritableField();
    if (reading_ || !field)
        return;
    const bool empty = date.value() <= 0;
    // An unchanged value, NULL against an empty edit included, must not put the dataset into edit
    // state just because the user left the field.
    if (field->isNull() == empty && (empty || field->asDateTime().value() == date.value()))
        return;
    try {
        if (!field->dataSet()->editing())
            field->dataSet()->edit();
        if (!empty)
            field->setAsDateTime(date);
        else
            field->clear();
    } catch (const QuyAbort&) {
        // An abort is silent, other errors are shown; either way the edit returns to the field's
        // value.
        ReadField();
    } catch (const QuyException& e) {
        QuyErrorBox(e.message());
        ReadField();
    }
}

void QuyCxSetDateEditDefaults(QWidget* container)
{
    if (!container)
        return;
    QList<TZymcxDBDateEdit*> edits = container->findChildren<TZymcxDBDateEdit*>();
    // findChildren does not return the container itself, so it is added here.
    if (auto* self = qobject_cast<TZymcxDBDateEdit*>(container))
        edits.prepend(self);
    for (TZymcxDBDateEdit* edit : edits) {
        edit->SetValidateOnEnter(false);
        edit->SetDateOnError(TZymcxDateEdit::TDateOnError::deNull);
        edit->SetMinDate(TDateTime::fromQDate(QDate(1950, 1, 1)));
        edit->SetMaxDate(TDateTime::fromQDate(QDate(2100, 1, 1)));
    }
}
