/*
 * Holds the program's shared database connection and the services built on it: ids, log book,
 * messages to the main window, file names, data folders and generator repair. The constructor
 * publishes the object through a file-level pointer that Datenbank() returns. Queries share the
 * transaction trMandant, so a commit by one method also takes in what others have pending there.
 * Whatever needs the rest of the program, such as settings or password checks, goes through
 * databaseHooks(). A "/Kunde=" switch changes the database name on two paths, before a connect and
 * in the lines of sl_IBConf.
 */
#include "database/datenbank.h"

#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/errors.h"
#include "base/fb/client_library.h"
#include "base/folder_utils.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/path_inside.h"
#include "base/program_folders.h"
#include "base/system_info.h"
#include "base/text/file_name_text.h"
#include "base/text/string_utils.h"
#include "database/ib_def.h"
#include "database/schema/suite_schema.h"
#include "database/start_password.h"
#include "database/startup_hooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

TDatenbank* instance = nullptr;

// Widths of the VQ_LOGBUCH columns: MELDUNG is VQ_BEZ, HOSTNAME and USERNAME are VQ_KURZ.
constexpr int MeldungWidth = 128;
constexpr int KurzWidth = 60;

constexpr int MsgJump = 0x8010;
constexpr int MsgDataChanged = 0x8011;
constexpr int MsgRefresh = 0x8012;

void postMessage(int message, qintptr wParam, qintptr lParam)
{
    databaseHooks().postMainWindowMessage(message, wParam, lParam);
}

// Generator names come from the program's table list; anything else never reaches SQL text.
void checkGeneratorName(const QString& name)
{
    // One letter and up to 30 more characters make 31 at most; lower case, blanks and quotes are
    // refused. The check is needed because GEN_ID takes the generator as an identifier, which
    // cannot be bound as a parameter.
    static const QRegularExpression valid(QStringLiteral("^[A-Z][A-Z0-9_$]{0,30}$"));
    if (!valid.match(name).hasMatch())
        throw QuyException(QStringLiteral("Ungültiger Generatorname: ") + name);
}

} // namespace

// Null before a TDatenbank is constructed and after the registered one is destroyed.
TDatenbank* Datenbank()
{
    return instance;
}

TDatenbank::TDatenbank() : trMandant(&dbMandant), qu(&trMandant), dt(&trMandant), dt2(&trMandant)
{
    dbMandant.ConfigFile.Options =
        TConfigFileOption::cfoApplicationDir | TConfigFileOption::cfoNotConfigFile;
    dbMandant.BeforeConnect = [this](TZymFIBDatabase& database) {
        dbMandantBeforeConnect(database);
    };
    qu.setSql(QStringLiteral("select * from RDB$DATABASE"));
    instance = this;
}

TDatenbank::~TDatenbank()
{
    // Every window and data module works on dbMandant, so they all go first.
    QuyFinalizeInstances();
    // The queries are closed before the connection they run on. Exceptions end here because one
    // leaving a destructor would terminate the program.
    try {
        qu.close();
        dt.close();
        dt2.close();
        if (dbMandant.connected())
            dbMandant.Close();
    } catch (const std::exception&) {
        // The program ends; a connection that cannot be closed cleanly is let go.
    }
    // Clears only its own registration; an object constructed later stays published.
    if (instance == this)
        instance = nullptr;
}

// Returns the first column of the first row, or 0 when the query yields no row.
int TDatenbank::scalar(const QString& sql)
{
    fb::Query query(&trMandant);
    QuySetSQL(query, sql);
    QuyExecQuery(query);
    return query.eof() ? 0 : query.field(0).asInteger();
}

