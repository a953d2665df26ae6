#pragma once

#include "base/db/mem_table.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/browsers/page_control.h"
#include "framework/forms/mdi_child.h"

#include <QTimer>

class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QPainter;
class QToolButton;
class QuyGrid;
class TQuyNavigator;
class TQuyTacho;
class TStringListBox;
class TcxListenContainer;

// The base of every list window: one SELECT of the descendant in a grid on the window's own
// transaction, a filter area above it, detail tabs to the right, a navigator, a status bar with
// the type-ahead text (panel 1) and the record count (panel 2).
//
// A descendant prepares in BuildSQL, opens dt in OpenData (joining SuchBedingung to its own
// conditions) and reacts to the current row in RecordChanged. Loads are skipped while the build
// flag (IsUpdating) is set: from construction until the first BuildSQL, and during each one.
// Typing in the grid collects a search text; 600 ms after the last key the list reloads, with the
// text bound as the statement parameter :QUY_SUCH.
class Td_cxBrowserY : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Td_cxBrowserY(QWidget* owner = nullptr);
    ~Td_cxBrowserY() override;

    // Shared by every list window of the process: 0 not read yet, 1 navigator at the top,
    // 2 at the bottom.
    static int NavPosition;

    QWidget* pa_FilterGrund;
    QWidget* pa_Filter;
    QSplitter* SplitterFilter;
    QWidget* pa_FilterRechts;
    QSplitter* Splitter1;
    QWidget* pa_Left;
    QWidget* pa_Nav;
    QToolButton* bb_FilterVisible;
    QWidget* pa_NavR;
    TQuyNavigator* nav;
    QWidget* pa_LeftGrSB;
    QuyGrid* gr;
    QStatusBar* sb;
    QWidget* pa_Right;
    TQuyPageControl* pc;
    QWidget* pa_Button;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    fb::Query qu;
    QTimer BrowserSkipTimer;
    QTimer SuchStringTimer;
    TQuyTacho* tacho;
    TZymMemTable mpc;
    TZymMemTable ma;
    TStringListBox* sl_Kopie;
    QMenu* pugr;
    // One list "Standardanzeige" on the grid; used only without AutoColumns.
    TcxListenContainer* cxListenContainer;

    QAction* ax_InterneAnzeige;
    QAction* ax_SQLToClipboard;
    QAction* ax_Neu;
    QAction* ax_Edit;
    QAction* ax_Kopie;
    QAction* ax_Del;
    QAction* ax_AnsichtDrucken;
    QAction* ax_AnsichtNavOben;
    QAction* ax_XLSExport;
    QAction* ax_Suchmodus;
    QAction* ax_SpaltenAnzeige;
    QAction* ax_FilterAnzeigeEinAus;
    QAction* ax_RefreshAll;
    QAction* ax_PCeinstellen;

    // When not 0, OpenData loads only the row with this id.
    int SingleId = 0;

    QString SuchText() const { return suchText_; }
    // 0: the field contains the text, 1: it starts with it.
    int SuchModus() const { return suchModus_; }
    void SetSuchModus(int mode) { suchModus_ = mode; }
    bool ReadOnly() const { return readOnly_; }
    // The longest load of this window so far, in milliseconds.
    qint64 LongestLoadMs() const { return longestMs_; }
    // The text of a status bar panel (0 to 2).
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);

    // The search condition on the expression: "UPPER(<expr>) CONTAINING :QUY_SUCH " or
    // "... STARTING WITH :QUY_SUCH "; empty without a search text or for another mode.
    QString SuchBedingung(const QString& expression) const;
    void SetReadOnly(bool flag);
    void Refresh() override;
    void Load();
    void SetFilterHandlers(int column);
    void SetTabConfig(bool on);
    bool TabConfig() const { return tabConfig_; }
    void AdaptFontSize();
    void UpdateButtonPanel();
    void ApplyNavPosition(bool sync);
    // The key handling of the grid and the form; false for keys it leaves alone.
    bool grKeyPress(QKeyEvent* event);
    // The tab drawing while pc is owner-drawn: the active tab white, a highlighted one sky blue,
    // the others in the button colour, the caption centred.
    void pcDrawTab(QPainter& painter, int index, const QRect& rect, bool active);

    virtual bool AutoColumns() { return true; }
    virtual QString GetPrintTitle() { return windowTitle(); }
    virtual QString GetBandCaption() { return windowTitle(); }
    virtual QString GetXLSFileName();
    virtual void RecordChanged() {}
    virtual void DoNotify() {}
    virtual void Notify() { DoNotify(); }
    virtual void BuildSQL() {}
    virtual void OpenData() {}
    virtual void SpaceKey() {}
    // The rows of the list for the status bar: dt's rows; a list that reads them on demand
    // counts in the database.
    virtual int RecordCount() { return dt.active() ? dt.recordCount() : 0; }
    void UpdateRecordCount();
    void FontSizeChanged() override;
    virtual void RefreshAndCheck();
    // Reopens dt and returns to the row with the id, else to the row it was on.
    virtual void Reposition(int id);

    void navRefreshClick();
    void ax_RefreshAllExecute();
    void ax_XLSExportExecute();
    void ax_AnsichtDruckenExecute();
    void ax_SuchmodusExecute();
    void ax_SQLToClipboardExecute();
    void ax_PCeinstellenExecute();
    void ax_AnsichtNavObenExecute();
    void ax_FilterAnzeigeEinAusExecute();
    void ax_SpaltenAnzeigeExecute();

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    virtual void PARBeforeLaden();
    virtual void PARLaden();
    virtual void PARSpeichern();
    // The first list takes dt's shown fields when it has none; the hidden ones become disabled.
    virtual void cxListenContainerAfterLoad();
    // One row per tab sheet: Name, Visible, Konfigurierbar.
    void FillTabTable();
    void ApplyTabTable();

private:
    void buildActions();
    void buildLayout();
    void RefreshCore();
    void dtBeforeOpen();
    void dtAfterOpen();
    void StartRecordTimer();
    void StartSearchTimer();
    void SuchStringTimerTimer();
    void BrowserSkipTimerTimer();
    void timed(const QString& waitText, const std::function<void()>& operation);
    void setNavAlign(int position);

    QLabel* panels_[3] = {};
    QString suchText_;
    int suchModus_ = 1;
    bool readOnly_ = false;
    bool timersOn_ = true;
    bool tabConfig_ = false;
    bool listsLoaded_ = false;
    qint64 longestMs_ = 0;
};
