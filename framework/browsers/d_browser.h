#pragma once

#include "base/db/db_records.h"
#include "base/fb/data_set.h"
#include "base/fb/transaction.h"
#include "framework/forms/mdi_child.h"

#include <QColor>
#include <QTimer>

class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QuyGrid;
class TQuyNavigator;
class TStringListBox;

// The older list window with its own editing: a grid on dt to the left, detail tabs to the right
// with an edit bar ("Speichern", "Abbruch", "Löschen", "Kopie", "Neu"), a navigator whose edit
// buttons run the same actions, and a status bar with the search text (panel 1) and the record
// count (panel 2). Typed characters extend the search text and reload the list at once; a
// descendant opens dt in OpenData with SuchText and reacts to the current row in RecordChanged.
// The user may keep an own grid layout ("Eigenes Gridlayout verwenden").
class Td_Browser : public Td_MDIChild
{
    Q_OBJECT

public:
    explicit Td_Browser(QWidget* owner = nullptr);
    ~Td_Browser() override;

    QWidget* pa_Left;
    QWidget* pa_Nav;
    QLabel* la_Suchbegriff;
    QWidget* pa_Filter;
    QWidget* pa_NavR;
    TQuyNavigator* nav;
    QuyGrid* gr;
    QSplitter* Splitter1;
    QWidget* pa_Right;
    QTabWidget* pc;
    QWidget* pa_Button;
    QStatusBar* sb;
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    QTimer TimerSkip;
    TStringListBox* sl_Kopie;
    QMenu* pugr;

    QAction* ax_Neu;
    QAction* ax_OK;
    QAction* ax_Cancel;
    QAction* ax_Kopie;
    QAction* ax_Del;
    QAction* ax_InterneAnzeige;
    QAction* ax_SQLToClipboard;
    QAction* ax_GridLayoutSpeichern;

    // When not 0, OpenData loads only the row with this id; the refresh button resets it.
    int SingleId = 0;

    QString SuchText() const { return suchText_; }
    QString Suchbegriff() const { return suchbegriff_; }
    bool ReadOnly() const { return readOnly_; }
    // True from before a post until after it.
    bool Posting() const { return posting_; }
    QString PanelText(int panel) const;

    void SetReadOnly(bool flag);
    // A non-empty term replaces the filter panel by "Suchbegriff: <term>"; then OpenData.
    void SetSuchbegriff(const QString& text);
    void LoadGridLayout();
    void SaveGridLayout();
    // The key handling of the grid; false for keys it leaves alone.
    bool grKeyPress(QKeyEvent* event);

    virtual void RecordChanged() {}
    virtual void OpenData() {}
    virtual void DoNotify() {}
    // The background of the grid's unselected cells.
    virtual QColor GetCellColor(int row, int column);
    virtual void Notify() { DoNotify(); }
    void FontSizeChanged() override;
    void Refresh() override;

    void ax_NeuExecute();
    void ax_OKExecute();
    void ax_CancelExecute();
    void ax_KopieExecute();
    void ax_DelExecute();
    void ax_SQLToClipboardExecute();
    void ax_GridLayoutSpeichernExecute();
    void navRefreshClick();

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    void ax_ZurueckExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual void PARLaden();
    virtual void PARSpeichern();

private:
    void buildActions();
    void buildLayout();
    void dsStateChange();
    void dtAfterPost();
    void UpdateRecordCount();
    void StartRecordTimer();
    void UpdateButtonPanel();

    QLabel* panels_[3] = {};
    QString suchText_;
    QString suchbegriff_;
    bool readOnly_ = false;
    bool posting_ = false;
};
