/*
 * Puts a grid frame into the browser panel and keeps its columns in step with the dataset.
 * SetDataSource hands the dataset to the frame first and then to the base class, whose
 * state-change link leads back here through DataStateChanged. The regenerate_ flag joins the two:
 * it is set while there is no open dataset and makes the next Browse state rebuild the columns
 * once. After a rebuild the read-only marks are set again, and then the owner's
 * OnAfterCreateAllItems runs.
 */
#include "framework/panels/quy_browser_cx_panel.h"

#include "base/fb/abstract_data_set.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"

#include <QLabel>
#include <QTableView>

TQuyBrowserCxPanel::TQuyBrowserCxPanel(QWidget* parent)
    : QuyBrowserPanelBase(parent), frame_(new TQuyBrowserCxGridFrame(this))
{
    setObjectName(QStringLiteral("QuyBrowserCxPanel"));
    frame_->setObjectName(QStringLiteral("GridFrame"));
    frame_->SetOnDblClick([this] {
        if (OnDblClick)
            OnDblClick(this);
    });
    AddPopupItem("mi_XLSAngezeigt", QStringLiteral("Als XLS-Datei speichern (Angezeigte Daten)"),
                 {}, [this] { xlsClick(false); });
    AddPopupItem("mi_XLSNativ", QStringLiteral("Als XLS-Datei speichern (Native Format)"), {},
                 [this] { xlsClick(true); });
    // Build calls Grid() and ApplyGridMode(), which both use frame_, so it has to run from this
    // constructor and after the frame exists.
    Build(frame_);
}

QuyGrid* TQuyBrowserCxPanel::Grid() const
{
    return frame_->gr();
}

QuyGrid* TQuyBrowserCxPanel::GetView() const
{
    return frame_->gr();
}

void TQuyBrowserCxPanel::SetDataSource(fb::AbstractDataSet* dataSet)
{
    frame_->SetDataSource(dataSet);
    QuyBrowserPanelBase::SetDataSource(dataSet);
    // An open dataset has its columns now; a closed one gets them when it opens.
    regenerate_ = !dataSet || !dataSet->active();
    applyColumnsReadOnly();
    // The base class only connects to later state changes, so for a dataset that is already open
    // the owner's callback has to run here.
    if (!regenerate_ && OnAfterCreateAllItems)
        OnAfterCreateAllItems(this);
}

QColor TQuyBrowserCxPanel::ColorNormal() const
{
    return frame_->cxStyle_Normal->Color.value_or(QColor());
}

void TQuyBrowserCxPanel::SetColorNormal(const QColor& color)
{
    // An invalid colour clears the style's colour, and ColorNormal() then gives back an invalid
    // QColor.
    frame_->cxStyle_Normal->Color =
        color.isValid() ? std::optional<QColor>(color) : std::optional<QColor>();
}

QColor TQuyBrowserCxPanel::ColorReadOnly() const
{
    return frame_->cxStyle_ReadOnly->Color.value_or(QColor());
}

void TQuyBrowserCxPanel::SetColorReadOnly(const QColor& color)
{
    frame_->cxStyle_ReadOnly->Color =
        color.isValid() ? std::optional<QColor>(color) : std::optional<QColor>();
}

void TQuyBrowserCxPanel::SetOnGetContentStyle(TQuyBrowserCxGridFrame::ContentStyleEvent event)
{
    frame_->SetOnGetContentStyle(std::move(event));
}

void TQuyBrowserCxPanel::ApplyGridMode()
{
    if (SelectionMode() || QuyReadOnly())
        QuyCxSetViewOptions(frame_->gr(), true);
    frame_->gr()->view()->setSelectionMode(MultiSelectMode() ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
    applyColumnsReadOnly();
}

void TQuyBrowserCxPanel::applyColumnsReadOnly()
{
    frame_->SetColumnsReadOnly(SelectionMode() || QuyReadOnly());
}

bool TQuyBrowserCxPanel::RefreshesAfterAction(fb::AbstractDataSet&) const
{
    return false;
}

void TQuyBrowserCxPanel::DataStateChanged()
{
    fb::AbstractDataSet* dataSet = DataSource();
    if (!dataSet || !dataSet->active()) {
        regenerate_ = true;
        return;
    }
    // Closing a dataset sets the flag, and reopening it reaches Browse and rebuilds once. A later
    // change from editing back to Browse finds the flag false and keeps the columns with the
    // owner's settings.
    if (regenerate_ && dataSet->state() == fb::DataSetState::Browse) {
        // Cleared before the rebuild, so that a state change raised during it or in the owner's
        // callback does not start another one.
        regenerate_ = false;
        frame_->RecreateColumns();
        applyColumnsReadOnly();
        if (OnAfterCreateAllItems)
            OnAfterCreateAllItems(this);
    }
}

void TQuyBrowserCxPanel::xlsClick(bool native)
{
    // An owner's OnXLSClick replaces the export altogether and is not told which of the two menu
    // items was chosen.
    if (OnXLSClick)
        OnXLSClick(this);
    else
        frame_->ExportXLS(QString(), true, native, true);
    AutoRefresh();
    SetFocus();
}

void TQuyBrowserCxPanel::SetFontSize(int size)
{
    for (QWidget* widget : {static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lb_Caption"))),
                            static_cast<QWidget*>(frame_->gr())}) {
        QFont font = widget->font();
        font.setPointSize(size);
        widget->setFont(font);
    }
    FitButtonsToFont();
}
