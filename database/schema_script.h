#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TZymIBDefProgress;

// Runs the lines of a generated script: statements end with the terminator (";", or "^" between
// "SET TERM ^;" and "SET TERM ;^"), one line may hold several statements and a statement may
// span lines. Each statement goes to execute, a "commit" statement to commit instead.
void RunScript(const QStringList& lines, TZymIBDefProgress* progress,
               const std::function<void(const QString& statement)>& execute,
               const std::function<void()>& commit);

// Upper case, trimmed, every run of blanks made one blank.
QString NormalizeStatement(const QString& statement);
