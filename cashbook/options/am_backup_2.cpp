/*
 * Backs up the open database through the Firebird service, from a modal dialog. Execute gathers
 * the connection lines, offers a target and shows the dialog; the work itself runs inside the
 * close query, while the dialog is still on the screen. Each file of the chosen naming scheme goes
 * through BackupFile, and any text the service sends back marks the whole run as failed. That
 * success flag and the name of the last good file decide about the ZIP copy, the closing message
 * and whether Execute stores the new settings.
 */
#include "cashbook/options/am_backup_2.h"

#include "base/busy_cursor.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/errors.h"
#include "base/fb/services.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/internal_error.h"
#include "base/message_boxes.h"
#include "base/text/file_name_text.h"
#include "base/zip_writer.h"
#include "cashbook/options/backup_connection.h"
#include "database/datenbank.h"
#include "framework/controls/directory_edit.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/quy_parameter.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/tools/tools_backup_error.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Keys of the stored settings. The two for the copy are only read here, the other four are written
// after a successful backup. The restore dialog reads DATENSICHERUNG_ZIEL as well, so a renamed
// key must change there too.
const QString Ziel = QStringLiteral("DATENSICHERUNG_ZIEL");
const QString Modus = QStringLiteral("DATENSICHERUNG_MODUS");
const QString Von = QStringLiteral("DATENSICHERUNG_VON");
const QString Am = QStringLiteral("DATENSICHERUNG_AM");
const QString KopieEnabled = QStringLiteral("DATENSICHERUNG_KOPIE_ENABLED");
const QString Kopie = QStringLiteral("DATENSICHERUNG_KOPIE");

// Pads with a leading zero: 7 gives "07", 42 stays "42".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void addFileRow(Td_FormSL& protocol, const QString& text)
{
    protocol.AddDoubleLine();
    protocol.AddRow(QuyDateTimeToStr(QuyNow()), text);
}

} // namespace

Tam_Backup_2::Tam_Backup_2(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_Backup_2"));
    setWindowTitle(QStringLiteral("Datensicherung (Backup)"));
    auto* layout = new QVBoxLayout(ClientArea());

    auto* target = new QGroupBox(
        QStringLiteral("Zielverzeichnis der Sicherung (Der Dateiname wird aus dem Namen der "
                       "Datenbank gebildet)"),
        ClientArea());
    auto* targetLayout = new QVBoxLayout(target);
    ed_Ziel = new TDirectoryEdit(target);
    ed_Ziel->setObjectName(QStringLiteral("ed_Ziel"));
    targetLayout->addWidget(ed_Ziel);
    auto* note = new QLabel(QStringLiteral("Das Ziel der Datensicherung, muss in einem "
                                           "Verzeichnis liegen, in das der Datenbankserver "
                                           "schreiben darf."),
                            target);
    note->setWordWrap(true);
    targetLayout->addWidget(note);
    layout->addWidget(target);

    auto* modes = new QGroupBox(QStringLiteral("Wie soll gesichert werden?"), ClientArea());
    modes->setObjectName(QStringLiteral("rg_Modus"));
    auto* modesLayout = new QVBoxLayout(modes);
    rg_Modus = new QButtonGroup(this);
    const QStringList items{
        QStringLiteral("eine Datei mit Namen der Datenbank"),
        QStringLiteral("eine Datei mit Namen der Datenbank plus Datum"),
        QStringLiteral("vier Dateien 1-Name der Datenbank 2- plus Jahr 3 plus Kalenderwoche 4- "
                       "plus Wochentag")};
    // The position in the list is the button's id, the stored mode and the case in fileNames. A
    // new text belongs at the end, or stored settings would select another scheme.
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], modes);
        rg_Modus->addButton(button, i);
        modesLayout->addWidget(button);
    }
    layout->addWidget(modes);
    layout->addStretch();

    bb_OK->setText(QStringLiteral("Sichern"));
}

Tam_Backup_2::~Tam_Backup_2() = default;

void Tam_Backup_2::ZymFormCreate()
{
    Td_FormF2::ZymFormCreate();
    PAR->SetFormPosSizeSave(false);
}

