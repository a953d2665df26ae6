/*
 * Checks the routines that give a data field its caption, width, alignment and displayed text.
 * They are applied to fields of an in-memory table, and the tests compare displayText with what
 * the field really holds, since formatting must not alter the value. Names for ids come from
 * functions in the global databaseHooks, which one test fills with its own. The fixture therefore
 * saves the hooks before each test and puts them back afterwards.
 */
#include "base/constant_tables.h"
#include "base/db/mem_table.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "database/startup_hooks.h"

#include <gtest/gtest.h>

using fb::FieldType;

namespace {

// A single-digit day and month, so that the leading zeros in 05.03.2024 are tested too.
const TDateTime March5 = TDateTime::encodeDate(2024, 3, 5);
// Has seconds as well, which the default format for date and time is expected to drop: 14:07:30
// shows as 14:07.
const TDateTime March5At1407 = TDateTime::encodeDateTime(2024, 3, 5, 14, 7, 30);

// One row with a field of every kind the display operations handle.
class FieldDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be taken before a test changes a hook, because TearDown writes this copy back.
        savedHooks_ = databaseHooks();
        table.addField({.name = "ID", .type = FieldType::Integer});
        table.addField({.name = "TEXT", .type = FieldType::String, .size = 40});
        table.addField({.name = "BETRAG", .type = FieldType::Currency});
        table.addField({.name = "BCD", .type = FieldType::Bcd, .scale = 4});
        table.addField({.name = "DATUM", .type = FieldType::Date});
        table.addField({.name = "ZEIT", .type = FieldType::Time});
        table.addField({.name = "STAMP", .type = FieldType::DateTime});
        table.open();
        // The tests write their values into this one row, and it is not posted.
        table.append();
    }
    // databaseHooks returns a reference, so the assignment replaces the global hooks themselves.
    // Without it, lambdas set in one test would still answer in the next.
    void TearDown() override { databaseHooks() = savedHooks_; }

    fb::Field& field(const char* name) { return table.fieldByName(QString::fromLatin1(name)); }

    TZymMemTable table;

private:
    DatabaseHooks savedHooks_;
};