// Draws the next id of a generator and makes sure it is not below minimum. Generators work outside
// transaction control, so a number drawn is not given back by a rollback and gaps in the ids are
// normal.
int TDatenbank::NextId(const QString& generator, int minimum)
{
    checkGeneratorName(generator);
    // One query is kept per generator name, so its SQL is set only on the first call.
    std::unique_ptr<fb::Query>& query = nextIdQueries_[generator];
    if (!query) {
        query = std::make_unique<fb::Query>(&trMandant);
        QuySetSQL(*query, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(generator));
    }
    QuyExecQuery(*query);
    qint64 value = query->field(0).asInt64();
    query->close();
    // With a value of 5 and a minimum of 100 the step is 95 and the result 100. If another client
    // has drawn 6 in the meantime, the result is 101.
    if (value < minimum) {
        // One more atomic step lifts the counter to the minimum; a client that stepped in
        // between only pushes this result higher, never onto its own id.
        fb::Query lift(&trMandant);
        QuySetSQL(lift, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE")
                            .arg(generator)
                            .arg(qint64(minimum) - value));
        QuyExecQuery(lift);
        value = lift.field(0).asInt64();
    }
    // Generators count in 64 bits while ids are int here; raising avoids a silently cut id.
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw QuyException(QStringLiteral("Generator %1 liefert %2: außerhalb des Bereichs.")
                               .arg(generator)
                               .arg(value));
    return int(value);
}

// Writes a log entry and returns its id. An art other than 0 reuses the entry of the same category
// and art if there is one, while art 0 always inserts a new row. The commit is left to the caller.
int TDatenbank::WriteLogbuch(fb::Query& query, quint8 kategorie, int art, const QString& meldung,
                             TDateTime zeitpunkt)
{
    // Cut to the column width, as Firebird raises an error for a longer string instead of
    // shortening it.
    const QString text = meldung.left(MeldungWidth);
    // An entry without ART_ID matches as well; the update then gives it this art.
    const QString condition = QStringLiteral(" AND (ART_ID=%1 OR ART_ID IS NULL)").arg(art);
    int id = 0;
    if (art != 0) {
        QuySetSQL(query,
                  QStringLiteral("SELECT ID FROM VQ_LOGBUCH WHERE KATEGORIE=%1").arg(kategorie) +
                      condition);
        QuyExecQuery(query);
        if (!query.eof())
            id = query.field(0).asInteger();
        query.close();
    }
    if (id == 0) {
        id = NextId(QStringLiteral("VQ_LOGBUCH"), 0);
        QuySetSQL(
            query,
            QStringLiteral(
                "INSERT INTO VQ_LOGBUCH ( ID, KATEGORIE, HOSTNAME, USERNAME, ZEITPUNKT, MELDUNG, "
                "ART_ID, BEARBEITER_ID ) VALUES  (:ID,:KATEGORIE,:HOSTNAME,:USERNAME,:ZEITPUNKT,"
                ":MELDUNG,:ART_ID,:BEARBEITER_ID )"));
        query.param(QStringLiteral("ID")).setAsInteger(id);
        query.param(QStringLiteral("KATEGORIE")).setAsInteger(kategorie);
    } else {
        QuySetSQL(query,
                  QStringLiteral("UPDATE VQ_LOGBUCH SET HOSTNAME=:HOSTNAME, USERNAME=:USERNAME, "
                                 "ZEITPUNKT=:ZEITPUNKT, MELDUNG=:MELDUNG, ART_ID=:ART_ID, "
                                 "BEARBEITER_ID=:BEARBEITER_ID WHERE KATEGORIE=%1")
                          .arg(kategorie) +
                      condition);
    }
    // These parameters carry the same names in the INSERT and the UPDATE, so both branches share
    // the code from here on. ID and KATEGORIE are bound only for a new row.
    query.param(QStringLiteral("HOSTNAME")).setAsString(QuyComputerName().left(KurzWidth));
    query.param(QStringLiteral("USERNAME")).setAsString(QuyWindowsUserName().left(KurzWidth));
    query.param(QStringLiteral("ZEITPUNKT")).setAsDateTime(zeitpunkt);
    query.param(QStringLiteral("MELDUNG")).setAsString(text);
    query.param(QStringLiteral("ART_ID")).setAsInteger(art);
    query.param(QStringLiteral("BEARBEITER_ID")).setAsInteger(BearbeiterID);
    QuyExecQuery(query);
    return id;
}

