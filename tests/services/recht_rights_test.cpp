/*
 * Checks which rights, print templates, group boxes and default values TdmRecht gives the current
 * user. A test fills the tables, picks the user with login and asks the module. A user with a role
 * gets the rights of the role, a user without one those of his own rows. The module keeps what it
 * has read, so tests that change tables or settings afterwards call LoadRechte or dmRechtReloaded;
 * a change of the current user has the same effect.
 */
#include "base/rights_table.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QSet>

using namespace vt::test;

namespace {

using RechtRightsTest = RechtTest;

} // namespace

// A plain TEST without the fixture: the table and the caption functions need neither a database
// nor a module object.
TEST(RechtTable, HoldsEveryRightOnceWithItsCaption)
{
    const auto rechte = Rechte();
    ASSERT_EQ(rechte.size(), 67u);
    QSet<int> ids;
    for (const TRecht_Record& r : rechte)
        ids.insert(r.id);
    // As many different IDs as rows, so none occurs twice.
    EXPECT_EQ(ids.size(), 67);
    EXPECT_EQ(rechte.front().id, 100);
    EXPECT_EQ(rechte.back().caption, "Modul CSV-Export (Korrin)");

    EXPECT_EQ(TdmRecht::GetRechtBez(1400), "Tessaro");
    EXPECT_EQ(TdmRecht::GetRechtBez(501), "Mahn-Parameter bearbeitem");
    // An unknown ID gives an empty caption, not an error.
    EXPECT_EQ(TdmRecht::GetRechtBez(999), "");
    EXPECT_EQ(TdmRecht::GetFehltRechtText(1400), "Ihnen fehlt das Recht:\rTessaro\r");
}

TEST_F(RechtRightsTest, WithoutActiveUsersManagementIsOffAndOnlyTheAdministratorPasses)
{
    // The setting alone does not switch management on; the only user is inactive, so it stays off.
    setPar("MITRECHTEVERWALTUNG", "J");
    addUser(1, "Inaktiv", false);
    login(1);
    TdmRecht* recht = dmRecht();
    EXPECT_FALSE(recht->MitRechteverwaltung);
    // The two tests differ in this state: HasRecht grants the right, while CheckRecht refuses it
    // until Admin is set.
    EXPECT_TRUE(recht->HasRecht(100));
    EXPECT_FALSE(recht->CheckRecht(100, false));
    EXPECT_EQ(recordedMessages().count(), 0);

    EXPECT_FALSE(recht->CheckRecht(100, true));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "Ihnen fehlt das Recht:\rBearbeiter verwalten\r");

    recht->Admin = true;
    EXPECT_TRUE(recht->HasRecht(100));
    EXPECT_TRUE(recht->CheckRecht(100, true));
    // The line holds the caption and Ja or Nein, each ended by a semicolon; an unknown ID gives an
    // empty line.
    EXPECT_EQ(recht->GetRechtZeile(100), "Bearbeiter verwalten;Ja;");
    EXPECT_EQ(recht->GetRechtZeile(999), "");
}

TEST_F(RechtRightsTest, LoginReadsTheRightsAgainOnAModuleMadeBefore)
{
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Kasse')");
    addUser(1, "Anna", true, {}, 3);
    login(1);
    TdmRecht* recht = dmRecht();
    EXPECT_FALSE(recht->MitRechteverwaltung);

    // Switched on, and the role given a right, after the module read the rights.
    setPar("MITRECHTEVERWALTUNG", "J");
    db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (3, 1400)");
    // The rights are read again into the same object, so pointers fetched earlier stay valid.
    EXPECT_EQ(dmRechtReloaded(), recht);
    EXPECT_TRUE(recht->MitRechteverwaltung);
    EXPECT_TRUE(recht->HasRecht(1400));
    EXPECT_FALSE(recht->HasRecht(1402));
}

