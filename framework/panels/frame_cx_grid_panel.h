#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_frame.h"

class QAction;
class QMenu;
class QPushButton;
class QuyGrid;

// A grid for a detail page of a larger window: a bar above, the grid on the frame's own SELECT
// (dt on its own transaction), a bar below with "XLS-Export", and a popup menu that prints the
// view, exports it and loads it again. With auto columns the grid shows every field of dt and
// fits the columns after each open.
class Td_FrameCxGridPanel : public TZymFrame
{
    Q_OBJECT

public:
    Td_FrameCxGridPanel(QWidget* parent, bool autoColumns, bool readOnly);
    ~Td_FrameCxGridPanel() override;

    QWidget* pa_Top;
    QWidget* pa_Bottom;
    QPushButton* bb_XLS;
    QuyGrid* gr;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    fb::Query qu;
    QMenu* pu;
    QAction* ax_Anzeige;
    QAction* ax_Refresh;
    QAction* ax_XLSExport;
    QAction* ax_AnsichtDrucken;

    bool AutoColumns() const { return autoColumns_; }

    virtual QString GetXLSFileName();
    virtual void FontSizeChanged();
    // Descendants load dt here; "Anzeige erneuern" calls it.
    virtual void LoadData() {}
    virtual QString GetPrintTitle();

    // The column's filter menu without the list of its values.
    void SetFilterHandlers(int column);

    void ax_AnsichtDruckenExecute();
    void ax_RefreshExecute();
    void ax_XLSExportExecute();

protected:
    virtual void dtBeforeOpen();
    virtual void dtAfterOpen();

private:
    bool autoColumns_;
};
