/*
 * Checks how columns get their type and how the first loop of a template project becomes an xlsx
 * table. The fixture writes project and template into a temporary folder, run() feeds rows to the
 * converter through its two callbacks, and entry() unpacks a part of the workbook so that its XML
 * can be searched.
 */
#include "base/text/codec_1252.h"
#include "base/zip_archive.h"
#include "printing/xlsx/am_vorlage_to_cx_grid_form.h"
#include "printing/xlsx/column_typing.h"
#include "printing/xlsx/quy_vorlage_to_cx_grid.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

TEST(ColumnTyping, TheFirstFittingTypeWinsAndADateIsNeverADecimal)
{
    // The types are tried as integer, decimal, date, text. Empty cells fit each of them, so a
    // column without content ends as Integer, the first in line; a date next to a number fits no
    // common type and ends as Text.
    const QList<std::pair<QStringList, QuyColumnType>> cases = {
        {{"1", "2", ""}, QuyColumnType::Integer},
        {{"", ""}, QuyColumnType::Integer},
        {{}, QuyColumnType::Integer},
        {{"1,5", "2"}, QuyColumnType::Decimal},
        {{"2", "1,5", ""}, QuyColumnType::Decimal},
        {{"01.03.2024", "", "02.03.2024"}, QuyColumnType::Date},
        {{"01.03.2024", "3"}, QuyColumnType::Text},
        {{"7", "03.05.2024"}, QuyColumnType::Text},
        {{"1,5", "01.01.2024"}, QuyColumnType::Text},
        {{"abc", "1"}, QuyColumnType::Text},
    };
    for (const auto& [values, expected] : cases)
        EXPECT_EQ(QuyColumnTypeOf(values), expected) << values.join('|').toStdString();
    double value = 0;
    // Dots count as thousands marks where they part groups of three, as in 1.234,5; simply
    // dropping them would turn the date into 1012024.
    EXPECT_FALSE(QuyStrictDecimal("01.01.2024", value));
    EXPECT_TRUE(QuyStrictDecimal("1.234,5", value));
    EXPECT_DOUBLE_EQ(value, 1234.5);
}

class VorlageToGridTest : public ::testing::Test
{
protected:
    void write(const QString& name, const QStringList& lines)
    {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toWindows1252(lines.join("\r\n") + "\r\n"));
    }

    QString entry(const QString& workbook, const QString& name)
    {
        ZipExtractFile(workbook, name, dir.path() + "x", QString());
        QFile file(dir.path() + "x/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Runs the project over the rows; each row maps names to values.
    bool run(const QList<QMap<QString, QString>>& rows)
    {
        // rows is captured by value because the callbacks stay in the converter after run()
        // returns. With two rows, ende is false at index 0 and true at index 1.
        converter.OnNextRecord = [this, rows](QObject*, const QString& kennung, bool first,
                                              bool& ende) {
            kennungen << kennung;
            index_ = first ? 0 : index_ + 1;
            ende = index_ >= rows.size() - 1;
        };
        converter.OnVariable = [this, rows](QObject*, const QString& name, QString& value) {
            // A name the row lacks keeps the value the converter passed in, as LFDNR does.
            value = rows.value(index_).value(name, value);
        };
        return converter.Execute(dir.file("projekt.vor"), output, false, true);
    }

    TempDir dir;
    TQuyVorlageToCxGrid converter;
    QString output = dir.file("liste.xlsx");
    QStringList kennungen;

private:
    int index_ = 0;
};

TEST_F(VorlageToGridTest, TheFirstLoopBecomesTheTableWithTypedColumns)
{
    write("projekt.vor", {"teil.txt"});
    write("teil.txt", {"Kopf &TITEL&", ".BEGIN=&LISTE&", "&LFDNR& &WERT& &WERT&", "&NAME& &WERT&",
                       ".ENDIF", ".BEGIN=&ZWEI&", "&ANDERES&", ".END"});
    ASSERT_TRUE(run({{{"WERT", "7"}, {"NAME", "Anna"}}, {{"WERT", "03.05.2024"}, {"NAME", " "}}}));
    EXPECT_EQ(kennungen, (QStringList{"LISTE", "LISTE"}));
    const Tam_VorlageToCxGridForm& form = *converter.Form();
    // WERT stands twice in one line and gives one column there, but its use in the next line adds
    // another.
    EXPECT_EQ(form.ColumnCount(), 4); // LFDNR, WERT, NAME, WERT
    EXPECT_EQ(form.RecordCount(), 2);
    const QString strings = entry(output, "xl/sharedStrings.xml");
    for (const char* text : {"LFDNR", "WERT", "NAME", "Anna", "7", "03.05.2024"})
        EXPECT_TRUE(strings.contains(QStringLiteral("<t>%1</t>").arg(text))) << text;
    EXPECT_FALSE(strings.contains("ANDERES"));
    EXPECT_FALSE(strings.contains("Spalte"));
    const QString sheet = entry(output, "xl/worksheets/sheet1.xml");
    // LFDNR holds whole numbers and is written as numeric cells below the header row, while WERT
    // mixes 7 with a date and goes to the shared strings as text.
    EXPECT_TRUE(sheet.contains(R"(<c r="A2"><v>1</v></c>)")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(R"(<c r="A3"><v>2</v></c>)"));
}

TEST_F(VorlageToGridTest, AMissingProjectAndADeclinedOverwriteWriteNothing)
{
    EXPECT_FALSE(converter.Execute(dir.file("fehlt.vor"), output, false, true));
    write("projekt.vor", {"teil.txt"});
    write("teil.txt", {".BEGIN=&L&", "&A&", ".END"});
    write("liste.xlsx", {"alt"});
    // The answer has to be queued before Execute, which asks about the file already there.
    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_FALSE(converter.Execute(dir.file("projekt.vor"), output, false, false));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alt\r\n");
}

} // namespace