TEST_F(RechtRightsTest, ARoleGivesExactlyItsRightsAndTheUsersOwnRowsAreIgnored)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Kasse')");
    db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (3, 1400)");
    addUser(1, "Anna", true, {}, 3);
    addUser(2, "Bernd");
    // The same row for both users: it must not count for Anna, who has a role, but does for Bernd,
    // who has none.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1402)");
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (2, 1402)");
    login(1);

    TdmRecht* recht = dmRecht();
    EXPECT_TRUE(recht->MitRechteverwaltung);
    EXPECT_TRUE(recht->HasRecht(1400));
    EXPECT_TRUE(recht->CheckRecht(1400, true));
    EXPECT_FALSE(recht->HasRecht(1402));
    // 14 is the beginning of 1400; a search in a joined text of IDs could take it for a match.
    EXPECT_FALSE(recht->HasRecht(14));
    EXPECT_EQ(recht->GetRolleID(), 3);
    EXPECT_EQ(recht->GetRolleKurz(), "Kasse");
    EXPECT_EQ(recht->GetRechtZeile(1402),
              "Tessaro - Kassenbücher anderer Bearbeiter bearbeiten;Nein;");

    // Another current user is noticed at the next test: his own rights, no role.
    login(2);
    EXPECT_TRUE(recht->HasRecht(1402));
    EXPECT_FALSE(recht->HasRecht(1400));
    EXPECT_EQ(recht->GetRolleID(), 0);
    EXPECT_EQ(recht->GetRolleKurz(), "");
}

TEST_F(RechtRightsTest, DefaultInstitutionAndCarrierOnlyWithManagement)
{
    db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (7, 'Sonne')");
    addUser(21, "Anna", true, {}, 0, 7);
    db.execute("INSERT INTO VQ_ADR_V (ADR_ID, ART_ID, BEZ) VALUES (21, 61, '12')");
    login(21);
    // Both values are stored for the user, yet without management they come back as 0.
    EXPECT_EQ(dmRecht()->GetStandardKitaID(), 0);
    EXPECT_EQ(dmRecht()->GetBearbeiterVariable61(), 0);

    setPar("MITRECHTEVERWALTUNG", "J");
    // The module was made while management was off, so it has to read the setting again.
    dmRecht()->LoadRechte();
    EXPECT_EQ(dmRecht()->GetStandardKitaID(), 7);
    EXPECT_EQ(dmRecht()->GetBearbeiterVariable61(), 12);
}

TEST_F(RechtRightsTest, PrintTemplatesOfTheRoleOrAllWithRight103)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    db.execute("INSERT INTO VQ_DRUCKV (ID, DATEINAME) VALUES (5, 'Brief')");
    db.execute("INSERT INTO VQ_DRUCKV (ID, DATEINAME) VALUES (6, 'Liste')");
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (1, 'Leitung')");
    db.execute("INSERT INTO VQ_ROLLED (ROLLE_ID, DRUCKV_ID) VALUES (1, 5)");
    addUser(1, "Anna", true, {}, 1);
    login(1);
    // Role 1 has a row for template 5 and none for 6.
    EXPECT_TRUE(dmRecht()->HasDruckRecht(5));
    EXPECT_FALSE(dmRecht()->HasDruckRecht(6));

    // Right 103 opens template 6 as well, although VQ_ROLLED still has no row for it.
    db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (1, 103)");
    dmRecht()->LoadRechte();
    EXPECT_TRUE(dmRecht()->HasDruckRecht(6));
}

