#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>

namespace fb {
class Transaction;
}

// The header of a DTAUS run in the run table VQ_DTA as the run opens it.
struct TDTAUSHeaderStart
{
    int ID = 0;
    TDateTime DATUM;
    int EINREICHER_ID = 0;
    QString BEZ;
    QString BEZ2;
    QString STATUS;
    QString DTAART;
    TDateTime VON;
    TDateTime BIS;
    int DTAFUER = 0;
};

// What the run knows of its header when it ends: who, how much and which file.
struct TDTAUSHeaderResult
{
    TDateTime ERSTELLTAM;
    int ERSTELLTVON = 0;
    Currency SUMME;
    int CSATZANZ = 0;
    int SUMKONTO = 0;
    int SUMBLZ = 0;
    QString DATEINAME;
    QString DISKETTE;
    QString AUSGABEVON;
};

// The place that writes the header rows of DTAUS runs into VQ_DTA, on the caller's transaction,
// which the caller ends. Each statement is prepared once per object and transaction.
class DtaHeaderRows
{
public:
    explicit DtaHeaderRows(fb::Transaction& transaction);

    void insert(const TDTAUSHeaderStart& header);
    void finish(int id, const TDTAUSHeaderResult& result);

private:
    fb::Query insert_;
    fb::Query finish_;
};
