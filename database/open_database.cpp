// The start sequence of the database module: connection file, connect, schema, version check,
// default data, lookup cache, refresh and login.
#include "base/color_names.h"
#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_engine_errors.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/developer_flag.h"
#include "base/fb/attach_ahead.h"
#include "base/fb/error.h"
#include "base/file_messages.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "base/program_folders.h"
#include "base/text/file_name_text.h"
#include "base/text/format_settings.h"
#include "base/unattended_run.h"
#include "database/datenbank.h"
#include "database/first_steps.h"
#include "database/open_schema.h"
#include "database/server_version.h"
#include "database/start_database_file.h"
#include "database/startup_hooks.h"
#include "database/version_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// The connection file gives user and password.
const TConfigFileOptions MandantConfigOptions =
    TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;

const DatabaseHooks& hooks()
{
    return databaseHooks();
}

void commit(fb::Transaction& transaction)
{
    if (transaction.active())
        transaction.commit();
}

// Sets a flag for the lifetime of the guard.
class FlagGuard
{
public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = false; }

private:
    bool& flag_;
};

} // namespace

void TDatenbank::setStatus(const QString& text)
{
    hooks().setSplashStatus(text);
}

bool TDatenbank::OpenDatabase(quint8 variante)
{
    try {
        // 1-4: formats, temporary folder, identity, data folder.
        ProgVariante = variante;
        QuySetGermanFormats();
        ProgPfad = ProgramFolder();
        QuyRemoveEndedInstanceFolders();
        const QString temp = QuyProgramTempDir();
        if (!QDir::setCurrent(temp))
            throw QuyException(
                QStringLiteral("Das Verzeichnis %1 kann nicht geöffnet werden.").arg(temp));
        ProgName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        QString documents;
        if (!GetPersonalFolder(documents))
            documents = GetUserDataFolder(QString(), kMakerFolderName);
        DatenPfad = documents + ProgName + u'/';
        ProgVersion = kProgVersion;
        ProgBuild = kProgBuild;
        StandardDatenbank = ProgPfad + ProgName + QStringLiteral(".fdb");
        SuiteModus = false;
        Zentrale = false;
        BearbeiterID = 0;
        QuyForceDir(DatenPfad, true);

        // 5-8: the connection file, read once; every connect of this start parses these lines.
        // The database of a file that exists starts attaching before the splash is drawn, so
        // that the engine's own start runs beside it.
        const QString confFile = GetIBConfFileName();
        const bool confExisted = QFileInfo::exists(confFile);
        if (confExisted) {
            sl_IBConf = ReadIBConfLines(confFile);
            AttachMandantAhead();
        }
        hooks().showSplashProgress();
        setStatus(QStringLiteral("Mit der Datenbank verbinden"));
        // A file named on the command line and missing is a mistake nobody is there to mend,
        // unless the start is to make a data set: then its database lies beside it.
        const bool namedConf = !QuyDatenbankOption().isEmpty();
        if (!confExisted && namedConf && QuyUnattendedRun() && !QuyInstallsDataSet()) {
            QuyFileNotFoundMsg(confFile);
            return false;
        }
        const QString newDatabase = namedConf && QuyInstallsDataSet()
                                        ? QuyChangeFileExt(confFile, QStringLiteral(".fdb"))
                                        : StandardDatenbank;
        if (!QuyWriteIBConfFile(confFile, newDatabase)) {
            QuyInfoBox(QStringLiteral("Die Datei ") + confFile +
                       QStringLiteral(" existiert nicht.\r"
                                      "Bitte führen Sie Programme/Vaxo/Tools/VaxoIBConfCreator "
                                      "aus.\rOder installieren Sie das Programm neu."));
            return false;
        }
        const QString confName = GetIBConfFileName();
        setStatus(confName);
        if (!confExisted)
            sl_IBConf = ReadIBConfLines(confName);
        CheckIBConfDatabaseLine(confName, sl_IBConf);
        dbMandant.ConfigFile.Options = MandantConfigOptions;
        dbMandant.ConfigFile.LoadFromList(sl_IBConf);
        setStatus(GetServerDatabaseName());

        // 9-11: connect and check the schema.
        TibDBOpenResult result = iboNone;
        try {
            result = ConnectDatabase(hooks().splashProgress(), true);
        } catch (...) {
            hooks().closeSplash();
            throw;
        }
        hooks().closeSplash();
        if (!dbMandant.connected())
            return false;
        // A start cancelled before the new database got its data leaves nothing behind.
        auto discardNew = qScopeGuard([&] {
            dropNewDatabase();
            if (!confExisted)
                QFile::remove(confName);
        });
        if (result != iboNewFile)
            discardNew.dismiss();
        setStatus(GetServerDatabaseName() + QStringLiteral(" verbunden"));
        if (result == iboNewFile)
            WriteLogbuch(qu, 1, 0, QStringLiteral("Datenbank erzeugt."), QuySystemNow());
        else if (result == iboChange)
            WriteLogbuch(qu, 1, 0, QStringLiteral("Datenbankstruktur angepasst."), QuySystemNow());

        // 12-14: the program's build against the database's.
        setStatus(QStringLiteral("Programmversion überprüfen"));
        const int update = CheckProgramVersion();
        // A build that matched was only read: the next step goes on in the same transaction, as
        // each transaction start writes the database header.
        if (update != 0)
            commit(trMandant);
        if (update == 2)
            return false;
        hooks().showSplashProgress();
        if (update == 1) {
            setStatus(QStringLiteral("Datenbankupdate wegen neuer Programmversion"));
            // Every row of a new file took its id from its generator.
            if (result != iboNewFile)
                RepairGenerators(hooks().splashProgress());
        }

        // 15-18: default data, lookup cache, refresh, demo mode.
        setStatus(QStringLiteral("Datenbank initialisieren"));
        InitDatabase();
        discardNew.dismiss();
        setStatus(QStringLiteral("Datenbank Parameter lesen"));
        hooks().getBundesland();
        setStatus(QStringLiteral("Datenbank aktualisieren"));
        RefreshDatabase();
        ReadDemoMode();

        // 19: login.
        bool ok = true;
        if (hooks().rechteverwaltungAktiv()) {
            hooks().closeSplash();
            if (!SelectBearbeiterFromParam(true))
                ok = hooks().splashLogin();
        } else {
            setStatus(QStringLiteral("Rechteverwaltung ist nicht aktiv"));
            SelectBearbeiterFromParam(false);
        }

        // 20-22: institution, background colour, cache.
        commit(trMandant);
        EinzelKitaID = EinzelKita ? scalar(QStringLiteral("SELECT MAX(ID) FROM VQ_KITA")) : 0;
        commit(trMandant);
        const QString farbe = IBConfValue(sl_IBConf, QStringLiteral("HINTERGRUNDFARBE")).trimmed();
        HintergrundfarbeAktiv = !farbe.isEmpty();
        Hintergrundfarbe = HintergrundfarbeAktiv ? QuyHtmlColorToColor(farbe) : 255;
        hooks().loadAll();
        return ok;
    } catch (const QuyAbort&) {
        return false;
    } catch (const fb::Error& e) {
        QuyShowDbError(e, QString());
        return false;
    } catch (const QuyException& e) {
        QuyErrorBox(e.message());
        return false;
    }
}

