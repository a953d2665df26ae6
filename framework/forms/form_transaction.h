#pragma once

class QObject;

namespace fb {
class Transaction;
}

// Frees the datasets and queries among the owner's children that run on the transaction, so
// that none outlives it when the form that holds both goes.
void QuyFreeDataObjectsOn(QObject* owner, fb::Transaction* transaction);
