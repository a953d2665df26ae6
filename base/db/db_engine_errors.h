#pragma once

#include <QString>
#include <exception>

// German sentences for the engine errors a user meets (read-only database, lock conflicts, a
// missing parent row, a database in use, missing or locked files, an unreachable server, a wrong
// login, a full disk): what happened and what to do. The engine's own text stays below it in the
// error boxes, for support.

// The sentence for an engine error, empty for any other error and for engine codes without one.
QString QuyEngineErrorSentence(const std::exception& error);

// The error's text for a box: its sentence, a blank line and the engine's text, or the engine's
// text alone when there is no sentence.
QString QuyWithEngineErrorSentence(const std::exception& error, const QString& engineText);
