/*
 * Drives the connection editor's window by widget name: a test puts a connection file or a
 * defaults file into a temporary folder where it needs one, opens the window, clicks and types,
 * and then checks the widgets or the file that saving wrote. The files have to be in place before
 * open(), because the tests expect their values in the edits right afterwards. Saved results are
 * read back from disk, so the checks cover the written format and not just the window's state.
 * Questions and errors go to a recorder, which must hold its answer before the click that asks.
 */
#include "database/installation_settings.h"
#include "tests/confeditor/editor_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace vt::test {
namespace {

TEST_F(EditorWindow, ReadsTheServerModeAndSavesWhatItShows)
{
    struct Case
    {
        QByteArray server;     // the SERVER line read
        const char* mode;      // the radio button checked afterwards
        QString serverWritten; // SERVER after "Speichern" without a change
    };
    const QList<Case> cases = {
        {"", "rbServerNone", ""},
        {"SERVER=LOCALHOST\r\n", "rbServerLocal", "127.0.0.1"},
        {"SERVER=127.0.0.1\r\n", "rbServerLocal", "127.0.0.1"},
        {"SERVER=dbhost/3051\r\n", "rbServerExtern", "dbhost/3051"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // In the first case nothing stands before DATABASE, so it covers a file without a SERVER
        // line. There is no isKey line either, so PASSWORD is read as clear text.
        writeFile(QStringLiteral("Kasse.IBConf"),
                  c.server + "DATABASE=/srv/kasse.fdb\r\nUSER_NAME=anna\r\nPASSWORD=geheim\r\n");
        open();
        EXPECT_TRUE(checked(c.mode));
        EXPECT_EQ(edit("edIBConf")->text(), QStringLiteral("Kasse.IBConf"));
        // The file has no INSTANCE line, so the combo box falls back to this name.
        EXPECT_EQ(window->findChild<QComboBox*>("cbInstanz")->currentText(),
                  QStringLiteral("DefaultInstance"));
        click("btnOk");
        EXPECT_EQ(conf("SERVER"), c.serverWritten);
        EXPECT_EQ(conf("DATABASE"), QStringLiteral("/srv/kasse.fdb"));
        // A password read in clear is saved scrambled.
        EXPECT_EQ(conf("isKey"), QStringLiteral("JA"));
        // Being different would also hold for a lost password, so the next check decodes the saved
        // text back to the original.
        EXPECT_NE(conf("PASSWORD"), QStringLiteral("geheim"));
        EXPECT_EQ(ScrambledPasswordDecode(conf("PASSWORD")), QStringLiteral("geheim"));
    }
}

TEST_F(EditorWindow, ALocalModeRemembersTheServer)
{
    // The marker is in lower case and the password already scrambled: the edit can show the clear
    // text only if ja is accepted like JA and the value is decoded.
    writeFile(QStringLiteral("Kasse.IBConf"),
              "SERVER=dbhost\r\nINSTANCE=fremd\r\nDATABASE=/srv/kasse.fdb\r\nisKey=ja\r\n"
              "PASSWORD=" +
                  ScramblePassword(QStringLiteral("geheim")).toLatin1() + "\r\n");
    open();
    EXPECT_EQ(edit("edServer")->text(), QStringLiteral("dbhost"));
    EXPECT_EQ(edit("edPasswort")->text(), QStringLiteral("geheim"));
    // An instance not registered here stays the file's.
    EXPECT_EQ(window->findChild<QComboBox*>("cbInstanz")->currentText(), QStringLiteral("fremd"));
    click("rbServerLocal");
    EXPECT_FALSE(edit("edServer")->isEnabled());
    click("btnOk");
    EXPECT_EQ(conf("SERVER"), QStringLiteral("127.0.0.1"));
    // In local mode SERVER takes the loopback address, which would lose the host name. It is kept
    // under _SERVER, and the next open() fills the edit from there.
    EXPECT_EQ(conf("_SERVER"), QStringLiteral("dbhost"));
    EXPECT_EQ(conf("INSTANCE"), QStringLiteral("fremd"));

    // Read again, the remembered server is back in the edit.
    open();
    EXPECT_TRUE(checked("rbServerLocal"));
    EXPECT_EQ(edit("edServer")->text(), QStringLiteral("dbhost"));
}

TEST_F(EditorWindow, SavingKeepsForeignLinesAndTheMainProgramReadsTheValues)
{
    // The comment and the colour line are never touched in the window and must survive, whereas
    // SERVER=alt has to be replaced.
    writeFile(QStringLiteral("Kasse.IBConf"),
              "# vom Administrator\r\nHINTERGRUNDFARBE=12632256\r\nSERVER=alt\r\n");
    open();
    click("rbServerExtern");
    type("edServer", QStringLiteral("dbhost"));
    type("edDatenbank", QStringLiteral("/srv/Grüße.fdb"));
    type("edNutzer", QStringLiteral("kasse"));
    // An equals sign, ß and a blank inside the password must survive scrambling, the KEY=value
    // line and the reading back.
    type("edPasswort", QStringLiteral("pa=ß wort"));
    // Shown explicitly, so that the later isVisible() check can tell that saving closes the
    // window.
    window->show();
    click("btnOk");
    EXPECT_FALSE(window->isVisible());

    const QStringList lines = confLines();
    ASSERT_GE(lines.size(), 2);
    // The editor's own keys are written first and the foreign lines follow in their old order, so
    // these are the last two. The ASSERT before keeps the start position from going negative.
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"# vom Administrator", "HINTERGRUNDFARBE=12632256"}));
    // Octal 0600 lets the owner read and write and gives group and others nothing; the file holds
    // a database password.
    EXPECT_EQ(confMode(), 0600);
    // Loading through this class instead of conf() checks that writer and reader agree on encoding
    // and scrambling.
    TZymIBConfigFile read;
    read.ConfigFile = QStringLiteral("Kasse.IBConf");
    read.Options |= TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
    ASSERT_TRUE(read.LoadFromFile());
    EXPECT_EQ(read.Server(), QStringLiteral("dbhost"));
    EXPECT_EQ(read.Database(), QStringLiteral("/srv/Grüße.fdb"));
    EXPECT_EQ(read.UserName(), QStringLiteral("kasse"));
    EXPECT_EQ(read.Password(), QStringLiteral("pa=ß wort"));
}

