/*
 * Checks the texts that dmGetAdr() derives from an address row by variable name, and at the end
 * the same kind of access to a print template row through dmGet_DT(). The constructor sets up four
 * addresses and the lookup texts; var() asks for one variable on a fixed day. The shared object
 * holds on to the address it read last, which decides what a test sees after changing a row.
 */
#include "base/fb/data_set.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_dt.h"
#include "tests/services/resolvers/resolver_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class ResolverAdrTest : public ResolverTest
{
protected:
    ResolverAdrTest()
    {
        // Address 1 carries the awkward values: a postcode with a leading blank, an AN2 of blanks
        // and a birthday on 29 February. Address 3 has its kind in lower case, and 17 has no name
        // at all.
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR, PLZ, ORT, STR, AN1, AN2, GESCHL,"
                   " GEB, FAMST, STAATSANG, BLZ, IBAN, BEM, BERUFSTAETIG) VALUES (1, '1', 'Muster',"
                   " 'Muster', 'Anna', ' 1234', 'Dorf', 'Weg 1', 'Frau', '  ', 'W', '2016-02-29',"
                   " 7, 8, '10020030', 'DE02120300000000202051', 'x', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, VOR) "
                   "VALUES (2, 'T', 'Stadtwerke', 'Werke', 'Stadt')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (3, 'b', 'Bea')");
        db.execute("INSERT INTO VQ_ADR (ID, ART) VALUES (17, 'T')");
        lookups.univers = {{7, {"verh", "verheiratet"}}, {8, {"D", "Deutschland"}}};
        lookups.banks = {{"10020030", "Testbank"}};
        lookups.settings = {{"EB12W_BEZ_FF_01", "Eltern 1"},
                            {"BEARBEITER_BEZ_FF_01", "Bearbeiter 1"},
                            {"ADR_BEZ_FF_01", "Adresse 1"}};
    }

    QString var(int id, const QString& name, const QString& def = {}, bool useDefault = false)
    {
        // Preset so that a call which leaves result alone shows up as "alt". The day is one short
        // of address 1's eighth birthday, so the age is still 7 years.
        QString result = "alt";
        dmGetAdr()->GetVariable(id, name, result, TDateTime::encodeDate(2024, 2, 28), def,
                                useDefault);
        return result;
    }
};