int TDatenbank::WriteLogbuchNow(quint8 kategorie, const QString& meldung, int art)
{
    const int id = WriteLogbuch(qu, kategorie, art, meldung, QuySystemNow());
    // Makes the entry permanent at once, together with anything else pending in trMandant. The
    // retaining commit keeps the transaction context, so open cursors survive it.
    trMandant.commitRetaining();
    return id;
}

void TDatenbank::PostJump(quint8 targetType, int index)
{
    postMessage(MsgJump, targetType, index);
}

void TDatenbank::PostStartPage()
{
    // The same message as PostJump(1, 0).
    postMessage(MsgJump, 1, 0);
}

void TDatenbank::PostDataChanged(int value)
{
    postMessage(MsgDataChanged, value, 0);
}

void TDatenbank::PostRefresh()
{
    postMessage(MsgRefresh, 0, 0);
}

// Makes the given record current and derives the filter from the number of rows in VQ_KITA. With
// three rows and id 7, KitaFilter is 7 and EinzelKitaID 0. With a single row of ID 7, EinzelKita
// is true, KitaFilter 0 and EinzelKitaID 7.
void TDatenbank::SetAktKita(int id)
{
    AktKita = id;
    const int count = scalar(QStringLiteral("SELECT COUNT(*) FROM VQ_KITA"));
    EinzelKita = count < 2;
    if (count > 1) {
        KitaFilter = id;
        EinzelKitaID = 0;
    } else {
        KitaFilter = 0;
        EinzelKitaID = scalar(QStringLiteral("SELECT MAX(ID) FROM VQ_KITA"));
    }
}

// Takes the user from the "/BEARB_ID=" switch. False means that the switch is missing, the id is
// unknown or the password was not accepted; BearbeiterID is not touched in these cases.
bool TDatenbank::SelectBearbeiterFromParam(bool rechteverwaltungAktiv)
{
    const QString option = QStringLiteral("/BEARB_ID=");
    const QString value = QuyCmdLineValue(option);
    if (value.isEmpty())
        return false;
    bool ok = false;
    const int id = value.toInt(&ok);
    if (!ok)
        QuyWrongStartParameter(option);
    fb::Query query(&trMandant);
    // The ART condition makes an id of another kind of address count as unknown.
    QuySetSQL(query, QStringLiteral("SELECT ID FROM VQ_ADR WHERE ART='B' AND ID=:ID"));
    query.param(QStringLiteral("ID")).setAsInteger(id);
    QuyExecQuery(query);
    if (query.eof())
        return false;
    if (rechteverwaltungAktiv) {
        // An empty start password is refused without asking the hook.
        const QString password = QuyStartPasswort();
        if (password.isEmpty() || !databaseHooks().checkPasswort(id, password))
            return false;
    }
    SetBearbeiterID(id);
    return true;
}

void TDatenbank::ReadDemoMode()
{
    // The switch wins: when it is given, the stored setting is not read.
    Demodaten = QuyHasCmdLineSwitch(QStringLiteral("/Demodaten")) ||
                databaseHooks().readParBool(QStringLiteral("DEMODATENENABLED"), false);
}

QString TDatenbank::GetProgNameVersionBuild() const
{
    // Version "5.1" and build 120 end up as "5.1.120" after the name.
    return ProgName + u' ' + ProgVersion + u'.' + QString::number(ProgBuild);
}

QString TDatenbank::GetDBName() const
{
    return dbMandant.DatabaseName();
}

QString TDatenbank::GetClientLibrary() const
{
    // The library this process loaded, whatever a connection file names.
    return fb::clientLibraryFile() + QStringLiteral(" (") + fb::clientLibraryVersion() + u')';
}

