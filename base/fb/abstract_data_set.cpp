/*
 * Keeps a table's rows in memory and moves a cursor over them. rows_ holds the rows in load order,
 * view_ holds indices into rows_ in the order shown after filter and sort, and current_ is a
 * position in view_, so reaching a row takes both steps. Editing works on buffer_, a copy that
 * post() stores once internalPost() has succeeded and cancel() drops. Moving the cursor first
 * settles an open edit through checkBrowseMode(). Subclasses take part through the internal
 * methods and readMoreRows(), and calculated fields are filled by an event on each row.
 */
#include "base/fb/abstract_data_set.h"

#include "base/fb/error.h"

#include <algorithm>
#include <limits>

namespace fb {

namespace {

// Callers get references to values, so the NULL for a missing row must outlive the call.
const Value& nullValue()
{
    static const Value null;
    return null;
}

bool sameValue(FieldType type, const Value& stored, const Value& wanted, LocateOptions options)
{
    // Unlike in SQL, NULL equals NULL here, so that locate() can look for empty fields.
    if (wanted.isNull() || stored.isNull())
        return wanted.isNull() && stored.isNull();
    if (isStringType(type) || type == FieldType::Memo || type == FieldType::Unknown) {
        const QString s = stored.toString();
        const QString w = wanted.toString();
        const auto cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // partialKey lets "Mei" find "Meier"; the types below ignore both options.
        return options.partialKey ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
    }
    if (isIntegerType(type))
        return stored.toInt64() == wanted.toInt64();
    switch (type) {
    case FieldType::Bcd:
    case FieldType::Currency:
        return stored.toCurrency() == wanted.toCurrency();
    case FieldType::Float:
        return stored.toDouble() == wanted.toDouble();
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return stored.toDateTime() == wanted.toDateTime();
    case FieldType::Boolean:
        return stored.toBool() == wanted.toBool();
    case FieldType::Guid:
        return stored.toGuid() == wanted.toGuid();
    default:
        return stored.toBytes() == wanted.toBytes();
    }
}

int compareValues(FieldType type, const Value& a, const Value& b, bool caseInsensitive)
{
    // NULL sorts before any value: a NULL a against a filled b gives 0 - 1 = -1, and two NULLs
    // give 0.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (isStringType(type) || type == FieldType::Memo) {
        return a.toString().compare(b.toString(),
                                    caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    if (isIntegerType(type)) {
        const qint64 x = a.toInt64(), y = b.toInt64();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

AbstractDataSet::AbstractDataSet(QObject* parent) : QObject(parent) {}

AbstractDataSet::~AbstractDataSet() = default;

void AbstractDataSet::addField(const FieldDef& def)
{
    if (active())
        throw Error(
            QStringLiteral("Felder können nur bei geschlossener Datenmenge definiert werden"));
    fields_.add(*this, def);
}

void AbstractDataSet::clearFields()
{
    if (active())
        throw Error(
            QStringLiteral("Felder können nur bei geschlossener Datenmenge definiert werden"));
    fields_.clear();
}

void AbstractDataSet::defineFields(const std::vector<FieldDef>& defs)
{
    fields_.replaceDataFields(*this, defs);
}

void AbstractDataSet::open()
{
    if (active())
        return;
    fire(beforeOpen, *this);
    rows_.clear();
    try {
        // The state is still Inactive here, so a failed load leaves the set closed and its rows
        // dropped.
        internalOpen();
    } catch (...) {
        rows_.clear();
        throw;
    }
    setState(DataSetState::Browse);
    rebuildView();
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    Q_EMIT reset();
    fire(afterOpen, *this);
}

void AbstractDataSet::close()
{
    if (!active())
        return;
    fire(beforeClose, *this);
    buffer_.clear();
    original_.clear();
    modified_ = false;
    internalClose();
    rows_.clear();
    view_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    setState(DataSetState::Inactive);
    Q_EMIT reset();
    fire(afterClose, *this);
}

void AbstractDataSet::setState(DataSetState state)
{
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT stateChanged();
}

void AbstractDataSet::fire(const Event& event, AbstractDataSet& dataSet)
{
    if (event)
        event(dataSet);
}

void AbstractDataSet::appendLoadedRow(Row row)
{
    // Source rows may be shorter than the field list; the added places, such as those of
    // calculated fields, start as NULL.
    row.resize(size_t(fields_.count()));
    calculateFields(row);
    rows_.push_back(std::move(row));
}

void AbstractDataSet::calculateFields(Row& row)
{
    // A set calcRow_ means onCalcFields is already running; its handler must not start the
    // calculation again.
    if (!onCalcFields || calcRow_)
        return;
    bool any = false;
    for (const auto& field : fields_) {
        if (field->kind() == FieldKind::Calculated) {
            row[size_t(field->index())] = Value();
            any = true;
        }
    }
    if (!any)
        return;
    // Resets calcRow_ even when the handler throws; otherwise fieldValue() would go on reading
    // this row.
    struct Scope
    {
        Row*& slot;
        ~Scope() { slot = nullptr; }
    } scope{calcRow_};
    calcRow_ = &row;
    onCalcFields(*this);
}

void AbstractDataSet::checkOperation(const ErrorEvent& handler,
                                     const std::function<void()>& operation)
{
    // Runs the operation until it succeeds or the handler answers Fail or Abort, so it must be
    // repeatable. Without a handler the error goes on to the caller; Abort replaces it by a silent
    // QuyAbort.
    for (;;) {
        try {
            operation();
            return;
        } catch (const Error& error) {
            const DataAction action = handler ? handler(*this, error) : DataAction::Fail;
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw QuyAbort();
        }
    }
}

void AbstractDataSet::replaceCurrentRow(Row row)
{
    if (current_ < 0 || editing())
        return;
    row.resize(size_t(fields_.count()));
    calculateFields(row);
    // The row keeps its place: neither the sort order nor the filter is applied to the new values.
    rows_[size_t(view_[size_t(current_)])] = std::move(row);
    Q_EMIT rowChanged(current_);
}

void AbstractDataSet::scrollTo(int index, bool bof, bool eof)
{
    const bool moves = index != current_;
    if (moves) {
        // The edit is settled before beforeScroll fires and before current_ changes, since buffer_
        // belongs to the old row.
        checkBrowseMode();
        fire(beforeScroll, *this);
        current_ = index;
    }
    const bool edgeChanged = bof != bof_ || eof != eof_;
    bof_ = bof;
    eof_ = eof;
    // Views learn of the new row and of reaching an end together.
    if (moves || edgeChanged)
        Q_EMIT currentChanged(current_);
    if (moves)
        fire(afterScroll, *this);
}

void AbstractDataSet::setRecNo(int index)
{
    // The index counts from 0 and is clamped: with 10 rows, 25 leads to row 9.
    if (!view_.empty())
        scrollTo(qBound(0, index, recordCount() - 1), false, false);
}

void AbstractDataSet::first()
{
    checkBrowseMode();
    scrollTo(view_.empty() ? current_ : 0, true, view_.empty());
}

void AbstractDataSet::last()
{
    checkBrowseMode();
    fetchAll();
    scrollTo(view_.empty() ? current_ : recordCount() - 1, view_.empty(), true);
}

void AbstractDataSet::next()
{
    // A post can move the row in a sorted view, so it has to happen before current_ is read.
    checkBrowseMode();
    if (current_ >= 0 && current_ == recordCount() - 1)
        fetchMore();
    // eof_ is set by the step that finds no further row, not on arriving at the last one: from the
    // first of 3 rows in all, the third next() sets it.
    if (current_ >= 0 && current_ < recordCount() - 1)
        scrollTo(current_ + 1, false, false);
    else
        scrollTo(current_, bof_, true);
}

void AbstractDataSet::prior()
{
    checkBrowseMode();
    if (current_ > 0)
        scrollTo(current_ - 1, false, false);
    else
        scrollTo(current_, true, eof_);
}

bool AbstractDataSet::rowMatches(const Row& row, const QList<int>& fields,
                                 const QList<Value>& values, LocateOptions options) const
{
    for (int i = 0; i < fields.size(); ++i) {
        const int index = fields[i];
        // A list with too few values yields NULL for the remaining fields, which then must be NULL
        // to match.
        if (!sameValue(fields_.at(index).type(), row[size_t(index)], values.value(i), options))
            return false;
    }
    return true;
}

bool AbstractDataSet::locate(const QString& keyFields, const QList<Value>& values,
                             LocateOptions options)
{
    if (!active())
        return false;
    checkBrowseMode();
    QList<int> indices;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        indices.append(fields_.byName(name).index());
    for (int i = 0;; ++i) {
        // The search starts at the first row. Further rows are fetched when the loaded ones hold
        // no match, and a fetch without new rows ends it.
        if (i == recordCount()) {
            if (!canFetchMore())
                return false;
            fetchMore();
            if (i == recordCount())
                return false;
        }
        if (rowMatches(rows_[size_t(view_[size_t(i)])], indices, values, options)) {
            scrollTo(i, false, false);
            return true;
        }
    }
}

void AbstractDataSet::edit()
{
    if (editing())
        return;
    if (!active())
        throw Error(QStringLiteral("Die Datenmenge ist nicht geöffnet"));
    if (view_.empty()) {
        insert();
        return;
    }
    checkOperation(onEditError, [this] {
        checkCanModify();
        doBeforeEdit();
    });
    // Copied after doBeforeEdit(), because that step may still replace the row or move the cursor.
    buffer_ = rows_[size_t(view_[size_t(current_)])];
    original_ = buffer_;
    modified_ = false;
    setState(DataSetState::Edit);
    fire(afterEdit, *this);
}

void AbstractDataSet::checkCanModify()
{
    if (!canModify())
        throw Error(QStringLiteral("Die Datenmenge kann nicht geändert werden"));
}

void AbstractDataSet::doBeforeEdit()
{
    fire(beforeEdit, *this);
}

void AbstractDataSet::insert()
{
    if (!active())
        throw Error(QStringLiteral("Die Datenmenge ist nicht geöffnet"));
    checkBrowseMode();
    checkCanModify();
    doBeforeInsert();
    buffer_.assign(size_t(fields_.count()), Value());
    calculateFields(buffer_);
    original_ = buffer_;
    setState(DataSetState::Insert);
    fire(onNewRecord, *this);
    // Defaults set in onNewRecord do not count as changes, so checkBrowseMode() cancels an
    // untouched new row instead of posting it. Values set in afterInsert do count.
    modified_ = false;
    fire(afterInsert, *this);
}

void AbstractDataSet::append()
{
    // Rows are placed by post (at the end, or by the sort order).
    insert();
}

void AbstractDataSet::doBeforeInsert()
{
    fire(beforeInsert, *this);
}

void AbstractDataSet::post()
{
    if (!editing())
        return;
    fire(beforePost, *this);
    const bool inserting = state_ == DataSetState::Insert;
    // If this throws, state and buffer stay as they are, and the row can be corrected and posted
    // again.
    checkOperation(onPostError, [this, inserting] { internalPost(buffer_, inserting); });
    // internalPost() may have changed the row, as by turning blanks into NULL, so the calculated
    // fields are worked out again.
    calculateFields(buffer_);
    int storeIndex;
    if (inserting) {
        rows_.push_back(buffer_);
        storeIndex = int(rows_.size()) - 1;
    } else {
        storeIndex = view_[size_t(current_)];
        rows_[size_t(storeIndex)] = buffer_;
    }
    buffer_.clear();
    original_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    placeAfterPost(storeIndex);
    if (inserting)
        Q_EMIT rowInserted(current_);
    else
        Q_EMIT rowChanged(current_);
    fire(afterPost, *this);
}

void AbstractDataSet::placeAfterPost(int storeIndex)
{
    // An edited row is already in the view, a new one goes to its end. The filter is not asked, so
    // a posted row stays visible until the next rebuild.
    auto it = std::find(view_.begin(), view_.end(), storeIndex);
    if (it == view_.end()) {
        view_.push_back(storeIndex);
        it = view_.end() - 1;
    }
    if (sortField_ >= 0) {
        // The row is taken out first, because upper_bound needs the remaining rows in order. It
        // lands behind equal ones: in 10, 20, 20, 30, changing 10 to 20 puts it just before 30.
        view_.erase(it);
        const auto pos =
            std::upper_bound(view_.begin(), view_.end(), storeIndex, [this](int a, int b) {
                return lessThan(rows_[size_t(a)], rows_[size_t(b)]);
            });
        it = view_.insert(pos, storeIndex);
    }
    current_ = int(it - view_.begin());
    bof_ = eof_ = false;
}

void AbstractDataSet::internalPost(Row& row, bool)
{
    checkRequiredFields(row);
}

void AbstractDataSet::checkRequiredFields(const Row& row) const
{
    for (const auto& field : fields_) {
        if (field->required() && !field->readOnly() && field->kind() == FieldKind::Data &&
            row[size_t(field->index())].isNull())
            throw Error(
                QStringLiteral("Feld '%1' muss einen Wert haben.").arg(field->displayLabel()));
    }
}

void AbstractDataSet::cancel()
{
    if (!editing())
        return;
    fire(beforeCancel, *this);
    buffer_.clear();
    original_.clear();
    modified_ = false;
    setState(DataSetState::Browse);
    fire(afterCancel, *this);
}

void AbstractDataSet::remove()
{
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!active() || view_.empty())
        throw Error(QStringLiteral("Operation bei leerer Datenmenge nicht möglich"));
    checkCanModify();
    cancel();
    fire(beforeDelete, *this);
    const int storeIndex = view_[size_t(current_)];
    // The row leaves memory after internalDelete() has succeeded; an error keeps it.
    checkOperation(onDeleteError,
                   [this, storeIndex] { internalDelete(rows_[size_t(storeIndex)]); });
    rows_.erase(rows_.begin() + storeIndex);
    view_.erase(view_.begin() + current_);
    // Erasing from rows_ shifts the later rows down by one. With view_ 2, 0, 1 and row 0 deleted,
    // the remaining 2, 1 become 1, 0.
    for (int& index : view_) {
        if (index > storeIndex)
            --index;
    }
    const int removed = current_;
    // The row after the deleted one becomes current, or the new last row; -1 when none is left.
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    eof_ = view_.empty();
    bof_ = view_.empty();
    Q_EMIT rowRemoved(removed);
    Q_EMIT currentChanged(current_);
    fire(afterDelete, *this);
}

void AbstractDataSet::internalDelete(const Row&) {}

void AbstractDataSet::checkBrowseMode()
{
    if (!editing())
        return;
    // A failing post() throws through here, so the caller's move or reopening does not happen and
    // the edit stays open.
    if (modified_)
        post();
    else
        cancel();
}

void AbstractDataSet::enableControls()
{
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0)
        Q_EMIT reset();
}

bool AbstractDataSet::canFetchMore() const
{
    // The new row of an insert stands after the last one until it is posted.
    return active() && state_ != DataSetState::Insert && hasMoreRows();
}

void AbstractDataSet::fetchMore()
{
    fetch(0);
}

void AbstractDataSet::fetchAll()
{
    fetch(std::numeric_limits<int>::max());
}

void AbstractDataSet::fetch(int count)
{
    if (!canFetchMore())
        return;
    // A filter or a sort places a row among all the others.
    const bool whole = (filtered_ && onFilterRecord) || sortField_ >= 0;
    std::vector<Row> rows = readMoreRows(whole ? std::numeric_limits<int>::max() : count);
    if (rows.empty())
        return;
    if (whole) {
        // rebuildView() changes positions in view_, so the current row is remembered by its index
        // in rows_, which appending leaves unchanged.
        const int currentStore = current_ >= 0 ? view_[size_t(current_)] : -1;
        for (Row& row : rows)
            appendLoadedRow(std::move(row));
        rebuildView();
        const auto it = std::find(view_.begin(), view_.end(), currentStore);
        current_ = it == view_.end() ? (view_.empty() ? -1 : 0) : int(it - view_.begin());
        Q_EMIT reset();
        return;
    }
    // The range is announced before the rows are added: with 100 loaded and 50 new it is 100 to
    // 149.
    const int first = recordCount();
    Q_EMIT rowsAboutToBeFetched(first, first + int(rows.size()) - 1);
    for (Row& row : rows) {
        appendLoadedRow(std::move(row));
        view_.push_back(int(rows_.size()) - 1);
    }
    if (current_ < 0) {
        current_ = 0;
        eof_ = false;
    }
    Q_EMIT rowsFetched();
}

void AbstractDataSet::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    filtered_ = on;
    if (on)
        fetchAll();
    if (active()) {
        rebuildView();
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        Q_EMIT reset();
    }
}

const Value& AbstractDataSet::fieldValue(int index) const
{
    // The order matters: a row being calculated comes before a row being probed for the filter or
    // a display text, then the edit buffer, then the stored row.
    if (calcRow_)
        return (*calcRow_)[size_t(index)];
    if (probe_)
        return (*probe_)[size_t(index)];
    if (editing())
        return buffer_[size_t(index)];
    if (current_ < 0 || size_t(current_) >= view_.size())
        return nullValue();
    return rows_[size_t(view_[size_t(current_)])][size_t(index)];
}

void AbstractDataSet::setFieldValue(int index, const Value& value)
{
    Field& field = fields_.at(index);
    // While onCalcFields runs, its handler may write fields other than data fields, straight into
    // the row and without marking the set as modified.
    if (calcRow_ && field.kind() != FieldKind::Data) {
        (*calcRow_)[size_t(index)] = value;
        return;
    }
    if (calcRow_ || field.kind() != FieldKind::Data)
        throw Error(
            QStringLiteral("Feld '%1' kann nicht geändert werden").arg(field.displayLabel()));
    if (!editing())
        throw Error(QStringLiteral("Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus"));
    if (field.readOnly())
        throw Error(
            QStringLiteral("Feld '%1' kann nicht geändert werden").arg(field.displayLabel()));
    buffer_[size_t(index)] = value;
    modified_ = true;
    // Done before fieldChanged(), so that its handler sees calculated values that fit the new one.
    if (autoCalcFields)
        calculateFields(buffer_);
    fieldChanged(field);
    Q_EMIT fieldEdited(index);
}

const AbstractDataSet::Row* AbstractDataSet::rowOfView(int row) const
{
    // During an insert the new row is shown behind the last one: with 5 rows, index 5 gives the
    // buffer.
    if (state_ == DataSetState::Insert && size_t(row) == view_.size())
        return &buffer_;
    if (row < 0 || size_t(row) >= view_.size())
        return nullptr;
    if (row == current_ && state_ == DataSetState::Edit)
        return &buffer_;
    return &rows_[size_t(view_[size_t(row)])];
}

const Value& AbstractDataSet::valueAt(int row, int fieldIndex) const
{
    const Row* values = rowOfView(row);
    return values ? (*values)[size_t(fieldIndex)] : nullValue();
}

QString AbstractDataSet::displayTextAt(int row, int fieldIndex) const
{
    const Row* values = rowOfView(row);
    // calcRow_ outranks probe_ in fieldValue(), so a text asked for during a calculation would
    // come from the wrong row.
    if (!values || calcRow_)
        return QString();
    // The field reads its value through fieldValue(); probe_ points that at the wanted row without
    // moving the cursor. The former pointer is put back, also after a throw, since a filter or
    // another display text may be using it.
    const Row* saved = probe_;
    probe_ = values;
    QString text;
    try {
        text = fields_.at(fieldIndex).displayText();
    } catch (...) {
        probe_ = saved;
        throw;
    }
    probe_ = saved;
    return text;
}

void AbstractDataSet::fieldChanged(Field& field)
{
    if (onFieldChange)
        onFieldChange(field);
}

Value AbstractDataSet::oldValue(int index) const
{
    if (state_ == DataSetState::Edit)
        return original_[size_t(index)];
    // A new row has no earlier state, even if onNewRecord gave it defaults.
    if (state_ == DataSetState::Insert)
        return Value();
    return fieldValue(index);
}

bool AbstractDataSet::lessThan(const Row& a, const Row& b) const
{
    const FieldType type = fields_.at(sortField_).type();
    const int c =
        compareValues(type, a[size_t(sortField_)], b[size_t(sortField_)], sortCaseInsensitive_);
    // Reversing the sign test also moves NULLs to the end. Equal rows are less in neither
    // direction, as the sort requires.
    return sortDescending_ ? c > 0 : c < 0;
}

void AbstractDataSet::sortBy(const QString& fieldName, bool caseInsensitive, bool descending)
{
    sortField_ = fieldName.isEmpty() ? -1 : fields_.byName(fieldName).index();
    sortCaseInsensitive_ = caseInsensitive;
    sortDescending_ = descending;
    // On a closed set the order is just remembered; open() applies it through rebuildView().
    if (!active())
        return;
    checkBrowseMode();
    if (sortField_ >= 0)
        fetchAll();
    const int currentStore = current_ >= 0 ? view_[size_t(current_)] : -1;
    rebuildView();
    const auto it = std::find(view_.begin(), view_.end(), currentStore);
    current_ = it == view_.end() ? (view_.empty() ? -1 : 0) : int(it - view_.begin());
    Q_EMIT reset();
}

void AbstractDataSet::rebuildView()
{
    view_.clear();
    const bool filter = filtered_ && onFilterRecord;
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (filter) {
            // The filter reads the candidate row through the fields.
            probe_ = &rows_[size_t(i)];
            const bool keep = onFilterRecord(*this);
            probe_ = nullptr;
            if (!keep)
                continue;
        }
        view_.push_back(i);
    }
    if (sortField_ >= 0) {
        // A stable sort leaves rows with equal keys in load order.
        std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
            return lessThan(rows_[size_t(a)], rows_[size_t(b)]);
        });
    }
}

} // namespace fb