bool Tam_Backup_2::Execute(CloseHook closeHook)
{
    // The results of an earlier call are cleared, because the form object is kept between calls
    // and a cancelled dialog must not report the previous backup.
    lastFile_.clear();
    closeHook_ = std::move(closeHook);
    success_ = false;

    TdmPAR& par = *dmPAR();
    TDatenbank& db = *Datenbank();
    copyEnabled_ = par.GetBool(KopieEnabled, false);
    copyFolder_ = par.GetStr(Kopie, db.DatenPfad);

    const QString confFile = db.GetIBConfFileName();
    if (QFileInfo::exists(confFile)) {
        sl = LoadConnectionLines(confFile);
        ibConfigFile_.ConfigFile = confFile;
    } else {
        // The open connection's values; the password stays in memory.
        const fb::ConnectionParams& open = db.dbMandant.params();
        sl = QStringList{
            QStringLiteral("DATABASE=") + db.GetDBName(), QStringLiteral("USER_NAME=") + open.user,
            QStringLiteral("PASSWORD=") + open.password, QStringLiteral("FIREBIRD=JA")};
    }
    const QString database = db.GetDatabaseFileName();
    // Whichever source the lines came from, the DATABASE entry is now the file name the open
    // connection uses; Run and BackupFile read it from here.
    SetConnectionValue(sl, QStringLiteral("DATABASE"), database);
    // A path beginning with a slash is taken as a Unix path; everything else, such as
    // "C:\daten\kita.fdb", gets the backslash.
    separator_ = database.startsWith(u'/') ? u'/' : u'\\';

    ed_Ziel->setText(targetFolder().replace(QStringLiteral("__"), QStringLiteral("_")));
    // A stored mode outside 0 to 2 finds no button, and the selection stays as it was.
    if (QAbstractButton* mode = rg_Modus->button(par.GetInt(Modus, 0)))
        mode->setChecked(true);

    const bool ok = ShowModal() == ModalResult::OK;
    // OK alone is not enough: Run shows a failure and returns normally, so the dialog also closes
    // with OK after a failed backup.
    if (ok && success_) {
        // The full file name is stored, not the folder. targetFolder cuts it back to the folder
        // next time, and the restore dialog offers the file itself.
        par.SetStr(Ziel, lastFile_);
        par.SetInt(Modus, rg_Modus->checkedId());
        if (TdmFast* fast = dmFast())
            par.SetStr(Von, fast->GetBearbeiterKurz(db.BearbeiterID));
        par.SetDateTime(Am, QuyNow());
    }
    return ok;
}

// BACKUPDIR from the connection lines wins over everything. Otherwise it is the folder of the last
// successful backup, and before the first one the database's own folder or, for a path not in Unix
// form, a subfolder of the data folder, which is created on the way.
QString Tam_Backup_2::targetFolder()
{
    const QString backupDir = IBConfValue(sl, QStringLiteral("BACKUPDIR")).trimmed();
    if (!backupDir.isEmpty())
        return backupDir.endsWith(u'/') || backupDir.endsWith(u'\\') ? backupDir
                                                                     : backupDir + separator_;
    QString defaultFolder;
    if (separator_ == u'/') {
        defaultFolder = FolderOfPath(IBConfValue(sl, QStringLiteral("DATABASE")));
    } else {
        // A database the server names in its own way: the copies go to our data folder.
        defaultFolder = Datenbank()->DatenPfad + QStringLiteral("Datensicherungen/");
        Datenbank()->ForceDataSubDir(defaultFolder);
    }
    return FolderOfPath(dmPAR()->GetStr(Ziel, defaultFolder));
}

// Does the backup before the dialog is allowed to close. Only a refusing hook or an exception out
// of Run keeps it from returning true, so callers who need the outcome must ask Success().
bool Tam_Backup_2::ZymFormCloseQuery()
{
    if (GetModalResult() != ModalResult::OK)
        return true;
    if (closeHook_ && !closeHook_())
        return false;
    Run();
    return true;
}

