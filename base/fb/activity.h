#pragma once

#include <functional>

namespace fb {

// A function the access layer calls before each statement it runs. A window that shows progress
// during long database work (the start-up window while the database is created or upgraded)
// installs one to keep its bar moving; empty by default. Only one is installed at a time.
void setStatementHook(std::function<void()> hook);
// Calls the installed function, if any.
void statementStarting();

} // namespace fb
