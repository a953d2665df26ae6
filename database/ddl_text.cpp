/*
 * Turns schema values into SQL text and assembles scripts held as lists of lines. AppendBlock
 * sends procedural text through ExpandMacros, which replaces one macro after another using
 * ExpandMacro. The functions keep no state; those that take a script by reference append to its
 * end, so call order is script order.
 */
#include "database/ddl_text.h"

#include "database/schema_types.h"

namespace ddl {

QString SqlTypeText(const QString& dataType, int size, int scale, const QString& defaultText,
                    bool notNull, const QString& charset)
{
    const int type = DataTypeOf(dataType);
    QString text;
    switch (type) {
    case dtBlobBinary:
    case dtBlobText:
        text = type == dtBlobBinary ? QStringLiteral("BLOB SUB_TYPE 0")
                                    : QStringLiteral("BLOB SUB_TYPE TEXT");
        if (size > 0)
            text += QStringLiteral(" SEGMENT SIZE %1").arg(size);
        break;
    case dtChar:
    case dtVarchar:
        // The collate form names no character set, so the column takes the database's default,
        // which has to be ISO8859_1 for DE_DE. In that set size 30 gives "(30) collate DE_DE" and
        // size 1 gives "(1) CHARACTER SET ISO8859_1".
        if (size >= 2 && charset == QLatin1String("ISO8859_1"))
            text = QStringLiteral("%1(%2) collate DE_DE").arg(dataType).arg(size);
        else
            text = QStringLiteral("%1(%2) CHARACTER SET %3").arg(dataType).arg(size).arg(charset);
        break;
    case dtGuid:
        text = QStringLiteral("CHAR(16) CHARACTER SET OCTETS");
        break;
    default:
        if (TypeTakesScale(type) && scale > 0)
            text = QStringLiteral("%1(%2,%3)").arg(dataType).arg(size).arg(scale);
        else if (TypeTakesSize(type))
            text = QStringLiteral("%1(%2)").arg(dataType).arg(size);
        else
            text = dataType;
    }
    // Firebird expects DEFAULT before NOT NULL. The default is inserted as it stands, so a text
    // value must arrive already quoted.
    if (!defaultText.isEmpty())
        text += QStringLiteral(" DEFAULT ") + defaultText;
    if (notNull)
        text += QStringLiteral(" NOT NULL");
    return text;
}

namespace {

// The expansion of one macro; empty when it is not recognised.
QString ExpandMacro(const QString& macro)
{
    struct Operator
    {
        QLatin1String text;
        const char* format;
    };
    for (const Operator& op : {Operator{QLatin1String("="), "(%1 is not distinct from %2)"},
                               Operator{QLatin1String("<>"), "(%1 is distinct from %2)"}}) {
        const qsizetype pos = macro.indexOf(op.text);
        // Both sides must be non-empty: "A<>B" becomes "(A is distinct from B)", while "=B"
        // matches no form and yields an empty text.
        if (pos > 0 && pos + op.text.size() < macro.size())
            return QString::fromLatin1(op.format).arg(macro.left(pos),
                                                      macro.mid(pos + op.text.size()));
    }
    for (const QLatin1String prefix : {QLatin1String("IfNull^"), QLatin1String("Null^")}) {
        if (!macro.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // The length tells the prefixes apart: "IfNull^" has 7 characters, "Null^" has 5.
        // "Null^A,B" gives "A=null; B=null; ".
        const bool ifNull = prefix.size() == 7;
        QString result;
        for (const QString& element : macro.mid(prefix.size()).split(QLatin1Char(','))) {
            result += ifNull ? QStringLiteral("if (%1=0) then %1=null;").arg(element)
                             : QStringLiteral("%1=null;").arg(element);
            result += QLatin1Char(' ');
        }
        return result;
    }
    return {};
}

} // namespace

QString ExpandMacros(const QString& line)
{
    QString result = line;
    for (;;) {
        const qsizetype start = result.indexOf(QLatin1String("$("));
        if (start < 0)
            break;
        const qsizetype end = result.indexOf(QLatin1Char(')'), start);
        // An unclosed "$(" or an empty "$()" stays in the text and would be found again on the
        // next pass, so the loop ends here; macros after it on the line stay unexpanded.
        if (end < 0 || end <= start + 2)
            break;
        const QString macro = result.mid(start + 2, end - start - 2);
        result.remove(start, end - start + 1);
        result.insert(start, ExpandMacro(macro));
    }
    return result;
}

void AddCommit(QStringList& script)
{
    if (!script.isEmpty() && script.constLast() != QLatin1String("commit;"))
        script.append(QStringLiteral("commit;"));
}

void AppendToLast(QStringList& script, const QString& text)
{
    // On an empty script the text is dropped.
    if (!script.isEmpty())
        script.last() += text;
}

void AppendBlock(QStringList& sql, const QString& header, const QStringList& text, bool blankAfter)
{
    sql << QStringLiteral(" ") << QStringLiteral("SET TERM ^;") << header;
    // The ^ inside "$(Null^A)" is also the end mark of this block, so macros are expanded before
    // the line joins the script.
    for (const QString& line : text)
        sql << ExpandMacros(line);
    sql << QStringLiteral("^") << QStringLiteral("SET TERM ;^");
    if (blankAfter)
        sql << QStringLiteral(" ");
}

QStringList SplitLines(const QString& text)
{
    // An empty text gives one empty line, and a text ending in a line break gives an empty last
    // line.
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return normalized.split(QLatin1Char('\n'));
}

QString ScriptText(const QStringList& lines)
{
    // The whole schema is some 350 000 characters: sized once, not grown line by line.
    qsizetype size = 0;
    // The 2 counts CR LF: "ab" and "c" need 4 + 3 = 7 characters.
    for (const QString& line : lines)
        size += line.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace ddl
