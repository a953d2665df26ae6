#pragma once

#include "base/fb/query.h"

#include <QString>

// Lookups the state modules share: ids of rows the standard settings wrote, by their short name.

// The price of the short name; 0 when there is none.
int DemoPreisId(fb::Query& query, const QString& kurz);
