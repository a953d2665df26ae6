/*
 * Turns the current record of a dataset into a two-column table view, with the model reading
 * straight from the grid's rows and the dataset's fields. Typed text travels from the in-place
 * editor through the delegate into a pending row and text held by the grid, and reaches the field
 * only in WritePendingEdit. The model, the delegate and the grid share this pending state: a
 * pending row of -1 means nothing is waiting, and a row still pending after a commit means the
 * cursor must stay. Dataset signals repaint the values or rebuild the rows.
 */
#include "framework/recordview/vertical_grid.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/text/amount_text.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

// The grid's rows as a table: column 0 the labels, column 1 the current record's values.
class VerticalRecordModel : public QAbstractTableModel
{
public:
    explicit VerticalRecordModel(TZymDBVerticalGrid* grid) : QAbstractTableModel(grid), g(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // At least one table row is reported, so a grid with no rows still has a blank line; data
        // has to guard against that extra index.
        return parent.isValid() ? 0 : qMax(1, g->RowCount());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? g->ColFix.Caption : g->ColData.Caption;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int row = index.row();
        // Catches the blank line of an empty grid before Row is asked for an index that does not
        // exist.
        if (row >= g->RowCount())
            return {};
        if (index.column() == 0) {
            switch (role) {
            case Qt::DisplayRole:
                return g->DisplayLabel(row);
            case Qt::BackgroundRole:
                return g->palette().button();
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(g->ColFix.Alignment | Qt::AlignVCenter);
            default:
                return {};
            }
        }
        const fb::Field* field = g->RowField(row);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The pending text goes ahead of the field's value, so typed text that was refused
            // stays visible and is offered again by the editor.
            if (row == g->pendingRow_)
                return g->pendingText_;
            // A negative record number means there is no current record, and the cell stays empty.
            return field && g->dataSet_->recNo() >= 0 ? field->displayText() : QString();
        case Qt::TextAlignmentRole: {
            const bool own =
                field && g->options_.testFlag(TZymDBVerticalGrid::vgoUseFieldAlignment);
            const Qt::Alignment horizontal =
                own ? field->alignment() & Qt::AlignHorizontal_Mask : g->ColData.Alignment;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Accepts text only for the row that is pending. After Esc nothing is pending, so a late
        // commit from the closing editor changes nothing.
        if (role != Qt::EditRole || index.column() != 1 || g->pendingRow_ != index.row())
            return false;
        g->pendingText_ = value.toString();
        return g->commitPending();
    }

    // Only the value column is announced as changed; a different set of rows needs rebuild, which
    // resets the whole model.
    void refresh() { Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, 1)); }
    void rebuild()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TZymDBVerticalGrid* g;
};

// Creates the line edit for a value cell, reports typing to the grid and gives the grid first call
// on the editor's keys.
class VerticalDelegate : public QStyledItemDelegate
{
public:
    explicit VerticalDelegate(TZymDBVerticalGrid* grid) : QStyledItemDelegate(grid), g(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, g->palette().color(QPalette::Base));
        editor->setPalette(palette);
        const fb::Field* field = g->RowField(index.row());
        // Text fields limit the input to their size; for other types the typed text is checked
        // only when it is converted.
        if (field &&
            (field->type() == fb::FieldType::String || field->type() == fb::FieldType::FixedChar) &&
            field->size() > 0)
            editor->setMaxLength(field->size());
        // textEdited fires for the user's typing but not for setText, so loading the editor with a
        // value does not report pending text.
        QObject::connect(editor, &QLineEdit::textEdited, g,
                         QuyGuard([grid = g, row = index.row()](const QString& text) {
                             grid->SetPendingText(row, text);
                         }));
        Q_UNUSED(option);
        return editor;
    }

    // Keys of the in-place editor before the delegate's own: Enter acts as Down, Shift+Enter as
    // Up (the Enter itself is dropped), Esc drops the pending text.
    bool eventFilter(QObject* watched, QEvent* event) override
    try {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter is replaced by an arrow key without modifiers, so both take the same path
            // through navigationKey.
            QKeyEvent arrow(QEvent::KeyPress,
                            key->modifiers() & Qt::ShiftModifier ? Qt::Key_Up : Qt::Key_Down,
                            Qt::NoModifier);
            g->navigationKey(&arrow, editor);
            return true;
        }
        return g->navigationKey(key, editor) || QStyledItemDelegate::eventFilter(watched, event);
    } catch (...) {
        // An exception must not travel through Qt's event handling, so it is shown here and the
        // key counts as handled.
        QuyShowCaught();
        return true;
    }