void Tam_Backup_2::Run()
{
    // Checked before the cursor and the buttons change, so there is nothing to undo at this point.
    const QString target = ed_Ziel->text().trimmed();
    if (target.isEmpty())
        QuyRaiseInternalError(QStringLiteral("op_Backup_2"),
                              QStringLiteral("Der Pfad zur Datensicherung darf nicht leer sein."));

    QuyHourglassOn();
    bb_OK->setEnabled(false);
    bb_Cancel->setEnabled(false);
    // Restores buttons and cursor on every way out, also when an abort is passed on.
    const auto finally = qScopeGuard([this] {
        bb_OK->setEnabled(true);
        bb_Cancel->setEnabled(true);
        QuyHourglassOff();
    });

    Td_FormSL& protocol = *d_FormSL();
    // Filled in only to describe the run to ShowBackupRestoreError; the backups themselves are
    // made in BackupFile with a connection of its own.
    BackupRestoreService service;
    service.kind = BackupRestoreService::Kind::Backup;
    try {
        const fb::ConnectionParams connection =
            ServiceConnection(sl, IBConfValue(sl, QStringLiteral("DATABASE")));
        service.parameters = ServiceParameterLines(connection);
        service.databaseFiles = QStringList{connection.database};
        service.libraryName = Datenbank()->GetClientLibrary();
        service.password = connection.password;

        // A folder typed without its closing separator is still that folder.
        const QString folder =
            QFileInfo(target).isDir() ? QuyIncludeBackslash(target) : FolderOfPath(target);
        // For "/daten/kita.fdb" the base is "kita". When the typed target is not an existing
        // folder, its last part is dropped and the file name comes from the database all the same.
        const QString base = QuyFileNameNoExt(QuyLastPathPart(Datenbank()->GetDBName()));
        // Must be set before the loop, because BackupFile does nothing while the flag is false.
        success_ = true;
        protocol.Clear();
        for (const QString& file : fileNames(folder, base)) {
            // Noted before the backup starts, so an error report also names the file that failed.
            service.backupFiles.append(file);
            BackupFile(file);
        }

        if (!success_) {
            addFileRow(protocol, QStringLiteral("Fehler bei der Datensicherung"));
            protocol.ShowModalProtocol(QStringLiteral("Fehler bei der Datensicherung"));
        } else if (!CopyToZip()) {
            QuyInfoBox(QStringLiteral("Die Datenbank wurde gesichert nach:\r") + lastFile_);
        }
    } catch (const QuyAbort&) {
        success_ = false;
        throw;
    } catch (const std::exception& error) {
        success_ = false;
        ShowBackupRestoreError(service, error);
    }
}

// Gives the full names in the order they are written. For folder "/sich/" and base "kita" in week
// 7 of 2025, mode 2 gives kita_2025.gbk, kita_kw_07.gbk, one _wt_ file with the weekday's number,
// and kita.gbk. The names come round again, each weekday after a week and each calendar week after
// a year, so the number of files stays limited.
QStringList Tam_Backup_2::fileNames(const QString& folder, const QString& base) const
{
    const QString stem = folder + base;
    const QString ext = QStringLiteral(".gbk");
    switch (rg_Modus->checkedId()) {
    case 1:
        return {stem + u'_' + QuyTimestampText(QuyNow()) + ext};
    case 2: {
        const TDateTime today = QuyToday();
        return {stem + u'_' + QString::number(QuyYearOf(today)) + ext,
                stem + QStringLiteral("_kw_") + twoDigits(QuyWeekOfYear(today)) + ext,
                stem + QStringLiteral("_wt_") + QString::number(QuyWeekdayOfDate(today)) + ext,
                stem + ext};
    }
    // Mode 0, and also the id -1 that the button group returns while nothing is selected.
    default:
        return {stem + ext};
    }
}

void Tam_Backup_2::BackupFile(const QString& fileName)
{
    if (!success_)
        return;
    Td_FormSL& protocol = *d_FormSL();
    const fb::ConnectionParams connection =
        ServiceConnection(sl, IBConfValue(sl, QStringLiteral("DATABASE")));
    // Without verbose output the service writes only what went wrong.
    fb::services::backup(connection, fileName,
                         {false, [this](const QString& text) { BackupTextNotify(text); }});
    addFileRow(protocol, fileName);
    // Reached only without an exception and set only without service text, so it names the last
    // file that was written without complaint.
    if (success_)
        lastFile_ = fileName;
}

// Receives the service's output. As verbose output is off, any line that is not blank is taken as
// an error: it goes into the protocol and stops the files that follow.
void Tam_Backup_2::BackupTextNotify(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    d_FormSL()->AddLine(text);
    success_ = false;
}

// False means no copy was made: switched off, no backup file within this computer's reach (a
// server may have written it to its own disk), no folder set, or a folder that cannot be written
// to.
bool Tam_Backup_2::CopyToZip()
{
    if (!copyEnabled_ || !QFileInfo::exists(lastFile_) || copyFolder_.trimmed().isEmpty() ||
        !QuyCanWriteToDir(copyFolder_, true))
        return false;
    // "/sich/kita.gbk" becomes "kita.zip" in the copy folder.
    const QString archive =
        QuyIncludeBackslash(copyFolder_) + QuyChangeFileExt(QuyLastPathPart(lastFile_), ".zip");
    ZipPackFile(archive, lastFile_, QuyDateTimeToStr(QuyNow()));
    QuyFileCreatedMsg(archive);
    return true;
}

Tam_Backup_2* am_Backup_2()
{
    static TQuyInstance<Tam_Backup_2> instance;
    return instance.Get();
}
