#pragma once

namespace fb {
class AbstractDataSet;
class Transaction;
} // namespace fb

// Asks "Soll der Datensatz gelöscht werden ?" (No as default) and on Yes deletes the current
// row; the answer.
bool DeleteRecordQuery(fb::AbstractDataSet& dataSet);
// DeleteRecordQuery, and on Yes commits the transaction retaining. A row that another
// workstation changed or deleted since it was read is left as it is: rolls back and says so.
bool DeleteRecordConfirmed(fb::Transaction& transaction, fb::AbstractDataSet& dataSet);
