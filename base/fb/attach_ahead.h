#pragma once

namespace fb {

struct ConnectionParams;

// Starts attaching to an embedded database file on a worker thread, so that the engine's own
// start (its plugins, character sets and the file's first pages) runs beside the program's
// start-up work. The next attach of the process takes that connection over when it asks for the
// same database with the same parameters; otherwise it waits for it and lets it go, as two
// attaches of one database starting at once cost the later one a second in the engine. An error
// is left to that next attach, which meets it again and reports it.
// Does nothing for a server (logging in is the user's own step there), for a file that does not
// exist, or while one made ahead is still waiting for its taker.
void attachAhead(const ConnectionParams& params);

} // namespace fb
