/*
 * Sizes a record grid from text widths measured in the grid's own font, storing both column widths
 * before the resize and laying the columns out again after it.
 */
#include "framework/recordview/fit_vertical_grid.h"

#include "base/fb/field.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/recordview/vertical_grid.h"

#include <QFontMetrics>

int QuyFitVerticalGrid(TZymDBVerticalGrid* grid)
{
    if (!FontSizingEnabled())
        return grid->width();
    const QFontMetrics metrics(grid->font());
    grid->SetDefaultRowHeight(grid->font().pointSize() + 16);
    int label = 0;
    int value = 0;
    for (int row = 0; row < grid->RowCount(); ++row) {
        label = qMax(label, metrics.horizontalAdvance(grid->DisplayLabel(row)));
        if (const fb::Field* field = grid->RowField(row))
            value = qMax(value, metrics.horizontalAdvance(field->displayText()));
    }
    // A width of 140 with a widest label of 180 gives 188; with a widest label of 100 it gives
    // 148.
    grid->ColFix.StoreWidth(qMax(grid->ColFix.Width(), label) + 8);
    grid->ColData.StoreWidth(qMax(grid->ColData.Width(), value) + 8);
    const int width = grid->ColFix.Width() + grid->ColData.Width() + 8;
    // With a 10 point font a row is 26 high, so five rows need 26 + 8 + 130 = 164.
    const int height = grid->DefaultRowHeight() + 8 + grid->RowCount() * grid->DefaultRowHeight();
    grid->resize(width, qMax(grid->height(), height));
    grid->UpdateColWidths();
    return width;
}
