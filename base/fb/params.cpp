/*
 * Turns SQL with named parameters into positional SQL and holds the values set under those names.
 * parseNamedParams scans the text once; its names list is what ParamList::setNames takes, and
 * positionNames leads from each question mark back to an entry in that list. Lookups by name end
 * in indexOf, so they share one trimmed, case-insensitive comparison. trace builds its lines from
 * tracedValue, which decides whether a value appears as text or masked.
 */
#include "base/fb/params.h"

#include "base/fb/error.h"
#include "base/message_mask.h"

namespace fb {

int ParamList::indexOf(const QString& name) const
{
    const QStringView wanted = QStringView(name).trimmed();
    for (int i = 0; i < count(); ++i) {
        if (at(i).name().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Param* ParamList::find(const QString& name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &at(i);
}

Param& ParamList::byName(const QString& name)
{
    if (Param* param = find(name))
        return *param;
    throw Error(QStringLiteral("Parameter %1 nicht gefunden").arg(name));
}

void ParamList::setNames(const QStringList& names)
{
    // The new list is built beside the old one because find still reads params_ for the values to
    // carry over. The final move destroys the old Param objects, so pointers and references taken
    // before this call are no longer valid.
    std::vector<Param> params;
    params.reserve(size_t(names.size()));
    for (const QString& name : names) {
        Param param(name);
        if (const Param* old = find(name)) {
            param.setValue(old->value());
            param.setSecret(old->isSecret());
        }
        params.push_back(std::move(param));
    }
    params_ = std::move(params);
}

QString ParamList::tracedValue(int index) const
{
    const Param& param = at(index);
    if (param.isSecret())
        return QStringLiteral("***");
    if (param.name().compare(QLatin1String("WERT"), Qt::CaseInsensitive) == 0) {
        const int name = indexOf(QStringLiteral("NAME"));
        if (name >= 0 && QuyIsSecretName(at(name).value().toString()))
            return QStringLiteral("***");
    }
    return param.value().toString();
}

QString ParamList::trace() const
{
    QString text;
    for (int i = 0; i < count(); ++i)
        text += at(i).name() + QStringLiteral(" = ") + tracedValue(i) + QStringLiteral("\r\n");
    return text;
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// An EXECUTE BLOCK names its own variables with a colon in its body (after the AS that ends its
// header); only its header may hold parameters.
bool isExecuteBlock(const QString& sql)
{
    // Whitespace is collapsed first, so a line break between the two words does not matter. The
    // prefix test below covers a header like EXECUTE BLOCK(X INT = :X), where the second word is
    // "BLOCK(X".
    const QStringList words =
        sql.simplified().section(QLatin1Char(' '), 0, 1).toUpper().split(QLatin1Char(' '));
    return words.size() == 2 && words[0] == QLatin1String("EXECUTE") &&
           (words[1] == QLatin1String("BLOCK") || words[1].startsWith(QLatin1String("BLOCK(")));
}

} // namespace

ParsedSql parseNamedParams(const QString& sql)
{
    ParsedSql parsed;
    const int n = sql.size();
    parsed.sql.reserve(n);
    const bool block = isExecuteBlock(sql);
    int depth = 0;
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        // AS ends the header only outside brackets and as a whole word: the one in (X INT =
        // CAST(:X AS INT)) is at depth 2, and the one in ALIAS follows a name character. From
        // there the rest is copied unchanged.
        if (block && depth == 0 && (c == u'A' || c == u'a') && i + 1 < n &&
            (sql[i + 1] == u'S' || sql[i + 1] == u's') && (i == 0 || !isNameChar(sql[i - 1])) &&
            (i + 2 == n || !isNameChar(sql[i + 2]))) {
            parsed.sql += QStringView(sql).mid(i);
            break;
        }
        // Brackets inside quotes and comments are not counted, as the branches below jump past
        // such text in one step.
        if (c == u'(' || c == u')')
            depth += c == u'(' ? 1 : -1;
        if (c == u'\'' || c == u'"') {
            // A quoted literal or identifier; a doubled quote stays inside it.
            int end = i + 1;
            while (end < n) {
                if (sql[end] == c) {
                    if (end + 1 < n && sql[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // end is on the closing quote, or at n when the literal is never closed; the cap keeps
            // the copied range inside the text.
            end = qMin(end + 1, n);
            parsed.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            parsed.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            parsed.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            int end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            // For "A = :x OR B = :X" the first hit appends X at index 0 and the second finds it
            // there, giving positionNames 0, 0 and the text "A = ? OR B = ?".
            int index = parsed.names.indexOf(name);
            if (index < 0) {
                index = int(parsed.names.size());
                parsed.names.append(name);
            }
            parsed.positionNames.append(index);
            parsed.sql += QLatin1Char('?');
            i = end;
        } else {
            parsed.sql += c;
            ++i;
        }
    }
    return parsed;
}

} // namespace fb
