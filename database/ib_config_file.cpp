/*
 * Finds, reads, writes and interprets connection files and turns their values into the server
 * name, database name and parameters of a connection. A load resolves the file name, decodes the
 * file into lines and hands them to LoadFromList, which fills the fields that the URL and
 * parameter methods combine. loadedFromList_ decides whether a later Load parses the kept lines
 * again or goes back to the file. ApplyCommandParameter changes ConfigFile, so it has to run
 * before the load, and Options has to be set before both.
 */
#include "database/ib_config_file.h"

#include "base/command_line.h"
#include "base/config_file.h"
#include "base/errors.h"
#include "base/program_folders.h"
#include "base/text/codec_1252.h"
#include "base/text/file_name_text.h"
#include "database/installation_settings.h"
#include "database/password_scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString Extension = QStringLiteral(".IBConf");

QString programBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool isJa(const QString& value)
{
    return value.toLower() == u"ja";
}

} // namespace

// Written in the Windows code page like every connection file; a text the code page cannot hold
// (a folder name with "ł") is written as UTF-8 with a byte-order mark, which the reader knows.
bool WriteIBConfLines(const QString& fileName, const QStringList& lines)
{
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file that replaces the target only on commit, so a failed
    // write leaves the old connection file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the first byte is written, so the password does not lie in a file that others can
    // read.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes =
        fitsWindows1252(text) ? toWindows1252(text) : QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

QStringList ReadIBConfLines(const QString& fileName)
{
    // An unreadable file ends up as no bytes and so gives the same empty list as an empty file.
    const QByteArray bytes = QuyReadConfigFile(fileName).value_or(QByteArray());
    const QString text =
        bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : fromWindows1252(bytes);
    // "A=1\r\nB=2\r\n" splits into "A=1\r", "B=2\r" and "". The loop cuts the carriage returns and
    // the last entry is dropped. An empty text splits into one empty entry, so it ends as an empty
    // list.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString IBConfValue(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // The whole text before the first "=" has to match, so "#Instance=zym" is not found under
        // "INSTANCE". The first match wins even with an empty value, and "DATABASE=a=b" gives
        // "a=b".
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

QString FindFileIgnoringCase(const QString& fileName)
{
    if (QFileInfo::exists(fileName))
        return fileName;
    // Only the file name is matched loosely; the folder has to exist exactly as written.
    const QFileInfo info(fileName);
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return fileName;
}

QString GetFirebirdInstanceDir(const QString& instance)
{
    return installation::FirebirdInstanceFolder(instance);
}

QString GetFirebirdClientLibrary(const QString& instance)
{
    // A library beside the program wins over the instance's own, and the bare system name is the
    // last resort. The instance path is returned once its lib folder exists, without a look at the
    // file itself; FirebirdClientLibraryFound makes that check.
    const QString besideProgram = ProgramFolder() + QStringLiteral("libfbclient.so");
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString folder = GetFirebirdInstanceDir(instance);
    if (!folder.isEmpty() && QFileInfo(folder + QStringLiteral("lib")).isDir())
        return folder + QStringLiteral("lib/libfbclient.so");
    return QStringLiteral("libfbclient.so.2");
}

bool FirebirdClientLibraryFound(const QString& instance)
{
    const QString library = GetFirebirdClientLibrary(instance);
    return !library.contains(u'/') || QFileInfo::exists(library);
}

QString GetFirebirdInstancePort(const QString& instance)
{
    if (instance.trimmed().isEmpty())
        return QString();
    const QString folder = GetFirebirdInstanceDir(instance);
    if (folder.isEmpty())
        return QString();
    QFile conf(folder + QStringLiteral("firebird.conf"));
    if (!conf.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Only "RemoteServicePort=" at the very start of a line counts.
    for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        // A line commented out with "#" does not match, as the name has to be the whole text
        // before "=". "RemoteServicePort= 3051" gives "3051".
        if (eq >= 0 &&
            QStringView(line).left(eq).compare(u"RemoteServicePort", Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

void ListFirebirdInstances(QStringList& list)
{
    list = installation::FirebirdInstances();
}

QString ScrambledPasswordDecode(const QString& scrambled)
{
    const QString key = installation::ScramblerKey();
    // An empty password needs no key, so only a non-empty one fails here.
    if (key.isEmpty() && !scrambled.isEmpty())
        throw QuyException(QStringLiteral("Das verschlüsselte Passwort der Verbindungsdatei kann "
                                          "nicht gelesen werden:\rDie Datei %1 enthält keinen "
                                          "Passwortschlüssel.")
                               .arg(installation::SettingsFileName()));
    return ScrambledPasswordDecode(scrambled, key);
}

QString ScramblePassword(const QString& password)
{
    // Returns before the key is asked for, so an empty password does not make an installation
    // create one.
    if (password.isEmpty())
        return QString();
    return ScramblePassword(password, installation::ScramblerKeyForWriting());
}

QString IncludeBackslashTrim(const QString& path)
{
    return QuyIncludeBackslash(path.trimmed());
}

QString TZymIBConfigFile::ResolvedFileName() const
{
    // With cfoApplicationDir a folder in ConfigFile is dropped: "/data/zym.IBConf" becomes
    // "zym.IBConf" in the program folder. Otherwise environment variables in the path are
    // expanded.
    const QString name = Options.testFlag(TConfigFileOption::cfoApplicationDir)
                             ? ProgramFolder() + QFileInfo(ConfigFile).fileName()
                             : ExpandEnvStr(ConfigFile);
    return FindFileIgnoringCase(name);
}

bool TZymIBConfigFile::LoadFromFile()
{
    // Cleared before the first return, so the next Load tries the file again even when this one
    // fails. A failed load leaves the values of the previous one in place.
    loadedFromList_ = false;
    if (ConfigFile.trimmed().isEmpty())
        return false;
    const QString fileName = ResolvedFileName();
    QStringList lines;
    if (QFileInfo::exists(fileName)) {
        lines = ReadIBConfLines(fileName);
    } else if (CreateDefaultFile) {
        // Without a client library the last default line is written as "#Firebird=JA", which
        // LoadFromList does not find, so the client falls back to the other name.
        const bool clientFound = FirebirdClientLibraryFound(QString());
        lines = {QStringLiteral("SERVER=127.0.0.1"),
                 QStringLiteral("#Instance=zym"),
                 QStringLiteral("DATABASE=") + programBaseName() + QStringLiteral(".fdb"),
                 QStringLiteral("USER_NAME=sysdba"),
                 QStringLiteral("PASSWORD=") + installation::DefaultDatabasePassword(),
                 (clientFound ? QStringLiteral("Firebird") : QStringLiteral("#Firebird")) +
                     QStringLiteral("=JA")};
        // The defaults are used for this load even when the folder is missing or the write fails.
        if (QFileInfo(QFileInfo(fileName).path()).isDir())
            WriteIBConfLines(fileName, lines);
    }
    if (lines.isEmpty())
        return false;
    LoadFromList(lines);
    // LoadFromList has just set the flag; it is reset because these lines came from the file, so
    // that the next Load reads the file again.
    loadedFromList_ = false;
    return true;
}

bool TZymIBConfigFile::Load()
{
    if (!loadedFromList_)
        return LoadFromFile();
    // Parsing again also undoes a SetDatabase made since the last load. The copy keeps the
    // argument apart from lines_, which LoadFromList assigns.
    LoadFromList(QStringList(lines_));
    return !lines_.isEmpty();
}

void TZymIBConfigFile::LoadFromList(const QStringList& lines)
{
    lines_ = lines;
    server_ = IBConfValue(lines, QStringLiteral("SERVER"));
    database_ = IBConfValue(lines, QStringLiteral("DATABASE"));
    // Without an INSTANCE line the port is empty, and the server is then named without one.
    port_ = GetFirebirdInstancePort(IBConfValue(lines, QStringLiteral("INSTANCE")));
    // Cleared first, so that a load without cfoUseUser keeps no user or password from an earlier
    // one. The password needs both options: cfoUsePassword alone takes nothing.
    userName_.clear();
    password_.clear();
    if (Options.testFlag(TConfigFileOption::cfoUseUser)) {
        userName_ = IBConfValue(lines, QStringLiteral("USER_NAME"));
        if (Options.testFlag(TConfigFileOption::cfoUsePassword)) {
            const QString password = IBConfValue(lines, QStringLiteral("PASSWORD"));
            // "isKey=ja", in any case, marks the password as scrambled; decoding it raises an
            // exception when the installation has no key, and the load then stops with lines_
            // already replaced.
            password_ = isJa(IBConfValue(lines, QStringLiteral("isKey")))
                            ? ScrambledPasswordDecode(password)
                            : password;
        }
    }
    clientLibrary_ = IBConfValue(lines, QStringLiteral("FIREBIRD")).toUpper() == u"JA"
                         ? GetFirebirdClientLibrary(IBConfValue(lines, QStringLiteral("INSTANCE")))
                         : QStringLiteral("gds32.dll");
    loadedFromList_ = true;
}

QString TZymIBConfigFile::GetDBServer_URL() const
{
    return !server_.isEmpty() && !port_.isEmpty() ? server_ + u'/' + port_ : server_;
}

QString TZymIBConfigFile::GetDB_URL() const
{
    return server_.isEmpty() ? database_ : GetDBServer_URL() + u':' + database_;
}

void TZymIBConfigFile::SetParams(QStringList& params) const
{
    // Appends to the list without clearing it, and adds the three lines even when their values are
    // empty.
    params << QStringLiteral("user_name=") + userName_ << QStringLiteral("lc_ctype=") + charSet_
           << QStringLiteral("password=") + password_;
}

bool TZymIBConfigFile::ApplyCommandParameter()
{
    if (!Options.testFlag(TConfigFileOption::cfoCommandParameter) || ConfigFile.isEmpty())
        return false;
    const QStringList args = commandLineArguments();
    // Stops one before the end because the name is the following argument; a trailing "-ibConf"
    // without a name is ignored. The first match wins.
    for (qsizetype i = 0; i + 1 < args.size(); ++i) {
        if (args[i].compare(u"-ibConf", Qt::CaseInsensitive) == 0) {
            // A folder or extension in the argument is dropped: "-ibConf /tmp/test.txt" with
            // ConfigFile "/data/zym.IBConf" gives "/data/test.ibconf". ResolvedFileName later also
            // finds it as "test.IBConf".
            ConfigFile =
                QuyFilePath(ConfigFile) +
                QuyChangeFileExt(QFileInfo(args[i + 1]).fileName(), QStringLiteral(".ibconf"));
            return true;
        }
    }
    return false;
}

bool QuyWriteIBConfFile(const QString& fileName, const QString& databaseFile)
{
    const QString base = fileName.isEmpty() ? ProgramFolder() + programBaseName() : fileName;
    // The search ignores case, so an existing "zym.ibconf" counts as the file and is left
    // untouched instead of gaining a second one beside it.
    const QString target = FindFileIgnoringCase(QuyChangeFileExt(base, Extension));
    if (QFileInfo::exists(target))
        return true;
    // Makes the folder of the database file, not that of the connection file; if the latter is
    // missing, the write below fails and the result is false.
    QDir().mkpath(QFileInfo(databaseFile).absolutePath());
    // The embedded engine needs no password, so a new file holds none; "#SERVER" shows where a
    // server would be named.
    const QStringList lines = {
        QStringLiteral("# Bitte passen Sie diese Datei an Ihren Datenbankserver an"),
        QStringLiteral("USER_NAME=SYSDBA"),
        QStringLiteral("DATABASE=") + databaseFile,
        QStringLiteral("# Wenn der Datenbankserver auf einem anderen Rechner läuft"),
        QStringLiteral("# tragen Sie bitte die IP-Adresse ein und entfernen das \"#\""),
        QStringLiteral("#SERVER=localhost"),
        QStringLiteral("# Wenn Sie nicht mit dem FIREBIRD-Datenbankserver arbeiten,"),
        QStringLiteral("# dann setzen Sie bitte ein \"#\" vor die folgende Zeile"),
        QStringLiteral("FIREBIRD=JA"),
    };
    return WriteIBConfLines(target, lines) && QFileInfo::exists(target);
}
