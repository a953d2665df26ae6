#pragma once

#include "framework/forms/zym_frame.h"
#include "framework/styles/grid_styles.h"

#include <functional>
#include <map>

class QuyColumnFocus;
class QuyGrid;

namespace fb {
class AbstractDataSet;
}

// The grid of the browser panel: a QuyGrid on the panel's dataset whose columns follow the
// dataset's fields, with its own named styles for read-only and marked cells, footer summaries
// by field name and the XLS export with a proposed file name.
//
// Columns made read-only take no focus and show the read-only style; the content-style event
// (set by the panel) comes before the columns' styles.
class TQuyBrowserCxGridFrame : public TZymFrame
{
    Q_OBJECT

public:
    explicit TQuyBrowserCxGridFrame(QWidget* parent = nullptr);
    ~TQuyBrowserCxGridFrame() override;

    QuyGrid* gr() const { return gr_; }

    TcxStyleRepository cxStyleRepository{QStringLiteral("cxStyleRepository")};
    TcxStyle* cxStyle_ContentEven;
    TcxStyle* cxStyle_ContentOdd;
    TcxStyle* cxStyle_Normal;
    TcxStyle* cxStyle_ReadOnly;
    TcxStyle* cxStyle_Info;
    TcxStyle* cxStyle_Courier;
    TcxStyle* cxStyle_Minus;
    TcxStyle* cxStyle_Plus;
    TcxStyle* cxStyle_Fehler;

    // The style of a cell (dataset row, column); nullptr for none.
    using ContentStyleEvent = std::function<const TcxStyle*(int row, int column)>;
    void SetOnGetContentStyle(ContentStyleEvent event) { onContentStyle_ = std::move(event); }

    void SetDataSource(fb::AbstractDataSet* dataSet);
    fb::AbstractDataSet* GetDataSource() const;
    // Columns anew from the dataset's fields; summaries, styles and read-only marks go.
    void RecreateColumns();
    void AddFooterCount(const QString& fieldName);
    void AddFooterCountFirstVisible();
    void AddFooterSum(const QString& fieldName);
    void ApplyBestFit();
    // A blank name proposes a free "Export_<program>" in the documents folder; the save dialog
    // confirms it (false when cancelled). True when the workbook was written; with report on the
    // file is then opened (open) or announced.
    bool ExportXLS(const QString& fileName, bool report, bool native, bool open);
    void SetColumnsReadOnly(bool readOnly);
    void SetColumnReadOnly(int column, bool readOnly);
    void SetOnDblClick(std::function<void()> event) { onDblClick_ = std::move(event); }
    void SetFocus();

    // Asks for the name to save under (title, name in/out, mask); the file dialog by default.
    using SaveDialog = std::function<bool(const QString&, QString&, const QString&)>;
    static void SetSaveDialog(SaveDialog dialog);
    static bool RunSaveDialog(const QString& title, QString& fileName, const QString& mask);

private:
    const TcxStyle* contentStyle(int row, int column) const;

    QuyGrid* gr_;
    QuyColumnFocus* focus_;
    ContentStyleEvent onContentStyle_;
    std::function<void()> onDblClick_;
    std::map<int, const TcxStyle*> columnStyles_;
};
