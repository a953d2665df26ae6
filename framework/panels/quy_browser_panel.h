#pragma once

#include "framework/panels/quy_browser_panel_base.h"

#include <QKeyEvent>

// The browser panel on a plain grid: its options follow the mode (row select, multi-select,
// editing with the editor always open), Enter posts the edited row in bp_Editing, a button
// action refreshes the dataset, and the owner may colour the cells that are neither selected
// nor current (the text then black or white, whichever reads better).
class TQuyBrowserPanel : public QuyBrowserPanelBase
{
    Q_OBJECT

public:
    explicit TQuyBrowserPanel(QWidget* parent = nullptr);

    QuyGrid* GetView() const { return grid_; }
    void SetDataSource(fb::AbstractDataSet* dataSet) override;

    // The background of a cell of the dataset row; the column one comes first when both are
    // set. An invalid colour keeps the grid's own.
    std::function<QColor(int row)> OnGetColor;
    std::function<QColor(int row, int column)> OnGetColorDataCol;
    // Keys typed into the grid, before the grid handles them.
    std::function<void(QObject* sender, QKeyEvent* event)> OnKeyPress;

protected:
    QuyGrid* Grid() const override { return grid_; }
    void ApplyGridMode() override;
    bool RefreshesAfterAction(fb::AbstractDataSet& dataSet) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QuyGrid* grid_;
};
