#pragma once

#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// The register of BICs users confirmed (VQ_BIC), beside the built-in German bank directory: a BIC
// known to neither is saved only after the user confirms it once.
class TdmBIC : public QObject
{
    Q_OBJECT

public:
    explicit TdmBIC(QObject* owner = nullptr);
    ~TdmBIC() override;

    // True when the BIC may be saved with the IBAN; a refusal has been shown.
    bool CheckBIC(const QString& bic, const QString& iban);

private:
    fb::Transaction Tr; // "tr" would hide QObject::tr
};

TdmBIC* dmBIC();
