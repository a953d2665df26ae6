/*
 * Checks who may work on a cash book and its entries: the owner may, another user needs right
 * 1402, and an entry dated up to the last closing is refused even with that right. The constructor
 * fills the tables before a test first asks dmRecht, and login picks the user the checks apply to.
 * The second argument of both checks decides whether a refusal also shows a message.
 */
#include "tests/services/recht_fixture.h"
#include "tests/support/recording_message_sink.h"

using namespace vt::test;

namespace {

// Two users with cash books of their own; Anna has only right 1400, Chef has 1402 too. Anna's
// account was closed on 31.12.2023.
class RechtKassenbuchTest : public RechtTest
{
protected:
    RechtKassenbuchTest()
    {
        setPar("MITRECHTEVERWALTUNG", "J");
        addUser(1, "Anna");
        addUser(2, "Chef");
        // Neither user has a role, so their rights come from their own rows in VQ_RECHTE.
        for (int user : {1, 2})
            db.execute(QStringLiteral("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) "
                                      "VALUES (%1, 1400)")
                           .arg(user));
        db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (2, 1402)");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, BEARBEITER, KABSCHLUSS) "
                   "VALUES (10, 'Kasse Anna', 1, '2023-12-31')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, BEARBEITER) VALUES (20, 'Kasse Chef', 2)");
        // The two entries lie on both sides of the limit: the closing day itself is still closed,
        // the day after is open.
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, DATUM) "
                   "VALUES (100, 10, 'Am Abschluss', '2023-12-31')");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, DATUM) "
                   "VALUES (101, 10, 'Danach', '2024-01-01')");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, DATUM) "
                   "VALUES (200, 20, 'Fremd', '2024-01-01')");
    }
};

const QString FehltTessaro = QStringLiteral("Ihnen fehlt das Recht:\rTessaro\r für dieses Konto");

} // namespace

TEST_F(RechtKassenbuchTest, OwnAccountsOnlyWithoutRight1402)
{
    login(1);
    EXPECT_TRUE(dmRecht()->CheckKassenbuch(10, true));
    EXPECT_FALSE(dmRecht()->CheckKassenbuch(20, false));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(dmRecht()->CheckKassenbuch(20, true));
    EXPECT_EQ(recordedMessages().last().text(), FehltTessaro);

    // The module stays the same; its next check already uses the rights of the new user.
    login(2);
    EXPECT_TRUE(dmRecht()->CheckKassenbuch(10, true));
}

TEST_F(RechtKassenbuchTest, EntriesUpToTheClosingDateAreRefused)
{
    login(1);
    EXPECT_TRUE(dmRecht()->CheckKassenbuchEintrag(101, true));
    EXPECT_FALSE(dmRecht()->CheckKassenbuchEintrag(100, false));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(dmRecht()->CheckKassenbuchEintrag(100, true));
    EXPECT_EQ(recordedMessages().last().text(), "Der letzte Kassenabschluss war am 31.12.2023");

    login(2); // right 1402 opens other books but not a closed period
    EXPECT_FALSE(dmRecht()->CheckKassenbuchEintrag(100, false));
    EXPECT_TRUE(dmRecht()->CheckKassenbuchEintrag(200, false));
}

TEST_F(RechtKassenbuchTest, AnEntryOfAnotherUsersBookIsRefusedWithOrWithoutMessage)
{
    // Entry 200 belongs to book 20, which has no closing date, so only the ownership can be the
    // reason for the refusal.
    login(1);
    EXPECT_FALSE(dmRecht()->CheckKassenbuchEintrag(200, false));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(dmRecht()->CheckKassenbuchEintrag(200, true));
    EXPECT_EQ(recordedMessages().last().text(), FehltTessaro);
}
