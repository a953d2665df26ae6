#pragma once

#include "base/fb/abstract_data_set.h"
#include "base/text/text_lists.h"

#include <QList>
#include <QString>
#include <QStringList>

// Helpers around the current row of a dataset (a SELECT or a memory table), and name lists
// that carry one row's texts by field name.

// A name list: names with their texts, in order; a name may occur twice.
struct QuyNameEntry
{
    QString name;
    TStringObj object;
};
using QuyNameList = QList<QuyNameEntry>;

// The items of a key combo box, as QuyFillKeyComboBox fills them.
class QuyKeyItems
{
public:
    virtual ~QuyKeyItems() = default;
    virtual void clearItems() = 0;
    virtual void addKeyItem(const fb::Value& key, const QString& text) = 0;
    virtual int itemCount() const = 0;
};

// State is edit or insert.
bool QuyIsEditing(const fb::AbstractDataSet& dataSet);
void QuyEnsureEdit(fb::AbstractDataSet& dataSet);
void QuyEnsureEditField(fb::Field& field);
void QuyPostIfEditing(fb::AbstractDataSet& dataSet);
void QuyCancelIfEditing(fb::AbstractDataSet& dataSet);

// Locate without options; false without dataset or when it is closed.
bool QuyLocate(fb::AbstractDataSet* dataSet, const QString& keyFields, const fb::Value& value);
bool QuyLocateId(fb::AbstractDataSet* dataSet, int id);
// The field ID as integer; 0 without dataset or field. The safe form gives 0 on any error.
int QuyIdOf(const fb::AbstractDataSet* dataSet);
int QuyIdOfSafe(const fb::AbstractDataSet* dataSet);

// The field's text: a date as text (empty when not after day 0), a memo whole, any other field
// its display text without blanks and control characters around it. Unknown field: empty text
// and false.
bool QuyFieldTextFound(const fb::AbstractDataSet& dataSet, const QString& fieldName, QString& text);
QString QuyFieldText(const fb::AbstractDataSet& dataSet, const QString& fieldName);
// The default instead when the field is missing and a default is asked for.
QString QuyFieldTextDef(const fb::AbstractDataSet& dataSet, const QString& fieldName,
                        bool useDefault, const QString& defaultText);
// Sets the field from the text only when it exists and is NULL.
void QuySetFieldIfNull(fb::AbstractDataSet& dataSet, const QString& fieldName, const QString& text);

// Adds every row's value of the field (-1 without list, without open dataset or field); the
// list's count. The dataset is left after its last row.
int QuyFieldToList(fb::AbstractDataSet* dataSet, QStringList* list, const QString& fieldName,
                   bool clearFirst);
// One item per row with the key field's value and the text field's text; the item count or -1.
int QuyFillKeyComboBox(fb::AbstractDataSet* dataSet, QuyKeyItems* combo, const QString& keyField,
                       bool clearFirst, const QString& textField);

// Field name = field text for every non-NULL field of the current row (the All form takes
// NULL fields as empty texts); true when the list is not empty.
bool QuyRecordToList(const fb::AbstractDataSet& dataSet, QuyNameList& list, bool clearFirst);
bool QuyRecordToListAll(const fb::AbstractDataSet& dataSet, QuyNameList& list, bool clearFirst);
// Sets the text under the name, or adds the name; true when the list is not empty.
bool QuyListSetValue(QuyNameList& list, const QString& name, const QString& text);
// The text of the last entry of that name (case-insensitive, trimmed). Without one: empty when
// no default is asked for, else the default, or the name itself when the default is empty.
QString QuyListLookup(const QuyNameList& list, const QString& name, bool useDefault,
                      const QString& defaultText = {});
// Writes the texts into the same-named fields of the row being edited (not GUID, RecID or
// auto-increment fields), then empties the list; true when any named field existed. A dataset
// not being edited gets a beep and false, and the list is kept.
bool QuyListToRecord(fb::AbstractDataSet* dataSet, QuyNameList* list);
// Every field of the current row as "label = value" lines on the clipboard; the WERT of a
// settings row with a secret NAME as "***".
void QuyRecordToClipboard(fb::AbstractDataSet* dataSet);

// The row count of an open dataset (0 when closed); the first row becomes current.
int QuyRecordCount(fb::AbstractDataSet& dataSet);
int QuyRecordCountFIB(fb::AbstractDataSet& dataSet);
// Every field of this layer is its own field class, so no dataset holds a plain string field
// of another kind: always true.
bool QuyCheckNoTStringFields(const QString& caption, const fb::AbstractDataSet& dataSet);
