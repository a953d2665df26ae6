/*
 * Ends transactions when they are active and moves a module's queries and datasets to another
 * transaction. Callers can pass a null transaction to the end actions, as isActive filters it out.
 */
#include "base/db/db_transactions.h"

namespace {

bool isActive(const fb::Transaction* transaction)
{
    return transaction && transaction->active();
}

} // namespace

void QuyCommit(fb::Transaction* transaction)
{
    if (isActive(transaction))
        transaction->end(fb::Transaction::EndAction::Commit);
}

void QuyCommitRetaining(fb::Transaction* transaction)
{
    if (isActive(transaction))
        transaction->end(fb::Transaction::EndAction::CommitRetaining);
}

void QuyRollbackRetaining(fb::Transaction* transaction)
{
    if (isActive(transaction))
        transaction->end(fb::Transaction::EndAction::RollbackRetaining);
}

void QuyCloseQueryCommit(fb::Query& query)
{
    query.close();
    QuyCommit(query.transaction());
}

void QuyCloseDataSetCommit(fb::DataSet& dataSet)
{
    dataSet.close();
    QuyCommit(dataSet.transaction());
}

void QuySetTransaction(QObject* owner, fb::Transaction* transaction, int excludedTag)
{
    if (!owner)
        return;
    const QObjectList children = owner->children();
    for (QObject* child : children) {
        // A child without a "tag" property reads as 0, so an excluded tag of 0 also leaves out the
        // untagged children.
        if (child->property("tag").toInt() == excludedTag)
            continue;
        if (auto* dataSet = qobject_cast<fb::DataSet*>(child)) {
            // Closed before the switch, so no open cursor is carried from the old transaction to
            // the new one.
            dataSet->close();
            dataSet->setTransaction(transaction);
        } else if (auto* query = qobject_cast<fb::Query*>(child)) {
            query->close();
            query->setTransaction(transaction);
        }
    }
}

void QuySetDatabaseAndTransaction(QObject* owner, fb::Transaction* transaction,
                                  fb::Database* database, int excludedTag)
{
    // Done before the children are bound, so they meet a transaction that already has its
    // database. Without a transaction the database is not used at all.
    if (transaction)
        transaction->setDefaultDatabase(database);
    QuySetTransaction(owner, transaction, excludedTag);
}

std::unique_ptr<fb::Query> QuyNewQuery(const fb::Query& query)
{
    return std::make_unique<fb::Query>(query.transaction());
}
