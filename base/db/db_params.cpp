/*
 * Fills statement parameters and decides for each kind of value whether an empty one is sent as
 * NULL or as it is. Each setter looks its parameter up by name and then either clears it or gives
 * it a typed value. The templates in the header lead here from a query or a dataset through its
 * parameter list.
 */
#include "base/db/db_params.h"

namespace {

// The first maxLength characters; a surrogate pair counts as one character and stays whole.
QString leftCharacters(const QString& text, int maxLength)
{
    // Counts in QChar units while the loop counts characters. For "a", one surrogate pair and "b"
    // with maxLength 2 it goes 1, then 3, so the pair is kept whole. A text shorter than the limit
    // comes back complete.
    int units = 0;
    for (int chars = 0; chars < maxLength && units < text.size(); ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

// Only 0 becomes NULL; negative numbers are sent as they are.
fb::Value intOrNull(int value)
{
    return value == 0 ? fb::Value() : fb::Value(value);
}

} // namespace

void QuySetParamStr(fb::ParamList& params, const QString& name, const QString& text, int maxLength)
{
    fb::Param& param = params.byName(name);
    // Stays true for an empty text. Only character 32 counts as blank, so a text of just a tab is
    // stored, and leading blanks of a stored text are kept.
    bool blank = true;
    for (QChar c : text) {
        if (c != u' ') {
            blank = false;
            break;
        }
    }
    if (blank)
        param.clear();
    else
        param.setAsString(maxLength > 0 ? leftCharacters(text, maxLength) : text);
}

void QuySetParamInt(fb::ParamList& params, const QString& name, int value)
{
    params.byName(name).setValue(intOrNull(value));
}

void QuySetParamIntNull(fb::ParamList& params, const QString& name, int value)
{
    params.byName(name).setValue(intOrNull(value));
}

void QuySetDataSetParamInt(fb::ParamList& params, const QString& name, int value)
{
    params.byName(name).setValue(intOrNull(value));
}

void QuySetParamIntValue(fb::ParamList& params, const QString& name, int value)
{
    params.byName(name).setAsInteger(value);
}

void QuySetParamDate(fb::ParamList& params, const QString& name, TDateTime value)
{
    params.byName(name).setAsDateTime(value.datePart());
}

void QuySetParamDateTime(fb::ParamList& params, const QString& name, TDateTime value)
{
    fb::Param& param = params.byName(name);
    // The time counts too: 0.5, noon on day 0, is sent, while 0.0 and negative values become NULL.
    if (value.value() > 0.0)
        param.setAsDateTime(value);
    else
        param.clear();
}

void QuySetParamCurrNZ(fb::ParamList& params, const QString& name, Currency value)
{
    fb::Param& param = params.byName(name);
    if (value.isZero())
        param.clear();
    else
        param.setAsCurrency(value);
}

void QuySetParamCurr(fb::ParamList& params, const QString& name, Currency value)
{
    params.byName(name).setAsCurrency(value);
}

void QuySetParamFloat(fb::ParamList& params, const QString& name, double value)
{
    params.byName(name).setAsDouble(value);
}

void QuySetParamJN(fb::ParamList& params, const QString& name, bool value)
{
    params.byName(name).setAsString(value ? QStringLiteral("J") : QStringLiteral("N"));
}
