#pragma once

#include "base/fb/data_set.h"
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <memory>

// Transaction end actions that act only on an active transaction (and accept none at all).

void QuyCommit(fb::Transaction* transaction);
void QuyCommitRetaining(fb::Transaction* transaction);
void QuyRollbackRetaining(fb::Transaction* transaction);
// Closes the query or dataset, then commits its transaction when active.
void QuyCloseQueryCommit(fb::Query& query);
void QuyCloseDataSetCommit(fb::DataSet& dataSet);

// Binds every query and dataset that the owner holds as direct child to the transaction (and so
// to its default database), closing it first; those whose integer property "tag" equals the
// excluded tag are left alone.
void QuySetTransaction(QObject* owner, fb::Transaction* transaction, int excludedTag);
// Sets the transaction's default database first.
void QuySetDatabaseAndTransaction(QObject* owner, fb::Transaction* transaction,
                                  fb::Database* database, int excludedTag);
// A new query on the same transaction, owned by the caller.
std::unique_ptr<fb::Query> QuyNewQuery(const fb::Query& query);
