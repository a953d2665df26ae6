#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>

class ReportCanvas;

// The protocol of a run that records incoming payments for the bookkeeping system BSA, from the
// youth office or from the parents; such a run writes no file.
class TdmBSALauf : public QObject
{
public:
    explicit TdmBSALauf(QObject* owner = nullptr);
    ~TdmBSALauf() override;

    fb::Transaction tr;
    fb::Query qu;

    // Prints the run's header and its lines; true also for a run without lines.
    bool PrintRun(int dtaId, ReportCanvas* report);
};

// The module, created on first use.
TdmBSALauf* dmBSALauf();
