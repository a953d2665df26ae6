#pragma once

#include "framework/models/footer_model.h"

#include <QTableView>
#include <QWidget>
#include <map>

namespace fb {
class AbstractDataSet;
}

class CurrentRowLink;
class DataSetModel;
class GroupingModel;
class HeaderFilterModel;
class QLabel;
class QMenu;
class QuyFooterRow;

// The grid of every list and input window: a QTableView over a dataset, through
//   DataSetModel (one column per field) -> HeaderFilterModel (header filters, sorting)
//   [-> GroupingModel while grouped by a column] -> view,
// with the footer row of FooterModel under it (sums over the rows the filter lets through), an
// optional band caption above the header, best fit of the columns and the header filter menu.
// The view's current row and the dataset's cursor move together (CurrentRowLink).
//
// A list window sets it up in a few lines:
//     grid->setDataSet(&dt);                         // columns from the fields
//     grid->model()->setColumnVisible(grid->model()->columnOf("BETRAG"), false);
//     QuyCxAddFooterSum(grid, grid->model()->columnOf("_Einnahme"));
//     QuyCxSetViewOptions(grid, true);               // read-only list
//
// The options say what the user may do in the grid; they apply on top of the dataset's own
// canModify() and the read-only columns of the model. The grid has no group-by box, and its
// header is always as high as its captions need.
class QuyGrid : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        bool editing = true;
        bool inserting = true; // Insert key
        bool appending = true;
        bool deleting = true; // Ctrl+Delete
        bool confirmDelete = true;
        bool cancelOnExit = true; // an untouched new row is dropped when the grid loses focus
    };

    explicit QuyGrid(QWidget* parent = nullptr);
    ~QuyGrid() override;

    fb::AbstractDataSet* dataSet() const;
    void setDataSet(fb::AbstractDataSet* dataSet);

    QTableView* view() const { return view_; }
    DataSetModel* model() const { return model_; }
    HeaderFilterModel* filterModel() const { return filter_; }
    // The grouping between filter and view; nullptr while the rows are not grouped.
    GroupingModel* groupingModel() const { return grouping_; }
    // Groups the rows by the column (-1: no grouping). A click on a group row opens or closes it.
    void setGroupColumn(int column);
    // The dataset row a view index shows; -1 for a group row.
    int dataSetRow(const QModelIndex& viewIndex) const;
    FooterModel* footer() const { return footer_; }
    // Reads every row of a dataset that reads on demand, for work on all rows (export, print).
    void fetchAll();
    QuyFooterRow* footerRow() const { return footerRow_; }

    const Options& options() const { return options_; }
    void setOptions(const Options& options);

    bool footerVisible() const;
    void setFooterVisible(bool visible);
    // A caption over all columns (the band of a banded view); empty hides it.
    QString bandCaption() const;
    void setBandCaption(const QString& caption);

    // A column never gets narrower than this (pixels).
    void setColumnMinWidth(int column, int pixels);
    int columnMinWidth(int column) const;
    // Every visible column as wide as its header, its cells and its footer text need.
    void bestFit();
    // Applies the model's column visibility to the view (done on every change of it).
    void applyColumnVisibility();
    // Sets the columns as wide as the model's widths in characters ask (done when the dataset
    // opens); best fit and the user change them afterwards.
    void applyColumnWidths();

    // The header filter menu of a column: "(Alle)", "(Benutzerdefiniert...)", "(Leere)",
    // "(Nicht leere)", then the years of a date column or the column's texts.
    QMenu* createFilterMenu(int column, QWidget* parent);
    // "Benutzerdefinierter Filter" for the column, opened without waiting; OK sets the filter.
    void editCustomFilter(int column);
    // Whether the filter menu lists the column's values (the browsers' own handlers drop them).
    void setFilterValuesShown(bool shown) { filterValuesShown_ = shown; }

Q_SIGNALS:
    // "(Benutzerdefiniert...)" was chosen for the column.
    void customFilterRequested(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepMinWidth(int column, int oldSize, int newSize);
    // The width the column's footer text needs, 0 without one.
    int footerWidth(int column) const;
    // Widens every column whose footer text would be cut.
    void fitFooter();
    // Shows the model in the view, keeping column widths and the row link.
    void setViewModel(QAbstractItemModel* model);
    void spanGroupRows();
    void deleteCurrentRow();

    QLabel* band_;
    QTableView* view_;
    QuyFooterRow* footerRow_;
    DataSetModel* model_;
    HeaderFilterModel* filter_;
    GroupingModel* grouping_ = nullptr;
    FooterModel* footer_;
    CurrentRowLink* link_ = nullptr;
    Options options_;
    std::map<int, int> minWidths_;
    bool filterValuesShown_ = true;
};