private:
    TZymDBVerticalGrid* g;
};

namespace {

// The typed text as the field's value; a text that is no number or date raises.
fb::Value TypedValue(const fb::Field& field, const QString& text)
{
    // Blank text is handed over unconverted, so that clearing a number or a date does not fail in
    // the conversions below.
    if (text.trimmed().isEmpty())
        return fb::Value(text);
    switch (field.type()) {
    case fb::FieldType::SmallInt:
    case fb::FieldType::Integer:
    case fb::FieldType::Word:
    case fb::FieldType::AutoInc:
    case fb::FieldType::LargeInt:
        // Surrounding blanks are tolerated: " 12 " gives 12, while "12a" raises the error.
        if (const std::optional<qint64> number = QuyTryStrToInt64(text.trimmed()))
            return fb::Value(*number);
        throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    case fb::FieldType::Float:
    case fb::FieldType::Currency:
    case fb::FieldType::Bcd:
        return fb::Value(QuyStrToCurrChecked(text));
    case fb::FieldType::Date:
    case fb::FieldType::DateTime:
        return fb::Value(QuyStrToDateTime(text.trimmed()));
    default:
        return fb::Value(text);
    }
}

// Scales with rounding through double, which avoids an integer overflow in the product: 18 * 5 / 4
// gives 23. A divisor of 0 leaves the value unchanged.
int MulDiv(int value, int m, int d)
{
    return d == 0 ? value : int(qRound(double(value) * m / d));
}

} // namespace

void TZymVerticalCol::SetWidth(int width)
{
    if (width <= 10 || width == width_)
        return;
    width_ = width;
    // Passing itself as the changed column makes the layout keep this width and give the remainder
    // to the other one.
    grid_->UpdateColWidths(this);
}

TZymDBVerticalGrid::TZymDBVerticalGrid(QWidget* parent)
    : QTableView(parent), ColFix(this), ColData(this), model_(new VerticalRecordModel(this))
{
    setModel(model_);
    setItemDelegate(new VerticalDelegate(this));
    verticalHeader()->hide();
    // Without this the style's minimum section size could keep rows from becoming as low as
    // requested.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Focus is watched for the whole application because the editor is a child of the grid: the
    // grid losing focus to its own editor must not count as leaving.
    connect(qApp, &QApplication::focusChanged, this,
            QuyGuard([this](QWidget* old, QWidget* now) { focusChanged(old, now); }));
    LayoutChanged();
}

TZymDBVerticalGrid::~TZymDBVerticalGrid()
{
    // The lambdas use members of the grid, and Qt would cut the connections only in the QObject
    // destructor, after those members are gone.
    for (const auto& link : links_)
        disconnect(link);
}

fb::AbstractDataSet* TZymDBVerticalGrid::DataSource() const
{
    return dataSet_;
}

