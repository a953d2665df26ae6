#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>

// The address row (VQ_ADR) of the logged-in user, read again after his data was edited.
class TdmGetBearbeiter : public QObject
{
    Q_OBJECT

public:
    explicit TdmGetBearbeiter(QObject* owner = nullptr);
    ~TdmGetBearbeiter() override;

    // Rereads the row of the current user; empty when nobody is logged in.
    void Reload();

private:
    fb::Transaction Tr; // "tr" would hide QObject::tr; made before the datasets on it

public:
    fb::DataSet dt_Bearbeiter;

private:
    fb::Query qu;
};

// The module, created on first use; the first use reads the row.
TdmGetBearbeiter* dmGetBearbeiter();
