/*
 * Works on the current row of a dataset by field name, and turns rows into string lists, combo
 * items, name lists or clipboard text. Name lists and the single-field text readers share
 * fieldText, so both give the same text for a field. A name list taken from one row can be looked
 * up, changed and then written into a row being edited, which empties it. The fillers that go over
 * all rows share walkRows, which moves the dataset's own cursor and does not put it back.
 */
#include "base/db/db_records.h"

#include "base/clipboard.h"
#include "base/dates/date_text.h"
#include "base/message_mask.h"
#include "base/message_sink.h"

namespace {

// Without blanks and control characters at either end.
QString trimControls(const QString& text)
{
    // For a blank, a tab, "AB" and a line feed (size 5), start stops at 2 and end at 4, so mid(2,
    // 2) gives "AB". In a text of nothing but blanks start runs up to end, and the result is
    // empty.
    int start = 0;
    int end = int(text.size());
    while (start < end && text[start].unicode() <= 32)
        ++start;
    while (end > start && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

QString fieldText(const fb::Field& field)
{
    switch (field.type()) {
    case fb::FieldType::Date:
        return QuyDateTextOrEmpty(field.asDateTime());
    case fb::FieldType::Memo:
        return field.asString();
    default:
        return trimControls(field.displayText());
    }
}

// Without clearFirst the row is added behind the entries already there, so a name can occur twice.
// The result speaks of the whole list: it is true when older entries remain, even if this row
// added none.
bool recordToList(const fb::AbstractDataSet& dataSet, QuyNameList& list, bool clearFirst,
                  bool withNulls)
{
    if (clearFirst)
        list.clear();
    for (const auto& field : dataSet.fields()) {
        if (!withNulls && field->isNull())
            continue;
        list.append({field->name(), TStringObj{fieldText(*field)}});
    }
    return !list.isEmpty();
}

bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Walks all rows with the controls disabled; they end as enabled or disabled as before.
template <class Visit> void walkRows(fb::AbstractDataSet& dataSet, Visit visit)
{
    // The catch block gives the enable call its turn also when a visit or a row move throws; the
    // error then goes on to the caller.
    dataSet.disableControls();
    try {
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            visit();
    } catch (...) {
        dataSet.enableControls();
        throw;
    }
    dataSet.enableControls();
}

} // namespace

bool QuyIsEditing(const fb::AbstractDataSet& dataSet)
{
    return dataSet.editing();
}

void QuyEnsureEdit(fb::AbstractDataSet& dataSet)
{
    if (!dataSet.editing())
        dataSet.edit();
}

void QuyEnsureEditField(fb::Field& field)
{
    // A field that belongs to no dataset is passed over without an error.
    if (fb::AbstractDataSet* dataSet = field.dataSet())
        QuyEnsureEdit(*dataSet);
}

void QuyPostIfEditing(fb::AbstractDataSet& dataSet)
{
    if (dataSet.editing())
        dataSet.post();
}

void QuyCancelIfEditing(fb::AbstractDataSet& dataSet)
{
    if (dataSet.editing())
        dataSet.cancel();
}

bool QuyLocate(fb::AbstractDataSet* dataSet, const QString& keyFields, const fb::Value& value)
{
    if (!dataSet || !dataSet->active())
        return false;
    return dataSet->locate(keyFields, value);
}

bool QuyLocateId(fb::AbstractDataSet* dataSet, int id)
{
    return QuyLocate(dataSet, QStringLiteral("ID"), id);
}

int QuyIdOf(const fb::AbstractDataSet* dataSet)
{
    if (!dataSet)
        return 0;
    const fb::Field* field = dataSet->findField(QStringLiteral("ID"));
    return field ? field->asInteger() : 0;
}

int QuyIdOfSafe(const fb::AbstractDataSet* dataSet)
{
    // Errors derived from std::exception count as no ID; anything else thrown still reaches the
    // caller.
    try {
        return QuyIdOf(dataSet);
    } catch (const std::exception&) {
        return 0;
    }
}

bool QuyFieldTextFound(const fb::AbstractDataSet& dataSet, const QString& fieldName, QString& text)
{
    const fb::Field* field = dataSet.findField(fieldName);
    // The text is overwritten in both cases, so a caller's earlier text does not survive a missing
    // field.
    text = field ? fieldText(*field) : QString();
    return field != nullptr;
}

QString QuyFieldText(const fb::AbstractDataSet& dataSet, const QString& fieldName)
{
    QString text;
    QuyFieldTextFound(dataSet, fieldName, text);
    return text;
}

QString QuyFieldTextDef(const fb::AbstractDataSet& dataSet, const QString& fieldName,
                        bool useDefault, const QString& defaultText)
{
    QString text;
    // The default stands in for a missing field, not for an empty one: a field that exists but is
    // NULL gives its own text.
    if (!QuyFieldTextFound(dataSet, fieldName, text) && useDefault)
        return defaultText;
    return text;
}

void QuySetFieldIfNull(fb::AbstractDataSet& dataSet, const QString& fieldName, const QString& text)
{
    // The dataset is not switched to edit state here, so the caller sees to that first, for
    // example with QuyEnsureEdit.
    fb::Field* field = dataSet.findField(fieldName);
    if (field && field->isNull())
        field->setAsString(text);
}

int QuyFieldToList(fb::AbstractDataSet* dataSet, QStringList* list, const QString& fieldName,
                   bool clearFirst)
{
    if (!list)
        return -1;
    // Cleared before the dataset is checked, so a list can come back empty together with the
    // result -1.
    if (clearFirst)
        list->clear();
    if (!dataSet || !dataSet->active())
        return -1;
    const fb::Field* field = dataSet->findField(fieldName);
    if (!field)
        return -1;
    // The field is looked up once and read again at each row. The count returned includes entries
    // kept from before: 2 kept and 3 rows give 5.
    walkRows(*dataSet, [&] { list->append(field->asString()); });
    return int(list->size());
}

int QuyFillKeyComboBox(fb::AbstractDataSet* dataSet, QuyKeyItems* combo, const QString& keyField,
                       bool clearFirst, const QString& textField)
{
    if (!combo)
        return -1;
    if (clearFirst)
        combo->clearItems();
    if (!dataSet || !dataSet->active())
        return -1;
    const fb::Field* key = dataSet->findField(keyField);
    const fb::Field* text = dataSet->findField(textField);
    // Both fields must exist before the walk starts; otherwise no item is added and the cursor
    // does not move.
    if (!key || !text)
        return -1;
    walkRows(*dataSet, [&] { combo->addKeyItem(key->value(), text->asString()); });
    return combo->itemCount();
}

bool QuyRecordToList(const fb::AbstractDataSet& dataSet, QuyNameList& list, bool clearFirst)
{
    return recordToList(dataSet, list, clearFirst, false);
}

bool QuyRecordToListAll(const fb::AbstractDataSet& dataSet, QuyNameList& list, bool clearFirst)
{
    return recordToList(dataSet, list, clearFirst, true);
}

bool QuyListSetValue(QuyNameList& list, const QString& name, const QString& text)
{
    // The first entry of that name gets the text; later entries of the same name keep theirs.
    for (QuyNameEntry& entry : list) {
        if (sameName(entry.name, name)) {
            entry.object.Str = text;
            return true;
        }
    }
    list.append({name, TStringObj{text}});
    return true;
}

QString QuyListLookup(const QuyNameList& list, const QString& name, bool useDefault,
                      const QString& defaultText)
{
    QString result = !useDefault ? QString() : !defaultText.isEmpty() ? defaultText : name;
    // The loop runs on after a hit, so a later entry overwrites an earlier one, and a row appended
    // last wins. An entry with an empty text gives that empty text, not the default.
    for (const QuyNameEntry& entry : list) {
        if (sameName(entry.name, name))
            result = entry.object.Str;
    }
    return result;
}

bool QuyListToRecord(fb::AbstractDataSet* dataSet, QuyNameList* list)
{
    if (!list)
        return false;
    if (!dataSet || !dataSet->editing()) {
        messageSink().beep();
        return false;
    }
    bool any = false;
    for (const QuyNameEntry& entry : std::as_const(*list)) {
        fb::Field* field = dataSet->findField(entry.name);
        if (!field)
            continue;
        // Set before the protected fields are skipped: a list that names just an existing GUID
        // field gives true although nothing is written.
        any = true;
        if (field->type() == fb::FieldType::AutoInc || sameName(field->name(), "GUID") ||
            sameName(field->name(), "RecID"))
            continue;
        field->setAsString(entry.object.Str);
    }
    // Emptied even when no name matched a field. If setting a field throws, this line is not
    // reached and the list keeps its entries.
    list->clear();
    return any;
}

void QuyRecordToClipboard(fb::AbstractDataSet* dataSet)
{
    if (!dataSet || dataSet->eof())
        return;
    // The longest label sets the column width so that the equal signs line up: with the labels
    // "ID" and "KURZ" it is 4, and an ID of 7 becomes "ID   = 7".
    qsizetype width = 0;
    for (const auto& field : dataSet->fields())
        width = qMax(width, field->displayLabel().size());
    // The value of a settings row with a secret name stays off the clipboard.
    const fb::Field* name = dataSet->findField(QStringLiteral("NAME"));
    const bool secretRow = name && QuyIsSecretName(name->asString());
    QString text;
    for (const auto& field : dataSet->fields()) {
        // Both conditions are needed: WERT in a row with an ordinary name is copied as it is, and
        // the other columns of a secret row stay readable.
        const bool secret =
            secretRow && field->name().compare(QLatin1String("WERT"), Qt::CaseInsensitive) == 0;
        const QString value = secret                                 ? QStringLiteral("***")
                              : field->type() == fb::FieldType::Memo ? field->asString()
                                                                     : field->displayText();
        text += field->displayLabel().leftJustified(width) + QStringLiteral(" = ") + value +
                QStringLiteral("\r\n");
    }
    QuyTextToClipboard(text);
}

int QuyRecordCount(fb::AbstractDataSet& dataSet)
{
    return QuyRecordCountFIB(dataSet);
}

int QuyRecordCountFIB(fb::AbstractDataSet& dataSet)
{
    if (!dataSet.active())
        return 0;
    // All rows are in memory: the count needs no walk, the first row becomes current as after one.
    dataSet.first();
    return dataSet.recordCount();
}

bool QuyCheckNoTStringFields(const QString&, const fb::AbstractDataSet&)
{
    return true;
}
