#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/zym_frame.h"

class QAction;
class TQuyBrowserCxPanel;

// A browser panel with its own SELECT (dt on its own transaction) for a sheet of a larger
// window: the panel selects rows, refreshes through LoadData, exports to the export folder and
// prints its view; descendants load dt in LoadData and follow the current row in
// RecordChanged.
class Td_FrameBrowserCxPanel : public TZymFrame
{
    Q_OBJECT

public:
    // Created on the sheet and placed in it.
    explicit Td_FrameBrowserCxPanel(QWidget* sheet);
    ~Td_FrameBrowserCxPanel() override;

    TQuyBrowserCxPanel* bp;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    fb::Query qu;
    QAction* ax_SQLToClipboard;
    QAction* ax_AnsichtDrucken;

    bool ScrollNotification() const { return scrollNotification_; }
    void SetScrollNotification(bool on) { scrollNotification_ = on; }

    virtual QString GetXLSBaseName() { return QStringLiteral("export_liste"); }
    virtual QString GetPrintTitle() { return objectName(); }
    virtual void DoLoad() {}
    // Shows "SQLToClipboard" to administrators only; descendants load dt here.
    virtual void LoadData();
    // After every move of dt while scroll notification is on.
    virtual void RecordChanged() {}

    void bpXLSClick();
    void ax_AnsichtDruckenExecute();
    void ax_SQLToClipboardExecute();

private:
    bool scrollNotification_ = true;
};
