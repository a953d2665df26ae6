/*
 * Shows a dataset in a table whose columns may carry multi-line titles, a second row colour and
 * check pictures. Data runs from the DataSetModel through an identity proxy, which changes titles,
 * colours and edit flags, to a delegate that paints the checks. The column objects are matched to
 * fields by name, and applyColumns carries their order, visibility and titles over to the header.
 * Mouse and Space changes go through Toggle and SetCheckValue, which act on the current record,
 * whereas the pictures are computed from the row being painted.
 */
#include "framework/controls/zym_db_grid.h"

#include "base/errors.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "framework/models/current_row_link.h"
#include "framework/models/data_set_model.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

// Side of the check picture in pixels, and also the width of the zone that reacts to a click.
constexpr int kPictureSize = 12;

bool isBoolean(const fb::Field* field)
{
    return field && field->type() == fb::FieldType::Boolean;
}

} // namespace

// ctAlways and read-only exclude each other in the two setters, so the later call wins:
// SetReadOnly(true) after ctAlways falls back to ctNormal, and ctAlways after SetReadOnly(true)
// makes the column writable.
void TZymGridColumn::SetClickTyp(TZymClickType type)
{
    clickTyp_ = type;
    if (type == ctAlways)
        readOnly_ = false;
}

void TZymGridColumn::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (readOnly)
        clickTyp_ = ctNormal;
}

// Copies the check settings listed here; the field name and the title stay, so the target remains
// tied to its own field.
void TZymGridColumn::Assign(const TZymGridColumn& other)
{
    CheckBox = other.CheckBox;
    CheckValueTrue = other.CheckValueTrue;
    CheckValueFalse = other.CheckValueFalse;
    clickTyp_ = other.clickTyp_;
}

// The check values stay, so they are found again when CheckBox is switched back on.
void TZymGridColumn::RestoreDefaults()
{
    CheckBox = false;
    clickTyp_ = ctNormal;
}

TZymGridColumn::CheckState TZymGridColumn::StateOf(const fb::Value& value, bool booleanField) const
{
    // NULL has no ticked or unticked state, even for a boolean field.
    if (!CheckBox || value.isNull())
        return Grey;
    if (booleanField)
        return value.toBool() ? Ticked : Unticked;
    // The comparison is exact, and an empty check value matches nothing. With "J" and "N" as check
    // values, "J" is Ticked, "N" is Unticked, and "j" or an empty text is Grey.
    const QString text = value.toString();
    if (!CheckValueTrue.isEmpty() && text == CheckValueTrue)
        return Ticked;
    if (!CheckValueFalse.isEmpty() && text == CheckValueFalse)
        return Unticked;
    return Grey;
}

bool TZymGridColumn::TickedOf(const fb::Value& value, bool booleanField) const
{
    // Without a CheckValueTrue, any value but NULL counts as ticked in a field that is not
    // boolean; StateOf alone would not report Ticked there.
    if (CheckBox && !booleanField && CheckValueTrue.isEmpty() && !value.isNull())
        return true;
    return StateOf(value, booleanField) == Ticked;
}

// Odd numbers are drawn ticked, and numbers from 2 up are drawn disabled. A ticked read-only
// column gives 1 + 2 = 3, the same picture that Grey has with AllowGrayed; in that mode read-only
// does not change the picture.
int TZymGridColumn::PictureIndex(const fb::Value& value, bool booleanField) const
{
    if (AllowGrayed) {
        switch (StateOf(value, booleanField)) {
        case Unticked:
            return 0;
        case Ticked:
            return 1;
        case Grey:
            return 3;
        }
    }
    return (TickedOf(value, booleanField) ? 1 : 0) + (readOnly_ ? 2 : 0);
}

