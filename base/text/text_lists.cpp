/*
 * Splits a text into list entries and joins them again; "a;b" comes back as "a;b;".
 */
#include "base/text/text_lists.h"

void QuySplitToList(const QString& text, QStringList& list, QChar separator)
{
    list.append(text.split(separator));
}

QString QuyJoinList(const QStringList& list, QChar separator)
{
    QString result;
    for (const QString& line : list)
        result += line + separator;
    return result;
}
