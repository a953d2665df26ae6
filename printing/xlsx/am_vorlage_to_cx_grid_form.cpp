/*
 * Collects the cells of a template export as texts and turns them into two grids, one of raw
 * strings and one with typed columns. The caller clears the form, sets captions and values cell by
 * cell, calls BuildTyped once all cells are in, and then exports. Until BuildTyped runs, the cells
 * live just in captions_ and records_, and neither the tables nor the grids know of them.
 */
#include "printing/xlsx/am_vorlage_to_cx_grid_form.h"

#include "base/dates/date_text.h"
#include "base/message_boxes.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "printing/xlsx/column_typing.h"

#include <QVBoxLayout>

namespace {

// Characters of a text cell; far above what a template line holds.
constexpr int kTextSize = 4000;

} // namespace

Tam_VorlageToCxGridForm::Tam_VorlageToCxGridForm(QWidget* owner)
    : TZymForm(owner), gr(new QuyGrid(this)), gr2(new QuyGrid(this)), raw_(this), typed_(this)
{
    setObjectName(QStringLiteral("am_VorlageToCxGridForm"));
    setFont(QFont(QStringLiteral("Tahoma")));
    gr->setObjectName(QStringLiteral("gr"));
    gr->view()->setObjectName(QStringLiteral("gv"));
    gr->setFixedHeight(337);
    gr2->setObjectName(QStringLiteral("gr2"));
    gr2->view()->setObjectName(QStringLiteral("gv2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gr);
    layout->addWidget(gr2, 1);
}

void Tam_VorlageToCxGridForm::ZymFormAfterCreate()
{
    QuyCxSetViewOptions(gr, true);
}

QString Tam_VorlageToCxGridForm::columnName(const QString& view, int column) const
{
    return view + QStringLiteral("_col_") + QString::number(column);
}

// Drops the collected cells but leaves both tables as they are; they keep their former rows until
// the next BuildTyped.
void Tam_VorlageToCxGridForm::Clear()
{
    captions_.clear();
    records_.clear();
}

// The grid grows before the blank test, so a blank cell still creates its column and record. On an
// empty form, SetCell(2, 3, "x") makes the captions "Spalte 0" to "Spalte 2" and three records,
// the last with "x" in column 2.
void Tam_VorlageToCxGridForm::SetCell(int c, int r, const QString& text)
{
    while (captions_.size() <= c)
        captions_ << QStringLiteral("Spalte ") + QString::number(captions_.size());
    while (records_.size() < r)
        records_.append(QStringList());
    if (text.trimmed().isEmpty())
        return;
    if (r == 0) {
        captions_[c] = text;
        return;
    }
    QStringList& record = records_[r - 1];
    // Records are filled up only as far as their last written column, so they differ in length;
    // readers use value(c), which gives an empty text past the end.
    while (record.size() <= c)
        record << QString();
    record[c] = text;
}

// Works in two passes: the first finds each column's type from all its records and defines the
// fields, the second writes the rows. The fields must be complete before the tables open. Closing
// the tables and clearing their fields first lets the method run again with other columns.
void Tam_VorlageToCxGridForm::BuildTyped()
{
    raw_.close();
    raw_.clearFields();
    typed_.close();
    typed_.clearFields();
    QList<QuyColumnType> types;
    for (int c = 0; c < ColumnCount(); ++c) {
        QStringList values;
        for (const QStringList& record : std::as_const(records_))
            values << record.value(c);
        types << QuyColumnTypeOf(values);
        raw_.addField({.name = columnName(QStringLiteral("gv"), c),
                       .type = fb::FieldType::String,
                       .size = kTextSize,
                       .displayLabel = captions_[c]});
        fb::FieldType type = fb::FieldType::String;
        switch (types.last()) {
        case QuyColumnType::Integer:
            type = fb::FieldType::Integer;
            break;
        case QuyColumnType::Date:
            type = fb::FieldType::Date;
            break;
        case QuyColumnType::Decimal:
            type = fb::FieldType::Float;
            break;
        case QuyColumnType::Text:
            break;
        }
        typed_.addField({.name = columnName(QStringLiteral("gv2"), c),
                         .type = type,
                         .size = type == fb::FieldType::String ? kTextSize : 0,
                         .displayLabel = captions_[c]});
    }
    raw_.open();
    typed_.open();
    for (const QStringList& record : std::as_const(records_)) {
        raw_.append();
        typed_.append();
        for (int c = 0; c < ColumnCount(); ++c) {
            // A blank is skipped in both tables, so it is neither converted nor reported.
            const QString value = record.value(c).trimmed();
            if (value.isEmpty())
                continue;
            // The raw table gets the text before any conversion, so a value that fails below can
            // still be read in gr.
            raw_.field(c).setAsString(value);
            fb::Field& field = typed_.field(c);
            bool ok = true;
            double number = 0;
            switch (types[c]) {
            case QuyColumnType::Integer:
                // On failure toLongLong returns 0, which is already in the field by the time ok is
                // tested; the clear below takes it out again.
                field.setAsInteger(value.toLongLong(&ok));
                break;
            case QuyColumnType::Date:
                ok = QuyIsDate(value);
                if (ok)
                    field.setAsDateTime(QuyStrToDateDef(value, TDateTime()));
                break;
            case QuyColumnType::Decimal:
                ok = QuyStrictDecimal(value, number);
                if (ok)
                    field.setAsDouble(number);
                break;
            case QuyColumnType::Text:
                field.setAsString(value);
                break;
            }
            if (!ok) {
                field.clear();
                QuyInfoBox(value);
            }
        }
        raw_.post();
        typed_.post();
    }
    gr->setDataSet(&raw_);
    gr2->setDataSet(&typed_);
}

// Writes what gr2 is showing, so cells set after the last BuildTyped are not in the workbook.
bool Tam_VorlageToCxGridForm::Export(const QString& fileName)
{
    return QuyCxExportXLSNative(fileName, gr2);
}