TEST_F(EditorWindow, ADamagedPasswordIsReportedAndTypedAgain)
{
    // isKey=JA announces a scrambled value, but XYZ cannot be decoded. That costs the password
    // alone: one error is reported, its edit stays empty and the server is still shown.
    writeFile(QStringLiteral("Kasse.IBConf"), "SERVER=dbhost\r\nisKey=JA\r\nPASSWORD=XYZ\r\n");
    open();
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_EQ(edit("edPasswort")->text(), QString());
    EXPECT_EQ(edit("edServer")->text(), QStringLiteral("dbhost"));
}

TEST_F(EditorWindow, WithoutAFileTheDefaultsShowAndCancelWritesNothing)
{
    // There is no connection file, so the values come from this XML. The relative database name is
    // completed with the temporary folder; server and password are not named and fall back to
    // local mode and the default password.
    writeDefaults(R"(<Default USER_NAME="kasse" DATABASE="kasse.fdb"/>)");
    open();
    EXPECT_TRUE(checked("rbServerLocal"));
    EXPECT_EQ(edit("edDatenbank")->text(), dir.file(QStringLiteral("kasse.fdb")));
    EXPECT_EQ(edit("edNutzer")->text(), QStringLiteral("kasse"));
    EXPECT_EQ(edit("edPasswort")->text(), installation::DefaultDatabasePassword());

    // Both edits are changed first so that the two buttons have something to undo.
    type("edNutzer", QString());
    type("edDatenbank", QStringLiteral("/anders.fdb"));
    click("btnNutzerStandard");
    click("btnDatenbankHistory");
    EXPECT_EQ(edit("edNutzer")->text(), QStringLiteral("kasse"));
    EXPECT_EQ(edit("edDatenbank")->text(), dir.file(QStringLiteral("kasse.fdb")));
    click("btnCancel");
    EXPECT_FALSE(QFileInfo::exists(confFile()));
    // Not even the installation's scrambler key is written before "Speichern".
    EXPECT_EQ(installation::ScramblerKey(), QString());
}

