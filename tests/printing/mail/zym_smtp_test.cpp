/*
 * Sends mail with ZymSMTPSend to a scripted SMTP server on the loopback address and compares the
 * result code and error text with the commands and messages the server recorded. The fixture
 * starts a plain server for each test, and record() supplies a complete record that the test then
 * spoils or extends. Replies are set on the server before the send they are meant for. The TLS
 * test runs servers of its own, because the certificate is given before the start.
 */
#include "printing/mail/zym_smtp.h"
#include "tests/printing/mail/smtp_test_server.h"
#include "tests/printing/mail/test_certificate.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class SmtpTest : public ::testing::Test
{
protected:
    void SetUp() override { server.start(); }

    // The record holds pointers to the fixture's body and attachments, so it must not outlive the
    // fixture, and a change to either list after this call still reaches the send. The tests pass
    // 0 for plain, 1 for TLS from the first byte and 3 for STARTTLS.
    TZymSMTPRecord record(quint8 tls = 0)
    {
        TZymSMTPRecord r;
        r.FromAddress = QStringLiteral("kita@example.org");
        r.FromName = QStringLiteral("Kita Grüße");
        r.Host = QStringLiteral("127.0.0.1");
        r.Port = server.port();
        r.UseTLS = tls;
        r.User = QStringLiteral("kita");
        r.Password = QStringLiteral("Geheim#1");
        r.Recipients = QStringLiteral("eltern@example.org");
        r.Subject = QStringLiteral("Grüße aus der Kita");
        r.Body = &body;
        r.Attachments = &attachments;
        return r;
    }
    bool sawCommand(const QString& verb) const
    {
        for (const QString& command : server.commands())
            if (command.startsWith(verb, Qt::CaseInsensitive))
                return true;
        return false;
    }

    SmtpTestServer server;
    QStringList body{QStringLiteral("Liebe Eltern,"), QStringLiteral("bis morgen.")};
    QStringList attachments;
};

} // namespace

// Each case spoils an otherwise complete record. Without user and password the result is 2, as for
// a missing password alone, not the 1 of a missing user. A line break in the subject, the name or
// an address could start a header or command of its own and gives 3. The last check covers the
// sends of all cases, since they share one server.
TEST_F(SmtpTest, MissingLoginOrUnsafeHeadersEndTheSendBeforeAnyTraffic)
{
    struct Case
    {
        const char* label;
        std::function<void(TZymSMTPRecord&)> change;
        quint8 result;
    };
    const QList<Case> cases{
        {"no password", [](TZymSMTPRecord& r) { r.Password.clear(); }, 2},
        {"no user", [](TZymSMTPRecord& r) { r.User.clear(); }, 1},
        {"neither",
         [](TZymSMTPRecord& r) {
             r.User.clear();
             r.Password.clear();
         },
         2},
        {"subject", [](TZymSMTPRecord& r) { r.Subject = "Hallo\r\nBcc: x@example.org"; }, 3},
        {"name", [](TZymSMTPRecord& r) { r.FromName = "Kita\nX-Evil: 1"; }, 3},
        {"address", [](TZymSMTPRecord& r) { r.Recipients = "a@example.org>\r\nRCPT TO:<b@x"; }, 3},
    };
    for (const Case& c : cases) {
        TZymSMTPRecord r = record();
        c.change(r);
        // The return value and the record's Result field must agree.
        EXPECT_EQ(ZymSMTPSend(r), c.result) << c.label;
        EXPECT_EQ(r.Result, c.result) << c.label;
    }
    EXPECT_TRUE(server.commands().isEmpty());
}

TEST_F(SmtpTest, APlainSendCarriesTheMessageAndKeepsBlindCopiesInTheEnvelope)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("Beleg.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 test");
    f.close();
    // The second path is never created. The send still returns 0, and the message does not mention
    // that file.
    attachments = {file, dir.file(QStringLiteral("fehlt.pdf"))};
    TZymSMTPRecord r = record();
    r.BCC = QStringLiteral("leitung@example.org");
    r.HeloName = QStringLiteral("kasse.local");
    EXPECT_EQ(ZymSMTPSend(r), 0) << r.ErrorText.toStdString();

    const QStringList commands = server.commands();
    EXPECT_TRUE(commands.contains(QStringLiteral("EHLO kasse.local")));
    EXPECT_TRUE(commands.contains(QStringLiteral("MAIL FROM:<kita@example.org>")));
    EXPECT_TRUE(commands.contains(QStringLiteral("RCPT TO:<eltern@example.org>")));
    EXPECT_TRUE(commands.contains(QStringLiteral("RCPT TO:<leitung@example.org>")));
    ASSERT_EQ(server.messages().size(), 1);
    const QByteArray data = server.messages().first();
    // The blind copy got its RCPT TO above, but neither a header nor its address may show in the
    // data the other recipients receive.
    EXPECT_FALSE(data.contains("Bcc:"));
    EXPECT_FALSE(data.contains("leitung@example.org"));
    // Subject and sender name contain ü and ß, so both have to appear as Base64 encoded words.
    EXPECT_TRUE(data.contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(data.contains("From: =?UTF-8?B?"));
    EXPECT_TRUE(data.contains("Message-ID: <"));
    EXPECT_TRUE(data.contains("Date: "));
    EXPECT_TRUE(data.contains("multipart/mixed"));
    EXPECT_TRUE(data.contains("filename=\"Beleg.pdf\""));
    EXPECT_TRUE(data.contains("Content-Type: application/pdf; name=\"Beleg.pdf\""));
    // The 13 bytes of the file make 20 Base64 characters, which fit on one MIME line, so no line
    // break can split the text searched for.
    EXPECT_TRUE(data.contains(QByteArray("%PDF-1.4 test").toBase64()));
    EXPECT_FALSE(data.contains("fehlt.pdf"));
}

