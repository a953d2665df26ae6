#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

// Berlin place costs of a fee place (VQ_BEIORTV): the amounts per kind of care, age step and
// side of the city, and the standard table of them. Every operation runs on the caller's query.
namespace berlin_place_costs {

int PlatzkostenArtId(const QString& code);
Currency GetBeiOrtVBetrag(fb::Query& query, int beiOrtId, int artId);
void SetBeiOrtVBetrag(fb::Query& query, int beiOrtId, Currency betrag, int artId);
void WriteBeiOrtVStandard(fb::Query& query, int beiOrtId);
// location "O" is the east of Berlin, anything else the west.
Currency GetPlatzkostenBetreuung(fb::Query& query, int beiOrtId, const QString& lage,
                                 TDateTime geburt, int staBerlin, TDateTime monat);
Currency GetPlatzkostenIntegration(fb::Query& query, int beiOrtId, int behinderungB,
                                   int behinderungA, bool historie, const QString& lage, int kindId,
                                   TDateTime monat);
Currency GetPlatzkostenQM(fb::Query& query, int beiOrtId, const QString& lage);
// Stops with a silent abort when the municipal share is on without its start date.
void CheckKommunalanteilBeginn(bool mitKommunalanteil, TDateTime beginntAm);
// The municipality's payer positions of one month of a contract in a fee list: municipal share,
// integration, hot spot and the Berlin pass; then the list's total.
void WriteBerlinPositionen(fb::Query& query, int kindHisId, int beiLisId, int tage,
                           int behinderungB, int behinderungA, bool historie,
                           Currency elternBeitrag, TDateTime monatsBeginn);

} // namespace berlin_place_costs
