/*
 * Runs the input checks on one row of an in-memory table and on edit controls, and reads each
 * outcome from the return value and the recorded messages. The return values do not all point the
 * same way: the checks for filled input return true when input is missing, while CheckVonBis and
 * the account holder checks return true when nothing is wrong. The backup check is true when a
 * backup is due, and the delete question is true once the row is gone.
 */
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "framework/tools/tools_checks.h"
#include "services/tools/tools_records.h"
#include "services/tools/tools_value_checks.h"
#include "tests/support/recording_message_sink.h"

#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

using fb::FieldType;
using vt::test::recordedMessages;

namespace {

// One row with a text, an amount and two dates.
class ChecksTest : public ::testing::Test
{
protected:
    // The fields are defined before open(). The row is posted with nothing filled in, which is the
    // missing input of the first checks, and the table is left out of edit mode, so later writes
    // begin with table.edit().
    void SetUp() override
    {
        table.addField({.name = "NAME", .type = FieldType::String, .size = 40});
        table.addField({.name = "BETRAG", .type = FieldType::Currency});
        table.addField({.name = "VON", .type = FieldType::Date});
        table.addField({.name = "BIS", .type = FieldType::Date});
        table.open();
        table.append();
        table.post();
    }
    fb::Field& field(const char* name) { return table.fieldByName(QLatin1String(name)); }