// The dataset model as the grid shows it: titles in lines, check columns without text, the
// second row colour and the cell colour hook.
class ZymDbGridModel : public QIdentityProxyModel
{
public:
    explicit ZymDbGridModel(TZymDbGrid* grid) : QIdentityProxyModel(grid), g(grid) {}

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const TZymGridColumn* column =
            orientation == Qt::Horizontal ? g->ColumnAt(section) : nullptr;
        if (column && role == Qt::DisplayRole)
            return g->TitleLines(column).join(QLatin1Char('\n'));
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const TZymGridColumn* column = g->ColumnAt(index.column());
        // Without text, nothing can show beside the check picture; the painting asks PictureIndex
        // for the state instead.
        if (column && column->CheckBox && (role == Qt::DisplayRole || role == Qt::EditRole))
            return {};
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
            (g->autoColor2_ || g->OnCellColor)) {
            QColor background = g->palette().color(QPalette::Base);
            QColor font = g->palette().color(QPalette::Text);
            // The colours alternate from the first visible row, not from row 0, so the pattern
            // stays in place on the screen while scrolling. With row 7 on top, rows 8 and 10 get
            // Color2. rowAt gives -1 when there is no row, hence the qMax.
            const int top = qMax(0, g->rowAt(0));
            if (g->autoColor2_ && (index.row() - top) % 2 == 1)
                background = g->Color2;
            // The hook runs after the row colour is set and may override it. It is called
            // separately for the background and the font role, and each time just the colour asked
            // for is used.
            if (g->OnCellColor)
                g->OnCellColor(g, g->source_->field(index.column()), background, font);
            return role == Qt::BackgroundRole ? QVariant(background) : QVariant(font);
        }
        return QIdentityProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        const TZymGridColumn* column = g->ColumnAt(index.column());
        // Check columns open no text editor; their value changes through Toggle.
        if (g->readOnly_ || (column && (column->CheckBox || column->ReadOnly())))
            flags &= ~Qt::ItemIsEditable;
        return flags;
    }

private:
    TZymDbGrid* g;
};

// Draws the check pictures and gives the editor the Enter rule.
class ZymDbGridDelegate : public QStyledItemDelegate
{
public:
    explicit ZymDbGridDelegate(TZymDbGrid* grid) : QStyledItemDelegate(grid), g(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const TZymGridColumn* column = g->ColumnAt(index.column());
        if (!g->DefaultDrawing || !column || !column->CheckBox) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QVariant background = index.data(Qt::BackgroundRole);
        const bool selected = option.state & QStyle::State_Selected;
        // The selection colour has priority over the row and hook colours.
        painter->fillRect(option.rect, selected               ? option.palette.highlight()
                                       : background.isValid() ? QBrush(background.value<QColor>())
                                                              : option.palette.base());
        const int picture = g->PictureIndex(column, index.row());
        QStyleOptionButton check;
        // Centres the picture: a cell 40 wide leaves (40 - 12) / 2 = 14 on the left. In a smaller
        // cell the offset stops at 0, so the picture starts at the edge.
        check.rect = QRect(option.rect.left() + qMax(0, (option.rect.width() - kPictureSize) / 2),
                           option.rect.top() + qMax(0, (option.rect.height() - kPictureSize) / 2),
                           kPictureSize, kPictureSize);
        // Takes apart the number built by PictureIndex, so both places have to change together.
        check.state = (picture % 2 == 1 ? QStyle::State_On : QStyle::State_Off) |
                      (picture >= 2 ? QStyle::State_None : QStyle::State_Enabled);
        g->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, g);
    }

    bool eventFilter(QObject* editor, QEvent* event) override
    try {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter stores the text, closes the editor and moves on, in this order, because the
            // editor must still exist when its text is committed. NoHint keeps the view from
            // choosing a next cell itself. Enter with Alt goes to the base class.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                !(key->modifiers() & Qt::AltModifier)) {
                auto* widget = static_cast<QWidget*>(editor);
                Q_EMIT commitData(widget);
                Q_EMIT closeEditor(widget, NoHint);
                g->moveToNextColumn();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    } catch (...) {
        QuyShowCaught();
        return true;
    }

