#pragma once

namespace fb {
class Transaction;
}

// The cash-book projects (VQ_QIVPROJEKT) where their list cannot write them itself (it comes
// from a procedure), on the caller's transaction, which the caller ends.
class QivProjektRows
{
public:
    explicit QivProjektRows(fb::Transaction& transaction) : transaction_(transaction) {}

    // The entries of the project keep their reference.
    void remove(int id);

private:
    fb::Transaction& transaction_;
};
