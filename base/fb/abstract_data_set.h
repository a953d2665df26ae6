#pragma once

#include "base/fb/field.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace fb {

enum class DataSetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// What an error event answers: raise the error (the default), end the action silently
// (QuyAbort), or run the operation again.
enum class DataAction
{
    Fail,
    Abort,
    Retry
};

class Error;

// Options of locate().
struct LocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // a text matches when it starts with the searched one
};

// A dataset whose rows are held in memory: fields by name, a current row, navigation, and the
// edit cycle (edit or insert, change fields, post or cancel, delete). Subclasses load the rows
// and write changes through (a SELECT and its statements, or nothing for a memory table).
class AbstractDataSet : public QObject, public FieldOwner
{
    Q_OBJECT

public:
    using Row = std::vector<Value>;
    using Event = std::function<void(AbstractDataSet&)>;

    explicit AbstractDataSet(QObject* parent = nullptr);
    ~AbstractDataSet() override;

    // Fields. A memory table defines its fields before it is opened; a SELECT's come from
    // its columns.
    const FieldList& fields() const { return fields_; }
    int fieldCount() const { return fields_.count(); }
    Field& field(int index) const { return fields_.at(index); }
    Field& fieldByName(const QString& name) const { return fields_.byName(name); }
    Field* findField(const QString& name) const { return fields_.find(name); }
    void addField(const FieldDef& def);
    void clearFields();

    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return state_; }
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }

    // Rows of the current view (after filter), the current row as 0-based index (-1 when none).
    // A dataset that reads on demand counts the rows read so far.
    int recordCount() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return current_; }
    void setRecNo(int index);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }

    // Finds the first row whose fields (names separated by ";") hold the values and makes it
    // current. False, with the position unchanged, when there is none.
    bool locate(const QString& keyFields, const QList<Value>& values, LocateOptions options = {});
    bool locate(const QString& keyField, const Value& value, LocateOptions options = {})
    {
        return locate(keyField, QList<Value>{value}, options);
    }

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void remove();
    // Posts pending changes, or cancels an unchanged edit.
    void checkBrowseMode();

    // Rows still to be read from where they come from (a select read on demand). next() and
    // locate() read on when they reach the end, last(), a sort and a filter read every row.
    bool canFetchMore() const;
    // Reads the next packet of rows (every row while a filter or a sort is on).
    void fetchMore();
    void fetchAll();
    bool modified() const { return modified_; }

    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Rows shown are those for which the filter returns true, while filtered is on.
    bool filtered() const { return filtered_; }
    void setFiltered(bool on);
    std::function<bool(AbstractDataSet&)> onFilterRecord;

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;
    std::function<void(Field&)> onFieldChange;

    // Calculated fields are filled by onCalcFields, the only place that may write them: for
    // every loaded row, after a post and, with autoCalcFields, whenever a data field of the
    // edited row changes. They are never written to the database.
    bool autoCalcFields = true;
    Event onCalcFields;

    // Asked when an edit, a post or a delete raises an error of this layer. The row keeps its
    // state on fail and abort; without a handler the error is raised as it is.
    using ErrorEvent = std::function<DataAction(AbstractDataSet&, const Error&)>;
    ErrorEvent onEditError, onPostError, onDeleteError;

    const Value& fieldValue(int index) const override;
    void setFieldValue(int index, const Value& value) override;
    AbstractDataSet* dataSet() override { return this; }

    // Display formats of date-time, date and time fields that have none of their own; they apply
    // while useDefaultFormats is on.
    struct DefaultFormats
    {
        QString dateTime;
        QString date;
        QString time;
    };
    DefaultFormats defaultFormats;
    bool useDefaultFormats = false;

    // Whether rows can be edited, inserted and deleted.
    virtual bool canModify() const { return true; }

    // The value a field had when the edit started (NULL while inserting).
    Value oldValue(int index) const;

    // A row of the current view without moving to it: the edited values for the row being
    // edited; while inserting, the row after the last one is the new row. For views.
    const Value& valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;

Q_SIGNALS:
    // For views: the whole content changed (open, close, refresh, sort, filter).
    void reset();
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);
    void stateChanged();
    // A field of the edited row got a new value (calculated fields may have followed).
    void fieldEdited(int fieldIndex);
    // Rows read on demand are appended to the view: first and last row before, then after.
    void rowsAboutToBeFetched(int first, int last);
    void rowsFetched();

protected:
    // Loads the rows on open: define fields (when there are none), then appendLoadedRow().
    virtual void internalOpen() {}
    virtual void internalClose() {}
    // Whether rows are still to be read after open, and the next of them: up to count, the
    // subclass's packet for 0.
    virtual bool hasMoreRows() const { return false; }
    virtual std::vector<Row> readMoreRows(int count)
    {
        Q_UNUSED(count);
        return {};
    }
    virtual void doBeforeEdit();
    virtual void doBeforeInsert();
    // Writes the changed row through before it is stored in memory; throws to keep the edit.
    // This one checks the required fields.
    virtual void internalPost(Row& row, bool inserting);
    // Raises "Feld 'X' muss einen Wert haben." for the first required data field that is NULL.
    void checkRequiredFields(const Row& row) const;
    // Removes the current row from where the rows come from, before it leaves memory.
    virtual void internalDelete(const Row& row);
    // Raises when the dataset cannot be changed now; called before edit, insert and delete.
    virtual void checkCanModify();
    // Called after a field of the edited row got a new value.
    virtual void fieldChanged(Field& field);

    void appendLoadedRow(Row row);
    // Replaces the data fields; calculated and lookup fields declared by code stay.
    void defineFields(const std::vector<FieldDef>& defs);
    // Replaces the current row (not being edited) with new values, such as a refreshed one.
    void replaceCurrentRow(Row row);
    // Sorts the rows by one field; an empty name ends the sorting.
    void sortBy(const QString& fieldName, bool caseInsensitive, bool descending);
    void rebuildView();
    void setState(DataSetState state);
    static void fire(const Event& event, AbstractDataSet& dataSet);
    Row& editBuffer() { return buffer_; }

private:
    const Row* rowOfView(int row) const;
    void calculateFields(Row& row);
    void checkOperation(const ErrorEvent& handler, const std::function<void()>& operation);
    // Moves to the row and sets the begin and end flags; views hear of either change.
    void scrollTo(int index, bool bof, bool eof);
    void placeAfterPost(int storeIndex);
    bool rowMatches(const Row& row, const QList<int>& fields, const QList<Value>& values,
                    LocateOptions options) const;
    bool lessThan(const Row& a, const Row& b) const;
    void fetch(int count);

    FieldList fields_;
    std::vector<Row> rows_;
    std::vector<int> view_; // indices into rows_, in the order shown
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    Row buffer_;
    Row original_;
    bool modified_ = false;
    int controlsDisabled_ = 0;
    bool filtered_ = false;
    mutable const Row* probe_ = nullptr; // the row a filter or a view reads through the fields
    Row* calcRow_ = nullptr;             // the row onCalcFields fills
    int sortField_ = -1;
    bool sortCaseInsensitive_ = false;
    bool sortDescending_ = false;
};

} // namespace fb