void TZymDBVerticalGrid::SetDataSource(fb::AbstractDataSet* dataSet)
{
    // The former dataset must be cut off first, or its signals would go on refreshing a grid that
    // shows another one.
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
    dataSet_ = dataSet;
    if (dataSet) {
        links_ = {
            connect(dataSet, &fb::AbstractDataSet::reset, this,
                    QuyGuard([this] { activeChanged(); })),
            connect(dataSet, &fb::AbstractDataSet::currentChanged, this,
                    QuyGuard([this] { model_->refresh(); })),
            connect(dataSet, &fb::AbstractDataSet::rowChanged, this,
                    QuyGuard([this] { model_->refresh(); })),
            connect(dataSet, &fb::AbstractDataSet::fieldEdited, this,
                    QuyGuard([this] { model_->refresh(); })),
        };
    }
    // The new dataset may already be open, in which case the rows have to be built now without
    // waiting for a signal.
    activeChanged();
}

void TZymDBVerticalGrid::activeChanged()
{
    // Rows taken from the fields are replaced at each open and removed at close; designed rows
    // stay in both cases. Pending text is dropped either way, since its row may now belong to
    // another field.
    if (dataSet_ && dataSet_->active()) {
        if (!designed_) {
            rows_.clear();
            for (int i = 0; i < dataSet_->fieldCount(); ++i)
                rows_.push_back({dataSet_->field(i).name(), {}});
        }
    } else if (!designed_) {
        rows_.clear();
    }
    pendingRow_ = -1;
    model_->rebuild();
    LayoutChanged();
}

void TZymDBVerticalGrid::AddRow(const QString& fieldName, const QString& label)
{
    // From here on activeChanged no longer fills or clears the rows itself.
    designed_ = true;
    rows_.push_back({fieldName, label});
    model_->rebuild();
    LayoutChanged();
}

QString TZymDBVerticalGrid::DisplayLabel(int index) const
{
    const TZymVerticalRow& row = Row(index);
    // The row's own label wins, then the field's display label; the bare field name is the
    // fallback while no field can be found.
    if (!row.OwnLabel.isEmpty())
        return row.OwnLabel;
    const fb::Field* field = RowField(index);
    return field ? field->displayLabel() : row.FieldName;
}

fb::Field* TZymDBVerticalGrid::RowField(int index) const
{
    // The range is tested before Row is called, because Row throws on a bad index. Callers may
    // therefore pass the blank line of an empty grid.
    if (!dataSet_ || index < 0 || index >= RowCount() || Row(index).FieldName.isEmpty())
        return nullptr;
    return dataSet_->findField(Row(index).FieldName);
}

void TZymDBVerticalGrid::SetGridOptions(Options options)
{
    options_ = options;
    LayoutChanged();
}

void TZymDBVerticalGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
}

