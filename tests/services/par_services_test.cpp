/*
 * Checks what the settings module builds on its stored values: names for settings bound to one
 * computer and user, the backup checks, the offer of rights and the saving of group box rights.
 * The tests change settings through par or directly in the database and compare results, recorded
 * messages and rows. Rights and role come from static hooks on TdmPAR; a test sets them, and the
 * fixture puts neutral ones back.
 */
#include "base/dates/program_date.h"
#include "base/db/db_transactions.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/system_info.h"
#include "services/dm_par.h"
#include "services/local_par_name.h"
#include "services/par_text.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class ParServicesTest : public ServicesDatabaseTest
{
protected:
    // The hooks are static and so outlive the test; a lambda holding a reference to a local
    // variable must not remain in them.
    ~ParServicesTest() override { installNeutralServiceHooks(); }

    TdmPAR par{&datenbank.dbMandant};
};

TEST(LocalParName, ShortNamesStayWholeAndLongOnesAreCutToFitAndStayApart)
{
    EXPECT_EQ(QuyLocalParName("kita-pc", "anna", "fc_xml_kassenbuch"),
              "KITA-PC_ANNA_FC_XML_KASSENBUCH");

    // The two computer names differ in their 41st character alone, which a plain cut would lose,
    // so the shortened name has to carry some trace of the part removed.
    const QString longPc = QString(40, QLatin1Char('p'));
    const QString a = QuyLocalParName(longPc + "1", "verwaltung", "FC_XML_KASSENBUCH");
    const QString b = QuyLocalParName(longPc + "2", "verwaltung", "FC_XML_KASSENBUCH");
    EXPECT_EQ(a.size(), QuyParNameLength);
    EXPECT_TRUE(a.endsWith("_FC_XML_KASSENBUCH")) << qPrintable(a);
    EXPECT_TRUE(a.startsWith("PPPP")) << qPrintable(a);
    EXPECT_NE(a, b);
    // The same input has to give the same name again, or a stored setting would not be found
    // later.
    EXPECT_EQ(a, QuyLocalParName(longPc + "1", "verwaltung", "FC_XML_KASSENBUCH"));

    // A setting name longer than the column still gives a name that fits.
    const QString huge = QuyLocalParName("pc", "u", QString(70, QLatin1Char('n')));
    EXPECT_EQ(huge.size(), QuyParNameLength);
    EXPECT_NE(huge, QuyLocalParName("pc", "v", QString(70, QLatin1Char('n'))));
}

TEST_F(ParServicesTest, LocalSettingsBelongToThisComputerAndUser)
{
    EXPECT_EQ(par.GetLocalStr("fc_xml_kassenbuch", "/tmp/a.xml"), "/tmp/a.xml");
    par.SetLocalStr("fc_xml_kassenbuch", "/tmp/B.xml");
    const QString name =
        QuyLocalParName(QuyComputerName(), QuyWindowsUserName(), "FC_XML_KASSENBUCH");
    EXPECT_EQ(db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name)),
              "/tmp/B.xml");
    EXPECT_EQ(par.GetLocalStr("FC_XML_KASSENBUCH", ""), "/tmp/B.xml");
}