private:
    TZymDbGrid* g;
};

TZymDbGrid::TZymDbGrid(QWidget* parent)
    : QTableView(parent), source_(new DataSetModel(nullptr, this)), model_(new ZymDbGridModel(this))
{
    // The identity proxy keeps row and column numbers, so view indexes can be used on source_
    // directly, as ColumnAt and PictureIndex do.
    model_->setSourceModel(source_);
    setModel(model_);
    setItemDelegate(new ZymDbGridDelegate(this));
    verticalHeader()->hide();
    setTabKeyNavigation(true);
    // setModel gives the view a new selection model, so the link may be made only after it.
    link_ = new CurrentRowLink(selectionModel(), source_, this);
    // A reset may bring other fields, so order, visibility and titles are fitted to them again.
    connect(source_, &QAbstractItemModel::modelReset, this, QuyGuard([this] { applyColumns(); }));
}

TZymDbGrid::~TZymDbGrid() = default;

fb::AbstractDataSet* TZymDbGrid::DataSource() const
{
    return source_->dataSet();
}

void TZymDbGrid::SetDataSource(fb::AbstractDataSet* dataSet)
{
    source_->setDataSet(dataSet);
    applyColumns();
}

TZymGridColumn* TZymDbGrid::AddColumn(const QString& fieldName, const QString& title)
{
    columns_.push_back(std::make_unique<TZymGridColumn>());
    columns_.back()->FieldName = fieldName;
    columns_.back()->Title = title;
    applyColumns();
    // The grid owns the column. The pointer stays good when further columns are added, because the
    // container holds pointers and not the objects themselves.
    return columns_.back().get();
}

// The field name decides, without regard to case, and the first of several columns with the same
// name wins. The result is null when the view column has no field or no column object was added
// for it.
TZymGridColumn* TZymDbGrid::ColumnAt(int viewColumn) const
{
    const fb::Field* field = source_->field(viewColumn);
    if (!field)
        return nullptr;
    for (const auto& column : columns_) {
        if (column->FieldName.compare(field->name(), Qt::CaseInsensitive) == 0)
            return column.get();
    }
    return nullptr;
}

int TZymDbGrid::ViewColumnOf(const TZymGridColumn* column) const
{
    return column ? source_->columnOf(column->FieldName) : -1;
}

fb::Field* TZymDbGrid::fieldOf(const TZymGridColumn* column) const
{
    return source_->field(ViewColumnOf(column));
}

void TZymDbGrid::applyColumns()
{
    QHeaderView* header = horizontalHeader();
    // Without column objects every field is shown; once one exists, fields without a column object
    // are hidden.
    for (int column = 0; column < source_->columnCount(); ++column)
        setColumnHidden(column, !columns_.empty() && !ColumnAt(column));
    int visual = 0;
    for (const auto& column : columns_) {
        const int logical = ViewColumnOf(column.get());
        if (logical < 0)
            continue;
        // Sections are placed from left to right, and a column whose field is missing uses up no
        // position: columns B, X and A without a field X put B at 0 and A at 1.
        header->moveSection(header->visualIndex(logical), visual++);
        const QStringList lines = TitleLines(column.get());
        // Titles of one line leave the width as it is. Otherwise the wider of title and data
        // counts: a longest line of 60 pixels and 10 characters of 7 pixels give 70 + 4 = 74.
        if (lines.size() > 1) {
            int widest = 0;
            for (const QString& line : lines)
                widest = qMax(widest, header->fontMetrics().horizontalAdvance(line));
            const int data = source_->columnWidth(logical) * fontMetrics().horizontalAdvance('0');
            setColumnWidth(logical, qMax(widest, data) + 4);
        }
    }
    updateTitleHeight();
}

