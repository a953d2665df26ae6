#pragma once

#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "database/datenbank.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "services/dm_par.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QTimer>
#include <functional>

namespace vt::test {

// Runs the steps one after the other, each once the event loop (a modal dialog's) runs again.
inline void whenShown(QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        whenShown(steps);
    });
}

// A full-schema database opened by the database module through a connection file, as the
// program opens it, with a folder for backups. The protocol window, when shown modally, is
// closed at once; its captions are kept.
class BackupTest : public ProgramIniTest
{
protected:
    void SetUp() override
    {
        ProgramIniTest::SetUp();
        const QStringList lines = connectionLines();
        if (::testing::Test::HasFatalFailure())
            return;
        writeConnectionFile(lines);
        datenbank.DatenPfad = dir.path() + QStringLiteral("daten/");
        datenbank.dbMandant.ConfigFile.Options =
            TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
        datenbank.dbMandant.ConfigFile.ConfigFile = connectionFile();
        datenbank.dbMandant.Open();
        protocolCloser.setInterval(5);
        QObject::connect(&protocolCloser, &QTimer::timeout, [this] {
            Td_FormSL* protocol = d_FormSL();
            if (protocol->IsShownModal()) {
                protocolCaptions.append(protocol->windowTitle());
                protocol->SetModalResult(ModalResult::Cancel);
            }
        });
        protocolCloser.start();
    }
    void TearDown() override
    {
        protocolCloser.stop();
        QuyFinalizeInstances();
        delete dmPAR();
        datenbank.dbMandant.Close();
        resetCommandLineArguments();
        ProgramIniTest::TearDown();
    }

    // The lines of the connection file; by default the embedded engine on a schema copy.
    virtual QStringList connectionLines()
    {
        databaseFile = db.params().database;
        db.database().detach();
        return {QStringLiteral("DATABASE=") + databaseFile};
    }

    QString connectionFile() const { return dir.file(QStringLiteral("kasse.IBConf")); }
    void writeConnectionFile(const QStringList& lines)
    {
        QFile file(connectionFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        file.close();
        setCommandLineArguments(
            {QStringLiteral("prog"), QStringLiteral("/Datenbank=") + connectionFile()});
        datenbank.sl_IBConf = lines;
    }
    // A value of the database, read through the program's own connection.
    QString value(const QString& sql)
    {
        fb::Transaction transaction(&datenbank.dbMandant);
        fb::Query query(&transaction);
        query.setSql(sql);
        query.execute();
        return query.eof() ? QString() : query.field(0).asString();
    }
    void execute(const QString& sql)
    {
        fb::Transaction transaction(&datenbank.dbMandant);
        fb::Query query(&transaction);
        query.setSql(sql);
        query.execute();
        transaction.commit();
    }
    QString setting(const QString& name)
    {
        dmPAR()->ReloadCache();
        return dmPAR()->GetStr(name, QStringLiteral("<leer>"));
    }
    QStringList filesIn(const QString& folder, const QString& mask = QStringLiteral("*"))
    {
        return QDir(folder).entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    SchemaDatabase db;
    TempDir dir;
    QString databaseFile;
    TDatenbank datenbank;
    QTimer protocolCloser;
    QStringList protocolCaptions;
};

} // namespace vt::test
