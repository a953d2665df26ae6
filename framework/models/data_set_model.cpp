/*
 * Presents an fb::AbstractDataSet to Qt views and passes their edits back to it. Reads go from
 * data() to the dataset by row and field index, writes go from setData() through writeCell() to
 * the field, and the dataset's signals, wired in connectDataSet(), become the model's row, data
 * and reset notices. Two pieces of state must keep in step with the dataset: columns_ has one
 * entry per field in field order, and insertRowShown_ tells whether one extra row is counted after
 * the records. Both change only between matching begin and end calls, because columnCount() and
 * rowCount() read them.
 */
#include "framework/models/data_set_model.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/styles/grid_styles.h"

#include <QBrush>

namespace {

QVariant toVariant(const fb::Value& value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Null:
        return {};
    case fb::Value::Kind::Bool:
        return value.toBool();
    case fb::Value::Kind::Int:
        return value.toInt64();
    case fb::Value::Kind::Double:
    case fb::Value::Kind::Currency:
        return value.toDouble();
    case fb::Value::Kind::DateTime: {
        const TDateTime date = value.toDateTime();
        // The fraction of a TDateTime is the time of day, so 45000.0 becomes a QDate and 45000.5 a
        // QDateTime at noon. A timestamp at exactly midnight therefore also arrives as a plain
        // date.
        if (date.value() == std::floor(date.value()))
            return date.toQDate();
        return date.toQDateTime();
    }
    case fb::Value::Kind::Text:
        return value.toString();
    case fb::Value::Kind::Bytes:
        return value.toBytes();
    case fb::Value::Kind::Guid:
        return value.toGuid();
    }
    return {};
}

// Kinds that hold no number, Text and Bool among them, give an invalid variant rather than zero,
// so a reader can tell "no amount" from an amount of 0.
QVariant currencyVariant(const fb::Value& value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Int:
    case fb::Value::Kind::Double:
    case fb::Value::Kind::Currency:
        return QVariant::fromValue(value.toCurrency());
    default:
        return {};
    }
}

// The way back from an editor's variant to a dataset value. Types without a case of their own are
// handed over as their text.
fb::Value fromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return TDateTime::fromQDate(value.toDate());
    case QMetaType::QDateTime:
        return TDateTime::fromQDateTime(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

// Text counts as checked for "J" or "j" only; other kinds are checked when their integer is not 0.
bool isChecked(const fb::Value& value)
{
    if (value.kind() == fb::Value::Kind::Text)
        return value.toString().compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
    return value.toInt64() != 0;
}

} // namespace

DataSetModel::DataSetModel(fb::AbstractDataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
{
    setDataSet(dataSet);
}

fb::AbstractDataSet* DataSetModel::dataSet() const
{
    return dataSet_;
}

void DataSetModel::setDataSet(fb::AbstractDataSet* dataSet)
{
    beginResetModel();
    // The old connections have to go before links_ is filled again, otherwise the former dataset
    // would keep driving this model.
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
    dataSet_ = dataSet;
    // Visibility, width, alignment and the flags fall back to their defaults here, so an owner
    // sets them after giving the dataset, not before.
    resetColumns();
    endResetModel();
    if (dataSet_)
        connectDataSet();
}

void DataSetModel::connectDataSet()
{
    fb::AbstractDataSet* ds = dataSet_;
    links_ = {
        connect(ds, &fb::AbstractDataSet::reset, this, QuyGuard([this] {
                    beginResetModel();
                    // Column settings survive a reset that leaves the number of fields unchanged:
                    // 5 fields reopened as 5 keep their widths by position, while 6 start again
                    // with defaults.
                    if (int(columns_.size()) != (dataSet_ ? dataSet_->fieldCount() : 0))
                        resetColumns();
                    // Taken from the state inside the reset, so that a later stateChanged() finds
                    // the flag already right and does not announce the new row twice.
                    insertRowShown_ = dataSet_ && dataSet_->state() == fb::DataSetState::Insert;
                    endResetModel();
                })),
        connect(ds, &fb::AbstractDataSet::stateChanged, this,
                QuyGuard(this, &DataSetModel::stateChanged)),
        connect(ds, &fb::AbstractDataSet::rowChanged, this, QuyGuard([this](int row) {
                    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
                })),
        connect(ds, &fb::AbstractDataSet::fieldEdited, this, QuyGuard([this](int) {
                    // The new record has its place after the last row, whatever recNo() says. The
                    // whole row is announced, not just the edited field, so cells that depend on
                    // that field are read again too.
                    const int row = insertRowShown_ ? insertRow() : dataSet_->recNo();
                    if (dataSet_->editing() && row >= 0)
                        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
                })),
        // Rows are in place when the dataset tells; the view learns of them in one step.
        connect(ds, &fb::AbstractDataSet::rowInserted, this, QuyGuard([this](int row) {
                    beginInsertRows({}, row, row);
                    endInsertRows();
                })),
        connect(ds, &fb::AbstractDataSet::rowRemoved, this, QuyGuard([this](int row) {
                    beginRemoveRows({}, row, row);
                    endRemoveRows();
                })),
        connect(ds, &fb::AbstractDataSet::rowsAboutToBeFetched, this,
                QuyGuard([this](int first, int last) { beginInsertRows({}, first, last); })),
        connect(ds, &fb::AbstractDataSet::rowsFetched, this, QuyGuard([this] { endInsertRows(); })),
        connect(ds, &fb::AbstractDataSet::currentChanged, this, &DataSetModel::currentRowChanged),
        connect(ds, &QObject::destroyed, this, QuyGuard([this] { setDataSet(nullptr); })),
    };
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && dataSet_ && dataSet_->canFetchMore();
}

// Announces no rows itself: the dataset's rowsAboutToBeFetched and rowsFetched signals open and
// close the insertion.
void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        dataSet_->fetchMore();
}

