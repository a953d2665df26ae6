#pragma once

#include "base/fb/abstract_data_set.h"

#include <QObject>

// A table kept in memory: fields defined in code, rows added by code or copied from a query.
// Closing discards the rows. A posted row holds no empty text: an empty string field becomes
// NULL.
class TZymMemTable : public fb::AbstractDataSet
{
    Q_OBJECT

public:
    explicit TZymMemTable(QObject* parent = nullptr);

    // Kept for the forms that set it; it changes nothing. Settable only while closed.
    bool ShadowTable() const { return shadowTable_; }
    void SetShadowTable(bool on);

    // Opens the table anew (pending edits posted or cancelled first); nothing when closed.
    void ReOpen();
    // Sorts by the field; an empty name ends the sorting.
    void SetSort(const QString& fieldName, bool caseInsensitive, bool descending);

protected:
    void internalPost(Row& row, bool inserting) override;
    // Empty texts of string fields (not memos) become NULL.
    void blankStringsToNull(Row& row) const;

private:
    bool shadowTable_ = false;
};

// Closes every memory table that the form or data module holds as direct child.
void QuyCloseMemTablesOfForm(QObject* form);
void QuyCloseMemTablesOfModule(QObject* module);
