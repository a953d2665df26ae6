#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>

// Rows that several windows and migration steps add: addresses, rights of all users, the
// municipality history of children, follow-ups, Hamburg fee kinds and the demo accident.
namespace record_operations {

int AddAdresse(fb::Query& query, const QString& art, const QString& kurz);
int GetMaxAdrId(fb::Query& query, const QString& art);
void GrantRechtAllUsers(fb::DataSet& dataSet, fb::Query& query, int rechtId);
// The first municipality history row of every child with a municipality.
void FillKindKommune(fb::DataSet& dataSet, fb::Query& query, bool showProgress);
int SetWiedervorlage(fb::DataSet& dataSet, fb::Query& query, const QString& bemerkung, int grund,
                     TDateTime datum, int fuerWenId, const QString& art);
void AddHamburgBeitragsarten(fb::Query& query, int ortId, Currency betrag, int beiOrtId);
int AddDemoUnfall(fb::Query& query, int mitId);

} // namespace record_operations
