#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/forms/mdi_child.h"

#include <QTimer>

class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class TQuyBrowserPanel;
class TStringListBox;

// The older list window on a browser panel: the panel's grid shows dt, a status bar shows the
// search text (panel 1) and the record count (panel 2). Typed characters extend the search text
// and reload the list at once (a space is ignored); the panel's refresh button reloads. A
// descendant opens dt in OpenData with SuchText and reacts to the current row in RecordChanged.
class Td_BrowserZ : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Td_BrowserZ(QWidget* owner = nullptr);
    ~Td_BrowserZ() override;

    QWidget* pa_Left;
    TQuyBrowserPanel* gr;
    QWidget* pa_Nav;
    QSplitter* Splitter1;
    QWidget* pa_Right;
    QStatusBar* sb;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    fb::Query qu;
    QTimer BrowserSkipTimer;
    TStringListBox* sl_Kopie;
    QMenu* pugr;

    QAction* ax_InterneAnzeige;
    QAction* ax_SQLToClipboard;
    QAction* ax_Neu;
    QAction* ax_Edit;
    QAction* ax_Kopie;
    QAction* ax_Del;

    QString SuchText() const { return suchText_; }
    QString PanelText(int panel) const;
    // The key handling of the grid; false for keys it leaves alone.
    bool grKeyPress(QKeyEvent* event);

    virtual void RecordChanged() {}
    virtual void OpenData() {}
    void FontSizeChanged() override;
    // Refresh, then OpenData once more; true.
    virtual bool RefreshAndLoad();
    void Refresh() override;
    // Reopens dt and goes to the row with the id.
    virtual void Reposition(int id);

    void grRefreshClick();
    void ax_SQLToClipboardExecute();

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;

    virtual void PARLaden();
    virtual void PARSpeichern();

private:
    void buildActions();
    void buildLayout();
    void UpdateRecordCount();
    void StartRecordTimer();

    QLabel* panels_[3] = {};
    QString suchText_;
    bool timersOn_ = true;
};
