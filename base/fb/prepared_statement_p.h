#pragma once

// Private to the access layer.

#include "base/fb/message_p.h"
#include "base/fb/status_p.h"

#include <vector>

namespace fb {

// A statement prepared by the engine, with its cursor and message buffers. Destroying it frees
// the statement.
struct PreparedStatement
{
    PreparedStatement() = default;
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    // Lets go of the handle without asking the server (the connection broke off).
    void abandon();

    Firebird::IStatement* statement = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    quint64 connection = 0;
    bool hasCursor = false;
    bool ddl = false;
    Firebird::IResultSet* cursor = nullptr;
    InputMessage input;
    OutputMessage output;
    Status status;                    // for the calls of every row
    std::vector<const Value*> values; // the parameter value of each position
};

} // namespace fb
