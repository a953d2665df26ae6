/*
 * Checks the password logins of users and the switch to administrator mode. A test sets
 * newPassword or promptAnswer, which the fixture's hooks hand out in place of the dialogs, and
 * then reads storedHashes, prompts and waits to see what was asked. Hashes depend on the salt in
 * the setting SALZ_PASSWORT, so the salt has to be loaded before a hash is made or compared. The
 * rights module handles the /ADMIN option and an older installation's password when it is created;
 * tests that need this again call FreeDmRecht first.
 */
#include "base/db/db_last_sql.h"
#include "base/ini_file.h"
#include "database/installation_settings.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/recording_message_sink.h"

using namespace vt::test;

namespace {

using RechtPasswordTest = RechtTest;

} // namespace

TEST_F(RechtPasswordTest, WrongPasswordsWaitLongerEachTimeAndAreLoggedWithoutThePassword)
{
    addUser(1, "Anna", true, "Sommer");
    TdmRecht* recht = dmRecht();
    EXPECT_FALSE(recht->CheckPasswort(1, "Winter"));
    EXPECT_FALSE(recht->CheckPasswort(1, ""));
    // Each failure in a row adds 1000 ms: 1000 after Winter, 2000 after the empty password, which
    // counts as a wrong one too.
    EXPECT_EQ(waits, (QList<int>{1000, 2000}));
    EXPECT_EQ(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG = 'Anmeldung mit falschem "
                       "Passwort: Anna'"),
              2);
    // CONTAINING ignores case, so the password would be found in any spelling.
    EXPECT_EQ(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG CONTAINING 'Winter'"), 0);

    EXPECT_TRUE(recht->CheckPasswort(1, "Sommer"));
    EXPECT_FALSE(recht->CheckPasswort(1, "Herbst"));
    // The successful login in between has reset the count, so the wait is back at 1000.
    EXPECT_EQ(waits.last(), 1000);
    // An unknown user is refused like a wrong password, and no dialog to create one opens.
    EXPECT_FALSE(recht->CheckPasswort(99, "Sommer"));
    EXPECT_TRUE(storedHashes.isEmpty());
}

