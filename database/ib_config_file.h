#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

// The connection file (".IBConf"): Name=Value lines naming the database server, the database
// file, the Firebird instance, the user and the password. The main program reads it at start;
// the configuration editor writes it. Names are matched without regard to case; the value is all
// after the first "=", untrimmed; a "#" in front of a name comments the line out.

enum class TConfigFileOption
{
    cfoApplicationDir = 0x01,   // the file lies in the program folder: only its name counts
    cfoUseUser = 0x02,          // take USER_NAME
    cfoUsePassword = 0x04,      // take PASSWORD
    cfoNotConfigFile = 0x08,    // do not apply the file at connect
    cfoCommandParameter = 0x10, // "-ibConf <name>" on the command line may name the file
};
Q_DECLARE_FLAGS(TConfigFileOptions, TConfigFileOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TConfigFileOptions)

class TZymIBConfigFile
{
public:
    TConfigFileOptions Options = TConfigFileOption::cfoApplicationDir;
    QString ConfigFile;
    bool CreateDefaultFile = false;

    QString CharSet() const { return charSet_; }
    void SetCharSet(const QString& charSet) { charSet_ = charSet.toUpper(); }

    // Reads ConfigFile (writing the default lines first when it is missing and CreateDefaultFile
    // is set); true when at least one line was read.
    bool LoadFromFile();
    void LoadFromList(const QStringList& lines);
    // The lines handed to LoadFromList parsed again, without touching the file; otherwise
    // LoadFromFile. A connection applies its file this way before every connect.
    bool Load();
    // Set by LoadFromList, cleared by LoadFromFile: a connection that sees it uses the values as
    // they are instead of reading the file again.
    bool LoadedFromList() const { return loadedFromList_; }

    // server + "/" + port when both are set, else the server.
    QString GetDBServer_URL() const;
    // GetDBServer_URL + ":" + database with a server, else the database alone.
    QString GetDB_URL() const;
    // user_name, lc_ctype and password as parameter lines of a connection.
    void SetParams(QStringList& params) const;
    // With cfoCommandParameter: "-ibConf name" makes name.ibconf in ConfigFile's folder the file.
    bool ApplyCommandParameter();

    // The file name LoadFromFile reads.
    QString ResolvedFileName() const;

    QString Server() const { return server_; }
    QString Database() const { return database_; }
    void SetDatabase(const QString& database) { database_ = database; }
    QString Port() const { return port_; }
    QString UserName() const { return userName_; }
    QString Password() const { return password_; }
    QString ClientLibrary() const { return clientLibrary_; }

private:
    QString charSet_ = QStringLiteral("UNICODE_FSS");
    QString server_;
    QString database_;
    QString port_;
    QString userName_;
    QString password_;
    QString clientLibrary_;
    QStringList lines_;
    bool loadedFromList_ = false;
};

// The lines of a connection file: read as UTF-8 when it starts with a byte-order mark, else in
// the Windows code page. Empty when it cannot be read; a file over 1 MB raises a QuyException.
QStringList ReadIBConfLines(const QString& fileName);
// Writes the lines atomically with mode 0600, as it holds a password: in the Windows code page,
// or as UTF-8 with a byte-order mark when a text does not fit it. False when that fails.
bool WriteIBConfLines(const QString& fileName, const QStringList& lines);
// The value of the first line whose name equals key (any case); empty when there is none.
QString IBConfValue(const QStringList& lines, const QString& key);
// The path of an existing file whose name equals the given one without regard to case; the name
// unchanged when there is none.
QString FindFileIgnoringCase(const QString& fileName);

QString GetFirebirdInstanceDir(const QString& instance);
// The Firebird client library of an instance. The program itself is linked against the system's
// client; this names the library for the configuration editor and the status page.
QString GetFirebirdClientLibrary(const QString& instance);
// Whether that library is there; a bare name is the system's client, which the program is
// linked against.
bool FirebirdClientLibraryFound(const QString& instance);
// RemoteServicePort of the instance's firebird.conf; empty when not set there.
QString GetFirebirdInstancePort(const QString& instance);
void ListFirebirdInstances(QStringList& list);
// The connection-file password with the installation's key. Decoding without a key raises a
// QuyException that names the installation file; scrambling gives an installation without a key
// a random one first.
QString ScrambledPasswordDecode(const QString& scrambled);
QString ScramblePassword(const QString& password);
// Trimmed, with a trailing "/"; empty stays empty.
QString IncludeBackslashTrim(const QString& path);

// Writes the default connection file for the database file when none exists yet; true when the
// file exists afterwards. The file is F with the extension ".IBConf".
bool QuyWriteIBConfFile(const QString& fileName, const QString& databaseFile);
