#include "framework/controls/zym_date_edit.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/text/string_search.h"
#include "base/ui/quy_application.h"
#include "framework/controls/date_completion.h"

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent)
{
    const QString sep = formatSettings().dateSeparator;
    setInputMask(QStringLiteral("00") + sep + QStringLiteral("00") + sep +
                 QStringLiteral("0000;_"));
}

TDateTime TDateEdit::Today()
{
    return TDateTime::currentDateTime().datePart();
}

bool TDateEdit::TextStored() const
{
    const QString blanks = QStringLiteral(" _") + formatSettings().dateSeparator + QChar();
    return !RemoveChars(blanks, text()).isEmpty();
}

TDateTime TDateEdit::GetDate() const
{
    const TDateTime defaultDate = defaultToday_ ? Today() : TDateTime();
    if (!TextStored())
        return defaultDate;
    return StrToDateCompleted(zeitFenster_, text(), true, defaultDate, Today());
}

void TDateEdit::SetDate(TDateTime date)
{
    if (date.value() > 0)
        setText(QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), date));
    else if (defaultToday_)
        setText(QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    else
        clear();
}

void TDateEdit::CheckValidDate()
{
    if (!TextStored())
        return;
    // The mask keeps the separators of places not typed yet; they are no part of the date.
    QString typed = text();
    while (typed.endsWith(formatSettings().dateSeparator))
        typed.chop(1);
    try {
        QuyStrToDate(typed);
    } catch (const QuyConvertError&) {
        if (isEnabled() && isVisible())
            setFocus();
        throw;
    }
    SetDate(StrToDateCompleted(zeitFenster_, text(), true, TDateTime(), Today()));
}

void TDateEdit::SetZeitFenster(int years)
{
    if (years >= 0 && years < 100)
        zeitFenster_ = years;
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    try {
        if (checkOnExit_) {
            CheckValidDate();
        } else {
            const TDateTime date = GetDate();
            if (date.value() != 0)
                SetDate(date);
            else
                clear();
        }
    } catch (const QuyConvertError&) {
        // The text stays as typed so the user can mend it.
        QuyApplication::showException(std::current_exception());
    }
}