TEST_F(RechtRightsTest, GroupBoxesOfTheRoleMatchTrimmedAndInAnyCase)
{
    db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (2, 'Gruppe')");
    db.execute("INSERT INTO VQ_GROUPBOX (ID, ROLLE_ID, MODULE_ID, GROUPBOX, SICHTBAR, NOTWENDIG) "
               "VALUES (1, 2, 10, 'gb_Bank', 0, 1)");
    db.execute("INSERT INTO VQ_GROUPBOX (ID, ROLLE_ID, MODULE_ID, GROUPBOX, SICHTBAR, NOTWENDIG) "
               "VALUES (2, 0, 10, 'gb_Notiz', 0, 0)");
    // Management is not switched on in this test: the group box rows of a role apply without it.
    addUser(1, "Anna", true, {}, 2);
    login(1);

    struct Case
    {
        int module;
        const char* name;
        bool sichtbar, notwendig, gefunden;
    };
    // A box without a matching row for the role counts as visible and not required, with gefunden
    // false.
    const Case cases[] = {
        {10, "  GB_BANK ", false, true, true},
        {11, "gb_Bank", true, false, false},
        {10, "gb_Notiz", true, false, false}, // a row of users without a role
    };
    dmRecht()->LoadRechte();
    for (const Case& c : cases) {
        // The start values are the opposite of what the two misses expect, so the call has to set
        // all three.
        bool sichtbar = false, notwendig = true, gefunden = true;
        dmRecht()->GetGroupBoxRecht(c.module, QString::fromUtf8(c.name), sichtbar, notwendig,
                                    gefunden);
        EXPECT_EQ(sichtbar, c.sichtbar) << c.name;
        EXPECT_EQ(notwendig, c.notwendig) << c.name;
        EXPECT_EQ(gefunden, c.gefunden) << c.name;
    }
}

// The lists are read on their first use after a load and kept until the next load, which a
// change of the current user brings.
TEST_F(RechtRightsTest, RightsTemplatesAndGroupBoxesReadAgainAfterEachLoad)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    addUser(1, "Anna");
    addUser(2, "Bernd");
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1400)");
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (2, 1402)");
    login(1);
    TdmRecht* recht = dmRecht();
    // Asking is also what makes the module read its lists, so the first call fixes the state that
    // later inserts are compared with.
    const auto shown = [recht] {
        bool sichtbar = true, notwendig = false, gefunden = false;
        recht->GetGroupBoxRecht(10, QStringLiteral("gb_Bank"), sichtbar, notwendig, gefunden);
        return QList<bool>{recht->HasRecht(1400), recht->HasRecht(1402),
                           recht->CheckRecht(1400, false), recht->HasDruckRecht(5), gefunden};
    };
    EXPECT_EQ(shown(), (QList<bool>{true, false, true, false, false}));

    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1402)");
    db.execute("INSERT INTO VQ_DRUCKV (ID, DATEINAME) VALUES (5, 'Brief')");
    db.execute("INSERT INTO VQ_DRECHTE (BEARBEITER_ID, DRUCKV_ID) VALUES (1, 5)");
    // ROLLE_ID 0 marks a row for users without a role, which both Anna and Bernd are.
    db.execute("INSERT INTO VQ_GROUPBOX (ID, ROLLE_ID, MODULE_ID, GROUPBOX, SICHTBAR, NOTWENDIG) "
               "VALUES (1, 0, 10, 'gb_Bank', 0, 1)");
    // Four new rows are in the tables, but the lists read by the first call still answer.
    EXPECT_EQ(shown(), (QList<bool>{true, false, true, false, false}));
    recht->LoadRechte();
    EXPECT_EQ(shown(), (QList<bool>{true, true, true, true, true}));

    login(2);
    // The login alone brings the new load. Bernd has only 1402, template 5 was granted to Anna,
    // and the group box row applies to both.
    EXPECT_EQ(shown(), (QList<bool>{false, true, false, false, true}));
}

TEST_F(RechtRightsTest, FirstUserOfAnInstitutionIsTheLowestIdInactiveOnesIncluded)
{
    addUser(9, "Zora", true, {}, 0, 4);
    addUser(3, "Yves", false, {}, 0, 4);
    addUser(5, "Anna", true, {}, 0, 8);
    // User 9 was stored first and is active, yet 3 is returned because the lower ID wins.
    EXPECT_EQ(dmRecht()->GetErsterBearbeiterDerKita(4), 3);
    EXPECT_EQ(dmRecht()->GetErsterBearbeiterDerKita(8), 5);
    // An institution without users gives 0.
    EXPECT_EQ(dmRecht()->GetErsterBearbeiterDerKita(1), 0);
}