// With 10 records the new row is row 10. The -1 otherwise matches no real row, which writeCell()
// relies on when it compares.
int DataSetModel::insertRow() const
{
    return insertRowShown_ ? dataSet_->recordCount() : -1;
}

void DataSetModel::stateChanged()
{
    const fb::DataSetState state = dataSet_->state();
    // A closed dataset has no rows at all, so a reset replaces any row-by-row removal.
    if (state == fb::DataSetState::Inactive) {
        beginResetModel();
        insertRowShown_ = false;
        endResetModel();
        return;
    }
    const bool inserting = state == fb::DataSetState::Insert;
    // Changes between states other than Insert add or remove no row and need no notice.
    if (inserting == insertRowShown_)
        return;
    // The new row comes and goes after the dataset's rows; a post adds it in its place.
    const int row = dataSet_->recordCount();
    if (inserting) {
        beginInsertRows({}, row, row);
        insertRowShown_ = true;
        endInsertRows();
        // Sent only after endInsertRows(), because a view can make a row current only once the
        // model counts it.
        Q_EMIT currentRowChanged(row);
    } else {
        beginRemoveRows({}, row, row);
        insertRowShown_ = false;
        endRemoveRows();
    }
}

void DataSetModel::resetColumns()
{
    columns_.assign(size_t(dataSet_ ? dataSet_->fieldCount() : 0), Column());
}

fb::Field* DataSetModel::field(int column) const
{
    if (!dataSet_ || column < 0 || column >= dataSet_->fieldCount())
        return nullptr;
    return &dataSet_->field(column);
}

int DataSetModel::columnOf(const QString& fieldName) const
{
    const fb::Field* f = dataSet_ ? dataSet_->findField(fieldName) : nullptr;
    return f ? f->index() : -1;
}

bool DataSetModel::columnVisible(int column) const
{
    return column >= 0 && size_t(column) < columns_.size() && columns_[size_t(column)].visible;
}

void DataSetModel::setColumnVisible(int column, bool visible)
{
    if (column < 0 || size_t(column) >= columns_.size())
        return;
    columns_[size_t(column)].visible = visible;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// A column without a field counts as read-only, and so does one whose field is not of kind Data.
// The last test indexes columns_ unchecked: field() has checked the column against the dataset,
// which has as many fields as columns_ has entries.
bool DataSetModel::columnReadOnly(int column) const
{
    const fb::Field* f = field(column);
    return !f || f->readOnly() || f->kind() != fb::FieldKind::Data ||
           columns_[size_t(column)].readOnly;
}

// No signal goes out; flags() picks the setting up on its next call.
void DataSetModel::setColumnReadOnly(int column, bool readOnly)
{
    if (column >= 0 && size_t(column) < columns_.size())
        columns_[size_t(column)].readOnly = readOnly;
}

bool DataSetModel::columnCheckable(int column) const
{
    return column >= 0 && size_t(column) < columns_.size() && columns_[size_t(column)].checkable;
}

void DataSetModel::setColumnCheckable(int column, bool checkable)
{
    if (column >= 0 && size_t(column) < columns_.size())
        columns_[size_t(column)].checkable = checkable;
}

// A stored width of 0 or less means "not set", so setColumnWidth(column, 0) brings back the
// field's display width.
int DataSetModel::columnWidth(int column) const
{
    const fb::Field* f = field(column);
    if (!f)
        return 0;
    const int own = columns_[size_t(column)].width;
    return own > 0 ? own : f->displayWidth();
}

void DataSetModel::setColumnWidth(int column, int characters)
{
    if (column >= 0 && size_t(column) < columns_.size())
        columns_[size_t(column)].width = characters;
}

void DataSetModel::setColumnHeaderAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || size_t(column) >= columns_.size())
        return;
    columns_[size_t(column)].headerAlignment = alignment;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataSet_ || !dataSet_->active())
        return 0;
    return dataSet_->recordCount() + (insertRowShown_ ? 1 : 0);
}

// Counts columns_ rather than the dataset's fields, so the number changes only within a model
// reset.
int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