TEST_F(ResolverAdrTest, DerivedVariablesOfAnAddressRow)
{
    // PLZ_4 counts in the trimmed "1234" and gives 4, and PLZ_5 is past its end; GEB_JJJJ_3 is the
    // third digit of 2016. BRIEFANSCHRIFT drops the blank AN2 instead of leaving an empty line.
    // The kind picks the title: 1 gives Eltern 1, b Bearbeiter 1 and T Adresse 1.
    const struct
    {
        int id;
        const char* name;
        const char* expected;
    } cases[] = {
        {1, "", "Muster"},
        {2, "ZAHLER_KURZ_ART", "Stadtwerke (T)"},
        {1, "ZAHLER_KURZ_ART", "Muster, Anna (1.EB)"},
        {1, "NAM_VOR_ART", "Muster, Anna (1.EB)"},
        {2, "NAM_VOR_ART", "Werke, Stadt"},
        {2, "ZAHLER_KURZ", "Stadtwerke"},
        {1, "ZAHLER_KURZ", "Muster, Anna"},
        {1, "NACHNAME_VORNAME", "Muster, Anna"},
        {3, "VORNAME_NACHNAME", "Bea"},
        {1, "PLZ_4", "4"},
        {1, "PLZ_5", ""},
        {1, "PLZORTSTR", "1234 Dorf, Weg 1"},
        {1, "KURZPLZORT", "Muster, 1234 Dorf"},
        {1, "BRIEFANSCHRIFT", "Frau\r\nWeg 1\r\n1234 Dorf"},
        {1, "GESCHLECHT", "weiblich"},
        {1, "XWENNWEIBLICH", "X"},
        {1, "XWENNMAENNLICH", " "},
        {1, "ALTER_INJAHREN", "7 Jahre"},
        {1, "GEB_JJJJ_3", "1"},
        {1, "GEBURTSTAG_MONAT", "02"},
        {2, "GEBURTSTAG_TAG", ""},
        {1, "FAMST", "verh"},
        {1, "FAMILIENSTANDL", "verheiratet"},
        {1, "STAATS", "Deutschland"},
        {1, "STAATSANG", "D"},
        {1, "BANK", "Testbank"},
        {1, "IBAN_L", "DE02 1203 0000 0000 2020 51"},
        {1, "BERUFSTAETIGL", "Ja"},
        {1, "bemexists", "WAHR"},
        {2, "BEMEXISTS", "FALSCH"},
        {1, "Bezeichnung_FF_01", "Eltern 1"},
        {3, "BEZEICHNUNG_FF_01", "Bearbeiter 1"},
        {2, "Bezeichnung_FF_01", "Adresse 1"},
        {2, "Bezeichnung_FF_11", ""},
        {1, "ORT", "Dorf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(var(c.id, c.name), c.expected) << c.id << " " << c.name;
}

TEST_F(ResolverAdrTest, UnknownNamesGiveTheDefaultOnlyWhenAsked)
{
    EXPECT_EQ(var(1, "GIBTESNICHT", "[ADR.GIBTESNICHT]", true), "[ADR.GIBTESNICHT]");
    EXPECT_EQ(var(1, "GIBTESNICHT", "[ADR.GIBTESNICHT]", false), "");
    // A known field never gives the default, even when it is empty.
    EXPECT_EQ(var(2, "TEL1", "x", true), "");
}

TEST_F(ResolverAdrTest, TheLoadedAddressIsKeptUntilAnotherIdIsAsked)
{
    EXPECT_EQ(var(0, "KURZ"), "");
    EXPECT_EQ(var(0, "PLZORT"), "");
    EXPECT_EQ(var(2, "KURZ"), "Stadtwerke");
    db.execute("UPDATE VQ_ADR SET KURZ = 'Neu' WHERE ID = 2");
    // Same id, so the old row answers. Asking for address 1 pushes it out, and the next request
    // for 2 reads the table again.
    EXPECT_EQ(var(2, "KURZ"), "Stadtwerke");
    EXPECT_EQ(var(1, "KURZ"), "Muster");
    EXPECT_EQ(var(2, "KURZ"), "Neu");
}

TEST_F(ResolverAdrTest, SingleValues)
{
    TdmGetAdr& adr = *dmGetAdr();
    // Without a name the holder is put together from kind and id.
    EXPECT_EQ(adr.GetKontoinhaber(17), "T-17");
    EXPECT_EQ(adr.GetKontoinhaber(2), "Stadtwerke");
    EXPECT_EQ(adr.GetIBAN(1), "DE02120300000000202051");
    EXPECT_EQ(adr.GetDateField(1, "GEB"), TDateTime::encodeDate(2016, 2, 29));
    EXPECT_EQ(adr.GetDateField(99, "GEB"), TDateTime(0));
    EXPECT_EQ(adr.GetIntVariable(1, "FAMST"), 0); // the short text, no number
    EXPECT_EQ(adr.GetIntVariable(1, "STAATSANG"), 0);
    EXPECT_EQ(adr.GetIntVariable(1, "ID"), 1);
}

TEST_F(ResolverAdrTest, PrintTemplateRowHidesItsContent)
{
    db.execute("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME, INHALT) "
               "VALUES (1, 'V', 'BRIEFPAPIER', 'A.VOR', 'Inhalt')");
    fb::Transaction tr(&datenbank.dbMandant);
    fb::DataSet row(&tr);
    row.setSelectSql("SELECT * FROM VQ_DRUCKV");
    row.open();
    QString result;
    // The content gives an empty text even though a default is allowed; the default comes back for
    // a name the row does not have, such as FEHLT.
    dmGet_DT()->GetDruckVVariable(row, "inhalt", result, "d", true);
    EXPECT_EQ(result, "");
    dmGet_DT()->GetDruckVVariable(row, "DATEINAME", result, "d", true);
    EXPECT_EQ(result, "A.VOR");
    dmGet_DT()->GetDruckVVariable(row, "FEHLT", result, "d", true);
    EXPECT_EQ(result, "d");
}

} // namespace
