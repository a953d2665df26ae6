/*
 * Splits the signed BETRAG into two calculated columns and lays out a grid's columns in a designed
 * order. The two halves meet through field names: the calculated fields can be shown like stored
 * ones once the grid's model has them.
 */
#include "cashbook/entries/qiv_ea_rows.h"

#include "base/fb/abstract_data_set.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"

#include <QHeaderView>
#include <QTableView>

void QivAddEAFields(fb::AbstractDataSet& dataSet)
{
    for (const char* name : {"_Einnahme", "_Ausgabe"})
        dataSet.addField({.name = QLatin1String(name),
                          .type = fb::FieldType::Currency,
                          .kind = fb::FieldKind::Calculated});
    dataSet.onCalcFields = [](fb::AbstractDataSet& rows) {
        // The sign picks the column: 12.50 gives 12.50 and 0, -12.50 gives 0 and 12.50, and a zero
        // amount gives 0 in both.
        const Currency betrag = rows.fieldByName(QStringLiteral("BETRAG")).asCurrency();
        rows.fieldByName(QStringLiteral("_Einnahme"))
            .setValue(fb::Value(betrag > Currency() ? betrag : Currency()));
        rows.fieldByName(QStringLiteral("_Ausgabe"))
            .setValue(fb::Value(betrag < Currency() ? -betrag : Currency()));
    };
}

void QivShowColumns(QuyGrid* grid, std::initializer_list<const char*> fields)
{
    DataSetModel* model = grid->model();
    for (int column = 0; column < model->columnCount(); ++column)
        model->setColumnVisible(column, false);
    QHeaderView* header = grid->view()->horizontalHeader();
    int position = 0;
    for (const char* name : fields) {
        const int column = model->columnOf(QLatin1String(name));
        if (column < 0)
            continue;
        model->setColumnVisible(column, true);
        // moveSection works on visual positions, and each move shifts the sections behind it, so
        // visualIndex is asked anew. position advances for found fields alone; an unknown name
        // leaves no gap.
        header->moveSection(header->visualIndex(column), position++);
    }
    grid->applyColumnVisibility();
}
