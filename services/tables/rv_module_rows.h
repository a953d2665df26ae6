#pragma once

namespace fb {
class Transaction;
}

// The start page's modules per role (VQ_RVMODULE), on the caller's transaction, which the caller
// ends.
class RvModuleRows
{
public:
    explicit RvModuleRows(fb::Transaction& transaction) : transaction_(transaction) {}

    // Whether the module of the source shows and in which place; role 0 sets it for every role.
    void setPlace(int modulId, int quelle, int rolle, bool sichtbar, int folge);

private:
    fb::Transaction& transaction_;
};
