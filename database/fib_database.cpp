/*
 * Carries server, database file, client library, character set and login from a connection file
 * into the component and attaches with them. Loaded and PrepareConnect both run ApplyConfigFile,
 * so whenever the file loads at a connect, its server, file name and character set replace values
 * set by hand before. SetupServiceFromIBConf builds parameters straight from lines, without a
 * component.
 */
#include "database/fib_database.h"

#include "database/open_log.h"

void TZymFIBDatabase::Loaded()
{
    // A file named on the command line wins: the handler is dropped so that it cannot change the
    // database name afterwards.
    if (ConfigFile.ApplyCommandParameter())
        OnChangeDatabaseName = nullptr;
    ApplyConfigFile();
}

void TZymFIBDatabase::ApplyConfigFile()
{
    if (ConfigFile.Options.testFlag(TConfigFileOption::cfoNotConfigFile) || !ConfigFile.Load())
        return;
    clientLibrary_ = ConfigFile.ClientLibrary();
    if (OnChangeDatabaseName) {
        QString file = ConfigFile.Database();
        OnChangeDatabaseName(*this, file);
        ConfigFile.SetDatabase(file);
    }
    server_ = ConfigFile.GetDBServer_URL();
    file_ = ConfigFile.Database();
    charSet_ = ConfigFile.CharSet();
    // The password is taken only together with a user name; a user name without a password keeps
    // the earlier password.
    if (!ConfigFile.UserName().isEmpty()) {
        userName_ = ConfigFile.UserName();
        if (!ConfigFile.Password().isEmpty())
            password_ = ConfigFile.Password();
    }
}

void TZymFIBDatabase::PrepareConnect()
{
    ApplyConfigFile();
    if (BeforeConnect)
        BeforeConnect(*this);
}

void TZymFIBDatabase::Open()
{
    if (connected())
        return;
    ZymWriteLog(kOpenLogName, QStringLiteral("Open: ") + ConfigFile.ConfigFile);
    PrepareConnect();
    attach(ConnectionParams());
    ZymWriteLog(kOpenLogName, QStringLiteral("Datenbank geoeffnet"));
}

void TZymFIBDatabase::Close()
{
    detach();
}

QString TZymFIBDatabase::DatabaseName() const
{
    return ConnectionParams().connectString();
}

fb::ConnectionParams TZymFIBDatabase::ConnectionParams() const
{
    fb::ConnectionParams params;
    params.server = server_;
    params.database = file_;
    params.user = userName_;
    params.password = password_;
    return params;
}

fb::ConnectionParams SetupServiceFromIBConf(const QStringList& lines, TConfigFileOptions options)
{
    TZymIBConfigFile file;
    file.Options = options;
    file.LoadFromList(lines);
    fb::ConnectionParams params;
    params.server = file.GetDBServer_URL();
    // Without a server the login is left out as well.
    if (params.server.isEmpty())
        return params;
    params.user = file.UserName();
    params.password = file.Password();
    return params;
}
