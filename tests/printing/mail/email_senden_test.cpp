/*
 * Sends mail through TdmEmailSenden to a server name that does not resolve, and checks the result
 * code and where the error report goes. A single mail reports in a modal window, which the test
 * has to read and close from a timer, while a serial mail writes into the Meldung of its record.
 * The settings come from the shared dmPAR object, which the fixture fills before each test and
 * deletes afterwards. The last test also changes the program folder, on which reading the stored
 * password depends.
 */
#include "base/program_folders.h"
#include "database/datenbank.h"
#include "database/stored_secret.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "printing/mail/dm_email_senden.h"
#include "printing/mail/serien_mail_record.h"
#include "services/dm_par.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The settings of a server that cannot be reached, so every send fails before any traffic.
class EmailSendenTest : public ::testing::Test
{
protected:
    EmailSendenTest()
    {
        datenbank.dbMandant.attach(db.params());
        TdmPAR& par = *dmPAR();
        par.SetInt(QStringLiteral("SMTPSSLTYPE"), 2);
        // Names under .invalid are reserved and never resolve, so the tests need no network.
        par.SetStr(QStringLiteral("SMTPHOST"), QStringLiteral("smtp.invalid"));
        par.SetStr(QStringLiteral("SMTPUSERID"), QStringLiteral("kita"));
        par.SetStr(QStringLiteral("SMTPPASSWORT"), QStringLiteral("Streng#Geheim7"));
    }
    ~EmailSendenTest() override
    {
        QuyFinalizeInstances();
        delete dmPAR();
    }

    // Declared before datenbank, so it exists before the connection is attached and outlives it.
    SchemaDatabase db;
    TDatenbank datenbank;
};

} // namespace

TEST_F(EmailSendenTest, AFailedSendListsTheServerButNeverThePassword)
{
    QStringList shown;
    QString caption;
    QTimer closer;
    closer.setInterval(5);
    // SendMail does not return while the report window is open. The timer fires inside that
    // window's event loop, copies the lines and then closes it; without it the test would hang.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (d_FormSL()->IsShownModal()) {
            shown = d_FormSL()->Lines();
            caption = d_FormSL()->windowTitle();
            d_FormSL()->SetModalResult(ModalResult::Cancel);
        }
    });
    closer.start();

    EXPECT_EQ(TdmEmailSenden::SendMail(QStringLiteral("eltern@example.org"),
                                       QStringLiteral("Beleg"), false, QString(),
                                       {QStringLiteral("Text")}, QStringLiteral("Kita"),
                                       QStringLiteral("kita@example.org")),
              4);
    EXPECT_EQ(caption, QStringLiteral("Fehler beim Senden der E-Mail"));
    const QString text = shown.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SmtpHost"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("smtp.invalid")));
    // The test has set no port up to here, so 587 is a default.
    EXPECT_TRUE(text.contains(QStringLiteral("587")));
    EXPECT_FALSE(text.contains(QStringLiteral("Streng#Geheim7")));

    // A port of its own serves in every known SSL type, the plain one too.
    for (const int sslType : {0, 2}) {
        dmPAR()->SetInt(QStringLiteral("SMTPSSLTYPE"), sslType);
        dmPAR()->SetInt(QStringLiteral("SMTPPORT"), 2525);
        // Emptied so that the 2525 from the first round cannot satisfy the check of the second.
        shown.clear();
        TdmEmailSenden::SendMail(QStringLiteral("eltern@example.org"), QStringLiteral("Beleg"),
                                 false, QString(), {QStringLiteral("Text")}, QStringLiteral("Kita"),
                                 QStringLiteral("kita@example.org"));
        EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("2525"))) << sslType;
    }
}

TEST_F(EmailSendenTest, ASerialMailReportsIntoItsRecordOnly)
{
    TSerienMailRecord mail;
    mail.EmpfaengerEmail = QStringLiteral("eltern@example.org");
    mail.AbsenderEmail = QStringLiteral("kita@example.org");
    mail.Betreff = QStringLiteral("Beleg");
    // No timer closes windows here, so a modal report would block the test.
    EXPECT_EQ(TdmEmailSenden::SendSerienMail(mail), 4);
    EXPECT_FALSE(mail.Meldung.isEmpty());

    // A way of sending that does not exist sends nothing and says so.
    mail.Meldung.clear();
    mail.Versandart = 1;
    EXPECT_NE(TdmEmailSenden::SendSerienMail(mail), 0);
    EXPECT_FALSE(mail.Meldung.isEmpty());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(EmailSendenTest, TheStoredPasswordIsDecryptedOnlyUnderItsInstallationsKey)
{
    TempDir installation;
    SetProgramFolder(installation.path());
    // Encoded after the program folder is set, because the key belongs to that folder.
    dmPAR()->SetStr(QStringLiteral("SMTPPASSWORT"),
                    EncodeStoredSecret(QStringLiteral("Streng#Geheim7")));
    TSerienMailRecord mail;
    mail.EmpfaengerEmail = QStringLiteral("eltern@example.org");
    mail.AbsenderEmail = QStringLiteral("kita@example.org");
    mail.Betreff = QStringLiteral("Beleg");
    // With a password the send gets as far as the (missing) server.
    EXPECT_EQ(TdmEmailSenden::SendSerienMail(mail), 4);

    TempDir other;
    SetProgramFolder(other.path());
    // Only the program folder has changed since the send above. The result 2 instead of 4 shows
    // that it stops at the password, before the server is tried.
    EXPECT_EQ(TdmEmailSenden::SendSerienMail(mail), 2);
    // The folder is global to the process and must not leak into later tests.
    SetProgramFolder(QString());
}