TEST_F(RechtPasswordTest, AUserWithoutPasswordCreatesOneOnlyInTheInteractiveLogin)
{
    addUser(1, "Anna");
    TdmRecht* recht = dmRecht();

    // With false as the third argument no dialog may open, so a user without a password cannot get
    // in.
    EXPECT_FALSE(recht->CheckPasswort(1, "egal", false));
    EXPECT_TRUE(storedHashes.isEmpty());

    EXPECT_FALSE(recht->CheckPasswort(1, "egal")); // the dialog is cancelled
    // The dialog receives 0, the hash that stands for no password.
    EXPECT_EQ(storedHashes, (QList<qint32>{0}));

    newPassword = "Neu1";
    // The typed text does not matter here: the login passes because the dialog returned a new
    // hash, which is stored.
    EXPECT_TRUE(recht->CheckPasswort(1, "egal"));
    EXPECT_EQ(db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID=1"),
              QString::number(HashString("Neu1")));
    EXPECT_EQ(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG = 'Passwort angelegt: Anna'"), 1);
    EXPECT_TRUE(recht->CheckPasswort(1, "Neu1", false));
    // Refusals for a missing password are not wrong attempts, so none of them caused a wait.
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(RechtPasswordTest, AutomaticLoginsRefuseInactiveUsers)
{
    addUser(1, "Alt", false, "Sommer");
    EXPECT_FALSE(dmRecht()->CheckPasswort(1, "Sommer", false));
    // Only the automatic login looks at the inactive state; the interactive one accepts the same
    // user and password.
    EXPECT_TRUE(dmRecht()->CheckPasswort(1, "Sommer"));
}

TEST_F(RechtPasswordTest, ChangingAPasswordHandsTheStoredHashToTheDialog)
{
    addUser(1, "Anna", true, "Sommer");
    addUser(2, "Bernd");
    newPassword = "Herbst";
    dmRecht()->ChangePasswort(1);
    dmRecht()->ChangePasswort(2);
    EXPECT_EQ(storedHashes, (QList<qint32>{HashString("Sommer"), 0}));
    EXPECT_TRUE(dmRecht()->CheckPasswort(1, "Herbst"));
    EXPECT_TRUE(dmRecht()->CheckPasswort(2, "Herbst"));
    // Changed once more so that the UPDATE is the last statement run; its recorded text must not
    // show the hash.
    dmRecht()->ChangePasswort(2);
    EXPECT_TRUE(QuyLastSql().startsWith("UPDATE VQ_ADR SET PASSWORT"));
    EXPECT_FALSE(QuyLastSql().contains(QString::number(HashString("Herbst"))));

    newPassword.clear(); // cancelled: nothing changes
    dmRecht()->ChangePasswort(1);
    EXPECT_TRUE(dmRecht()->CheckPasswort(1, "Herbst"));
}

TEST_F(RechtPasswordTest, WithoutAnAdministratorPasswordTheFirstSwitchOffersToCreateOne)
{
    const QString question = "Es ist noch kein Administratorpasswort eingerichtet.\rMöchten Sie "
                             "jetzt eines anlegen?";
    TdmRecht* recht = dmRecht();
    // The stored value 0 equals the hash of an empty text, so without a special case the empty
    // password would pass.
    EXPECT_FALSE(recht->IsAdminPasswort(""));
    EXPECT_FALSE(recht->IsAdminPasswort("masterkey"));

    struct Case
    {
        const char* label;
        ModalResult answer;
        QString newPassword; // empty: the password dialog is cancelled
        int dialogs;
    };
    // The No case has a password ready as well: a dialog opened against the answer would store it
    // and show up in the checks.
    for (const Case& c : {Case{"No", ModalResult::No, "Geheim-7", 0},
                          Case{"Yes, then cancelled", ModalResult::Yes, "", 1}}) {
        recordedMessages().clear();
        storedHashes.clear();
        recordedMessages().queueAnswer(c.answer);
        newPassword = c.newPassword;
        recht->SetAdmin(true);
        EXPECT_FALSE(recht->Admin) << c.label;
        ASSERT_EQ(recordedMessages().count(), 1) << c.label;
        EXPECT_EQ(recordedMessages().last().text(), question);
        EXPECT_EQ(recordedMessages().last().defaultResult(), ModalResult::No);
        EXPECT_EQ(storedHashes.count(), c.dialogs) << c.label;
        EXPECT_EQ(dmPAR()->GetInt("ADMIN_PW", 0), 0) << c.label;
    }

    recordedMessages().queueAnswer(ModalResult::Yes);
    newPassword = "Geheim-7";
    recht->SetAdmin(true);
    // promptAnswer is still empty, so the mode comes on without asking for the password that was
    // just created.
    EXPECT_TRUE(recht->Admin);
    EXPECT_EQ(storedHashes.last(), HashString("")) << "the dialog opens in create mode";
    EXPECT_EQ(dmPAR()->GetInt("ADMIN_PW", 0), HashString("Geheim-7"));
    EXPECT_EQ(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG = 'Administratorpasswort "
                       "angelegt'"),
              1);
    EXPECT_EQ(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG CONTAINING 'Geheim'"), 0);

    // A new module can know the password only from the stored setting, and the comparison heeds
    // upper and lower case.
    FreeDmRecht();
    recht = dmRecht();
    EXPECT_FALSE(recht->IsAdminPasswort("geheim-7"));
    EXPECT_TRUE(recht->IsAdminPasswort("Geheim-7"));
}

TEST_F(RechtPasswordTest, AnOlderInstallationsAdministratorPasswordIsTakenOverOnceAsHash)
{
    // Written before the first dmRecht call, because the module takes the password over when it is
    // created.
    TZymIniFile(installation::SettingsFileName())
        .WriteString("Installation", "Administratorpasswort", "Chef");
    TdmRecht* recht = dmRecht();
    EXPECT_EQ(dmPAR()->GetInt("ADMIN_PW", 0), HashString("Chef"));
    EXPECT_FALSE(TZymIniFile(installation::SettingsFileName())
                     .ValueExists("Installation", "Administratorpasswort"))
        << "the clear text is taken over once and removed";
    EXPECT_TRUE(recht->IsAdminPasswort("Chef"));
    EXPECT_FALSE(recht->IsAdminPasswort(""));
    EXPECT_FALSE(recht->Admin);

    // Differs from the stored password only in case, which is enough for the message, the beep and
    // the first wait.
    promptAnswer = "chef";
    recht->SetAdmin(true);
    EXPECT_FALSE(recht->Admin);
    EXPECT_EQ(prompts, (QStringList{"Geben Sie das Administratorpasswort ein."}));
    EXPECT_EQ(recordedMessages().last().text(), "Das eingegebene Passwort ist falsch.");
    // The beep may be recorded with the message or separately; either will do.
    EXPECT_TRUE(recordedMessages().last().beeped || recordedMessages().beeps() > 0);
    EXPECT_EQ(waits, (QList<int>{1000}));

    promptAnswer = "Chef";
    recht->SetAdmin(true);
    EXPECT_TRUE(recht->Admin);
    // A reload keeps the mode; only switching it off ends it.
    recht->LoadRechte();
    EXPECT_TRUE(recht->Admin);
    recht->SetAdmin(false);
    EXPECT_FALSE(recht->Admin);
}

TEST_F(RechtPasswordTest, TheAdminOptionSwitchesTheModeOnAtCreation)
{
    dmPAR()->SetInt("ADMIN_PW", HashString("Chef"));
    // The option's name is accepted in either case, and blanks around its value are dropped.
    setCommandLineArguments({"/admin= Chef "});
    EXPECT_TRUE(dmRecht()->Admin);
    // The option is evaluated at creation, so the second one needs a new module.
    FreeDmRecht();
    setCommandLineArguments({"/ADMIN=falsch"});
    EXPECT_FALSE(dmRecht()->Admin);
}

TEST_F(RechtPasswordTest, TheSaltIsCreatedOnceAndKept)
{
    const QString salt = dmPAR()->GetStr("SALZ_PASSWORT", "");
    EXPECT_EQ(salt.size(), 32);
    const qint32 hash = HashString("Sommer");
    // Replaces the salt in memory; the hash can match again only if the reload really brings back
    // the stored salt.
    SetPasswordHashSalt("anders");
    QuyLoadPasswortSalz();
    EXPECT_EQ(dmPAR()->GetStr("SALZ_PASSWORT", ""), salt);
    EXPECT_EQ(HashString("Sommer"), hash);
}

TEST_F(RechtPasswordTest, ASaltInEitherCaseWithBlanksAroundIsRead)
{
    // While a password exists, an unreadable salt is refused and not replaced, so a successful
    // load means that the text itself was accepted.
    addUser(1, "Anna", true, "Sommer");
    for (const char* text : {" 0a1B2c3D ", "FFee"}) {
        SCOPED_TRACE(text);
        setPar("SALZ_PASSWORT", text);
        EXPECT_TRUE(QuyLoadPasswortSalz());
        // The setting reads back trimmed with its letters as written, so no new salt has taken its
        // place.
        EXPECT_EQ(dmPAR()->GetStr("SALZ_PASSWORT", ""), QString::fromLatin1(text).trimmed());
    }
}

TEST_F(RechtPasswordTest, AMissingOrUnreadableSaltRefusesLoginsWhilePasswordsExist)
{
    struct Case
    {
        const char* salt; // nullptr: the setting is deleted
        bool userPassword;
        bool adminPassword;
    };
    // Unusable are a deleted salt, text that is not hex, only three hex digits, and a single wrong
    // letter (G). The last row has no user password: the administrator's alone is enough to refuse
    // logins.
    const Case cases[] = {
        {nullptr, true, false}, {"kein Hex", true, false}, {"ABC", true, false},
        {"0a1G", true, false},  {nullptr, false, true},
    };
    const QString salt = dmPAR()->GetStr("SALZ_PASSWORT", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.salt ? c.salt : "deleted");
        db.execute("DELETE FROM VQ_ADR");
        db.execute("DELETE FROM VQ_LOGBUCH");
        // Both hashes are made while the good salt is still loaded; the setting is spoilt only
        // afterwards.
        addUser(1, "Anna", true, c.userPassword ? "Sommer" : "");
        dmPAR()->SetInt("ADMIN_PW", c.adminPassword ? HashString("Chef") : 0);
        const QString hash = db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID=1");
        if (c.salt)
            setPar("SALZ_PASSWORT", c.salt);
        else {
            // The row is deleted past dmPAR, whose cache would otherwise go on returning the old
            // salt.
            db.execute("DELETE FROM VQ_PAR WHERE NAME = 'SALZ_PASSWORT'");
            dmPAR()->ReloadCache();
        }
        recordedMessages().clear();
        // The correct administrator password; even so the mode must stay off without a usable
        // salt.
        setCommandLineArguments({"/ADMIN=Chef"});

        TdmRecht* recht = dmRecht();
        EXPECT_FALSE(recht->Admin);
        EXPECT_FALSE(recht->CheckPasswort(1, "Sommer"));
        EXPECT_FALSE(recht->CheckPasswort(1, "Sommer", false));
        newPassword = "Neu";
        recht->ChangePasswort(1);
        EXPECT_TRUE(storedHashes.isEmpty()); // no dialog could store a hash

        ASSERT_GT(recordedMessages().count(), 0);
        EXPECT_TRUE(recordedMessages().last().text().startsWith(
            "Die Anmeldung ist nicht möglich.\rDie Einstellung SALZ_PASSWORT"));
        EXPECT_GE(db.count("SELECT * FROM VQ_LOGBUCH WHERE MELDUNG STARTING WITH 'Anmeldung "
                           "abgelehnt: die Einstellung SALZ_PASSWORT'"),
                  1);
        // Finds a salt that differs from the one of the case. For the deleted setting the
        // comparison is with an empty text, so a newly made salt would be found too.
        EXPECT_EQ(db.count("SELECT * FROM VQ_PAR WHERE NAME = 'SALZ_PASSWORT' AND WERT <> '" +
                           QString::fromLatin1(c.salt ? c.salt : "") + "'"),
                  0);
        EXPECT_EQ(db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID=1"), hash);
        // The module goes first, then the good salt is put back and loaded, since the next case
        // makes its hashes with it.
        FreeDmRecht();
        setPar("SALZ_PASSWORT", salt);
        ASSERT_TRUE(QuyLoadPasswortSalz());
    }
}

TEST_F(RechtPasswordTest, WithoutAnyPasswordAMissingSaltIsMadeAnew)
{
    addUser(1, "Anna");
    // Anna's stored 0 is no password, so no hash depends on the lost salt and a new one may be
    // made.
    db.execute("DELETE FROM VQ_PAR WHERE NAME = 'SALZ_PASSWORT'");
    dmPAR()->ReloadCache();
    EXPECT_TRUE(QuyLoadPasswortSalz());
    EXPECT_EQ(dmPAR()->GetStr("SALZ_PASSWORT", "").size(), 32);
    newPassword = "Neu1";
    EXPECT_TRUE(dmRecht()->CheckPasswort(1, "egal"));
    EXPECT_TRUE(dmRecht()->CheckPasswort(1, "Neu1"));
}
