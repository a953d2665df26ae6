#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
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

// The fee module: for now the fee-place parameters that the lookup cache hands out.
class TdmBeitrag : public QObject
{
public:
    explicit TdmBeitrag(fb::Database* database, QObject* owner = nullptr);

    // The parameters of the institution's fee place valid at the date; database errors
    // propagate.
    void GetFeeParameters(int kitaId, TBeiTabOrtRecord& record, TDateTime date);

private:
    fb::Transaction tr;
    fb::Query qu;
};

// The fee module, created on first use on the program's database.
TdmBeitrag* dmBeitrag();
