#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/params.h"

#include <QString>
#include <concepts>

// Typed parameter setters; most write SQL NULL for an empty value. The parameter is found by
// name; an unknown name raises fb::Error. Each takes a query or a dataset.
//
// Every date, id and amount that the program puts into a statement goes in as a ":NAME"
// parameter through these setters, never as literal text: the statement text then stays the same
// from call to call, is prepared once, and the program's NULL rules (empty text, id 0, day 0)
// hold everywhere. The plain setAs* calls of fb::Param, which send a value exactly as given, are
// right only inside the access layer (base/fb) and in the schema engine.

template <class T>
concept QuyHasParams = requires(T& t)
{
    {
        t.params()
        } -> std::same_as<fb::ParamList&>;
};

// NULL when the text is empty after removing blanks (character 32); otherwise the text as it
// is, cut to maxLength characters when maxLength > 0 (never inside a character).
void QuySetParamStr(fb::ParamList& params, const QString& name, const QString& text,
                    int maxLength = 0);
// NULL for 0.
void QuySetParamInt(fb::ParamList& params, const QString& name, int value);
void QuySetParamIntNull(fb::ParamList& params, const QString& name, int value);
void QuySetDataSetParamInt(fb::ParamList& params, const QString& name, int value);
// Always the integer, 0 too.
void QuySetParamIntValue(fb::ParamList& params, const QString& name, int value);
// NULL for a value not after day 0, else the timestamp.
void QuySetParamDateTime(fb::ParamList& params, const QString& name, TDateTime value);
// Always the day without its time, day 0 too: for comparisons with a date.
void QuySetParamDate(fb::ParamList& params, const QString& name, TDateTime value);
// NULL for 0, else the amount.
void QuySetParamCurrNZ(fb::ParamList& params, const QString& name, Currency value);
// Always the amount, 0 too.
void QuySetParamCurr(fb::ParamList& params, const QString& name, Currency value);
void QuySetParamFloat(fb::ParamList& params, const QString& name, double value);
// "J" or "N", never NULL.
void QuySetParamJN(fb::ParamList& params, const QString& name, bool value);

template <QuyHasParams Q>
void QuySetParamStr(Q& q, const QString& name, const QString& text, int maxLength = 0)
{
    QuySetParamStr(q.params(), name, text, maxLength);
}
template <QuyHasParams Q> void QuySetParamInt(Q& q, const QString& name, int value)
{
    QuySetParamInt(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamIntNull(Q& q, const QString& name, int value)
{
    QuySetParamIntNull(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetDataSetParamInt(Q& q, const QString& name, int value)
{
    QuySetDataSetParamInt(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamIntValue(Q& q, const QString& name, int value)
{
    QuySetParamIntValue(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamDateTime(Q& q, const QString& name, TDateTime value)
{
    QuySetParamDateTime(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamDate(Q& q, const QString& name, TDateTime value)
{
    QuySetParamDate(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamCurrNZ(Q& q, const QString& name, Currency value)
{
    QuySetParamCurrNZ(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamCurr(Q& q, const QString& name, Currency value)
{
    QuySetParamCurr(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamFloat(Q& q, const QString& name, double value)
{
    QuySetParamFloat(q.params(), name, value);
}
template <QuyHasParams Q> void QuySetParamJN(Q& q, const QString& name, bool value)
{
    QuySetParamJN(q.params(), name, value);
}