TEST_F(EditorWindow, TheDatabaseTestNeedsEveryValue)
{
    open();
    click("rbServerExtern");
    // The other edits still hold their defaults, so the empty server is the one thing that keeps
    // the button disabled.
    type("edServer", QString());
    EXPECT_FALSE(button("btnTestDB")->isEnabled());
    // isHidden() asks for the button's own state; isVisible() would also be false whenever the
    // window is not on screen.
    EXPECT_TRUE(button("btnDatenbankDatei")->isHidden());
    type("edServer", QStringLiteral("dbhost"));
    EXPECT_TRUE(button("btnTestDB")->isEnabled());
    for (const char* required : {"edDatenbank", "edNutzer", "edPasswort"}) {
        SCOPED_TRACE(required);
        // The text is put back at the end of each round, so just one edit is empty at a time.
        const QString text = edit(required)->text();
        type(required, QString());
        EXPECT_FALSE(button("btnTestDB")->isEnabled());
        type(required, text);
        EXPECT_TRUE(button("btnTestDB")->isEnabled());
    }
    click("rbServerNone");
    // Without a server mode an empty server edit no longer counts as missing.
    type("edServer", QString());
    EXPECT_TRUE(button("btnTestDB")->isEnabled());
    EXPECT_FALSE(button("btnDatenbankDatei")->isHidden());
}

TEST_F(EditorWindow, ThePasswordIsShownOnlyAfterTheQuestion)
{
    open();
    QLineEdit* password = edit("edPasswort");
    recordedMessages().queueAnswer(ModalResult::No);
    click("btnPasswortZeigen");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    recordedMessages().queueAnswer(ModalResult::Yes);
    click("btnPasswortZeigen");
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Paßwort wirklich anzeigen?"));
    // Hiding the password again asks nothing: no answer is queued and the message count stays at
    // 2.
    click("btnPasswortZeigen");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(recordedMessages().count(), 2);

    type("edPasswort", QString());
    click("btnPasswortStandard");
    EXPECT_EQ(password->text(), installation::DefaultDatabasePassword());
}

TEST_F(EditorWindow, AnotherConnectionFileIsRead)
{
    writeFile(QStringLiteral("Zweit.IBConf"),
              "SERVER=zweithost\r\nDATABASE=/srv/zweit.fdb\r\nUSER_NAME=berta\r\n");
    open();
    QStringList filters;
    // The click opens a modal dialog and returns only once that is closed. The timer therefore has
    // to be started first; it fires inside the dialog's event loop, where reject() ends the
    // dialog.
    QTimer::singleShot(0, [&filters] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("IBConf-Datei auswählen"));
        filters = dialog->nameFilters();
        dialog->reject();
    });
    click("btnIBConfDatei");
    // value(0) gives an empty string if the timer stored no filters, so the check fails instead of
    // reading past the list.
    EXPECT_EQ(filters.value(0), QStringLiteral("*.IBConf (*.IBConf)"));
    EXPECT_EQ(edit("edIBConf")->text(), QStringLiteral("Kasse.IBConf"));

    // The letter case differs from the file on disk on purpose; the values below can only come
    // from Zweit.IBConf.
    type("edIBConf", QStringLiteral("ZWEIT.ibconf"));
    window->IbConfLaden();
    EXPECT_TRUE(checked("rbServerExtern"));
    EXPECT_TRUE(edit("edServer")->isEnabled());
    EXPECT_EQ(edit("edNutzer")->text(), QStringLiteral("berta"));
    click("btnOk");
    // The file was written without an isKey line, so finding JA proves that the save went into
    // this existing file.
    EXPECT_EQ(IBConfValue(ReadIBConfLines(dir.file(QStringLiteral("Zweit.IBConf"))), "isKey"),
              QStringLiteral("JA"));
    EXPECT_FALSE(QFileInfo::exists(confFile()));
    // The file is found whatever the letter case, as the main program finds it.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("ZWEIT.ibconf"))));

    click("btnIBConfHistory");
    EXPECT_EQ(edit("edIBConf")->text(), QStringLiteral("Kasse.IBConf"));
}

} // namespace
} // namespace vt::test
