/*
 * Redirects a test's environment, program folder and command line into its temporary folder, then
 * puts them back. SetUp must run first, because the later helpers write into the folders it makes.
 * A test usually writes the connection file, then calls start or connect, which fill the one
 * module that scalar queries.
 */
#include "tests/support/start_environment.h"

#include "base/command_line.h"
#include "base/program_folders.h"
#include "database/open_log.h"
#include "database/startup_hooks.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <iostream>

namespace vt::test {

namespace {

// TearDown restores only these names, so a variable that SetUp changes must be listed here.
const QByteArray EnvNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
                               "VAXO_PASSWORT"};

} // namespace

void StartEnvironment::SetUp()
{
    savedCurrent_ = QDir::currentPath();
    for (const QByteArray& name : EnvNames)
        savedEnv_.append({name, qgetenv(name.constData())});
    QDir().mkpath(programFolder());
    QDir().mkpath(homeFolder());
    const QString runtime = dir_.path() + QStringLiteral("run");
    QDir().mkpath(runtime);
    // Qt accepts a runtime folder only with owner-only access (0700).
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", homeFolder().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("VAXO_PASSWORT");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    SetProgramFolder(programFolder());
    setCommandLineArguments({});
    installNeutralDatabaseHooks();
    ZymResetLog();
}

void StartEnvironment::TearDown()
{
    // The module goes first, while the temporary folders and the test's settings still apply.
    db_.reset();
    installNeutralDatabaseHooks();
    resetCommandLineArguments();
    SetProgramFolder(QString());
    QDir::setCurrent(savedCurrent_);
    for (const auto& [name, value] : savedEnv_) {
        // qgetenv gives a null array for an unset variable, so one that was set but empty is
        // restored as empty, not removed.
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    ZymResetLog();
}

QString StartEnvironment::confFile() const
{
    return programFolder() + QCoreApplication::applicationName() + QStringLiteral(".IBConf");
}

QString StartEnvironment::defaultDatabase() const
{
    return programFolder() + QCoreApplication::applicationName() + QStringLiteral(".fdb");
}

void StartEnvironment::writeConf(const QString& databaseFile, const QStringList& extraLines)
{
    QFile file(confFile());
    // A failed assertion leaves only this function; the caller runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList lines = {QStringLiteral("USER_NAME=SYSDBA"),
                         QStringLiteral("DATABASE=") + databaseFile};
    lines << extraLines;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString StartEnvironment::useTemplateDatabase()
{
    const QString path = dir_.path() + QStringLiteral("kasse.fdb");
    // ASSERT_TRUE needs a void function, so a failed copy is recorded and the path is still
    // returned.
    EXPECT_TRUE(CopySchemaTemplate(path));
    writeConf(path);
    return path;
}

bool StartEnvironment::start(const QStringList& arguments)
{
    // Without this reset, make_unique would build the new module while the old one still exists.
    db_.reset();
    setCommandLineArguments(arguments);
    db_ = std::make_unique<TDatenbank>();
    const bool ok = db_->OpenDatabase(7);
    if (!ok)
        for (const RecordedMessage& message : recordedMessages().messages())
            std::cerr << "start: " << qPrintable(message.text()) << std::endl;
    return ok;
}

TDatenbank& StartEnvironment::connect()
{
    db_.reset();
    db_ = std::make_unique<TDatenbank>();
    db_->ConnectDatabase(nullptr, false);
    // The reference is valid until the next start, connect, closeModule or TearDown.
    return *db_;
}

QString StartEnvironment::scalar(const QString& sql)
{
    // Needs a module from start or connect, as db_ is dereferenced unchecked.
    fb::Query query(&db_->trMandant);
    query.setSql(sql);
    query.execute();
    const QString value = query.eof() ? QString() : query.field(0).asString();
    query.close();
    return value;
}

} // namespace vt::test
