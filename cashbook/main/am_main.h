#pragma once

#include "base/hook.h"
#include "framework/forms/mdi_main.h"

class QMenu;
class TDatenbank;

// The main window of the cash book: the MDI frame with the jump table, the administration menu
// with its rights, the caption, the administrator switch, the data-changed flag and the backup
// reminder at exit.
class Tam_Main : public Td_MDIMain
{
    Q_OBJECT

public:
    explicit Tam_Main(QWidget* owner = nullptr);

    void Sprung(int typ, int index) override;
    // Reloads the lookup cache (flag 0), refreshes the start page, the caption and the action
    // states.
    void Aktualisieren(int flag) override;

    // Program name, version and build, the connection file when it is not the program's own,
    // and the demo marker.
    static QString Caption(const TDatenbank& datenbank);

    // The backup dialog without close hook, and the restore, true once it completed. Set by the
    // program's installer, so a test of the menu never runs a real backup; unset, they raise.
    static QuyHook<void()> BackupHook;
    static QuyHook<bool()> RestoreHook;

    // True once data was committed in this run.
    bool DatenGeaendert = false;

    QMenu* mm_Optionen;
    QMenu* mm_Datensicherung;
    QAction* ax_Bearbeiter;
    QAction* ax_ZapQIV;
    QAction* ax_Info;
    QAction* ax_Admin;
    QAction* ax_BLZ;
    QAction* ax_Backup;
    QAction* ax_Restore;
    QAction* ax_DelIniFile;
    QAction* ax_Druckvorlagen;
    QAction* ax_ParGlobalQiv;

protected:
    void ZymFormAfterCreate() override;
    bool ZymFormCloseQuery() override;
    bool WindowMessage(const TQuyWindowMessage& message) override;

private:
    void updateActions();
    void checkBackupAtExit();
};