// Applies the options to the view and also discards pending text, so changing the options during
// an edit loses what was typed.
void TZymDBVerticalGrid::LayoutChanged()
{
    horizontalHeader()->setVisible(options_.testFlag(vgoTitle));
    setColumnHidden(0, !options_.testFlag(vgoLabel));
    setVerticalScrollBarPolicy(options_.testFlag(vgoScrollBar) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    UpdateColWidths();
    pendingRow_ = -1;
    viewport()->update();
}

void TZymDBVerticalGrid::UpdateColWidths(const TZymVerticalCol* changed)
{
    const bool label = options_.testFlag(vgoLabel);
    if (options_.testFlag(vgoAutoWidth)) {
        const int scrollBar =
            options_.testFlag(vgoScrollBar) ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        // Reserves the scroll bar, one pixel for each visible column plus one, and 3 more. A
        // scroll bar of 17 and two columns give 17 + 3 + 3 = 23.
        const int a = scrollBar + ((label ? 2 : 1) + 1) * 1 + 3;
        const int w = width();
        if (label) {
            // The column that was changed keeps its width and the other takes what is left.
            if (changed == &ColData) {
                ColFix.StoreWidth(w - ColData.Width() - a);
            } else if (changed == &ColFix) {
                ColData.StoreWidth(w - ColFix.Width() - a);
            } else if (ColFix.Width() + ColData.Width() + a != w) {
                // Otherwise both keep their proportion. For a width of 400, a reserve of 23 and
                // columns of 140 and 141, the label gets 377 * 140 / 281 = 187 and the value
                // column the remaining 190, so rounding loses no pixel.
                const int sum = ColFix.Width() + ColData.Width();
                ColFix.StoreWidth(sum > 0 ? int(qint64(w - a) * ColFix.Width() / sum) : 0);
                ColData.StoreWidth(w - ColFix.Width() - a);
            }
        } else {
            ColData.StoreWidth(w - a);
            ColFix.StoreWidth(w - 1);
        }
    }
    if (label)
        setColumnWidth(0, ColFix.Width());
    setColumnWidth(1, ColData.Width());
}

void TZymDBVerticalGrid::ScaleBy(int m, int d)
{
    // The factor applies to the current sizes, so a direct repeat must be ignored: 5 / 4 takes the
    // row height from 18 to 23, and the same call again leaves it there.
    if (m == scaleM_ && d == scaleD_)
        return;
    ColFix.StoreWidth(MulDiv(ColFix.Width(), m, d));
    ColData.StoreWidth(MulDiv(ColData.Width(), m, d));
    SetDefaultRowHeight(MulDiv(defaultRowHeight_, m, d));
    scaleM_ = m;
    scaleD_ = d;
    UpdateColWidths();
}

void TZymDBVerticalGrid::SetPendingText(int row, const QString& text)
{
    pendingRow_ = row;
    pendingText_ = text;
}

void TZymDBVerticalGrid::WritePendingEdit()
{
    // The writing flag stops a nested call, for instance from a focus change while the field takes
    // the value, from writing the same text twice.
    if (writing_ || pendingRow_ < 0)
        return;
    fb::Field* field = RowField(pendingRow_);
    if (!field || !dataSet_->editing())
        return;
    writing_ = true;
    try {
        field->setValue(TypedValue(*field, pendingText_));
    } catch (...) {
        writing_ = false;
        // The row stays pending, so moving back to it does not set off another commit in
        // currentChanged, and the text is still there to correct.
        setCurrentIndex(model_->index(pendingRow_, 1));
        setFocus();
        throw;
    }
    writing_ = false;
    // Cleared only after the field has accepted the value; navigationKey reads this as permission
    // to move on.
    pendingRow_ = -1;
    model_->refresh();
}

void TZymDBVerticalGrid::CancelPendingEdit()
{
    pendingRow_ = -1;
    model_->refresh();
}

bool TZymDBVerticalGrid::commitPending()
{
    // A QuyAbort ends the attempt silently and a QuyException is shown; in both cases the result
    // is false. Other exceptions pass to the caller.
    try {
        WritePendingEdit();
        return true;
    } catch (const QuyAbort&) {
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
    }
    model_->refresh();
    return false;
}

bool TZymDBVerticalGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.column() != 1 || state() == EditingState)
        return QTableView::edit(index, trigger, event);
    fb::Field* field = RowField(index.row());
    // Only a plain data field that is writable, in an open and modifiable dataset, gets an editor.
    if (readOnly_ || !dataSet_ || !dataSet_->active() || !dataSet_->canModify() || !field ||
        field->readOnly() || field->kind() != fb::FieldKind::Data)
        return false;
    // Qt also calls edit for mouse events that open no editor; these must not put the dataset into
    // edit mode.
    if (trigger == NoEditTriggers || trigger == CurrentChanged)
        return QTableView::edit(index, trigger, event);
    try {
        dataSet_->edit();
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
        return false;
    }
    // Starts with the field's display text, so that setData finds the row pending even if nothing
    // is typed. A row already pending keeps its refused text.
    if (dataSet_->editing() && pendingRow_ != index.row())
        SetPendingText(index.row(), field->displayText());
    return QTableView::edit(index, trigger, event);
}

void TZymDBVerticalGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Writes when the cursor leaves the pending row with no editor open; while one is open, its
    // own closing does the commit.
    if (pendingRow_ >= 0 && current.row() != pendingRow_ && state() != EditingState)
        commitPending();
    QTableView::currentChanged(current, previous);
}

