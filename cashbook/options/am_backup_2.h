#pragma once

#include "database/ib_config_file.h"
#include "framework/forms/d_form_f2.h"

#include <QStringList>
#include <functional>

class QButtonGroup;
class TDirectoryEdit;

// "Datensicherung (Backup)": writes Firebird backup files of the open database into a target
// folder under one of three naming schemes, logs each file in the protocol window, packs the
// last one into a ZIP copy when that is switched on, and records who saved when. The settings
// change only after a backup that closed with OK and succeeded.
class Tam_Backup_2 : public Td_FormF2
{
    Q_OBJECT

public:
    // Called when the dialog closes with OK, before the backup; false keeps the dialog open.
    using CloseHook = std::function<bool()>;

    explicit Tam_Backup_2(QWidget* owner = nullptr);
    ~Tam_Backup_2() override;

    // Shows the dialog modally; true when it was closed with OK.
    bool Execute(CloseHook closeHook = {});
    void Run();
    // One backup into one file; nothing once a file of this run failed.
    void BackupFile(const QString& fileName);
    // The ZIP copy of the last file written; true when it was written.
    bool CopyToZip();

    bool Success() const { return success_; }
    QString LastFile() const { return lastFile_; }

protected:
    void ZymFormCreate() override;
    bool ZymFormCloseQuery() override;

private:
    void BackupTextNotify(const QString& text);
    QString targetFolder();
    QStringList fileNames(const QString& folder, const QString& base) const;

    TDirectoryEdit* ed_Ziel = nullptr;
    QButtonGroup* rg_Modus = nullptr;
    // The connection lines the service is set up from.
    QStringList sl;
    TZymIBConfigFile ibConfigFile_;
    QChar separator_ = u'/';
    bool success_ = false;
    QString lastFile_;
    CloseHook closeHook_;
    bool copyEnabled_ = false;
    QString copyFolder_;
};

// The dialog, made on first use.
Tam_Backup_2* am_Backup_2();
