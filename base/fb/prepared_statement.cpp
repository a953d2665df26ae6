/*
 * Frees the engine's statement, releasing the handle separately only when that fails, since a
 * successful free already consumes it.
 */
#include "base/fb/prepared_statement_p.h"

#include <utility>

namespace fb {

PreparedStatement::~PreparedStatement()
{
    if (!statement)
        return;
    Status status;
    statement->free(status.get());
    if (status.failed())
        statement->release();
}

void PreparedStatement::abandon()
{
    if (statement)
        std::exchange(statement, nullptr)->release();
}

} // namespace fb
