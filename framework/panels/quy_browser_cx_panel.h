#pragma once

#include "framework/panels/quy_browser_cx_grid_frame.h"

class QKeyEvent;
#include "framework/panels/quy_browser_panel_base.h"

// The browser panel on a TQuyBrowserCxGridFrame: its columns are made anew each time the dataset
// opens again (then OnAfterCreateAllItems, where owners set captions, widths and footers), the
// popup menu also exports the list, and a button action refreshes only a dataset that follows a
// master dataset, which the data layer does not link; so it refreshes nothing here.
class TQuyBrowserCxPanel : public QuyBrowserPanelBase
{
    Q_OBJECT

public:
    explicit TQuyBrowserCxPanel(QWidget* parent = nullptr);

    TQuyBrowserCxGridFrame* GridFrame() const { return frame_; }
    QuyGrid* GetView() const;

    void SetDataSource(fb::AbstractDataSet* dataSet) override;
    QColor ColorNormal() const;
    void SetColorNormal(const QColor& color);
    QColor ColorReadOnly() const;
    void SetColorReadOnly(const QColor& color);

    TNotifyEvent OnXLSClick;
    TNotifyEvent OnAfterCreateAllItems;
    void SetOnGetContentStyle(TQuyBrowserCxGridFrame::ContentStyleEvent event);
    // Kept for owners written for the plain variant; this one does not use them.
    std::function<QColor(int row)> OnGetColor;
    std::function<QColor(int row, int column)> OnGetColorDataCol;
    std::function<void(QObject* sender, QKeyEvent* event)> OnKeyPress;

    void AddFooterCount(const QString& fieldName) { frame_->AddFooterCount(fieldName); }
    void AddFooterSum(const QString& fieldName) { frame_->AddFooterSum(fieldName); }
    void AddFooterCountFirstVisible() { frame_->AddFooterCountFirstVisible(); }
    void ApplyBestFit() { frame_->ApplyBestFit(); }
    bool ExportXLS(const QString& fileName, bool report, bool native, bool open)
    {
        return frame_->ExportXLS(fileName, report, native, open);
    }
    // The caption's and the grid's font size; the buttons grow with their captions.
    Q_INVOKABLE void SetFontSize(int size);

protected:
    QuyGrid* Grid() const override;
    void ApplyGridMode() override;
    bool RefreshesAfterAction(fb::AbstractDataSet& dataSet) const override;
    void DataStateChanged() override;

private:
    void xlsClick(bool native);
    void applyColumnsReadOnly();

    TQuyBrowserCxGridFrame* frame_;
    bool regenerate_ = false;
};
