/*
 * Keeps idle statements in a list ordered by return and finds them through a multimap from text to
 * list position. The map holds iterators into the list, so both must change together.
 */
#include "base/fb/statement_pool_p.h"

namespace fb {

std::unique_ptr<PreparedStatement> StatementPool::take(const QString& text, quint64 connection)
{
    auto [it, end] = byText_.equal_range(text);
    for (; it != end; ++it) {
        const Entries::iterator entry = it->second;
        if (entry->statement->connection != connection)
            continue;
        // Moved out first, since erasing the entry destroys what it still owns.
        std::unique_ptr<PreparedStatement> statement = std::move(entry->statement);
        byText_.erase(it);
        entries_.erase(entry);
        return statement;
    }
    return nullptr;
}

void StatementPool::give(const QString& text, std::unique_ptr<PreparedStatement> statement)
{
    statement->values.clear();
    entries_.push_front({text, std::move(statement)});
    byText_.emplace(text, entries_.begin());
    if (entries_.size() > KeptStatements::kLimit)
        erase(std::prev(entries_.end()));
}

void StatementPool::erase(Entries::iterator entry)
{
    // Several entries may share a text, so the iterator identifies the right one.
    auto it = byText_.equal_range(entry->text).first;
    while (it->second != entry)
        ++it;
    byText_.erase(it);
    entries_.erase(entry);
}

void StatementPool::clear()
{
    byText_.clear();
    entries_.clear();
}

void StatementPool::abandon()
{
    for (Entry& entry : entries_)
        entry.statement->abandon();
    clear();
}

} // namespace fb
