/*
 * Exercises the shell helpers by calling them and looking at what arrives outside: a file left
 * behind by a started script, URLs handed to the desktop, or messages in the shared recording
 * sink. Tests whose call succeeds in opening a document or address first create the catcher, so
 * nothing is launched for the schemes it has registered. The sink is read right after the call
 * under test, because last() gives the newest message.
 */
#include "base/internal_error.h"
#include "base/system_info.h"
#include "base/ui/ui_shell.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QUrl>
#include <gtest/gtest.h>

using vt::test::recordedMessages;
using vt::test::TempDir;
using vt::test::waitUntil;

namespace {

// Receives what would go to the desktop's handlers.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        // Qt finds the slot by its name at run time, so "open" has to match the slot below, and
        // the class needs Q_OBJECT and the moc include at the end.
        for (const char* scheme : {"file", "mailto", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        // Handlers are registered for the whole process; taking them back gives later tests the
        // normal desktop handling.
        for (const char* scheme : {"file", "mailto", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

TEST(Shell, ErrorTexts)
{
    EXPECT_EQ(QuyShellExecuteErrorText(0), QString());
    EXPECT_EQ(QuyShellExecuteErrorText(2), QStringLiteral("Datei nicht gefunden."));
    EXPECT_EQ(
        QuyShellExecuteErrorText(31),
        QStringLiteral("There is no application associated with the given filename extension."));
    EXPECT_EQ(QuyShellExecuteErrorText(42), QString());
    EXPECT_EQ(QuyShellExecuteErrorText(0xC0000138),
              QStringLiteral("A older or mismatched version of a DLL in your path."));
    // The code is printed unsigned: with all 32 bits set the text says 4294967295, not -1.
    EXPECT_EQ(QuyShellExecuteErrorText(0xFFFFFFFF),
              QStringLiteral("Unbekannter Fehler (4294967295)"));
}

TEST(Shell, ProgramsGetTheirArgumentsWithoutAShell)
{
    TempDir dir;
    const QString script = dir.file(QStringLiteral("start.sh"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bar after each argument shows where it ends: "a b" passed whole gives "a b|", split at
    // the blank it would give "a|b|".
    file.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$PWD/args.tmp\"\nmv \"$PWD/args.tmp\" "
               "\"$PWD/args.txt\"\n");
    // The text has to be flushed, and Linux refuses to run a file that is still open for writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A shell would split this at the blanks and run touch after the semicolon, which would create
    // boese. Passed on as one argument it is plain text.
    const QString argument = QStringLiteral("/Reportpfad=/a b; touch ") + dir.file("boese");
    // The last argument is the working folder. The script writes to $PWD, so args.txt turns up in
    // dir only if that folder was applied.
    ASSERT_TRUE(QuyShellOpen(script, {argument}, true, dir.path()));
    // The script moves its finished file into place.
    const QString written = dir.file(QStringLiteral("args.txt"));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(written); }));
    QFile args(dir.file(QStringLiteral("args.txt")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), argument + QLatin1Char('|'));
    EXPECT_FALSE(QFileInfo::exists(dir.file("boese")));
}

TEST(Shell, DocumentsAndAddressesGoToTheDesktop)
{
    UrlCatcher catcher;
    TempDir dir;
    const QString document = dir.file(QStringLiteral("liste.pdf"));
    // The unnamed QFile creates an empty document and closes it at the end of the statement. The
    // document must exist, as a missing one is reported as an error.
    QFile(document).open(QIODevice::WriteOnly);

    EXPECT_TRUE(QuyShellOpen(document, {}, true, QString()));
    EXPECT_TRUE(QuyShellOpen(QStringLiteral("https://example.org/hilfe"), {}, true, QString()));
    EXPECT_TRUE(QuyMailTo(QStringLiteral("kita@example.org?attach=/etc/passwd")));
    // Stops the test here if a URL is missing, since the indexes below would run past the list.
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(document));
    EXPECT_EQ(catcher.urls[1], QUrl(QStringLiteral("https://example.org/hilfe")));
    EXPECT_EQ(catcher.urls[2].scheme(), QStringLiteral("mailto"));
    // The question mark belongs to the address. Were it taken as the start of a query, attach
    // would become a field of the mail.
    EXPECT_EQ(catcher.urls[2].path(), QStringLiteral("kita@example.org?attach=/etc/passwd"));
    EXPECT_FALSE(catcher.urls[2].hasQuery());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST(Shell, FailuresShowTheShellErrorText)
{
    TempDir dir;
    auto& sink = recordedMessages();
    // The third argument decides about the message: with false the failure shows in the return
    // value alone, with true the sink also gets a text.
    EXPECT_FALSE(QuyShellOpen(dir.file(QStringLiteral("fehlt.pdf")), {}, false, QString()));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_FALSE(QuyShellOpen(dir.file(QStringLiteral("fehlt.pdf")), {}, true, QString()));
    EXPECT_EQ(sink.last().text(),
              QStringLiteral("Bei der Ausführung von \r") + dir.file(QStringLiteral("fehlt.pdf")) +
                  QStringLiteral("\rist folgender Fehler aufgetreten :\rDatei nicht gefunden."));
    // Here the folder is missing too, not just the file, and that has a text of its own.
    EXPECT_FALSE(QuyShellOpen(dir.path() + QStringLiteral("nicht/da.pdf"), {}, true, QString()));
    EXPECT_TRUE(sink.last().text().endsWith(
        QStringLiteral("Das angegebene Verzeichnis/Datei existiert nicht.")));
}

TEST(Shell, StartingNeedsTheMainWindow)
{
    UrlCatcher catcher;
    TempDir dir;
    const QString document = dir.file(QStringLiteral("a.txt"));
    QFile(document).open(QIODevice::WriteOnly);
    EXPECT_FALSE(QuyStartFile(document, true));
    EXPECT_EQ(recordedMessages().last().text(),
              QuyInternalErrorText(QStringLiteral("QuyDateiStarten"),
                                   QStringLiteral("Mainform noch nicht erzeugt.")));
    // Any widget the program registers counts, not only a QMainWindow.
    vt::test::MainFormScope mainForm;
    EXPECT_TRUE(QuyStartFile(document, true));
    // One URL after two calls: the refused start did not reach the desktop.
    EXPECT_EQ(catcher.urls.size(), 1);
}

TEST(Shell, HelpWithoutHtmlHelpSaysTheFileIsMissing)
{
    QuyShowHelp(0);
    EXPECT_TRUE(recordedMessages().last().text().startsWith(QStringLiteral("Datei\r")));
    EXPECT_TRUE(
        recordedMessages().last().text().endsWith(QStringLiteral(".html\rnicht vorhanden.")));
}

TEST(Shell, SystemQueries)
{
    const QString guid = QuyNewGuidStr();
    // 32 hexadecimal digits, four hyphens and two braces make 38 characters.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(guid.startsWith(QLatin1Char('{')));
    EXPECT_EQ(guid, guid.toUpper());
    EXPECT_NE(guid, QuyNewGuidStr());
    EXPECT_EQ(QuyLocalHostName(), QStringLiteral("localhost"));
    EXPECT_FALSE(IsWindows64());
    EXPECT_FALSE(QuyWindowsUserName().isEmpty());
}

#include "file_shell_test.moc"
