/*
 * Writes variables of addresses, institutions and groups through the setters and checks the stored
 * rows, mostly with direct SQL. Each kind of owner has its own table, keyed by the owner's ID and
 * a number, ART_ID, and typed values end up as text in BEZ. The fixture creates the owners first,
 * and the tests share one query with the routines, so it is closed after each read. The staff
 * colours go further, from the table into a global cache that outlives the test.
 */
#include "base/color_names.h"
#include "base/dates/date_time.h"
#include "base/errors.h"
#include "services/cache/object_colors.h"
#include "services/resolvers/variables.h"
#include "tests/services/services_database_fixture.h"

using namespace vt::test;

namespace {

// An address, an institution and a group to hang variables on; the query runs in the test's
// transaction, which the routines never commit.
class VariablesTest : public ServicesDatabaseTest
{
protected:
    VariablesTest()
    {
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (3, 'Sonne')");
        db.execute("INSERT INTO VQ_GRUPPE (ID, KITA_ID, GRUPPE) VALUES (4, 3, 'Igel')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, KITA_ID) VALUES (5, 'M', 'Maria', 3)");
        // Mona belongs to institution 9, not 3, so that loading the colours of one institution has
        // somebody to leave out.
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, KITA_ID) VALUES (6, 'M', 'Mona', 9)");
    }

    // The stored BEZ of a row of the current transaction; "<none>" without one.
    QString stored(const QString& table, const QString& owner, int id, int art)
    {
        // Table and column names can't be bound as parameters, so they are put into the text. The
        // two strings are replaced in one pass, and the numbers follow for %3 and %4.
        q.setSql(QStringLiteral("SELECT BEZ FROM %1 WHERE %2=%3 AND ART_ID=%4")
                     .arg(table, owner)
                     .arg(id)
                     .arg(art));
        q.execute();
        const QString text = q.eof() ? QStringLiteral("<none>") : q.field(0).asString();
        q.close();
        return text;
    }

    // The transaction belongs to the base class, whose members are built before this one, so the
    // pointer is valid here.
    fb::Query q{&db.transaction()};
};

} // namespace

