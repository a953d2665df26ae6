#pragma once

#include "base/fb/database.h"
#include "database/ib_config_file.h"

#include <QString>
#include <QStringList>
#include <functional>

// The database component that configures itself from a connection file before every connect.
// The connection always talks UTF8 (the access layer's rule), so CharSet is kept for the
// connection file's sake only.
class TZymFIBDatabase : public fb::Database
{
public:
    using ChangeDatabaseNameEvent = std::function<void(TZymFIBDatabase& sender, QString& fileName)>;
    using NotifyEvent = std::function<void(TZymFIBDatabase& sender)>;

    TZymIBConfigFile ConfigFile;
    // Called each time the file is applied; may change the database file name.
    ChangeDatabaseNameEvent OnChangeDatabaseName;
    // Called before every connect, after the file was applied.
    NotifyEvent BeforeConnect;
    int SQLDialect = 3;

    // After construction by the owner: a "-ibConf" file name, then the file is applied.
    void Loaded();
    // Takes server, database file, user and password from the connection file, unless
    // cfoNotConfigFile is set or the file cannot be read. Lines handed to
    // ConfigFile.LoadFromList are used instead of the file.
    void ApplyConfigFile();
    // Applies the file and runs BeforeConnect: what a connect does before it attaches.
    void PrepareConnect();
    // Connects when not connected: PrepareConnect, then attach. Both ends are written to the
    // open log.
    void Open();
    void Close();

    // "server:file", "server/port:file" or the file alone.
    QString DatabaseName() const;
    // The file part; "server[/port]" part.
    const QString& DatabaseFile() const { return file_; }
    void SetDatabaseFile(const QString& file) { file_ = file; }
    const QString& Server() const { return server_; }
    const QString& ClientLibrary() const { return clientLibrary_; }
    const QString& CharSet() const { return charSet_; }
    void SetCharSet(const QString& charSet) { charSet_ = charSet; }
    const QString& UserName() const { return userName_; }

    // The parameters the next connect uses.
    fb::ConnectionParams ConnectionParams() const;

private:
    QString server_;
    QString file_;
    QString clientLibrary_;
    QString charSet_ = QStringLiteral("UNICODE_FSS");
    QString userName_;
    QString password_;
};

// The server, user and password that the backup and restore services use, from the lines of a
// connection file. Without SERVER the local engine is used.
fb::ConnectionParams SetupServiceFromIBConf(const QStringList& lines, TConfigFileOptions options);
