#pragma once

// Private to the access layer.

#include "base/fb/database.h"
#include "base/fb/prepared_statement_p.h"

#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

namespace fb {

// The idle prepared statements of a connection by their text, for the next query of the same
// text. The least recently given go first when the pool is full, so that a long run does not
// pile up statements in the engine.
class StatementPool
{
public:
    // An idle statement of the text prepared on the connection, or nullptr.
    std::unique_ptr<PreparedStatement> take(const QString& text, quint64 connection);
    // Takes a statement whose cursor is closed.
    void give(const QString& text, std::unique_ptr<PreparedStatement> statement);
    // Frees every statement.
    void clear();
    // Lets go of every statement without asking the server.
    void abandon();
    size_t size() const { return entries_.size(); }

private:
    struct Entry
    {
        QString text;
        std::unique_ptr<PreparedStatement> statement;
    };
    using Entries = std::list<Entry>;
    void erase(Entries::iterator entry);

    Entries entries_; // most recently given first
    std::unordered_multimap<QString, Entries::iterator> byText_;
};

} // namespace fb
