#pragma once

#include "base/fb/query.h"

#include <QString>
#include <optional>

namespace fb {
class Transaction;
}

// The one place that runs SQL on the settings table VQ_PAR: reads, writes and deletes one row
// by its name on the caller's transaction, which the caller commits. Names are used as given
// (callers upper-case them); a value that is empty or blank is stored as NULL. New rows take their
// id from the generator VQ_PAR. Each statement is prepared once per object and transaction.
class ParRows
{
public:
    // Every row in name order, for a copy of the whole table.
    static const QString SelectAllSql;

    // Without a transaction until setTransaction.
    ParRows();
    explicit ParRows(fb::Transaction& transaction);

    void setTransaction(fb::Transaction& transaction);

    // The stored value of the name; none when there is no such row.
    std::optional<QString> value(const QString& name);
    // The new row's id.
    int insert(const QString& name, const QString& value);

    enum class Unchanged
    {
        Write, // the value is written even when it equals the stored one
        Skip   // a value equal to the stored one after trimming blanks writes nothing
    };
    // Updates the row of the name or inserts it; true when a statement changed the table.
    bool write(const QString& name, const QString& value, Unchanged unchanged = Unchanged::Skip);
    void remove(const QString& name);

    // Counts the statements that changed the table in this program, so that a copy of it can
    // tell whether it may be out of date.
    static int changes() { return changes_; }

private:
    static inline int changes_ = 0;

    fb::Query select_;
    fb::Query nextId_;
    fb::Query insert_;
    fb::Query update_;
    fb::Query remove_;
};