TEST_F(SmtpTest, WithoutAnExistingAttachmentTheMailIsPlainTextFromTheAddress)
{
    attachments = {QStringLiteral("/nirgends/fehlt.pdf")};
    TZymSMTPRecord r = record();
    r.FromName.clear();
    EXPECT_EQ(ZymSMTPSend(r), 0);
    ASSERT_EQ(server.messages().size(), 1);
    const QByteArray data = server.messages().first();
    EXPECT_TRUE(data.contains("Content-Type: text/plain; charset=UTF-8"));
    EXPECT_FALSE(data.contains("multipart"));
    // With no sender name the address takes its place, in quotes.
    EXPECT_TRUE(data.contains("From: \"kita@example.org\" <kita@example.org>"));
}

TEST_F(SmtpTest, RefusalsAreToldApartByTheLogin)
{
    server.authReply = "535 5.7.8 Authentication credentials invalid";
    TZymSMTPRecord refused = record();
    EXPECT_EQ(ZymSMTPSend(refused), 3);
    EXPECT_TRUE(refused.ErrorText.contains(QStringLiteral("535")))
        << refused.ErrorText.toStdString();
    EXPECT_FALSE(refused.ErrorText.contains(refused.Password));

    // The login has to succeed again, or the second send would never get as far as RCPT TO. A
    // refused login gives 3, a refusal after it 5.
    server.authReply = "235 2.7.0 Authentication successful";
    server.rcptReplies[QStringLiteral("eltern@example.org")] = "550 5.1.1 No such user";
    TZymSMTPRecord failed = record();
    EXPECT_EQ(ZymSMTPSend(failed), 5);
    EXPECT_TRUE(failed.ErrorText.contains(QStringLiteral("550"))) << failed.ErrorText.toStdString();
}

TEST_F(SmtpTest, ExplicitTlsNeverLogsInWithoutIt)
{
    // This server does not offer STARTTLS yet, so the client must give up with 4 before it sends
    // login or sender.
    TZymSMTPRecord r = record(3);
    EXPECT_EQ(ZymSMTPSend(r), 4);
    EXPECT_FALSE(sawCommand(QStringLiteral("AUTH")));
    EXPECT_FALSE(sawCommand(QStringLiteral("MAIL")));

    // Now STARTTLS is offered but answered with 454, as the server has no certificate. The AUTH
    // check looks through the commands of both sends.
    server.offerStartTls = true;
    TZymSMTPRecord offered = record(3);
    EXPECT_EQ(ZymSMTPSend(offered), 4);
    EXPECT_FALSE(sawCommand(QStringLiteral("AUTH")));
}

TEST_F(SmtpTest, TlsSendsOnlyToACertificateTheClientTrusts)
{
    const TestCertificate certificate;
    TempDir dir;
    const QString file = dir.file(QStringLiteral("Beleg.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 tls");
    f.close();
    attachments = {file};
    // Each round gets a fresh server, so the TLS mode is set before the start and the message
    // count begins at 0.
    for (const bool implicit : {true, false}) {
        SmtpTestServer tlsServer;
        tlsServer.offerStartTls = true;
        tlsServer.useTls(certificate.certificateFile(), certificate.keyFile(), implicit);
        tlsServer.start();
        // CaFile stays unset here, so nothing vouches for the self-signed certificate and the send
        // ends with 4.
        TZymSMTPRecord untrusted = record(implicit ? 1 : 3);
        untrusted.Port = tlsServer.port();
        EXPECT_EQ(ZymSMTPSend(untrusted), 4) << implicit;
        EXPECT_TRUE(tlsServer.messages().isEmpty());
        for (const QString& command : tlsServer.commands())
            EXPECT_FALSE(command.startsWith(QStringLiteral("AUTH"))) << implicit;

        TZymSMTPRecord trusted = record(implicit ? 1 : 3);
        trusted.Port = tlsServer.port();
        // The certificate is its own issuer, so the same file serves as the CA file.
        trusted.CaFile = certificate.certificateFile();
        EXPECT_EQ(ZymSMTPSend(trusted), 0) << implicit << trusted.ErrorText.toStdString();
        EXPECT_TRUE(tlsServer.sawTlsHandshake());
        ASSERT_EQ(tlsServer.messages().size(), 1) << implicit;
        EXPECT_TRUE(tlsServer.messages().first().contains(QByteArray("%PDF-1.4 tls").toBase64()));
    }
}

TEST(SmtpPresetTest, EachPresetSetsItsPortAndTls)
{
    // One record passes through the three presets in turn, so each must overwrite both the port
    // and the TLS mode of the one before.
    TZymSMTPRecord r;
    ZymSMTPPresetPlain(r);
    EXPECT_EQ(std::pair(r.Port, int(r.UseTLS)), std::pair(25, 0));
    ZymSMTPPresetImplicitTLS(r);
    EXPECT_EQ(std::pair(r.Port, int(r.UseTLS)), std::pair(465, 1));
    ZymSMTPPresetExplicitTLS(r);
    EXPECT_EQ(std::pair(r.Port, int(r.UseTLS)), std::pair(587, 3));
    EXPECT_EQ(ZymSMTPErrorText(2), QStringLiteral("Der Username oder das Passwort sind falsch."));
    EXPECT_EQ(ZymSMTPErrorText(3), QStringLiteral("Die Verbindung wurde vom Host abgelehnt."));
    EXPECT_EQ(ZymSMTPErrorText(5), QStringLiteral("Unbekannter SMTP-Fehler"));
}