// A view asks while it paints: a display-text or style callback that throws stops here.
QVariant DataSetModel::data(const QModelIndex& index, int role) const
try {
    const fb::Field* f = index.isValid() ? field(index.column()) : nullptr;
    if (!f || index.row() >= rowCount())
        return {};
    // While the dataset inserts, this may equal recordCount(); displayTextAt() and valueAt() are
    // then asked for the new record under that row number.
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no text, so the box stands alone in the cell.
        if (columnCheckable(index.column()))
            return {};
        return dataSet_->displayTextAt(row, index.column());
    // Editors start from the value's text, not the display text, and what they return as a string
    // goes through the default case of fromVariant().
    case Qt::EditRole:
        return dataSet_->valueAt(row, index.column()).toString();
    case Qt::CheckStateRole:
        if (!columnCheckable(index.column()))
            return {};
        return isChecked(dataSet_->valueAt(row, index.column())) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(f->alignment() | Qt::AlignVCenter);
    // The answer is the same for each column of a row, since the key field is looked up by name;
    // an unknown name gives an invalid variant.
    case KeyRole: {
        const fb::Field* key = dataSet_->findField(keyField_);
        return key ? toVariant(dataSet_->valueAt(row, key->index())) : QVariant();
    }
    case ValueRole:
        return toVariant(dataSet_->valueAt(row, index.column()));
    case CurrencyRole:
        return currencyVariant(dataSet_->valueAt(row, index.column()));
    case FieldNameRole:
        return f->name();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return styleData(row, index.column(), role);
    default:
        return {};
    }
} catch (...) {
    QuyShowCaught();
    return {};
}

// A missing callback, a null style or an unset property each end in an invalid variant, which
// leaves the view's own look in place property by property.
QVariant DataSetModel::styleData(int row, int column, int role) const
{
    const TcxStyle* style = contentStyle_ ? contentStyle_(row, column) : nullptr;
    if (!style)
        return {};
    if (role == Qt::BackgroundRole && style->Color)
        return QBrush(*style->Color);
    if (role == Qt::ForegroundRole && style->TextColor)
        return QBrush(*style->TextColor);
    if (role == Qt::FontRole && style->Font)
        return *style->Font;
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections without a field fall through to the base class, which numbers
    // them from 1.
    const fb::Field* f = orientation == Qt::Horizontal ? field(section) : nullptr;
    if (!f)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return f->displayLabel();
    if (role == FieldNameRole)
        return f->name();
    if (role == Qt::TextAlignmentRole) {
        // No alignment flags set means the field's alignment applies.
        const Qt::Alignment own = columns_[size_t(section)].headerAlignment;
        return QVariant::fromValue((own ? own : f->alignment()) | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The order matters: columnReadOnly() is true without a dataset, so dataSet_ is not
    // dereferenced then.
    const bool editable = !columnReadOnly(index.column()) && dataSet_->canModify();
    // A check box column is not marked editable, which keeps views from opening a text editor over
    // the box.
    if (editable)
        flags |= columnCheckable(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role == Qt::CheckStateRole) {
        // Only Qt::Checked counts as on; a partially checked state is written as off. String
        // fields get "J" or "N", others 1 or 0, matching what isChecked() reads.
        const bool on = value.toInt() == Qt::Checked;
        const bool text = fb::isStringType(field(index.column())->type());
        return writeCell(index.row(), index.column(),
                         text ? QVariant(on ? QStringLiteral("J") : QStringLiteral("N"))
                              : QVariant(on ? 1 : 0));
    }
    if (role != Qt::EditRole)
        return false;
    return writeCell(index.row(), index.column(), value);
}

// Sends no dataChanged itself; that is left to the fieldEdited handler. QuyAbort ends the write
// silently, QuyException with a message box, and both return false; other exceptions pass through.
bool DataSetModel::writeCell(int row, int column, const QVariant& value)
{
    try {
        // The new record is already current and in insert state, so moving the cursor or calling
        // edit() is only for existing rows.
        if (row != insertRow()) {
            // Moving the cursor posts a pending row, so it is moved only for a different row;
            // several cells of one row can then be edited before a post.
            if (dataSet_->recNo() != row)
                dataSet_->setRecNo(row);
            dataSet_->edit();
        }
        dataSet_->field(column).setValue(fromVariant(value));
        return true;
    } catch (const QuyAbort&) {
        return false;
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
        return false;
    }
}

bool DataSetModel::submit()
{
    // Views submit whenever their current row changes, also when they move onto a new row
    // that nothing has been typed into yet.
    if (!dataSet_ || !dataSet_->editing() || !dataSet_->modified())
        return true;
    try {
        dataSet_->post();
        // True lets the view go on, false tells it that the row was not posted.
        return true;
    } catch (const QuyAbort&) {
        return false;
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
        return false;
    }
}

// For a new record, the extra row disappears when stateChanged() sees the insert state end.
void DataSetModel::revert()
{
    if (dataSet_)
        dataSet_->cancel();
}
