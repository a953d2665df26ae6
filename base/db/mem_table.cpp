/*
 * Gives the in-memory table its handling of empty texts and its reopening, on top of the row
 * store, cursor and sort of the base data set, and closes such tables together for one owner
 * object.
 */
#include "base/db/mem_table.h"

#include "base/fb/error.h"

TZymMemTable::TZymMemTable(QObject* parent) : fb::AbstractDataSet(parent) {}

void TZymMemTable::SetShadowTable(bool on)
{
    if (active())
        throw fb::Error(QStringLiteral("ShadowTable kann nur bei geschlossener Tabelle geändert "
                                       "werden"));
    shadowTable_ = on;
}

void TZymMemTable::ReOpen()
{
    if (!active())
        return;
    // close() drops an open edit without posting it, so the edit is settled first.
    checkBrowseMode();
    close();
    open();
}

void TZymMemTable::SetSort(const QString& fieldName, bool caseInsensitive, bool descending)
{
    sortBy(fieldName, caseInsensitive, descending);
}

void TZymMemTable::blankStringsToNull(Row& row) const
{
    for (const auto& field : fields()) {
        fb::Value& value = row[size_t(field->index())];
        if (fb::isStringType(field->type()) && !value.isNull() && value.toString().isEmpty())
            value = fb::Value();
    }
}

void TZymMemTable::internalPost(Row& row, bool inserting)
{
    // The blanks must become NULL before the base class checks required fields, or an empty text
    // would pass as a value.
    blankStringsToNull(row);
    fb::AbstractDataSet::internalPost(row, inserting);
}

namespace {

void closeMemTables(QObject* owner)
{
    if (!owner)
        return;
    const QObjectList children = owner->children();
    for (QObject* child : children) {
        if (auto* table = qobject_cast<TZymMemTable*>(child))
            table->close();
    }
}

} // namespace

void QuyCloseMemTablesOfForm(QObject* form)
{
    closeMemTables(form);
}

void QuyCloseMemTablesOfModule(QObject* module)
{
    closeMemTables(module);
}