TEST_F(FieldDisplayTest, CaptionsWidthsAndAlignments)
{
    // One call of a display routine and what it must leave on the field. The lambdas take the
    // field as a pointer, because the same call is repeated with null.
    struct Case
    {
        const char* what;
        std::function<void(fb::Field*)> set;
        QString label;
        int width;
        Qt::Alignment alignment;
    };
    // Covers the fallbacks along with the plain cases: a caption that is empty or only blanks
    // gives way to the routine's own, and a width of 0 becomes 30 for a short name but 15 for a
    // date. Text columns end up on the left, dates and amounts on the right.
    const Case cases[] = {
        {"Einrichtung, three blanks", [](auto f) { SetEinrichtungField(f, "   "); }, "Einrichtung",
         30, Qt::AlignLeft},
        {"Einrichtung, given", [](auto f) { SetEinrichtungField(f, "Kita"); }, "Kita", 30,
         Qt::AlignLeft},
        {"Bezeichnung, empty", [](auto f) { SetBezeichnungField(f, "", 40); }, "Bezeichnung", 40,
         Qt::AlignLeft},
        {"Kurzname, width 0", [](auto f) { SetKurznameField(f, "", 0); }, "Kurzname", 30,
         Qt::AlignLeft},
        {"Kurzname, given", [](auto f) { SetKurznameFieldAny(f, "Name", 12); }, "Name", 12,
         Qt::AlignLeft},
        {"Titel", [](auto f) { SetTitelField(f); }, "Titel", 30, Qt::AlignLeft},
        {"Bearbeiter", [](auto f) { SetBearbeiterField(f); }, "Bearbeiter", 30, Qt::AlignLeft},
        {"FIB date, width 0", [](auto f) { SetFIBDatumField(f, "", 0); }, "Datum", 15,
         Qt::AlignRight},
        {"FIB date, width 8", [](auto f) { SetFIBDatumField(f, "Von", 8); }, "Von", 8,
         Qt::AlignRight},
        {"Erstellt am", [](auto f) { SetErstelltAmField(f); }, "Erstellt am", 10, Qt::AlignRight},
        {"BLZ", [](auto f) { SetBLZField(f); }, "Bankleitzahl", 12, Qt::AlignLeft},
        {"Status letter", [](auto f) { SetStatusKennField(f); }, "S", 1, Qt::AlignLeft},
        {"Geschlecht", [](auto f) { SetGeschlechtField(f); }, "Geschlecht", 10, Qt::AlignLeft},
        {"Status", [](auto f) { SetStatusField(f); }, UniversTitelText(14), 30, Qt::AlignLeft},
        {"EG input kind", [](auto f) { SetEGEingabeArtField(f); }, "Parameter", 25, Qt::AlignLeft},
        {"Rolle", [](auto f) { SetRolleField(f); }, "Benutzergruppe", 25, Qt::AlignLeft},
        {"Ausgaben", [](auto f) { SetAusgabenField(f); }, "Ausgaben", 10, Qt::AlignRight},
        {"Einnahmen", [](auto f) { SetEinnahmenField(f); }, "Einnahmen", 10, Qt::AlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A number field starts right-aligned, so "left" shows that the routine set it.
        TZymMemTable fresh;
        // A new table for each case keeps the caption or width of one routine from passing for the
        // work of the next. It is never opened, as these properties belong to the field and need
        // no row.
        fresh.addField({.name = "ID", .type = FieldType::Integer});
        fb::Field& f = fresh.fieldByName("ID");
        c.set(&f);
        EXPECT_EQ(f.displayLabel(), c.label);
        EXPECT_EQ(f.displayWidth(), c.width);
        EXPECT_EQ(f.alignment(), c.alignment);
        c.set(nullptr); // a missing field is no error
    }
    // The Status case takes its expected caption from this same function, so two empty texts would
    // have matched there unnoticed.
    EXPECT_FALSE(UniversTitelText(14).isEmpty());
}

TEST_F(FieldDisplayTest, AmountsShowFormattedAndCurrencyHidesZero)
{
    fb::Field& betrag = field("BETRAG");
    fb::Field& bcd = field("BCD");
    fb::Field& text = field("TEXT");
    text.setDisplayLabel("Alt");
    // Sets only the format and alignment; the caption given before must survive.
    SetBetragFormat(&text);
    EXPECT_EQ(text.displayLabel(), "Alt");
    EXPECT_EQ(text.alignment(), Qt::AlignRight);

    SetBetragField(&bcd, "");
    EXPECT_EQ(bcd.displayLabel(), "BCD"); // an empty caption falls back to the name
    // The pattern is written with a comma for thousands and a point for decimals, yet the output
    // uses German separators, as in -1.234,57.
    EXPECT_EQ(bcd.displayFormat(), "#,##0.00");
    bcd.setAsCurrency(Currency::fromDouble(0));
    EXPECT_EQ(bcd.displayText(), "0,00");
    // Four decimals are stored and two are shown, so the display rounds .5678 up to ,57.
    bcd.setAsCurrency(Currency::fromDouble(-1234.5678));
    EXPECT_EQ(bcd.displayText(), "-1.234,57");

    // Unlike the amount format above, which shows 0,00, the currency display leaves a zero blank.
    // The isNull check tells this zero from a cleared field, which looks the same.
    SetWaehrungField(&betrag, "Betrag");
    betrag.setAsCurrency(Currency::fromDouble(0));
    EXPECT_EQ(betrag.displayText(), "");
    EXPECT_FALSE(betrag.isNull());
    betrag.setAsCurrency(Currency::fromDouble(1234567.5));
    EXPECT_EQ(betrag.displayText(), "1.234.567,50");
    EXPECT_EQ(betrag.asCurrency(), Currency::fromDouble(1234567.5));
    betrag.clear();
    EXPECT_EQ(betrag.displayText(), "");
}

TEST_F(FieldDisplayTest, DatesShowShortDateAndEmptyForZero)
{
    fb::Field& datum = field("DATUM");
    fb::Field& stamp = field("STAMP");
    SetDatumField(&datum);
    SetErstelltAmField(&stamp);
    // Nothing has been assigned yet, so this is the null case; the zero date that follows must
    // look the same.
    EXPECT_EQ(datum.displayText(), "");
    datum.setAsDateTime(TDateTime(0));
    stamp.setAsDateTime(TDateTime(0));
    EXPECT_EQ(datum.displayText(), "");
    EXPECT_EQ(stamp.displayText(), "");
    datum.setAsDateTime(March5);
    stamp.setAsDateTime(March5At1407);
    EXPECT_EQ(datum.displayText(), "05.03.2024");
    EXPECT_EQ(stamp.displayText(), "05.03.2024");
    // The column shows only the day, but the time of 14:07:30 must still be in the value.
    EXPECT_EQ(stamp.asDateTime().value(), March5At1407.value());
}

TEST_F(FieldDisplayTest, LookupsShowCacheNamesAndLeaveValues)
{
    fb::Field& id = field("ID");
    fb::Field& text = field("TEXT");
    id.setAsInteger(7);

    SetEinrichtungField(&id);
    // Relies on no kitaBezAlle hook being set when the test starts, so the lookup has nothing to
    // ask and must neither crash nor show the bare 7.
    EXPECT_EQ(id.displayText(), "") << "no cache installed";

    DatabaseHooks& hooks = databaseHooks();
    hooks.kitaBezAlle = [](int kita) { return QStringLiteral("Kita %1").arg(kita); };
    hooks.bearbeiterKurz = [](int user) { return QStringLiteral("User %1").arg(user); };
    hooks.rolleKurz = [](int rolle) { return rolle == 7 ? QStringLiteral("Leitung") : QString(); };
    hooks.egEingabeArtBez = [](int art) { return QStringLiteral("Art %1").arg(art); };
    hooks.adressartBez = [](const QString& s) {
        return s == "B" ? QStringLiteral("Bearbeiter") : QString();
    };

    // Function pointers do not carry default arguments, which is why the loop passes an empty
    // caption explicitly.
    const std::pair<void (*)(fb::Field*, const QString&), QString> byId[] = {
        {SetEinrichtungField, "Kita 7"},
        {SetBearbeiterField, "User 7"},
        {SetRolleField, "Leitung"},
        {SetEGEingabeArtField, "Art 7"},
    };
    // All four routines work on the same field in turn, so each must also replace the lookup set
    // by the one before it.
    for (const auto& [set, expected] : byId) {
        set(&id, {});
        EXPECT_EQ(id.displayText(), expected);
        EXPECT_EQ(id.asInteger(), 7);
    }
    SetRolleField(&id);
    id.setAsInteger(8);
    EXPECT_EQ(id.displayText(), "") << "unknown role";
    // The id is now read as the number of a list title, and 11 gives Zahlart, a text that none of
    // the hooks set above returns.
    id.setAsInteger(11);
    SetTitelField(&id);
    EXPECT_EQ(id.displayText(), "Zahlart");

    text.setAsString("B");
    SetStatusField(&text);
    EXPECT_EQ(text.displayText(), "Bearbeiter");
    text.setAsString("w");
    // Replaces the status lookup on the same text field; the stored letter w stays as it is.
    SetGeschlechtField(&text);
    EXPECT_EQ(text.displayText(), "weiblich");
    EXPECT_EQ(text.asString(), "w");
}

TEST_F(FieldDisplayTest, DataSetDefaultFormatsApplyToFieldsWithoutTheirOwn)
{
    fb::Field& datum = field("DATUM");
    fb::Field& zeit = field("ZEIT");
    fb::Field& stamp = field("STAMP");
    datum.setAsDateTime(March5);
    // A time column gets only the time part, without the day.
    zeit.setAsDateTime(March5At1407.timePart());
    stamp.setAsDateTime(March5At1407);
    const QString plainStamp = stamp.displayText();

    table.defaultFormats.dateTime = "yyyy";
    EXPECT_EQ(stamp.displayText(), plainStamp) << "formats apply only once switched on";

    // Also overwrites the yyyy set above, or the stamp would now show just 2024.
    TDatenbank::SetDisplayFormats(table);
    EXPECT_EQ(stamp.displayText(), "05.03.2024 14:07");
    EXPECT_EQ(datum.displayText(), "05.03.2024");
    EXPECT_EQ(zeit.displayText(), "14:07");

    // A format set on the field itself goes before the default of the table.
    stamp.setDisplayFormat("dd.mm.");
    EXPECT_EQ(stamp.displayText(), "05.03.");
    stamp.clear();
    EXPECT_EQ(stamp.displayText(), "");
}

} // namespace