void TZymDbGrid::SetTitelRowHeight(int lines)
{
    // Values outside 1 to 5 are ignored and the former height stays.
    if (lines < 1 || lines > 5 || lines == titelRowHeight_)
        return;
    titelRowHeight_ = lines;
    applyColumns();
    // The title texts change with the number of lines, so the header has to read them again.
    Q_EMIT model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, model_->columnCount() - 1));
}

QStringList TZymDbGrid::TitleLines(const TZymGridColumn* column) const
{
    QStringList lines;
    if (titelRowHeight_ > 1) {
        // With three lines, "Name;;Ort" gives "Name", a blank and "Ort", and "Name" gives itself
        // and two blanks. Pieces beyond the set number are kept, not cut off.
        for (const QString& piece : column->Title.split(QLatin1Char(';')))
            lines.append(piece.isEmpty() ? QStringLiteral(" ") : piece);
        while (lines.size() < titelRowHeight_)
            lines.append(QStringLiteral(" "));
    } else {
        // A single line shows the title whole, semicolons included; an empty title falls back to
        // the field's label, or to the field name when the field is missing.
        lines.append(column->Title.isEmpty()
                         ? fieldOf(column) ? fieldOf(column)->displayLabel() : column->FieldName
                         : column->Title);
    }
    return lines;
}

void TZymDbGrid::updateTitleHeight()
{
    const int line = horizontalHeader()->fontMetrics().boundingRect(QStringLiteral("Wg")).height();
    // Two lines of 16 pixels with the grid shown give 32 + 4 + 4 = 40.
    horizontalHeader()->setFixedHeight(line * titelRowHeight_ + (showGrid() ? 4 : 2) + 4);
}

void TZymDbGrid::SetAutoColor2(bool on)
{
    autoColor2_ = on;
    viewport()->update();
}

// Reads the given row from the model and does not move the dataset. The column must not be null;
// an invalid model value stands for NULL and gives Grey.
TZymGridColumn::CheckState TZymDbGrid::CheckState(const TZymGridColumn* column, int row) const
{
    const int logical = ViewColumnOf(column);
    const QVariant value = source_->index(row, logical).data(DataSetModel::ValueRole);
    const fb::Value stored = value.isValid() ? fb::Value(value.toString()) : fb::Value();
    const fb::Field* field = source_->field(logical);
    if (isBoolean(field) && value.isValid())
        return column->StateOf(fb::Value(value.toBool()), true);
    return column->StateOf(stored, false);
}

int TZymDbGrid::PictureIndex(const TZymGridColumn* column, int row) const
{
    const int logical = ViewColumnOf(column);
    const QVariant value = source_->index(row, logical).data(DataSetModel::ValueRole);
    const fb::Field* field = source_->field(logical);
    // Boolean values are passed on as such, others as text, because StateOf compares those with
    // the check values.
    if (isBoolean(field))
        return column->PictureIndex(value.isValid() ? fb::Value(value.toBool()) : fb::Value(),
                                    true);
    return column->PictureIndex(value.isValid() ? fb::Value(value.toString()) : fb::Value(), false);
}

bool TZymDbGrid::ticked(const TZymGridColumn* column) const
{
    // Reads the field itself, so the answer is for the current record, unlike CheckState and
    // PictureIndex, which take a row.
    const fb::Field* field = fieldOf(column);
    return field && column->TickedOf(field->value(), isBoolean(field));
}

void TZymDbGrid::SetCheckValue(TZymGridColumn* column, bool value)
{
    fb::Field* field = fieldOf(column);
    fb::AbstractDataSet* dataSet = DataSource();
    if (!column->CheckBox || !field || !dataSet)
        return;
    const bool mayEdit = !readOnly_ && !column->ReadOnly() && dataSet->canModify();
    // ctAlways gets past a read-only grid; the dataset may still refuse by raising an exception,
    // which is handled below.
    if (!mayEdit && column->ClickTyp() != TZymGridColumn::ctAlways)
        return;
    try {
        // The change is left in the record being edited; nothing here posts it.
        if (!dataSet->editing())
            dataSet->edit();
        if (isBoolean(field))
            field->setValue(fb::Value(value));
        else
            field->setAsString(value ? column->CheckValueTrue : column->CheckValueFalse);
    } catch (const QuyAbort&) {
    } catch (const QuyException& error) {
        QuyErrorBox(error.message());
    }
}

