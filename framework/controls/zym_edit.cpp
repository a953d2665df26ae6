/*
 * Filters keys by data type while the user types, and on leaving the field parses the text and
 * writes it back in a uniform form. The key check sees single characters only, so pasted text or a
 * lone "-" gets through and is first judged by normalise() in focusOutEvent. That round trip uses
 * the public getters and setters, so typed values and values set from code end up in the same
 * form. Alignment depends on both data type and focus and is recomputed when either changes.
 */
#include "framework/controls/zym_edit.h"

#include "base/convert_error.h"
#include "base/message_sink.h"
#include "base/text/format_settings.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "base/ui/quy_application.h"
#include "framework/controls/currency_text.h"

#include <QKeyEvent>

namespace {

QChar decimalSeparator()
{
    return formatSettings().decimalSeparator;
}

} // namespace

TZymEdit::TZymEdit(QWidget* parent) : QLineEdit(parent) {}

// Only the alignment follows at once; text already in the field is not checked against the new
// type until a getter reads it or the focus leaves.
void TZymEdit::SetDataType(TZymEditDataTye type)
{
    if (type == dataType_)
        return;
    dataType_ = type;
    updateAlignment();
}

int TZymEdit::GetAsInteger() const
{
    if (text().isEmpty())
        return 0;
    if (const std::optional<int> value = QuyTryStrToInt(text()))
        return *value;
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text()));
}

Currency TZymEdit::GetAsCurrency() const
{
    if (text().isEmpty())
        return Currency();
    if (const std::optional<double> value = QuyTryStrToFloat(text(), decimalSeparator()))
        return Currency::fromDouble(*value);
    throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text()));
}

void TZymEdit::SetAsInteger(int value)
{
    if (dataType_ == zymdtWord && value < 0)
        throw QuyConvertError(QStringLiteral("Wert kann nicht nagativ sein"));
    setText(QString::number(value));
}

void TZymEdit::SetAsCurrency(Currency value)
{
    switch (dataType_) {
    case zymdtWord:
    case zymdtInteger:
        // The division drops the decimals towards zero: 45.90 becomes 45. Going through
        // SetAsInteger keeps the check for negative values in a word field.
        SetAsInteger(int(value.raw() / Currency::Scale));
        break;
    case zymdtCurrency:
        setText(decimals_ < 0
                    ? QuyCurrToShortText(value.rounded(2))
                    : value.rounded(decimals_).toPlainText(decimals_, decimalSeparator()));
        break;
    case zymdtText:
    case zymdtFloat:
        // Unlike a currency field, text and float fields pass the amount on unrounded.
        setText(QuyCurrToShortText(value));
        break;
    }
}

bool TZymEdit::accepts(QChar c) const
{
    if (dataType_ == zymdtText)
        return true;
    // Control characters pass for every type, otherwise Backspace or Ctrl+V would never reach
    // QLineEdit.
    if (c.unicode() < 32 || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    if (c == QLatin1Char('+') || c == QLatin1Char('-'))
        return dataType_ != zymdtWord;
    if (c == decimalSeparator())
        return dataType_ == zymdtFloat || dataType_ == zymdtCurrency;
    return false;
}

void TZymEdit::keyPressEvent(QKeyEvent* event)
try {
    const QString typed = event->text();
    if (typed.size() == 1 && isNumberType()) {
        const QChar c = typed.at(0);
        // A sign or a second separator only goes into an empty field or replaces everything.
        const bool replacesAll = selectedText() == text();
        // With "12" in the field and nothing selected a "-" is refused even in front of the 1;
        // with all of "12" selected it is let through and replaces the text.
        const bool refused = !accepts(c) ||
                             ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                              !text().isEmpty() && !replacesAll) ||
                             (c == decimalSeparator() && text().contains(c) && !replacesAll);
        if (refused) {
            messageSink().beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymEdit::focusInEvent(QFocusEvent* event)
try {
    QLineEdit::focusInEvent(event);
    updateAlignment();
} catch (...) {
    QuyShowCaught();
}

void TZymEdit::focusOutEvent(QFocusEvent* event)
try {
    QLineEdit::focusOutEvent(event);
    updateAlignment();
    try {
        normalise();
    } catch (const QuyConvertError&) {
        // The text stays as typed; the user sees why and goes on editing it.
        setFocus();
        QuyApplication::showException(std::current_exception());
        return;
    }
    // Reached only after normalise() succeeded, so receivers of the signal can read the value
    // without a conversion error.
    Q_EMIT exited(this);
} catch (...) {
    QuyShowCaught();
}

void TZymEdit::normalise()
{
    // An empty field stays empty here, although the getters read it as 0.
    if (text().isEmpty())
        return;
    switch (dataType_) {
    case zymdtText:
        break;
    case zymdtWord:
    case zymdtInteger:
        SetAsInteger(GetAsInteger());
        break;
    case zymdtFloat:
    case zymdtCurrency:
        SetAsCurrency(GetAsCurrency());
        break;
    }
}

void TZymEdit::updateAlignment()
{
    const bool right = isNumberType() && !hasFocus();
    setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}