TEST_F(VariablesTest, TypedValuesAreStoredAsTextsTrimmedAndBlankDeletes)
{
    // Zero is a value like others and is stored as "0"; a blank text is what deletes a row.
    SetKitaVInt(q, 3, 0, 1);
    SetKitaVBool(q, 3, true, 2);
    // Amounts are written with a decimal comma and without trailing zeros: 12.5 becomes "12,5" and
    // -3 stays "-3".
    SetKitaVCurr(q, 3, Currency::fromDouble(12.5), 3);
    SetKitaVDate(q, 3, TDateTime::encodeDate(2024, 3, 7), 4);
    SetKitaV(q, 3, "  A1 ", 5);
    SetGruppeVBool(q, 4, false, 6);
    SetGruppeVCurr(q, 4, Currency::fromDouble(-3), 7);
    SetAdrVInt(q, 5, 0, 8);
    SetAdrV(q, 5, " x ", 9);
    SetAdrV(q, 5, "y", 9); // the second write updates the row

    const struct
    {
        const char* table;
        const char* owner;
        int id;
        int art;
        const char* text;
    } cases[] = {
        {"VQ_KITA_V", "KITA_ID", 3, 1, "0"},     {"VQ_KITA_V", "KITA_ID", 3, 2, "J"},
        {"VQ_KITA_V", "KITA_ID", 3, 3, "12,5"},  {"VQ_KITA_V", "KITA_ID", 3, 4, "07.03.2024"},
        {"VQ_KITA_V", "KITA_ID", 3, 5, "A1"},    {"VQ_GRUPPEV", "GRUPPE_ID", 4, 6, "N"},
        {"VQ_GRUPPEV", "GRUPPE_ID", 4, 7, "-3"}, {"VQ_ADR_V", "ADR_ID", 5, 8, "0"},
        {"VQ_ADR_V", "ADR_ID", 5, 9, "y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.table, c.owner, c.id, c.art), QString::fromUtf8(c.text))
            << c.table << " " << c.art;

    QString text;
    GetKitaV(q, 3, text, 5);
    EXPECT_EQ(text, "A1");
    // The default 42 must not replace a stored zero. It is used below when the row is gone or its
    // text is no number.
    EXPECT_EQ(GetKitaVInt(q, 3, 42, 1), 0);
    EXPECT_EQ(GetAdrVInt(q, 5, 8), 0);

    // Rows 1, 9 and 6 were written above, so these calls show that a blank text removes an
    // existing row in each of the three tables.
    SetKitaV(q, 3, "   ", 1);
    SetAdrV(q, 5, "", 9);
    SetGruppeV(q, 4, " ", 6);
    EXPECT_EQ(stored("VQ_KITA_V", "KITA_ID", 3, 1), "<none>");
    EXPECT_EQ(stored("VQ_ADR_V", "ADR_ID", 5, 9), "<none>");
    EXPECT_EQ(stored("VQ_GRUPPEV", "GRUPPE_ID", 4, 6), "<none>");
    // The variable still holds "A1" from the earlier read, so this also shows that a missing row
    // empties the caller's text.
    GetAdrV(q, 5, text, 9);
    EXPECT_EQ(text, "");
    EXPECT_EQ(GetKitaVInt(q, 3, 42, 1), 42);
    EXPECT_EQ(GetKitaVInt(q, 3, 42, 5), 42); // "A1" is no number
}

TEST_F(VariablesTest, GroupZeroWritesNothing)
{
    SetGruppeV(q, 0, "Wert", 1);
    q.setSql("SELECT COUNT(*) FROM VQ_GRUPPEV");
    q.execute();
    EXPECT_EQ(q.field(0).asInteger(), 0);
    q.close();
}

TEST_F(VariablesTest, ColoursKeepTheMemoAndNameBothColours)
{
    // The row exists beforehand with a text and a memo: the text has to be replaced by the colour
    // names while the memo survives.
    db.execute("INSERT INTO VQ_ADR_V (ADR_ID, ART_ID, BEZ, MEM) VALUES (5, 51, 'alt', 'Notiz')");
    // The text colour is passed before the background, but BEZ names the background first. Red is
    // the low byte, so 0x0000FF is clRed.
    SetAdrVFarbe(q, 5, 0xFFFFFF, 0x0000FF, 51);
    q.setSql("SELECT BEZ, MEM, HGFARBE, VGFARBE FROM VQ_ADR_V WHERE ADR_ID=5 AND ART_ID=51");
    q.execute();
    EXPECT_EQ(q.field(0).asString(), "clRed;clWhite;");
    EXPECT_EQ(q.field(1).asString(), "Notiz");
    EXPECT_EQ(q.field(2).asInteger(), 0x0000FF);
    EXPECT_EQ(q.field(3).asInteger(), 0xFFFFFF);
    q.close();

    // Address 6 has no row yet, so this one is created. A colour without a name is written as a
    // dollar sign and eight hex digits, which the parser turns back into the same number.
    SetAdrVFarbe(q, 6, 0, 0x123456, 51);
    EXPECT_EQ(stored("VQ_ADR_V", "ADR_ID", 6, 51), "$00123456;clBlack;");
    EXPECT_EQ(QuyStringToColorDef("$00123456", -1), 0x123456);
}

TEST_F(VariablesTest, StaffColoursOfOneInstitutionOrAll)
{
    SetAdrVFarbe(q, 5, 0xFFFFFF, 0x00FF00, 51);
    SetAdrVFarbe(q, 6, 0, 0xFF0000, 51);
    // A plain text under another number, which must not be taken for a colour of address 5.
    SetAdrV(q, 5, "anderes", 52);

    // Fetches the cached list anew at each call, because every load below changes it.
    const auto staff = [] { return objectColors().colors(ObjectColors::Kind::Mitarbeiter); };
    LoadMitarbeiterFarben(q, 3);
    ASSERT_EQ(staff().size(), 1);
    EXPECT_EQ(staff()[0].id, 5);
    EXPECT_EQ(staff()[0].color, 0x00FF00);
    EXPECT_EQ(staff()[0].textColor, 0xFFFFFF);

    // Institution 0 stands for all of them, so Mona of institution 9 is now included.
    LoadMitarbeiterFarben(q, 0);
    EXPECT_EQ(staff().size(), 2);
    // The cache is global and would carry these colours into later tests.
    objectColors().setColors(ObjectColors::Kind::Mitarbeiter, {});
}

TEST_F(VariablesTest, KitaFieldWritesNullForZeroAndTakesOnlyColumnNames)
{
    // Tells a null column apart from a stored zero, which would read as "0".
    const auto traeger = [this] {
        q.setSql("SELECT TRAEGER_ID FROM VQ_KITA WHERE ID=3");
        q.execute();
        const QString text = q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString();
        q.close();
        return text;
    };
    SetKitaField(q, 3, 17, "TRAEGER_ID");
    EXPECT_EQ(traeger(), "17");
    SetKitaField(q, 3, 0, "TRAEGER_ID");
    EXPECT_EQ(traeger(), "<null>");
    // The column name is checked before use: this text would otherwise set a second column in the
    // same statement.
    EXPECT_THROW(SetKitaField(q, 3, 1, "TRAEGER_ID = 1, KURZ"), QuyException);
}

TEST_F(VariablesTest, DemoInstitutionVariables)
{
    SetDemoKitaVariablen(q, 3, 77);
    // Sorting by number makes the first and last rows the lowest and highest ART_ID, which the
    // checks below rely on.
    q.setSql("SELECT ART_ID, BEZ FROM VQ_KITA_V WHERE KITA_ID=3 ORDER BY ART_ID");
    q.execute();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows.append(q.field(0).asString() + u'=' + q.field(1).asString());
    q.close();
    EXPECT_EQ(rows.size(), 18);
    // The 77 passed in above arrives as the value of variable 11099.
    EXPECT_EQ(rows.first(), "11099=77");
    EXPECT_EQ(rows.last(), "11504=1815");
    // The leading zero survives because the values are texts.
    EXPECT_TRUE(rows.contains("11502=0645"));
}
