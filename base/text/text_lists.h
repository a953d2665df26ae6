#pragma once

#include <QString>
#include <QStringList>

// Holders of one text or one integer, kept as item data (QVariant) of list and grid entries,
// and lists of texts split from and joined into one text.

struct TStringObj
{
    QString Str;
};

struct TIntObj
{
    int Int = 0;
};

// Appends the pieces of the text (one empty piece for an empty text).
void QuySplitToList(const QString& text, QStringList& list, QChar separator);
// Every line followed by the separator, the last one too.
QString QuyJoinList(const QStringList& list, QChar separator);
