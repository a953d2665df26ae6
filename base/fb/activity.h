#pragma once

#include <functional>

namespace fb {

// A function the access layer calls before each statement it runs. A window that shows progress
// during long database work (the start-up window while the database is created or upgraded)
// installs one to keep its bar moving; empty by default. Only one is installed at a time.
void setStatementHook(std::function<void()> hook);
// Calls the installed function, if any.
void statementStarting();

// Runs one long call into the engine (a commit that builds a whole schema takes more than a
// second) on a worker thread while this thread keeps calling the installed function about ten
// times a second, so that a progress window stays alive. Without an installed function the call
// runs on this thread. An exception of the call reaches the caller.
void runWhileActive(const std::function<void()>& call);

} // namespace fb
