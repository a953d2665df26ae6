#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>

namespace fb {
class Database;
}

// The fee-place parameters of an institution for a period.
struct TBeiTabOrtRecord
{
    int KitaID = 0;
    int BeiOrtID = 0;
    int OrtID = 0;
    TDateTime Von;
    TDateTime Bis;
    Currency Verpfleg;
    Currency Zusbetr;
    bool Einkommen = false;
    bool OhneElthis = false;
    bool Personen = false;
    bool OhneBeitrag = false;
    bool Gefunden = false;
    int BVModus = 0;
    int InfomaTag = 0;
};

// The fee module: the fee-place parameters that the lookup cache hands out, the fee targets of
// one child and the stored contract fees. The runs work in the module's own transaction and end
// it; the cache's reads go through a transaction of their own, so they never end a run's work.
class TdmBeitrag : public QObject
{
public:
    explicit TdmBeitrag(fb::Database* database, QObject* owner = nullptr);

    // The parameters of the institution's fee place valid at the date; database errors
    // propagate.
    void GetFeeParameters(int kitaId, TBeiTabOrtRecord& record, TDateTime date);
    // The household's income-history row valid at the date; 0 when none.
    int GetEltHisId(int eltId, TDateTime datum);
    // The child's targets from the start of fee management up to Bis, committed when done and
    // rolled back otherwise. With showErrors a failed month is shown and gives false, without
    // it the error passes on. Households are never locked.
    bool CreateKindJahressoll(int kindId, bool showErrors, TDateTime bis, bool lock);
    // Prices every contract-history row anew and stores a changed fee; committed at the end,
    // rolled back when an error passes on.
    void RecalcKindHisBeitrag();

    // The module's transaction and statements, for the run over all children.
    fb::Transaction& trans() { return tr; }
    fb::DataSet& dataSet() { return dt; }
    fb::Query& query() { return qu; }

private:
    void readFeeParameters(fb::Query& query, int kitaId, TBeiTabOrtRecord& record, TDateTime date);

    fb::Transaction tr;
    fb::DataSet dt;
    fb::Query qu;
    fb::Transaction trCache;
    fb::Query quCache;
};

// The fee module, created on first use on the program's database.
TdmBeitrag* dmBeitrag();