QString TDatenbank::GetServerVersion()
{
    // A version that cannot be read yields an empty text instead of an error; exceptions other
    // than QuyException still pass through.
    try {
        return dbMandant.serverVersion();
    } catch (const QuyException&) {
        return QString();
    }
}

QString TDatenbank::GetIBConfFileName() const
{
    const QString given = QuyDatenbankOption();
    if (!given.isEmpty()) {
        // An absolute path is taken as it stands, a bare name lies in the program folder.
        const QString path = QFileInfo(given).isAbsolute() ? given : ProgramFolder() + given;
        return FindFileIgnoringCase(path);
    }
    // Without the option the file is named after the program: demo.exe leads to demo.IBConf in the
    // program folder.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return FindFileIgnoringCase(ProgramFolder() + program + QStringLiteral(".IBConf"));
}

QString TDatenbank::GetIBConfCaption() const
{
    const QString name = QFileInfo(GetIBConfFileName()).completeBaseName();
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // A file named like the program needs no mention. Any other is shown in brackets with a blank
    // on both sides, so test.IBConf gives " [test] ".
    if (name.trimmed().compare(program.trimmed(), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral(" [") + name + QStringLiteral("] ");
}

// Replaces the file name in a database path by the value of "/Kunde=" and keeps folder and
// extension. With "abc", "srv:C:\data\main.fdb" becomes "srv:C:\data\abc.fdb". Running it again on
// that result changes nothing, which matters because GetDatabaseFileName stores the new name and
// may be called repeatedly.
QString TDatenbank::ApplyKunde(const QString& databaseFile)
{
    const QString kunde = QuyCmdLineValue(QStringLiteral("/Kunde="));
    if (kunde.isEmpty())
        return databaseFile;
    // A value with a separator is a path of its own and replaces everything, including a server
    // prefix.
    if (kunde.contains(u'/') || kunde.contains(u'\\'))
        return kunde;
    // The folder (with a server prefix) ends at the last separator of either kind, so a path
    // written for a Windows server keeps it too.
    const qsizetype end = std::max({databaseFile.lastIndexOf(u'/'), databaseFile.lastIndexOf(u'\\'),
                                    databaseFile.lastIndexOf(u':')});
    // Without any separator end is -1, so the folder is empty and the whole text is the name.
    const QString folder = databaseFile.left(end + 1);
    const QString name = databaseFile.mid(end + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at the very start of the name does not count as the beginning of an extension.
    return folder + kunde + (dot > 0 ? name.mid(dot) : QString());
}

// Besides returning the name, this writes it into the first DATABASE line of sl_IBConf, so later
// readers of the list see the replaced name too.
QString TDatenbank::GetDatabaseFileName()
{
    const QString file = ApplyKunde(IBConfValue(sl_IBConf, QStringLiteral("DATABASE")));
    for (QString& line : sl_IBConf) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && QStringView(line).left(eq).compare(u"DATABASE", Qt::CaseInsensitive) == 0) {
            // Everything up to and including "=" is kept, and with it the key's spelling in the
            // file.
            line = line.left(eq + 1) + file;
            break;
        }
    }
    return file;
}

QString TDatenbank::GetServerDatabaseName()
{
    const QString server = IBConfValue(sl_IBConf, QStringLiteral("SERVER"));
    const QString file = GetDatabaseFileName();
    // The colon is set only between two parts that both exist: "srv" and "/data/x.fdb" give
    // "srv:/data/x.fdb", while a missing server leaves just the file.
    if (!server.trimmed().isEmpty() && !file.trimmed().isEmpty())
        return server + u':' + file;
    return server + file;
}

// Creates a folder below DatenPfad and refuses any other place. With DatenPfad empty, a name such
// as "PDF_Export/" would be relative and end up in the current directory.
bool TDatenbank::ForceDataSubDir(const QString& folder)
{
    const QString path = QuyIncludeBackslash(folder);
    if (DatenPfad.isEmpty() || !path.startsWith(DatenPfad) || !QuyIsInsideFolder(DatenPfad, path))
        return false;
    // mkpath creates missing parents and also returns true for a folder that already exists, so
    // true means that the folder is there now.
    return QDir().mkpath(path);
}

QString TDatenbank::GetOnlineUpdateDir()
{
    const QString folder = DatenPfad + QStringLiteral("OnlineUpdate/");
    // The result is ignored: the path is returned even when the folder could not be created.
    ForceDataSubDir(folder);
    return folder;
}

QString TDatenbank::GetPdfExportDir()
{
    const QString folder = DatenPfad + QStringLiteral("PDF_Export/");
    ForceDataSubDir(folder);
    return folder;
}

QString TDatenbank::GetReportDesignerDir(bool& created)
{
    const QString folder = DatenPfad + QStringLiteral("Vaxo_Reportdesigner/");
    created = ForceDataSubDir(folder);
    return folder;
}

// Brings the generators of the program's tables, except VQ_AUTOBVAKTENZ, in line with their tables
// and tells the user which ones were repaired.
void TDatenbank::RepairGenerators(TZymIBDefProgress* progress)
{
    QStringList names;
    for (const QString& name : QuyTableNames())
        if (name != u"VQ_AUTOBVAKTENZ")
            names << name;
    // A few statements: the bar moves on its own while they run.
    if (progress)
        progress->ScriptStart(0);
    QString report;
    for (const QString& name : QuySyncGenerators(qu, names)) {
        // These two are synchronised like the others but left out of the message.
        if (name == u"VQ_KITA" || name == u"VQ_BEOB")
            continue;
        if (report.isEmpty())
            report = name;
        else if (report.size() <= 80)
            report += QStringLiteral(", ") + name;
        else
            report += u'\r' + name;
    }
    qu.close();
    // Committed before the message appears, so no transaction stays open while the box waits for
    // the user.
    if (trMandant.active())
        trMandant.commit();
    if (!report.isEmpty())
        QuyInfoBox(QStringLiteral("Folgende Generatoren wurden repariert:\r") + report);
}

// Fills an empty personenkonto with a newly generated one and returns true only then. An existing
// value is kept, and BV_AUTOAKTENZ at 0, also its default, turns the automatic assignment off.
bool TDatenbank::SetAutoPersonenkonto(QString& personenkonto)
{
    if (!personenkonto.trimmed().isEmpty())
        return false;
    const DatabaseHooks& hooks = databaseHooks();
    const auto readInt = [&hooks](const QString& name) { return hooks.readParInt(name, 0); };
    const int kind = readInt(QStringLiteral("BV_AUTOAKTENZ"));
    if (kind == 0)
        return false;
    const QString mask = hooks.readParString(QStringLiteral("BV_AUTOMASKE"), QString());
    personenkonto = hooks.newPersonenkonto(kind, mask, readInt(QStringLiteral("BV_AUTOVON")),
                                           readInt(QStringLiteral("BV_AUTOBIS")),
                                           readInt(QStringLiteral("BV_AUTOGRUPPIERUNG")));
    return true;
}

// The table list comes from the schema model, not from the connected database, so a table the
// model does not know is not in the list.
void TDatenbank::ClearAllTables(fb::Query& query)
{
    TZymIBDef def;
    fillSuiteSchema(def);
    QStringList tables;
    for (const TTableItem& table : def.tables())
        tables << table.name();
    QuyDeleteAllTables(query, tables);
}

void TDatenbank::dbMandantBeforeConnect(TZymFIBDatabase& database)
{
    // Without the switch ApplyKunde returns the name unchanged.
    database.SetDatabaseFile(ApplyKunde(database.DatabaseFile()));
}