void TZymDbGrid::Toggle(TZymGridColumn* column)
{
    if (!column || !column->CheckBox)
        return;
    // A handler replaces the toggling altogether: it gets the click even for read-only or ctNone
    // columns, and has to change the value itself.
    if (OnCheckBoxClick) {
        OnCheckBoxClick(column);
        viewport()->update();
        return;
    }
    const fb::Field* field = fieldOf(column);
    if (!column->ReadOnly() && column->ClickTyp() != TZymGridColumn::ctNone && field &&
        !field->readOnly() && field->kind() == fb::FieldKind::Data)
        SetCheckValue(column, !ticked(column));
}

void TZymDbGrid::moveToNextColumn()
{
    const QModelIndex current = currentIndex();
    QHeaderView* header = horizontalHeader();
    // Counts in visual positions, as the user may see another order than the model's. Without a
    // current cell it starts at -1, so the first step lands on the first column of row 0.
    int visual = current.isValid() ? header->visualIndex(current.column()) : -1;
    int row = qMax(0, current.row());
    // The number of steps is limited so that the search ends even if every column is hidden. From
    // the last of three columns in row 4 the first step wraps to column 0 of row 5; in the last
    // row the cell stays where it is.
    for (int step = 0; step < model_->columnCount(); ++step) {
        if (++visual >= header->count()) {
            visual = 0;
            if (row + 1 >= model_->rowCount())
                return;
            ++row;
        }
        const int logical = header->logicalIndex(visual);
        if (!isColumnHidden(logical)) {
            setCurrentIndex(model_->index(row, logical));
            return;
        }
    }
}

void TZymDbGrid::keyPressEvent(QKeyEvent* event)
try {
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(key, event->modifiers());
        // A key of 0 after the hook ends the handling. The tests below use this variable, but the
        // base class gets the event as it came.
        if (key == 0)
            return;
    }
    // Handles Enter while no editor is open; with an open editor the delegate does the same after
    // storing the text.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::AltModifier)) {
        moveToNextColumn();
        return;
    }
    if (key == Qt::Key_Space && selectionBehavior() == QAbstractItemView::SelectRows) {
        // With whole rows selected no single cell is meant, so Space toggles the first check
        // column, in the order of columns_, that accepts clicks and has a field. In a read-only
        // grid just ctAlways columns qualify.
        for (const auto& column : columns_) {
            if (column->CheckBox && column->ClickTyp() != TZymGridColumn::ctNone &&
                (!readOnly_ || column->ClickTyp() == TZymGridColumn::ctAlways) &&
                ViewColumnOf(column.get()) >= 0) {
                Toggle(column.get());
                return;
            }
        }
    }
    QTableView::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymDbGrid::mousePressEvent(QMouseEvent* event)
try {
    // The base call comes first because it makes the clicked cell current, and Toggle works on the
    // current record, not on a row.
    QTableView::mousePressEvent(event);
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    TZymGridColumn* column = index.isValid() ? ColumnAt(index.column()) : nullptr;
    if (!column || !column->CheckBox)
        return;
    const QRect cell = visualRect(index);
    // Only the horizontal distance counts: with the cell's centre at x 100, clicks from 94 to 106
    // toggle at any height in the cell.
    if (qAbs(at.x() - cell.center().x()) <= kPictureSize / 2)
        Toggle(column);
} catch (...) {
    QuyShowCaught();
}

void TZymDbGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling shifts what is already painted, but the second colour depends on the top row, so
    // the whole viewport has to be painted anew.
    if (autoColor2_)
        viewport()->update();
}
