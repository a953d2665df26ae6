/*
 * Cuts a list of script lines into single statements and hands each to one of two callbacks. Text
 * gathers until the current terminator appears, and what follows it on the line starts the next
 * statement.
 */
#include "database/schema_script.h"

#include "base/text/string_utils.h"
#include "database/ib_def.h"

QString NormalizeStatement(const QString& statement)
{
    return QuyUpperCase(QuyCollapseSpaces(statement.trimmed()));
}

void RunScript(const QStringList& lines, TZymIBDefProgress* progress,
               const std::function<void(const QString& statement)>& execute,
               const std::function<void()>& commit)
{
    if (progress)
        progress->ScriptStart(int(lines.size()));
    QString terminator = QStringLiteral(";");
    QStringList statement;
    for (const QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        QString rest = line.left(end);
        while (!rest.isEmpty()) {
            const qsizetype pos = rest.indexOf(terminator);
            if (pos < 0) {
                statement << rest;
                break;
            }
            // A terminator at the start of a line adds no empty part, so the joined text gets no
            // trailing line break.
            if (pos > 0)
                statement << rest.left(pos);
            const qsizetype next = pos + terminator.size();
            const QString text = statement.join(QLatin1Char('\n'));
            // The text no longer holds its terminator, so it is put back for this test: "set term
            // ^" closed by ";" becomes "SET TERM ^;" and switches to "^".
            const QString normalized = NormalizeStatement(text + terminator);
            if (normalized == QLatin1String("SET TERM ^;"))
                terminator = QStringLiteral("^");
            else if (normalized == QLatin1String("SET TERM ;^"))
                terminator = QStringLiteral(";");
            else if (NormalizeStatement(text) == QLatin1String("COMMIT"))
                commit();
            else if (!text.trimmed().isEmpty())
                execute(text);
            statement.clear();
            // "A;B;" leaves "B;" here for the next round.
            rest = rest.mid(next);
        }
        if (progress)
            progress->ScriptStep();
    }
}
