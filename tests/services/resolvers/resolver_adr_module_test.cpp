/*
 * Checks TdmAdr on three jobs: deriving a salutation from a row in memory, testing mandate
 * references for clashes and wrong characters, and turning an address into a list of named texts.
 * Two addresses with the same bank code are the data; country and bank texts come from the lookups
 * the constructor fills. What the user would be told is read from recordedMessages().
 */
#include "base/db/mem_table.h"
#include "services/dm_adr.h"
#include "tests/services/resolvers/resolver_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class ResolverAdrModuleTest : public ResolverTest
{
protected:
    ResolverAdrModuleTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, GESCHL, BLZ, STAATSANG, "
                   "MANDATSREFERENZ, PLZ, BERUFSTAETIG) VALUES (1, '1', 'Muster', 'Muster', "
                   "'m', '10020030', 8, 'M-1', '12345', 'N')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, MANDATSREFERENZ) "
                   "VALUES (2, '2', 'Zweite', '10020030', 'M-2')");
        lookups.univers = {{8, {"D", "Deutschland"}}};
        lookups.banks = {{"10020030", "Testbank"}};
    }

    // Bound after the base class has set the lookups, but before the constructor body adds the
    // rows; the base destructor deletes the object.
    TdmAdr& adr = *dmAdr();
};

QString valueOf(const QuyNameList& list, const QString& name)
{
    return QuyListLookup(list, name, false);
}

TEST_F(ResolverAdrModuleTest, SalutationFromTheGender)
{
    TZymMemTable row;
    for (const char* name : {"GESCHL", "ANREDE", "NAM", "VOR", "AN1", "AN2"})
        row.addField({QLatin1String(name), fb::FieldType::String, 60});
    row.open();
    row.append();
    row.fieldByName("GESCHL").setAsString("w");
    row.fieldByName("NAM").setAsString("Muster");
    row.fieldByName("VOR").setAsString("Anna");
    adr.SetAnredeFromGeschlecht(&row);
    EXPECT_EQ(row.fieldByName("ANREDE").asString(), "SGF Muster");
    EXPECT_EQ(row.fieldByName("AN1").asString(), "Frau ");
    EXPECT_EQ(row.fieldByName("AN2").asString(), "Anna Muster");

    row.fieldByName("GESCHL").setAsString("M");
    // A filled AN1 is kept, while ANREDE is rewritten although it still holds "SGF Muster".
    row.fieldByName("AN1").setAsString("Familie");
    adr.SetAnredeFromGeschlecht(&row);
    EXPECT_TRUE(row.fieldByName("ANREDE").asString().startsWith("SGH Muster"));
    EXPECT_EQ(row.fieldByName("AN1").asString(), "Familie");

    row.fieldByName("GESCHL").setAsString("X");
    row.fieldByName("ANREDE").clear();
    adr.SetAnredeFromGeschlecht(&row);
    EXPECT_TRUE(row.fieldByName("ANREDE").isNull());
}

TEST_F(ResolverAdrModuleTest, MandateReferenceCheck)
{
    // A result of true means the reference is refused. An empty one and the address's own pass
    // without a message.
    EXPECT_FALSE(adr.CheckMandatsreferenz(1, "", true));
    EXPECT_FALSE(adr.CheckMandatsreferenz(1, "M-1", true));
    EXPECT_EQ(recordedMessages().count(), 0);

    EXPECT_TRUE(adr.CheckMandatsreferenz(1, "M-2", true));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Die Mandatsreferenz M-2 existiert bereits für\rZweite");

    EXPECT_TRUE(adr.CheckMandatsreferenz(1, "Müller", true));
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        "Die Mandatsreferenz enthält falsche Zeichen.\r\nFalsch Müller<> richtig wäre z.B: "));
    // The last argument decides on the message alone: the clash still gives true, but the count
    // stays at 2.
    EXPECT_TRUE(adr.CheckMandatsreferenz(1, "M-2", false));
    EXPECT_EQ(recordedMessages().count(), 2);
    // An apostrophe in the reference stays part of the literal.
    EXPECT_FALSE(adr.CheckMandatsreferenz(1, "M'2", false));
}

TEST_F(ResolverAdrModuleTest, AddressListWithDerivedEntries)
{
    QuyNameList list{{"ALT", TStringObj{"x"}}};
    EXPECT_TRUE(adr.FillAdrList(1, list, true));
    EXPECT_EQ(valueOf(list, "ALT"), "");
    EXPECT_EQ(valueOf(list, "KURZ"), "Muster");
    // Number 8 becomes the short text under STAATSANG and the long one under STAATS; entries
    // without a value read as empty.
    EXPECT_EQ(valueOf(list, "STAATSANG"), "D");
    EXPECT_EQ(valueOf(list, "STAATS"), "Deutschland");
    EXPECT_EQ(valueOf(list, "HERKUNFTL"), "");
    EXPECT_EQ(valueOf(list, "BANK"), "Testbank");
    EXPECT_EQ(valueOf(list, "HERRNFRAUNAME"), "Herrn Muster");
    EXPECT_EQ(valueOf(list, "BERUFSTAETIGL"), "Nein");
    EXPECT_EQ(valueOf(list, "PLZORT"), "12345");
    EXPECT_EQ(valueOf(list, "GEB"), "");

    EXPECT_EQ(adr.CountAdrWithBLZ("10020030"), 2);
    EXPECT_EQ(adr.CountAdrWithBLZ("1\" OR \"\"=\""), 0);
    // Both keys describe address 1, the one FillAdrList was asked for, so they need that call
    // first.
    EXPECT_EQ(adr.GetStammKey(adr.dt_Adr), "Muster12345");
    EXPECT_EQ(adr.GetBankKey(adr.dt_Adr), "10020030");
}

} // namespace
