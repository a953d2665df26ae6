#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>

class ReportCanvas;

// The CX-FiBu protocol: the bookings of an existing run as header and part records of 368
// characters, by run line on the children's accounts or by payer total.
class TdmCXFiBuLauf : public QObject
{
public:
    explicit TdmCXFiBuLauf(QObject* owner = nullptr);
    ~TdmCXFiBuLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;

    // True when at least one booking was printed; a value that does not fit its field ends the
    // protocol with the internal error naming it.
    bool PrintRun(int dtaId, ReportCanvas* report);
};

// The module, created on first use.
TdmCXFiBuLauf* dmCXFiBuLauf();