    TZymMemTable table;
    QLineEdit edit;
};

TEST_F(ChecksTest, RequiredChecksNameTheFieldWhenInputIsMissing)
{
    EXPECT_TRUE(CheckFieldFilled(field("NAME"), "Name", &edit));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Name muss ausgefüllt werden.");
    // An amount that was never set counts as missing, while a single cent, set below, is enough to
    // pass.
    EXPECT_TRUE(CheckCurrencyFieldFilled(field("BETRAG"), "Betrag", &edit));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Betrag muss ausgefüllt werden.");

    table.edit();
    field("NAME").setAsString("Kita");
    field("BETRAG").setAsCurrency(Currency::fromDouble(0.01));
    table.post();
    recordedMessages().clear();
    EXPECT_FALSE(CheckFieldFilled(field("NAME"), "Name", &edit));
    EXPECT_FALSE(CheckCurrencyFieldFilled(field("BETRAG"), "Betrag", &edit));
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(ChecksTest, EditChecksBlanksAndMaximumLength)
{
    struct Case
    {
        QString text;
        int max;
        bool missing;
        QString message;
    };
    // Blanks alone count as empty. The maximum itself is still allowed: ten characters pass with
    // 10, eleven do not. A maximum of 0 means no limit, so the same eleven characters pass in the
    // last row.
    const Case cases[] = {
        {"   ", 0, true, "Das Feld Name muss ausgefüllt werden."},
        {"12345678901", 10, true, "Das Feld Name darf nicht länger als 10 sein."},
        {"1234567890", 10, false, ""},
        {"12345678901", 0, false, ""},
    };
    for (const Case& c : cases) {
        recordedMessages().clear();
        edit.setText(c.text);
        EXPECT_EQ(CheckEditFilled("Name", &edit, c.max), c.missing) << c.text.toStdString();
        // An empty expected text stands for no message at all.
        EXPECT_EQ(recordedMessages().count() ? recordedMessages().last().text() : QString(),
                  c.message);
    }
}

TEST_F(ChecksTest, DateEditNeedsADateAfterDayZero)
{
    QDateEdit date;
    date.setMinimumDate(QDate(1899, 12, 30));
    // A QDateEdit shows a date even without input, so day zero, 30 December 1899, stands for an
    // empty field.
    date.setDate(QDate(1899, 12, 30));
    EXPECT_TRUE(CheckDateEditFilled("Geburtstag", &date));
    EXPECT_EQ(recordedMessages().last().text(), "Das Feld Geburtstag muss ausgefüllt werden.");
    date.setDate(QDate(2020, 5, 1));
    EXPECT_FALSE(CheckDateEditFilled("Geburtstag", &date));
}

TEST_F(ChecksTest, FromDateMustBeSetAndBeforeTheToDate)
{
    const TDateTime jan = TDateTime::encodeDate(2024, 1, 1);
    const TDateTime feb = TDateTime::encodeDate(2024, 2, 1);
    // Equal dates are refused like reversed ones, and a missing from date is refused even when the
    // to date is set.
    const struct
    {
        TDateTime von, bis;
        bool ok;
    } cases[] = {{jan, feb, true}, {jan, jan, false}, {feb, jan, false}, {TDateTime(), feb, false}};
    for (const auto& c : cases) {
        recordedMessages().clear();
        table.edit();
        field("VON").setAsDateTime(c.von);
        field("BIS").setAsDateTime(c.bis);
        table.post();
        EXPECT_EQ(CheckVonBis("Zeitraum", field("VON"), field("BIS"), &edit), c.ok);
        EXPECT_EQ(recordedMessages().count(), c.ok ? 0 : 1);
    }
    // The last row is the one without a from date, so this case gets the same text as a wrong
    // order.
    EXPECT_EQ(recordedMessages().last().text(),
              "Das von-Datum muss kleiner als das bis-Datum sein. (Zeitraum)");
}

TEST_F(ChecksTest, AccountHolderIsReducedToSepaTextAnd27Characters)
{
    // Blanks around the name are not reported as a change.
    QString holder = "  Max Mustermann ";
    EXPECT_TRUE(CheckKontoinhaber(holder, true));
    EXPECT_EQ(recordedMessages().count(), 0);

    holder = "Jürgen Müller-Lüdenscheidt-Söhne";
    // The umlauts are written out before the text is cut: the 32 characters become 36, and the
    // first 27 of them end in "Luedenschei". The argument is changed in place, and false tells the
    // caller so.
    EXPECT_FALSE(CheckKontoinhaber(holder, true));
    EXPECT_EQ(holder, "Juergen Mueller-Luedenschei");
    EXPECT_EQ(recordedMessages().last().text(),
              "Der Kontoinhaber wurde geändert (max. 27 Zeichen, ohne Umlaute) auf: Juergen "
              "Mueller-Luedenschei");

    table.edit();
    field("NAME").setAsString("Bäcker");
    table.post();
    EXPECT_FALSE(CheckKontoinhaberField(field("NAME"), &edit));
    EXPECT_EQ(field("NAME").asString(), "Baecker");
    // The check starts editing by itself to store the corrected name and leaves the post to the
    // caller.
    EXPECT_TRUE(table.editing());
}

TEST_F(ChecksTest, BackupIsRequiredAfterOneDay)
{
    const TDateTime now = QuySystemNow();
    // The value counts days, so 0.5 is twelve hours and still within the limit.
    EXPECT_FALSE(DatensicherungErforderlich(TDateTime(now.value() - 0.5)));
    EXPECT_EQ(recordedMessages().count(), 0);

    EXPECT_TRUE(DatensicherungErforderlich(TDateTime::encodeDateTime(2024, 3, 4, 17, 5, 9)));
    EXPECT_EQ(recordedMessages().last().text(),
              "Die letzte Datensicherung wurde am 04.03.2024 um 17:05:09 durchgeführt.\rUm diese "
              "Operation durchzuführen,\rmüssen Sie zuerst eine aktuelle Datensicherung "
              "erstellen.");
    // Without a date of a last backup the first sentence is left out and the message starts with
    // the request.
    EXPECT_TRUE(DatensicherungErforderlich(TDateTime()));
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Um diese Operation"));
}

TEST_F(ChecksTest, DeletionNeedsYes)
{
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_FALSE(DeleteRecordQuery(table));
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "Soll der Datensatz gelöscht werden ?");
    // No is the default, so confirming without reading keeps the record.
    EXPECT_EQ(recordedMessages().last().defaultResult(), ModalResult::No);

    recordedMessages().queueAnswer(ModalResult::Yes);
    EXPECT_TRUE(DeleteRecordQuery(table));
    EXPECT_EQ(table.recordCount(), 0);
}

} // namespace