bool TZymDBVerticalGrid::restIsNull(int row) const
{
    // Starts with the given row itself; rows whose field cannot be found do not count as filled.
    for (int r = row; r < RowCount(); ++r) {
        const fb::Field* field = RowField(r);
        if (field && !field->isNull())
            return false;
    }
    return true;
}

bool TZymDBVerticalGrid::navigationKey(QKeyEvent* event, QLineEdit* editor)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    const bool inEditor = editor != nullptr;
    const auto closeEditor = [this, editor](QAbstractItemDelegate::EndEditHint hint, bool commit) {
        if (!editor)
            return;
        // commitData leads through the model's setData into commitPending, so the outcome is
        // already visible in the pending row when the editor closes.
        if (commit)
            Q_EMIT itemDelegate()->commitData(editor);
        Q_EMIT itemDelegate()->closeEditor(editor, hint);
    };
    switch (event->key()) {
    case Qt::Key_Escape:
        // The pending text goes first, so that closing the editor cannot write it any more.
        CancelPendingEdit();
        closeEditor(QAbstractItemDelegate::RevertModelCache, false);
        setFocus();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Inside the editor these keys move the text cursor; on the grid they open the editor.
        if (inEditor)
            return false;
        edit(model_->index(row, 1), EditKeyPressed, event);
        return true;
    case Qt::Key_Up:
        closeEditor(QAbstractItemDelegate::NoHint, true);
        if (pendingRow_ >= 0)
            return true; // refused: stay
        if (row <= 0)
            leaveGrid(false);
        else
            moveRow(-1);
        return true;
    case Qt::Key_Down: {
        // Worked out before the editor closes, while its text is at hand and the field still holds
        // the stored value. With ExitAfterNull, an empty editor on row 3 and null fields from
        // there on, Down leaves the grid instead of going to row 4.
        const bool emptyTail =
            ExitAfterNull && editor && editor->text().isEmpty() && restIsNull(row);
        closeEditor(QAbstractItemDelegate::NoHint, true);
        if (pendingRow_ >= 0)
            return true;
        if (row >= RowCount() - 1 || emptyTail)
            leaveGrid(true);
        else
            moveRow(1);
        return true;
    }
    default:
        return false;
    }
}

void TZymDBVerticalGrid::moveRow(int delta)
{
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // The target is kept within the table and in the value column, so a step beyond either end
    // stays on the last valid row.
    setCurrentIndex(model_->index(qBound(0, row + delta, model_->rowCount() - 1), 1));
    setFocus();
}

void TZymDBVerticalGrid::leaveGrid(bool forward)
{
    QWidget* next = this;
    // The focus chain is a ring, so the search ends at the grid itself if nothing else qualifies.
    // The grid's own children, such as the editor, are skipped, as are widgets that are hidden,
    // disabled or not reachable by Tab.
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                              !next->isVisibleTo(window()) || !next->isEnabled()));
    if (next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TZymDBVerticalGrid::focusChanged(QWidget* old, QWidget* now)
{
    // No widget at all counts as outside, so pending text is also written when the application
    // loses the focus.
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    if (!inside(old) || inside(now))
        return;
    // The cursor returns to the first row only after a successful write; after a refusal it stays
    // on the row in question.
    if (commitPending())
        setCurrentIndex(model_->index(0, 1));
}

void TZymDBVerticalGrid::keyPressEvent(QKeyEvent* event)
try {
    // A null editor tells navigationKey that the grid itself has the focus; keys it does not
    // consume go on to the table view.
    if (navigationKey(event, nullptr))
        return;
    QTableView::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymDBVerticalGrid::resizeEvent(QResizeEvent* event)
try {
    QTableView::resizeEvent(event);
    // The columns share the control's width under vgoAutoWidth, so they are divided anew at each
    // resize.
    UpdateColWidths();
} catch (...) {
    QuyShowCaught();
}
