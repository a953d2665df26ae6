/*
 * Presses the test buttons of the editor window and reads the outcome from the recorded messages,
 * the edit fields and the ping window. ConnectionTests opens the window and is enough for an
 * embedded database, while ServerTests adds a Firebird server shared by its tests. A test fills
 * the fields first and then clicks, since the buttons work with what the window holds. Where a
 * connection has to fail, the texts of all edits are compared before and after.
 */
#include "confeditor/fm_ping.h"
#include "tests/confeditor/editor_window_fixture.h"
#include "tests/support/firebird_server.h"
#include "tests/support/temp_database.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>

namespace vt::test {
namespace {

// Presses the button, waits for the ping window to finish, closes it with "OK" and returns its
// lines.
QStringList pingLines(QAbstractButton* button)
{
    // The click blocks while the ping window is modal, so the timer has to run beforehand; it
    // fires inside the window's own event loop.
    QStringList lines;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* ping = qobject_cast<confeditor::TfmPing*>(QApplication::activeModalWidget());
        if (!ping)
            return;
        auto* ok = ping->findChild<QPushButton*>(QStringLiteral("btnOk"));
        // The button stays disabled until the pings are through, so an earlier tick just waits for
        // the next one.
        if (!ok->isEnabled())
            return;
        // The lines are taken before the click that closes the window.
        lines =
            ping->findChild<QPlainTextEdit*>(QStringLiteral("mmPing"))->toPlainText().split(u'\n');
        ok->click();
    });
    poll.start(20);
    button->click();
    return lines;
}

// A port on 127.0.0.1 that nobody listens on.
int closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. Its number is read while the probe still listens;
    // the destructor then closes it.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class ConnectionTests : public EditorWindow
{
protected:
    void SetUp() override
    {
        EditorWindow::SetUp();
        open();
    }

    // Each entry carries the object name, so a failed comparison shows which field has changed.
    QStringList editTexts() const
    {
        QStringList texts;
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            texts << edit->objectName() + u'=' + edit->text();
        return texts;
    }
};

// The same on the test Firebird server, started once for the suite.
class ServerTests : public ConnectionTests
{
protected:
    // A failed start is only remembered here; SetUp reports it for each test together with the
    // server's error.
    static void SetUpTestSuite()
    {
        server = new FirebirdServer;
        serverStarted = server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ConnectionTests::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the server.
        ASSERT_TRUE(serverStarted) << qPrintable(server->error());
    }

    // The window in server mode on the test server with a database there.
    void onTestServer(const QString& password)
    {
        const QString file = server->dataFolder() + QStringLiteral("kasse.fdb");
        // The server and its data folder last for the whole suite, so only the first test that
        // comes here creates the database.
        if (!QFileInfo::exists(file)) {
            fb::Database create;
            create.create(server->params(file));
        }
        click("rbServerExtern");
        type("edServer", server->serverName());
        type("edDatenbank", file);
        type("edNutzer", QStringLiteral("SYSDBA"));
        type("edPasswort", password);
    }

    static inline FirebirdServer* server = nullptr;
    static inline bool serverStarted = false;
};

TEST_F(ConnectionTests, EmbeddedDatabaseAndEngine)
{
    TempDatabase database;
    click("rbServerNone");
    type("edDatenbank", database.path());
    click("btnServerTest");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Information);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(u"Einstellungen ok (Serverversion: "))
        << qPrintable(recordedMessages().last().text());
    EXPECT_TRUE(recordedMessages().last().text().contains(u"Firebird"));
    EXPECT_EQ(edit("edServerURL")->text(), QString());

    click("btnTestDB");
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Einstellungen ok"));

    // A missing file is an error box; nothing in the window changes.
    type("edDatenbank", database.folder().file(QStringLiteral("fehlt.fdb")));
    // Taken after the missing path was typed, so that only the effect of the button is compared.
    const QStringList before = editTexts();
    click("btnTestDB");
    ASSERT_EQ(recordedMessages().count(), 3);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_EQ(editTexts(), before);
}

TEST_F(ServerTests, ServerWithRightAndWrongPassword)
{
    onTestServer(server->password());
    click("btnServerTest");
    EXPECT_EQ(edit("edServerURL")->text(), server->serverName());
    click("btnTestDB");
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_TRUE(recordedMessages().messages()[0].text().startsWith(u"Einstellungen ok (Serverv"));
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Einstellungen ok"));

    // Starts the count anew: the two messages expected below belong to the wrong password alone.
    recordedMessages().clear();
    type("edPasswort", QStringLiteral("Irrtum#7"));
    const QStringList before = editTexts();
    click("btnServerTest");
    click("btnTestDB");
    ASSERT_EQ(recordedMessages().count(), 2);
    for (const RecordedMessage& message : recordedMessages().messages()) {
        EXPECT_EQ(message.type(), MsgType::Error);
        EXPECT_TRUE(message.text().startsWith(u"Benutzername oder Passwort für die Datenbank"))
            << message.text().toStdString();
        // The message must not repeat the password that was typed.
        EXPECT_FALSE(message.text().contains(u"Irrtum#7"));
    }
    EXPECT_EQ(editTexts(), before);
}

TEST_F(ServerTests, PingAnswersInTheWordsOfAnEcho)
{
    click("rbServerExtern");
    type("edServer", server->serverName());
    const QStringList answered = pingLines(button("btnTestServer"));
    // Four pings give four lines, and a server that does not answer also gives four. A name that
    // cannot be resolved gives a single line.
    ASSERT_EQ(answered.size(), 4) << answered.join(u'|').toStdString();
    for (const QString& line : answered)
        EXPECT_TRUE(line.startsWith(u"Antwortzeit <= ") && line.endsWith(u" ms"))
            << qPrintable(line);

    // The port follows the host after a slash, as in Firebird's connection strings.
    type("edServer", QStringLiteral("127.0.0.1/%1").arg(closedPort()));
    EXPECT_EQ(pingLines(button("btnTestServer")),
              QStringList(4, QStringLiteral("Server antwortet nicht")));

    // The top-level domain "invalid" is reserved and never resolves, so the result does not depend
    // on the network.
    type("edServer", QStringLiteral("nohost.invalid"));
    EXPECT_EQ(pingLines(button("btnTestServer")), QStringList{"Server nicht gefunden"});

    click("rbServerNone");
    EXPECT_EQ(pingLines(button("btnTestServer")), QStringList{"Server nicht gefunden"});
}

TEST_F(ConnectionTests, AnEmptyServerIsTheLocalOne)
{
    click("rbServerExtern");
    type("edServer", QString());
    // The lines are ignored, because they depend on whether a server runs on this machine; only
    // the address filled in matters.
    pingLines(button("btnTestServer"));
    EXPECT_EQ(edit("edServer")->text(), QStringLiteral("127.0.0.1"));
}

} // namespace
} // namespace vt::test
