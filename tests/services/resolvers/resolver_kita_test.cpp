/*
 * Checks the texts that the institution and group resolvers give for a variable name. The
 * constructor links one institution to its addresses and staff, and kita() and gruppe() each ask
 * for one variable of a row. Values come from the row itself, from a linked address or, for
 * numbers such as the institution's kind or its bank code, from the lookup tables.
 */
#include "services/resolvers/dm_get_gruppe.h"
#include "services/resolvers/dm_get_kita.h"
#include "tests/services/resolvers/resolver_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// An institution with its address, provider, youth office, head and municipality, whose
// district is another address; a group with a head and a second carer.
class ResolverKitaTest : public ResolverTest
{
protected:
    ResolverKitaTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, PLZ, ORT, TEL1, ANREDE) "
                   "VALUES (1, 'E', 'Kita-Adr', 'Kita Sonnenschein', '12345', 'Dorf', '0815', "
                   "'')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (2, 'T', 'Träger e.V.')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (3, 'J', 'Jugendamt Nord')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (4, 'M', 'Leitung')");
        // The district goes in before the municipality because row 5 refers to it by LANDKREIS_ID.
        // The links then run from institution 1 through BV_KOMMUNE to 5 and on to 6.
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, ORT) "
                   "VALUES (6, 'L', 'Kreis', 'Landkreis Süd', 'Kreisstadt')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, NAM, LANDKREIS_ID) "
                   "VALUES (5, 'K', 'Gemeinde', 'Gemeinde Dorf', 6)");
        db.execute("INSERT INTO VQ_KITA (ID, KURZ, ADR_ID, TRAEGER_ID, JUGENDAMT_ID, BV_KOMMUNE, "
                   "MIT_LEITERIN, OEFFVV, MAXKINDER, KITAART_ID, BVBLZ) "
                   "VALUES (1, 'Sonne', 1, 2, 3, 5, 4, '07:15', 40, 7, '10020030')");
        db.execute("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ, MIT1_ID, GFKIBIZ, FF_KATEGORIE) "
                   "VALUES (1, 1, 'Bären', 4, 4, 7)");
        db.execute("INSERT INTO VQ_GRUPPE (ID, KITA_ID, KURZ, GFKIBIZ, BEM) "
                   "VALUES (2, 1, 'Igel', 1, 'b')");
        lookups.univers = {{7, {"KG", "Kindergarten"}}};
        lookups.banks = {{"10020030", "Testbank"}};
        lookups.staff = {{4, "Leitung"}};
        lookups.settings = {{"KITA_BEZ_FF_02", "Kita 2"}, {"GRUPPE_BEZ_FF_02", "Gruppe 2"}};
    }

    // def is more than a fallback: a dotted text such as KITA.KOMMUNE.NAM names the linked address
    // to read from.
    QString kita(const QString& name, const QString& def = {}, bool useDefault = false, int id = 1)
    {
        QString result = "alt";
        dmGetKita()->GetVariable(id, name, result, def, useDefault);
        return result;
    }
    QString gruppe(int id, const QString& name)
    {
        QString result = "alt";
        dmGetGruppe()->GetVariable(id, name, result, QString(), false);
        return result;
    }
};

TEST_F(ResolverKitaTest, InstitutionVariables)
{
    // With KITA.LANDKREIS.ORT the path goes by municipality 5 to district 6 and gives Kreisstadt,
    // not the Dorf of the institution's own address. FEHLT is no field of the municipality, so the
    // dotted text comes back as it was. An empty name stands for the short name.
    const struct
    {
        const char* name;
        const char* defaultText;
        const char* expected;
    } cases[] = {
        {"", "", "Sonne"},
        {"KITAKURZ", "", "Sonne"},
        {"NAM", "", "Kita Sonnenschein"},
        {"TEL", "", "0815"},
        {"PLZORT", "", "12345 Dorf"},
        {"TRAEGER", "", "Träger e.V."},
        {"JUGENDAMT", "", "Jugendamt Nord"},
        {"LEITERINK", "", "Leitung"},
        {"MIT_STELLVK", "", ""},
        {"KITAART", "", "KG"},
        {"KITAARTL", "", "Kindergarten"},
        {"BVBANK", "", "Testbank"},
        {"OEFFVV", "", "07:15"},
        {"OEFFVB", "", ""},
        {"PLAETZE", "", "40"},
        {"Bezeichnung_FF_02", "", "Kita 2"},
        {"ORT", "KITA.LANDKREIS.ORT", "Kreisstadt"},
        {"NAM", "KITA.KOMMUNE.NAM", "Gemeinde Dorf"},
        {"Z", "KITA.KOMMUNE.FEHLT", "KITA.KOMMUNE.FEHLT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kita(c.name, c.defaultText, true), c.expected) << c.name << " " << c.defaultText;
}

TEST_F(ResolverKitaTest, UnknownNamesAndTheEmptyId)
{
    EXPECT_EQ(kita("FEHLT", "[KITA.FEHLT]", true), "[KITA.FEHLT]");
    EXPECT_EQ(kita("FEHLT", "[KITA.FEHLT]", false), "");
    // An id of 0 gives an empty text even with a default allowed.
    EXPECT_EQ(kita("KURZ", "d", true, 0), "");
}

TEST_F(ResolverKitaTest, DiamantNumbersAreReadOncePerInstitution)
{
    db.execute("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, 15140, '4711')");
    db.execute("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, 15141, '12')");
    EXPECT_EQ(dmGetKita()->GetDiamantKennungF(1), 4711);
    // The number has already been read for institution 1, so it stays 4711 despite the update.
    // GetDiamantKennungK takes its value from the other row, 15141, and gives 12.
    db.execute("UPDATE VQ_KITA_V SET BEZ = '99' WHERE ART_ID = 15140");
    EXPECT_EQ(dmGetKita()->GetDiamantKennungF(1), 4711);
    EXPECT_EQ(dmGetKita()->GetDiamantKennungK(1), 12);
    EXPECT_EQ(dmGetKita()->GetDiamantKennungK(0), 0);
}

TEST_F(ResolverKitaTest, GroupVariables)
{
    // Staff columns come back as the short name from the lookups, not as the id. GFKIBIZ 4 has no
    // text there and gives an empty one, while 1 gives "I". Names are matched whatever their case,
    // as bezeichnung_ff_02 shows.
    const struct
    {
        int id;
        const char* name;
        const char* expected;
    } cases[] = {
        {1, "", "Bären"},
        {1, "MIT1_ID", "Leitung"},
        {1, "ERZIEHERIN_1", "Leitung"},
        {1, "LEITERINL", "Leitung"},
        {1, "MIT3_ID", ""},
        {1, "GFKIBIZK", ""},
        {2, "GFKIBIZK", "I"},
        {2, "GFKIBIZL", "Gruppe mit Kindern von 2 Jahren bis zur Einschulung"},
        {1, "FF_KATEGORIEL", "Kindergarten"},
        {1, "bezeichnung_ff_02", "Gruppe 2"},
        {1, "BEMEXISTS", "FALSCH"},
        {2, "BEMEXISTS", "WAHR"},
        {0, "KURZ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gruppe(c.id, c.name), c.expected) << c.id << " " << c.name;
}

} // namespace
