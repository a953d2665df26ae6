#pragma once

#include "base/currency.h"

#include <QString>

// The amounts a column of the schema holds: a NUMERIC(p,s) column takes at most
// 10^(p-s) - 10^-s either way ("BETRAG" of "VQ_QIVEA": 9.999.999.999,99). Every amount field and
// importer refuses a larger amount with the same message instead of failing in the database.

// The largest amount of the column, read from the schema model; 0 for a column that is not
// NUMERIC or not in the schema.
Currency QuyMaxAmount(const QString& table, const QString& field);

// Empty when the amount fits the column, else the German message naming the caption and the
// limit.
QString QuyAmountLimitFault(const QString& table, const QString& field, const QString& caption,
                            Currency amount);