void TDatenbank::AttachMandantAhead()
{
    TZymFIBDatabase ahead;
    ahead.ConfigFile.Options = MandantConfigOptions;
    ahead.ConfigFile.ConfigFile = GetIBConfFileName();
    ahead.BeforeConnect = dbMandant.BeforeConnect;
    try {
        ahead.ConfigFile.LoadFromList(sl_IBConf);
        ahead.PrepareConnect();
    } catch (const QuyException&) {
        // Reported where the database is opened.
        return;
    }
    fb::attachAhead(ahead.ConnectionParams());
}

TibDBOpenResult TDatenbank::ConnectDatabase(TZymIBDefProgress* progress, bool withSchema)
{
    if (dbMandant.connected())
        return iboNone;
    const QString name = GetIBConfFileName();
    TibDBOpenResult result = iboNone;
    try {
        dbMandant.ConfigFile.Options = MandantConfigOptions;
        if (!QFileInfo::exists(name)) {
            QuyFileNotFoundMsg(name);
            throw QuyException(QStringLiteral("Die Datei ") + name +
                               QStringLiteral(" existiert nicht."));
        }
        dbMandant.ConfigFile.ConfigFile = name;
        if (withSchema) {
            if (QuyHasCmdLineSwitch(QStringLiteral("/REORG"))) {
                // Without its bookkeeping table the schema check runs a full upgrade.
                dbMandant.Open();
                fb::Query query(&trMandant);
                QuyDropTable(query, QStringLiteral("ZYM$UPDATE"));
                trMandant.commitRetaining();
                dbMandant.Close();
            }
            dbMandant.PrepareConnect();
            if (dbMandant.ConnectionParams().embedded())
                ConfirmNewDatabaseFile(dbMandant.DatabaseFile(), StandardDatenbank);
            result = OpenSchema(dbMandant, QuyIsMeinComputer(), progress, &sl_TableDescription);
        } else {
            dbMandant.Open();
        }
        ServerVersion = ServerVersionNumbers(dbMandant.serverVersion());
    } catch (const QuyAbort&) {
        if (dbMandant.connected())
            dbMandant.Close();
        throw;
    } catch (const QuyException& e) {
        QuyErrorBoxClipboard(QuyWithEngineErrorSentence(
            e, QStringLiteral("Datenbank \r\rIBConf-Datei: ") + name +
                   QStringLiteral("\rDatenbank: ") +
                   IBConfValue(sl_IBConf, QStringLiteral("SERVER")) + u':' +
                   IBConfValue(sl_IBConf, QStringLiteral("DATABASE")) +
                   QStringLiteral("\r\rkonnte nicht geöffnet werden.\r\r") + e.message()));
        try {
            if (dbMandant.connected())
                dbMandant.Close();
        } catch (const QuyException&) {
            // The start ends either way.
        }
        throw QuyAbort();
    }
    return result;
}