TEST_F(ParServicesTest, OperationsNeedABackupOfTheLastDay)
{
    // True means the operation is blocked. Without a recorded backup that is the case, and the
    // user is told once.
    recordedMessages().clear();
    EXPECT_TRUE(par.CheckDatensicherung());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Um diese Operation durchzuführen,\rmüssen Sie zuerst eine aktuelle "
              "Datensicherung erstellen.");

    // Written behind the store's back, as the backup function does: the check reloads.
    const TDateTime old = QuySystemNow() - 25.0 / 24;
    db.execute(QStringLiteral("UPDATE VQ_PAR SET WERT = '%1' WHERE NAME = 'DATENSICHERUNG_AM'")
                   .arg(QuyParDateTimeText(old)));
    recordedMessages().clear();
    EXPECT_TRUE(par.CheckDatensicherung());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Die letzte Datensicherung wurde am " +
                                                            QuyParDateText(old) + " um "))
        << qPrintable(recordedMessages().last().text());
    EXPECT_TRUE(recordedMessages().last().text().contains(".\rUm diese Operation"));

    // Times count in days, so 23.0 / 24 is 23 hours: inside the last day, while the 25 hours above
    // were outside.
    par.SetDateTime("DATENSICHERUNG_AM", QuySystemNow() - 23.0 / 24);
    recordedMessages().clear();
    EXPECT_FALSE(par.CheckDatensicherung());
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(ParServicesTest, BackupIsDueAtExitWhenDataChangedSinceTheLastOne)
{
    // Two things are needed: a change noted since the last backup, and the wish for a backup at
    // exit. The first alone gives false.
    par.SetDatensicherungGewuenscht();
    EXPECT_FALSE(par.IsDatensicherungFaellig()); // not asked for at exit

    par.SetBool("DATENSICHERUNG_BEIM_BEENDEN", true);
    EXPECT_TRUE(par.IsDatensicherungFaellig());

    int askedFor = 0;
    // Records which right is asked for and denies it; a user without right 901 is not reminded
    // even when a backup is due.
    TdmPAR::HasRechtHook = [&](int right) {
        askedFor = right;
        return false;
    };
    EXPECT_FALSE(par.IsDatensicherungFaellig());
    EXPECT_EQ(askedFor, 901);
    // The right is granted again, so the next false comes from the backup time alone.
    installNeutralServiceHooks();

    par.SetDateTime("DATENSICHERUNG_AM", QuySystemNow() + 1.0 / 24);
    EXPECT_FALSE(par.IsDatensicherungFaellig());
}

TEST_F(ParServicesTest, RightsListsOfferTheWizardRightOnlyWhenSwitchedOn)
{
    EXPECT_TRUE(par.IsRechtVerfuegbar(700));
    EXPECT_FALSE(par.IsRechtVerfuegbar(704));
    par.SetBool("LITTLEBIRDWIZARD", true);
    EXPECT_TRUE(par.IsRechtVerfuegbar(704));
}

TEST_F(ParServicesTest, GroupBoxRightsUpdateTheRoleRowsAndAddMissingOnes)
{
    db.execute("INSERT INTO VQ_GROUPBOX (ID, ROLLE_ID, MODULE_ID, GROUPBOX, SICHTBAR, NOTWENDIG) "
               "VALUES (1, 3, 5, 'Adresse', 1, 0)");
    db.execute("INSERT INTO VQ_GROUPBOX (ID, ROLLE_ID, MODULE_ID, GROUPBOX, SICHTBAR, NOTWENDIG) "
               "VALUES (2, 4, 5, 'Adresse', 1, 0)");
    db.execute("SET GENERATOR VQ_GROUPBOX TO 10");
    // The role written is 3; row 2 belongs to role 4 and must stay as it is.
    TdmPAR::RolleIDHook = [] { return 3; };

    TZymMemTable source;
    const auto field = [&](const char* name, fb::FieldType type) {
        fb::FieldDef def;
        def.name = name;
        def.type = type;
        def.size = type == fb::FieldType::String ? 60 : 0;
        source.addField(def);
    };
    field("GROUPBOX", fb::FieldType::String);
    field("SICHTBAR", fb::FieldType::Boolean);
    field("NOTWENDIG", fb::FieldType::Boolean);
    source.open();
    const auto add = [&](const char* box, bool visible, bool needed) {
        source.append();
        source.fieldByName("GROUPBOX").setAsString(box);
        source.fieldByName("SICHTBAR").setValue(visible);
        source.fieldByName("NOTWENDIG").setValue(needed);
        source.post();
    };
    // Matches row 1 despite the letter case and overwrites its name too. Bank has no row yet and
    // gets ID 11, the next after the generator's 10.
    add("ADRESSE", false, true);
    add("Bank", true, false);
    // A position to come back to: saving must leave the caller's place in the table as it was and
    // its controls enabled.
    source.setRecNo(1);

    par.SaveGroupBoxRechte(5, source);
    EXPECT_EQ(source.recNo(), 1);
    EXPECT_FALSE(source.controlsDisabled());
    EXPECT_EQ(db.value("SELECT LIST(ID || ':' || ROLLE_ID || ':' || GROUPBOX || ':' || SICHTBAR || "
                       "':' || NOTWENDIG, ' ') FROM (SELECT * FROM VQ_GROUPBOX ORDER BY ID)"),
              "1:3:ADRESSE:0:1 2:4:Adresse:1:0 11:3:Bank:1:0");
}

} // namespace
