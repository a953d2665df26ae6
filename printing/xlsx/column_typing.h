#pragma once

#include <QString>
#include <QStringList>

// The data type of an exported column, found from its texts top to bottom: integers while
// every text is blank or an integer, dates while every text is blank or a date, decimals while
// every text is blank, an integer or a decimal number, else text. A date never counts as a
// decimal number (German dates are digits and dots), so a column holding one becomes text
// unless all its values are dates. A column of blanks only is an integer column.
enum class QuyColumnType
{
    Integer,
    Date,
    Decimal,
    Text
};

QuyColumnType QuyColumnTypeOf(const QStringList& values);

// The decimal value of a text that is completely a decimal number in the German format and no
// date; false otherwise.
bool QuyStrictDecimal(const QString& text, double& value);
