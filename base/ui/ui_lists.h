#pragma once

#include <QString>
#include <QStringList>

class QListWidget;
class QTableWidget;

// Holders of one text or one integer, kept as item data (QVariant) of list and grid entries.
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
// Drops the holders kept as item data (Qt::UserRole) of every entry.
void QuyFreeListObjects(QListWidget* listBox);
// Drops the holders, then the entries.
void QuyClearStringListBox(QListWidget* listBox);
void QuyFreeGridObjects(QTableWidget* grid);