void TDatenbank::InitDatabase()
{
    const DatabaseHooks::InitResult init = hooks().initNeueDatenbank(trMandant);
    bool userCreated = false;
    SetBearbeiterID(hooks().getStandardBearbeiter(trMandant, userCreated));
    if (init.isNew)
        hooks().writePar(trMandant, QStringLiteral("DATENSICHERUNG_AM"),
                         QuyDateTimeToStr(QuySystemNow()));
    // A demo or test data set follows on a new database, and on any on the developer machine.
    const bool installs = (init.isNew || QuyIsMeinComputer()) &&
                          (QuyHasCmdLineSwitch(QStringLiteral("/InstallDemo")) ||
                           QuyHasCmdLineSwitch(QStringLiteral("/InstallTest")));
    // Where nothing was written and nothing follows here, the refresh goes on in the same
    // transaction and commits it: each transaction start writes the database header.
    if (init.isNew || userCreated || installs)
        commit(trMandant);

    if (init.isNew && !QuyOhneErsteSchritte()) {
        const QString folder = hooks().getDruckvorlagenPfad();
        if (!folder.isEmpty() && QFileInfo::exists(folder + QStringLiteral("rd_manu.dat")))
            hooks().importStandardDruckvorlagen(0);
    }
    if (!installs)
        return;
    // A data set that was not made ends the start; a new database goes again.
    if (QuyHasCmdLineSwitch(QStringLiteral("/InstallDemo"))) {
        int bundesland = init.bundesland;
        const QString code = QuyCmdLineValueUpper(QStringLiteral("/InstallDemo="));
        if (!code.isEmpty()) {
            bundesland = RegionalisierungIdByCode(code, 0);
            if (bundesland == 0) {
                QuyErrorBox(QStringLiteral("Das Bundesland \"%1\" des Schalters \"/InstallDemo=\" "
                                           "ist unbekannt.\rEs wurden keine Demodaten angelegt.")
                                .arg(code));
                throw QuyAbort();
            }
        }
        if (bundesland == 0)
            bundesland = hooks().selectBundesland();
        if (bundesland == 0)
            bundesland = 10;
        FlagGuard demo(Demodaten);
        if (hooks().installDemoData(bundesland, Zentrale) == 0)
            throw QuyAbort();
    } else {
        FlagGuard demo(Demodaten);
        if (hooks().installTestData(QuyCmdLineValueUpper(QStringLiteral("/InstallTest="))) == 0)
            throw QuyAbort();
    }
}

void TDatenbank::RefreshDatabase()
{
    hooks().aktualisieren(trMandant, true, hooks().getBundesland());
    commit(trMandant);
}

void TDatenbank::dropNewDatabase()
{
    try {
        qu.close();
        dt.close();
        dt2.close();
        if (trMandant.active())
            trMandant.rollback();
        if (dbMandant.connected())
            dbMandant.drop();
    } catch (const std::exception&) {
        // Runs while the start unwinds; a file that cannot be dropped stays as the log shows.
    }
}
