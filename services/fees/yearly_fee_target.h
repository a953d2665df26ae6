#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"

class TdmFast;
class TdmPreiseOT;

// Yearly fee target of a child: its contribution list rebuilt from the contracts for the period,
// from the first month not yet closed by a payment run on. Runs on the caller's dataset, query
// and transaction.
// Deletes the child's list heads (VQ_BEILIS) that have neither positions nor payment rows left.
void DeleteEmptyBeiLis(fb::Query& query, int kindId);

class YearlyFeeTarget
{
public:
    // True when done.
    bool CreateKindJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende,
                              TDateTime start, int kindId);
    // Up to the end of the current year, or the child's last list month when later.
    bool CreateKindJahressollAktuell(fb::DataSet& dataSet, fb::Query& query, int kindId);
    // Removes the child's list rows that lost their amounts and have no payments.
    void CleanupBeiLis(fb::Query& query, int kindId);
    // The lookup cache and meal-money module it uses; the program's own unless others are set.
    void SetFeeTargetModules(TdmFast* fast, TdmPreiseOT* preise);

private:
    struct Vertrag;
    struct JahressollPar;
    struct MonthQueries;
    TdmFast& fast();
    TdmPreiseOT& preise();
    bool CalcJahressoll(fb::DataSet& dataSet, fb::Query& query, TDateTime ende, TDateTime start,
                        int kindId);
    void CalcJahressollMonat(MonthQueries& q, const JahressollPar& par, const Vertrag& vertrag,
                             TDateTime from, TDateTime to, bool gap);
    Currency GetBeitragC(MonthQueries& q, const JahressollPar& par, const Vertrag& vertrag,
                         int& beitabId, int& artId, bool ohneElthis, int beiortId, int ortId,
                         TDateTime monatsbeginn);
    Currency ProrateByModus(int modus, int aufnahmetag, int tage, double& faktor, bool gap,
                            TDateTime from, TDateTime to, TDateTime naechsterVon, Currency betrag);

    TdmFast* fast_ = nullptr;
    TdmPreiseOT* preise_ = nullptr;
};
