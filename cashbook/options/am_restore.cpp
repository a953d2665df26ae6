/*
 * Replaces the program's database with the contents of a backup file, plain or zipped. The close
 * query calls Run, which refuses while others are connected, unpacks an archive, closes the
 * program's own connection and then takes the embedded or the server route. Both routes restore
 * into a trial database first and go on to the live one only when that produced no error. The
 * service's output arrives in RestoreTextNotify, whose error count and end mark decide the result,
 * because a failed restore need not throw. Once the work has begun, every way out of Run tries to
 * open the connection again.
 */
#include "cashbook/options/am_restore.h"

#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/fb/client.h"
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/text/file_name_text.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/zip_archive.h"
#include "cashbook/options/backup_connection.h"
#include "database/datenbank.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/quy_tacho.h"
#include "services/dm_par.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString NichtRueckgesichert = QStringLiteral("Die Datenbank wurde NICHT rückgesichert.");
const QString Rueckgesichert = QStringLiteral("Die Datenbank wurde rückgesichert.");
const QString Neustart = QStringLiteral("Das Programm wird beendet und muss neu gestartet werden.");

// The last line a restore writes when it went through to the end.
const QString FinalLine = QStringLiteral("finishing, closing, and going home");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString jaNein(bool on)
{
    return on ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

// "<folder><name>_<infix>_<yyyymmdd_hhmmss><ext>" beside the given file.
QString siblingName(const QString& file, const QString& infix, const QString& ext)
{
    // "/daten/kita.fdb" with "Restore" and ".tmp" gives "/daten/kita_Restore_20250314_091500.tmp".
    // Staying in the same folder lets the embedded route swap files by renaming alone.
    return FolderOfPath(file) + QuyFileNameNoExt(QuyLastPathPart(file)) + u'_' + infix + u'_' +
           QuyTimestampText(QuyNow()) + ext;
}

bool isAttached(const QString& file)
{
    // Canonical paths are compared, so a symbolic link and its target count as the same database.
    const QString wanted = QFileInfo(file).canonicalFilePath();
    for (const QString& path : fb::services::serverProperties({}).databasePaths)
        if (QFileInfo(path).canonicalFilePath() == wanted)
            return true;
    return false;
}

// An engine locks a database file while it has it open (a server exclusively). A lock that
// cannot be had, or a file that cannot be opened to try, counts as held.
bool isHeldOpen(const QString& file)
{
    // A file that does not exist cannot be in use; a restore to a new place passes here.
    if (!QFileInfo::exists(file))
        return false;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;
    // LOCK_NB makes the call return at once instead of waiting for the holder. A lock that was
    // obtained is given up again by the close below, so the result is only a snapshot.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// The attachments to the program's database other than its own, system ones left out.
int otherAttachments(fb::Database& database)
{
    fb::Transaction transaction(&database);
    fb::Query query(&transaction);
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    // COUNT gives exactly one row, so the field can be read without testing for the end.
    query.execute();
    return query.field(0).asInteger();
}

// The live file is renamed and replaced only when no engine has it open.
void refuseWhenInUse(const QString& file)
{
    // Two separate tests: the first asks the service which databases it has open, the second tries
    // the lock on the file itself. Either one is enough to refuse.
    if (isAttached(file) || isHeldOpen(file))
        throw QuyException(QStringLiteral("Die Datenbank %1 wird noch benutzt.").arg(file));
}

// Firebird drops a database through an attachment to it, which also works for files on a server
// that the program cannot delete itself.
void dropDatabase(const fb::ConnectionParams& params)
{
    fb::Database database;
    database.attach(params);
    database.drop();
}

} // namespace

Tam_Restore::Tam_Restore(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_Restore"));
    setWindowTitle(QStringLiteral("Rücksichern der Datenbank (Restore)"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("Rücksichern von"), ClientArea()));
    auto* row = new QHBoxLayout();
    ed_Restore = new QLineEdit(ClientArea());
    ed_Restore->setObjectName(QStringLiteral("ed_Restore"));
    row->addWidget(ed_Restore, 1);

    ax_Select = new QAction(QStringLiteral("..."), this);
    ax_Select->setObjectName(QStringLiteral("ax_Select"));
    ax_Select->setToolTip(QStringLiteral("Datei auswählen"));
    connect(ax_Select, &QAction::triggered, this, QuyGuard(this, &Tam_Restore::ax_SelectExecute));
    auto* select = new QToolButton(ClientArea());
    select->setDefaultAction(ax_Select);
    row->addWidget(select);

    ax_QuySelect = new QAction(QStringLiteral("Quy"), this);
    ax_QuySelect->setObjectName(QStringLiteral("ax_QuySelect"));
    connect(ax_QuySelect, &QAction::triggered, this,
            QuyGuard(this, &Tam_Restore::ax_QuySelectExecute));
    sb_QuySelect = new QToolButton(ClientArea());
    sb_QuySelect->setDefaultAction(ax_QuySelect);
    row->addWidget(sb_QuySelect);
    layout->addLayout(row);
    layout->addStretch();

    bb_OK->setText(QStringLiteral("Rücksichern"));
    tacho = new TQuyTacho(this);
}

Tam_Restore::~Tam_Restore() = default;

bool Tam_Restore::Execute()
{
    sb_QuySelect->setVisible(QuyIsMeinComputer());
    TDatenbank& db = *Datenbank();
    const QString confFile = db.GetIBConfFileName();
    // The connection lines for the restore come only from this file, so without it the dialog is
    // not shown at all.
    if (!QuyFileExistsMsg(confFile, true))
        throw QuyAbort();
    sl = LoadConnectionLines(confFile);
    ibConfigFile_.ConfigFile = confFile;

    // The database's path with the backup extension: "/daten/kita.fdb" gives "/daten/kita.gbk".
    // With BACKUPDIR set only its file name is used; otherwise it is the fallback as long as no
    // backup has stored its target.
    const QString defaultFile =
        QuyChangeFileExt(IBConfValue(sl, QStringLiteral("DATABASE")), QStringLiteral(".gbk"));
    const QString backupDir = IBConfValue(sl, QStringLiteral("BACKUPDIR")).trimmed();
    const QString offered =
        backupDir.isEmpty() ? dmPAR()->GetStr(QStringLiteral("DATENSICHERUNG_ZIEL"), defaultFile)
                            : backupDir + QuyLastPathPart(defaultFile);
    ed_Restore->setText(offered);
    return ShowModal() == ModalResult::OK;
}

bool Tam_Restore::ZymFormCloseQuery()
{
    if (GetModalResult() != ModalResult::OK)
        return true;
    // After OK the dialog closes only when the restore went through; otherwise it stays open for
    // another try.
    return Run();
}

void Tam_Restore::ax_SelectExecute()
{
    QString file = ed_Restore->text();
    if (QuyOpenFileDialogMasks(
            QStringLiteral("Gewünschte Datensicherung auswählen"), file,
            {QStringLiteral("*.gbk"), QStringLiteral("Lenthos_*.zip"), QStringLiteral("*.zip")}))
        ed_Restore->setText(file);
}

void Tam_Restore::ax_QuySelectExecute()
{
    QString file;
    if (QuyOpenFileDialogMasks(QStringLiteral("Gewünschte Datensicherung auswählen"), file,
                               {QStringLiteral("Lenthos_*.zip"), QStringLiteral("*.gbk")}))
        ed_Restore->setText(file);
}

// Pads the label to 20 characters, so the values stand in one column; a longer label is not cut.
// The line is kept in the message list and shown in the protocol window.
void Tam_Restore::log(const QString& label, const QString& value)
{
    const QString line = label.leftJustified(20) + u' ' + value;
    sl_Meldung.append(line);
    d_FormSL()->AddLine(line);
}

// Called for each line of the verbose output. Error lines are shown and counted, all others only
// move the progress display.
void Tam_Restore::RestoreTextNotify(const QString& text)
{
    if (text.contains(FinalLine))
        finished_ = true;
    if (text.contains(QStringLiteral("ERROR:"))) {
        d_FormSL()->AddLine(text);
        ++errorLines_;
    } else {
        tacho->Step();
    }
    // Keeps the windows painted during a long restore. It also lets clicks through, which is why
    // Run switches the buttons off.
    QCoreApplication::processEvents();
}

// True only after a restore without any error line. False, or an exception, leaves the dialog
// open, so everything counted here is reset at the start of each run.
bool Tam_Restore::Run()
{
    TDatenbank& db = *Datenbank();
    // Refused before anything is written: a restore would pull the data from under the others.
    if (db.dbMandant.connected()) {
        if (const int andere = otherAttachments(db.dbMandant)) {
            // One other connection reads "1 Verbindung", three read "3 Verbindungen".
            QuyInfoBox(QStringLiteral("Die Datenbank ist noch an einem anderen Arbeitsplatz "
                                      "geöffnet (%1 Verbindung%2). Bitte das Programm dort "
                                      "beenden und die Rücksicherung dann noch einmal starten.")
                           .arg(andere)
                           .arg(andere == 1 ? QString() : QStringLiteral("en")));
            return false;
        }
    }
    tacho->Start(windowTitle(), 12000);
    errorLines_ = 0;
    replaceRan_ = false;
    bb_OK->setEnabled(false);
    bb_Cancel->setEnabled(false);
    QString unpackFolder;
    // Runs on every exit from here on, also after success. It captures by reference and so sees
    // the folder name set later, and it deletes the unpacked backup only after the restore has
    // read it.
    const auto finally = qScopeGuard([&] {
        tacho->Finish(false);
        if (!unpackFolder.isEmpty())
            QuyDeleteFolderTree(unpackFolder);
        // The error is shown here and not passed on, since an exception leaving a scope guard's
        // destructor would end the program.
        try {
            db.dbMandant.Open();
        } catch (const std::exception& error) {
            QuyShowDbError(error, windowTitle());
        }
        bb_OK->setEnabled(true);
        bb_Cancel->setEnabled(true);
    });

    Td_FormSL& protocol = *d_FormSL();
    protocol.Clear();
    QString source = ed_Restore->text().trimmed();
    // Declared outside the second try block so that its handler can name them in the error log, as
    // far as they were set by then.
    QString library;
    fb::ConnectionParams target;
    try {
        // "KITA.ZIP" counts as an archive too. From here on the source is the first file inside
        // it, while the edit field keeps the archive's name.
        if (QuyFileExt(source).compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0) {
            // Unpacked into a private folder, so nothing beside the archive is overwritten.
            unpackFolder = QuyNewTempFolder();
            source = ZipExtractFirstFile(source, unpackFolder);
        }
        sl_Meldung.clear();
        log(QStringLiteral("Restore beginnt..."), QString());
        if (db.dbMandant.connected()) {
            log(QStringLiteral("FIBPLUS-Version:"), fb::clientVersion());
            log(QStringLiteral("Serverversion:"), db.GetServerVersion());
            QCoreApplication::processEvents();
            dmPAR()->SetStr(QStringLiteral("DATENSICHERUNG_RESTORE"), ed_Restore->text());
            // Closed only after the server version has been read. It must be closed before the
            // restore, because the program's own open database would count as in use.
            db.dbMandant.Close();
        }
    } catch (const QuyAbort&) {
        throw;
    } catch (const std::exception& error) {
        QuyShowDbError(error, windowTitle());
        throw QuyAbort(); // shown once; the dialog stays open
    }

    try {
        target = ServiceConnection(sl, db.GetDatabaseFileName().trimmed());
        library = db.GetClientLibrary().trimmed();
        log(QStringLiteral("Client-DLL:"), quoted(library));
        log(QStringLiteral("Restore von:"), quoted(source));
        log(QStringLiteral("Restore nach:"), quoted(target.database));

        // With the embedded engine the program can rename the database files itself; with a server
        // everything has to go through the service.
        if (target.embedded())
            restoreEmbedded(source, target);
        else
            restoreOnServer(source, target);

        protocol.AddLine(Rueckgesichert);
        protocol.AddLine(Neustart);
        // Errors can arrive as output lines without an exception, so returning from the restore
        // does not yet mean success.
        if (errorLines_ == 0) {
            QuyInfoBox(Rueckgesichert + u'\r' + Neustart);
            return true;
        }
        protocol.ShowModalProtocol(NichtRueckgesichert);
        QuyInfoBox(NichtRueckgesichert + u'\r' + Neustart);
        return false;
    } catch (const QuyAbort&) {
        throw;
    } catch (const std::exception& error) {
        for (const QString& line :
             errorLog(target, source, library, QString::fromUtf8(error.what())))
            protocol.AddLine(line);
        protocol.ShowModalProtocol(NichtRueckgesichert);
        return false;
    }
}

// Performs one restore and adds its errors to the run's count. The count is deliberately not reset
// here, whereas the end mark is: the closing line of the trial must not vouch for the replacement
// that follows.
void Tam_Restore::restoreInto(const QString& source, const fb::ConnectionParams& target,
                              fb::services::RestoreMode mode)
{
    // Set before the call, so the error log says "Ja" for Replace also when the replacement itself
    // fails.
    replaceRan_ = mode == fb::services::RestoreMode::Replace;
    finished_ = false;
    tacho->Step();
    // Verbose output has to be on: the closing line and the progress steps both come from it.
    fb::services::restore(source, target, mode,
                          {true, [this](const QString& text) { RestoreTextNotify(text); }});
    // The embedded engine tells of a cut backup only on its console and ends with success: a
    // restore without its closing line did not finish.
    if (!finished_) {
        d_FormSL()->AddLine(QStringLiteral("ERROR: Die Datensicherung wurde nicht vollständig "
                                           "zurückgelesen."));
        ++errorLines_;
    }
}

// The live file keeps its place until a complete trial database lies beside it; then two renames
// swap them. The old database remains under the "vor_Restore" name and is not deleted here.
void Tam_Restore::restoreEmbedded(const QString& source, const fb::ConnectionParams& target)
{
    refuseWhenInUse(target.database);
    fb::ConnectionParams trial = target;
    trial.database = siblingName(target.database, QStringLiteral("Restore"), ".tmp");
    // Removes the trial file after an error or an exception. After a successful swap no file has
    // that name any more, and the call does nothing.
    const auto dropTrial = qScopeGuard([&] { QFile::remove(trial.database); });
    restoreInto(source, trial, fb::services::RestoreMode::CreateOnly);
    if (errorLines_ > 0)
        return;

    // Checked a second time because the trial restore can take long enough for somebody to open
    // the database meanwhile.
    refuseWhenInUse(target.database);
    const QString live = target.database;
    const QString safety = siblingName(live, QStringLiteral("vor_Restore"), ".fdb");
    // Read before the rename, while the old file still has this name. Without a live file the
    // value is empty and the step further down is skipped.
    const QFile::Permissions permissions = QFile::permissions(live);
    // QFile::rename does not overwrite, so the live name must be free before the trial can take
    // it. When no live file exists there is nothing to move aside.
    if (QFileInfo::exists(live) && !QFile::rename(live, safety))
        throw QuyException(
            QStringLiteral("Die Datenbank %1 kann nicht umbenannt werden.").arg(live));
    if (!QFile::rename(trial.database, live)) {
        // Puts the old database back under its name before the error is reported.
        QFile::rename(safety, live);
        throw QuyException(
            QStringLiteral("Die rückgesicherte Datenbank kann nicht nach %1 gebracht werden.")
                .arg(live));
    }
    if (permissions)
        QFile::setPermissions(live, permissions);
    log(QStringLiteral("Sicherheitskopie:"), quoted(safety));
}

// Works only through the service: safety backup, trial, then replacement of the live database. An
// exception in one step keeps the later ones from running, so the live database is not replaced
// without the two steps before it.
void Tam_Restore::restoreOnServer(const QString& source, const fb::ConnectionParams& target)
{
    // The server's files are out of reach: first a safety backup through the same service.
    const QString backupDir = IBConfValue(sl, QStringLiteral("BACKUPDIR")).trimmed();
    // A BACKUPDIR of "/sich" becomes "/sich/"; one that already ends in a separator is taken as it
    // is.
    const QString folder = backupDir.isEmpty() ? FolderOfPath(target.database)
                           : backupDir.endsWith(u'/') || backupDir.endsWith(u'\\')
                               ? backupDir
                               : backupDir + u'/';
    // For "kita.fdb" this gives, for example, "/sich/kita_vor_Restore_20250314_091500.gbk"; the
    // time in the name keeps the copies of earlier runs.
    const QString safety = folder + QuyFileNameNoExt(QuyLastPathPart(target.database)) +
                           QStringLiteral("_vor_Restore_") + QuyTimestampText(QuyNow()) +
                           QStringLiteral(".gbk");
    fb::services::backup(target, safety);
    log(QStringLiteral("Sicherheitskopie:"), quoted(safety));

    fb::ConnectionParams trial = target;
    trial.database = siblingName(target.database, QStringLiteral("Restore"), ".tmp");
    // CreateOnly writes a new database, so a damaged backup shows up here while the live one is
    // still untouched.
    restoreInto(source, trial, fb::services::RestoreMode::CreateOnly);
    if (errorLines_ > 0) {
        dropDatabase(trial);
        return;
    }
    // The trial has only shown that the backup can be read to its end. The backup is read once
    // more for the live database, and as the error count is still 0 here, later errors belong to
    // the replacement.
    dropDatabase(trial);
    restoreInto(source, target, fb::services::RestoreMode::Replace);
}

// Builds the lines shown after an exception: the connection, both files, the options and the error
// text. It changes nothing and also works when the target was not yet filled in.
QStringList Tam_Restore::errorLog(const fb::ConnectionParams& target, const QString& source,
                                  const QString& library, const QString& message) const
{
    auto value = [](const QString& label, const QString& text) {
        return label.leftJustified(20) + u' ' + text;
    };
    QStringList lines{QStringLiteral("Fehler bei Restore"), QString(),
                      QStringLiteral("Restore mit folgenden Parametern:")};
    lines << ServiceParameterLines(target);
    lines << QString() << value(QStringLiteral("Datenbank"), target.database)
          << value(QStringLiteral("Sicherungsdatei"), source);
    lines << QStringLiteral("Restore Servername: ") + target.server;
    lines << QStringLiteral("Restore Protocol: ") +
                 (target.embedded() ? QStringLiteral("Local") : QStringLiteral("TCP"));
    // A fixed description of the options; only Replace follows what the run really did.
    const QList<std::pair<QString, bool>> options{
        {QStringLiteral("CreateNewDB"), true},         {QStringLiteral("DeactivateIndexes"), false},
        {QStringLiteral("NoShadow"), false},           {QStringLiteral("NoValidityCheck"), false},
        {QStringLiteral("OneRelationAtATime"), false}, {QStringLiteral("Replace"), replaceRan_},
        {QStringLiteral("UseAllSpace"), false}};
    for (const auto& [name, on] : options)
        lines << value(name, jaNein(on));
    lines << QStringLiteral("Library: ") + library << QString()
          << QStringLiteral("Fehlermeldung : ");
    QString text = message;
    // The message comes from outside and may contain the password, which is masked before it
    // reaches the protocol. The test for an empty one is needed because QString::replace with an
    // empty search text would insert the stars between all characters.
    if (!target.password.isEmpty())
        text.replace(target.password, QStringLiteral("*****"));
    lines << text;
    return lines;
}

Tam_Restore* am_Restore()
{
    static TQuyInstance<Tam_Restore> instance;
    return instance.Get();
}
