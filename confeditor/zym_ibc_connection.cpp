/*
 * Carries the settings of a connection file into the connection and attaches with them. Connect
 * applies the file through KonfigAnwenden first and then builds the parameters from the members,
 * so values set by hand last only where the file does not replace them.
 */
#include "confeditor/zym_ibc_connection.h"

namespace confeditor {

void TZymIBCConnection::Loaded()
{
    KonfigAnwenden();
}

void TZymIBCConnection::Connect()
{
    if (connected())
        return;
    KonfigAnwenden();
    attach(ConnectionParams());
}

void TZymIBCConnection::KonfigAnwenden()
{
    if (ConfigFile.Options.testFlag(TConfigFileOption::cfoNotConfigFile))
        return;
    // When the file cannot be loaded, the members keep their earlier values.
    if (!ConfigFile.LoadedFromList() && !ConfigFile.LoadFromFile())
        return;
    clientLibrary_ = ConfigFile.ClientLibrary();
    // The handler's name goes back into ConfigFile, from which databaseName_ is read below.
    if (OnChangeDatabaseName) {
        QString name = ConfigFile.Database();
        OnChangeDatabaseName(*this, name);
        ConfigFile.SetDatabase(name);
    }
    server_ = ConfigFile.Server();
    databaseName_ = ConfigFile.Database();
    port_ = ConfigFile.Port();
    charSet_ = ConfigFile.CharSet();
    // Without a user name in the file both user and password stay; a user without a password
    // leaves the earlier password.
    if (!ConfigFile.UserName().isEmpty()) {
        username_ = ConfigFile.UserName();
        if (!ConfigFile.Password().isEmpty())
            password_ = ConfigFile.Password();
    }
}

fb::ConnectionParams TZymIBCConnection::ConnectionParams() const
{
    fb::ConnectionParams params;
    // "srv" and "3050" give "srv/3050"; an empty server stays empty.
    params.server = server_.isEmpty() || port_.isEmpty() ? server_ : server_ + u'/' + port_;
    params.database = databaseName_;
    params.user = username_;
    params.password = password_;
    return params;
}

} // namespace confeditor
