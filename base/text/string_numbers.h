#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

// Number and yes/no texts. None of these readers raises: a text that is not a number gives the
// caller's default.

// Integer syntax of the classic readers: leading blanks, an optional sign, decimal digits or
// hexadecimal digits after "$" or "0x"; nothing may follow. Nullopt when not a number or out of
// range.
std::optional<int> QuyTryStrToInt(QStringView text);
std::optional<qint64> QuyTryStrToInt64(QStringView text);
// Leading and trailing blanks, an optional sign, digits with at most one `decimalSeparator`, an
// optional exponent ("1,5E3"); no thousands separators. Never the C locale.
std::optional<double> QuyTryStrToFloat(QStringView text, QChar decimalSeparator);
// The same, but a number too large for a double ("1e400") gives infinity with its sign, so a
// caller can tell it from a text that is no number.
std::optional<double> QuyTryStrToFloatOrInfinity(QStringView text, QChar decimalSeparator);

// Trimmed; Default when empty or not an integer.
int QuyStrToIntDef(const QString& text, int defaultValue);
// The value when QuyIsInteger holds and it fits; else Default (also for a lone sign).
int QuyStrToIntChecked(const QString& text, int defaultValue);
// "," read as ".", no thousands separators; Default when empty or not completely a number.
double QuyStrToFloatDef(const QString& text, double defaultValue);
// Points are thousands separators and dropped; read with the process-wide decimal separator;
// 0 when empty, a lone sign, or not a number.
double QuyStrToFloatGerman(const QString& text);

bool QuyIsAllDigits(const QString& text);
bool QuyIsNumeric(const QString& text);
// Trimmed, an optional sign then digits (a lone sign passes).
bool QuyIsInteger(const QString& text);
// Trimmed, first "+", "-", ",", "." or a digit, then "," "." or digits, at most one ",".
bool QuyIsDecimal(const QString& text);
QString QuyDigitsOnly(const QString& text);
QString QuyKeepDigits(const QString& text);

// True for "J", "JA", "TRUE", "WAHR", "YES", "1" in any ASCII case; nothing is trimmed.
bool QuyStrToBool(const QString& text);
bool QuyIsJa(const QString& text);
// True for "J", "JA", "TRUE", "WAHR", false for "N", "NEIN", "FALSE", "FALSCH", else Default.
bool QuyStrToBoolDef(const QString& text, bool defaultValue);
QString QuyStrToJaNein(const QString& text);
QString QuyJaNein(bool flag);
QString QuyBoolToJaNein(bool flag);
QString QuyJaOrEmpty(bool flag);
QString QuyWahrFalsch(bool flag);
QString QuyBoolToJN(bool flag);
int QuyBoolToInt(bool flag);
int QuyBoolAsInt(bool flag);
inline bool QuyAssigned(const void* pointer)
{
    return pointer != nullptr;
}
// The whole code, upper-cased, is "M" ("W").
bool QuyIsMale(const QString& code);
bool QuyIsFemale(const QString& code);
