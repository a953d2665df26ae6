#pragma once

#include "base/db/mem_table.h"
#include "framework/forms/zym_frame.h"

#include <QList>
#include <QPointer>

class QAction;
class QGroupBox;
class QMenu;
class QScrollArea;
class QTabWidget;
class TQuyDBKeyComboBox;
class TQuyParameter;
class TQuySpeedbuttonFuerCB;

namespace fb {
class DataSet;
class Field;
class Query;
class Transaction;
} // namespace fb

// Base of the input frames that edit one database row in group boxes spread over tab sheets.
// Each role decides per input module which group boxes show and which must be filled: the boxes
// whose name starts with "gb_" and whose caption is not blank are listed in manz, overlaid with
// the role's stored settings and edited through "Einstellungen" in the context menu. A tab sheet
// shows only while a group box inside it is visible. The frame also wires the "..." buttons that
// create a bank code or a code-table entry on the spot.
class Td4FrameEingabeOT : public TZymFrame
{
    Q_OBJECT

public:
    // Places the frame on the panel; the owner window is told (0x801D) when a "..." button
    // created a value.
    Td4FrameEingabeOT(QWidget* panel, QWidget* ownerWindow, fb::Transaction* transaction);
    ~Td4FrameEingabeOT() override;

    // Gives the transaction to every dataset and query of the frame except those tagged 99.
    virtual void SetTransaction(fb::Transaction* transaction);
    virtual void PostData();
    virtual void CancelData();
    // The module under which the group-box settings are stored; the base has none and raises.
    virtual int ModulID();
    // Runs before the group boxes are collected.
    virtual void BeforeScan() {}
    void Post();
    void Cancel();
    // False stops saving; the base always passes.
    virtual bool Check() { return true; }

    // The after-create set-up: context menu, stored settings, the group-box list applied. Runs
    // once; a host may run it early instead of waiting for the event loop.
    void FinishSetup();
    // The remembered tab sheet, else the first.
    void ShowFirstPage(QTabWidget* pages);
    // True when every required group box is filled; else the first missing one was reported.
    bool CheckRequired();
    // Brings the control's tab sheets to front and focuses it when it can take the focus.
    void FocusControl(QWidget* control);
    // Stores a changed group-box list for the role and reloads the user's rights.
    void SaveSettings();

    void BindBLZButton(TQuySpeedbuttonFuerCB* button, fb::Field* field, TQuyDBKeyComboBox* combo);
    // Kinds 1 nationality, 2 country of origin, 3 language, 5 denomination.
    void BindUniversButton(TQuySpeedbuttonFuerCB* button, fb::Field* field, int kind,
                           TQuyDBKeyComboBox* combo, const QString& caption);
    void BindKontoinhaberButton(TQuySpeedbuttonFuerCB* button, const QString& caption);

    void ax_AnzeigeEinstellenExecute();

    // The group-box list: Rolle_ID, Bearb_ID, Modul_ID, Groupbox, Caption, SICHTBAR, NOTWENDIG.
    TZymMemTable manz;
    fb::DataSet* dt;
    fb::Query* qu;

protected:
    void ZymFrameAfterCreate() override { FinishSetup(); }
    bool event(QEvent* event) override;

    // Shows every listed group box as its row says, runs ApplyRules, then shows each tab sheet
    // that holds a visible group box and is allowed.
    void applyList();
    // Rules of the descendant that hide further boxes after the list was applied.
    virtual void ApplyRules() {}
    // A sheet that is not allowed stays hidden whatever it holds.
    void SetSheetAllowed(QWidget* sheet, bool allowed);
    // Whether the row of the listed group box says it is shown (true for a box without row).
    bool ListVisible(const QGroupBox* box);
    // Runs at the end of the after-create set-up.
    virtual void SetupDone() {}

    // The area the descendant fills, inside the scroll box between the top and bottom panels.
    QWidget* Client() const { return client_; }
    QWidget* pa_Top;
    QWidget* pa_Bottom;
    QScrollArea* ScrollBox1;
    QMenu* pu;
    QAction* ax_AnzeigeEinstellen;
    TQuyParameter* par;
    QWidget* firstPage_ = nullptr;
    fb::Transaction* transaction_ = nullptr;

private:
    void buildList();
    // 0x801B and 0x8024 from the settings dialog.
    void settingsChanged(bool required);
    QList<QGroupBox*> takingPart() const;
    void bbBLZClick(TQuySpeedbuttonFuerCB* button);
    void bbUniversClick(TQuySpeedbuttonFuerCB* button);
    void bbKontoinhaberClick();

    QWidget* client_;
    QPointer<QWidget> ownerWindow_;
    QList<QPointer<QWidget>> disallowedSheets_;
    bool building_ = false;
    bool modified_ = false;
    bool setUp_ = false;
};

// The group box takes part in the list: name "gb_..." (any case) and a caption that is not blank.
bool QuyIsListedGroupBox(const QGroupBox* box);
