#include "database/default_data_hooks.h"
#include "database/startup_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/start_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vt::test {
namespace {

using OpenDatabaseNewFile = StartEnvironment;

// Nothing is opened or created from a connection file that does not name its database.
TEST_F(OpenDatabaseNewFile, ConnectionFileWithoutDatabaseIsRefused)
{
    const struct
    {
        QByteArray content;
        QString expected;
    } cases[] = {
        {QByteArray(), QStringLiteral("ist leer oder unvollständig:\rdie Zeile DATABASE= fehlt.")},
        {"USER_NAME=SYSDBA\r\nDATA",
         QStringLiteral("ist leer oder unvollständig:\rdie Zeile DATABASE= fehlt.")},
        {"USER_NAME=SYSDBA\r\nDATABASE=  \r\n",
         QStringLiteral("nennt die Zeile DATABASE= keine Datenbank.")},
    };
    for (const auto& c : cases) {
        recordedMessages().clear();
        QFile file(confFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();

        EXPECT_FALSE(start());
        ASSERT_EQ(recordedMessages().count(), 1) << c.content.constData();
        EXPECT_TRUE(recordedMessages().last().text().contains(confFile()));
        EXPECT_TRUE(recordedMessages().last().text().endsWith(c.expected))
            << qPrintable(recordedMessages().last().text());
        EXPECT_FALSE(QFileInfo::exists(defaultDatabase()));
        EXPECT_FALSE(db().dbMandant.connected());
    }
}

// A mistyped path or an unmounted share never turns into a new, empty cash book.
TEST_F(OpenDatabaseNewFile, DatabaseInAMissingFolderCreatesNothing)
{
    const QString folder = dir_.path() + QStringLiteral("fehlt/unter");
    writeConf(folder + QStringLiteral("/kasse.fdb"));

    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    const QString text = recordedMessages().last().text();
    EXPECT_TRUE(text.contains(QStringLiteral("konnte nicht geöffnet werden.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Der Ordner ") + folder +
                              QStringLiteral(" der Datenbank existiert nicht.")))
        << qPrintable(text);
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("fehlt")));
}

// "Ja" is taken in the next test, which goes on to the federal-state question.
TEST_F(OpenDatabaseNewFile, MissingDatabaseIsNotCreatedWhenTheUserRefuses)
{
    const QString path = dir_.path() + QStringLiteral("neu.fdb");
    writeConf(path);

    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_FALSE(start());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Die Datenbank ") + path +
                  QStringLiteral(" existiert nicht. Soll sie neu angelegt werden?"));
    EXPECT_EQ(recordedMessages().last().buttons(), MsgButton::Yes | MsgButton::No);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Without a federal state there is no new database: what the start made is gone again.
TEST_F(OpenDatabaseNewFile, CancelledFederalStateLeavesNothingBehind)
{
    InstallDefaultDataHooks();
    int asked = 0;
    databaseHooks().selectBundesland = [&asked] {
        ++asked;
        return 0;
    };

    // The program's own first start: connection file and default database.
    EXPECT_FALSE(start());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFileInfo::exists(confFile()));
    EXPECT_FALSE(QFileInfo::exists(defaultDatabase()));

    // A database the user agreed to create; his connection file stays.
    const QString path = dir_.path() + QStringLiteral("neu.fdb");
    writeConf(path);
    recordedMessages().queueAnswer(ModalResult::Yes);
    EXPECT_FALSE(start());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFileInfo::exists(confFile()));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A start that makes a data set asks nothing about the new database; one whose data set was not
// made, or that names an unknown state, leaves nothing behind.
TEST_F(OpenDatabaseNewFile, DataSetStartCreatesWithoutAskingAndDropsAFailure)
{
    InstallDefaultDataHooks();
    const struct
    {
        QString option;
        int installed;
        bool started;
        QString said;
    } cases[] = {
        {QStringLiteral("/InstallDemo=SN"), 1, true, QString()},
        {QStringLiteral("/InstallTest=Test_Velmar_Z"), 1, true, QString()},
        {QStringLiteral("/InstallDemo=SN"), 0, false, QString()},
        {QStringLiteral("/InstallTest=Test_Velmar_Z"), 0, false, QString()},
        {QStringLiteral("/InstallDemo=XY"), 1, false,
         QStringLiteral("Das Bundesland \"XY\" des Schalters \"/InstallDemo=\" ist unbekannt.\r"
                        "Es wurden keine Demodaten angelegt.")},
    };
    for (const auto& c : cases) {
        const QString path = dir_.path() + QStringLiteral("neu.fdb");
        QFile::remove(path);
        writeConf(path);
        QStringList calls;
        databaseHooks().installDemoData = [&](int state, bool) {
            calls << QString::number(state);
            return c.installed;
        };
        databaseHooks().installTestData = [&](const QString& name) {
            calls << name;
            return c.installed;
        };
        recordedMessages().clear();
        EXPECT_EQ(start({c.option}), c.started) << qPrintable(c.option);
        closeModule();
        EXPECT_EQ(QFileInfo::exists(path), c.started) << qPrintable(c.option);
        EXPECT_EQ(calls.size(), c.said.isEmpty() ? 1 : 0) << qPrintable(c.option);
        if (c.said.isEmpty()) {
            EXPECT_EQ(recordedMessages().count(), 0) << qPrintable(c.option);
        } else {
            ASSERT_EQ(recordedMessages().count(), 1);
            EXPECT_EQ(recordedMessages().last().text(), c.said);
            EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
        }
    }
}

} // namespace
} // namespace vt::test
