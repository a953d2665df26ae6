#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QChar>
#include <QString>

// Texts of numbers, amounts, counts and byte sizes. "%n" is a number with thousands separators
// and two decimals, "%f" the same without thousands separators, both with the separators of the
// process-wide format record; the "Dot" routines always give a decimal point. Amounts have their
// own overloads, formatted from the exact value.

QString QuyFormatN(double value);
QString QuyFormatN(Currency value);
// "9.876,50 EUR"
QString QuyFormatEUR(double value);
// Right-aligned in ten characters.
QString QuyFormat10_2n(double value);
QString QuyFloatTo10_2(double value);
QString QuyFloatToDot10_2(double value);
QString QuyFloatToDot2(double value);
// Empty for 0.
QString QuyFormatNNonZero(double value);
QString QuyFormatNNonZero(Currency value);
// With " €" unless empty.
QString QuyFormatEuroNonZero(double value);
QString QuyFormatEuroNonZero(Currency value);
// The value when positive, else empty.
QString QuyFormatNPositive(double value);
QString QuyFormatNPositive(Currency value);
// The magnitude of a negative value, else empty.
QString QuyFormatNNegative(double value);
QString QuyFormatNNegative(Currency value);
// A number text ("," or "." as decimal separator) rounded to four decimals and shown as "%n".
QString QuyFormatNText(const QString& text);
// The amount, or `count` fill characters for a negative amount.
QString QuyCurrToStrOrFill(QChar fill, int count, Currency amount);
// The shortest decimal text with a point: "12.5", "3", "-0.25".
QString QuyCurrToDotStr(Currency amount);
// "1 Kind", "0 Kinder", "1.250 Kinder".
QString QuyCountText(int count, const QString& singular, const QString& plural);
// "512 Byte", "1,00 KB", "1,50 MB", "2,00 GB"; "??? Byte" for a negative size.
QString QuyFileSizeText(qint64 bytes);

// The decimal text padded on the left with "0"; a longer text is not cut, and the sign of a
// negative number is padded like a digit ("0-5").
QString QuyIntToStr2(qint64 number);
QString QuyIntToStr3(qint64 number);
QString QuyIntToStr4(qint64 number);
QString QuyIntToStr5(qint64 number);
QString QuyIntToStr6(qint64 number);
QString QuyIntToStr7(qint64 number);
QString QuyIntToStr8(qint64 number);
QString QuyIntToStr11(qint64 number);
QString QuyIntToStr12(qint64 number);

// The `count` characters from position `index` (1-based) replaced by the number padded with "0"
// to `count` digits.
QString QuyReplaceNumberInText(const QString& text, int index, int count, qint64 number);
// The number held in those characters (0 when they are none) plus one, written back.
QString QuyIncNumberInText(const QString& text, int index, int count);
QString QuyIncLast4Digits(const QString& text);
// The date as "yyyy/mm/dd" between two quotes.
QString QuyQuotedDateYMD(const QString& quote, TDateTime date);

double QuyMaxFloat(double a, double b);
double QuyMinFloat(double a, double b);
int QuyMaxInt(int a, int b);
int QuyMinInt(int a, int b);
TDateTime QuyMaxDate(TDateTime a, TDateTime b);
// The earlier date, 0 counting as unset.
TDateTime QuyMinSetDate(TDateTime a, TDateTime b);
