/*
 * Packs small bank reports into zip archives, has TdmSepaCamt read them and checks the entries
 * that come out. ReadZip fills the table mx, which the tests read either through ForEachEntry or
 * field by field. Amounts are compared as Currency, whose raw value counts ten-thousandths, so
 * 12.50 is fromRaw(125000).
 */
#include "cashbook/import/dm_sepa_camt.h"
#include "tests/cashbook/import/camt_files.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace vt::test;

class SepaCamtTest : public ::testing::Test
{
protected:
    QString zipOf(const QList<std::pair<QString, QByteArray>>& files)
    {
        return camtArchive(dir.file(QStringLiteral("content")), files);
    }

    // Collects the whole table by answering true for each entry; a false would end the walk there.
    std::vector<TQuySepaCamtQivEARecord> records()
    {
        std::vector<TQuySepaCamtQivEARecord> list;
        camt.ForEachEntry([&](const TQuySepaCamtQivEARecord& r) {
            list.push_back(r);
            return true;
        });
        return list;
    }

    // Declared before camt and therefore destroyed after it, so the folder outlasts the object
    // that reads from it.
    vt::test::TempDir dir;
    TdmSepaCamt camt;
};

// The entries of every report of the archive come sorted by the bank's reference, with the
// columns the import does not take kept in the table.
TEST_F(SepaCamtTest, EntriesOfEveryReportComeInOrderOfTheirReference)
{
    const QByteArray debit =
        camtEntry("<Amt Ccy=\"EUR\">12.50</Amt>", "DBIT", "2026-03-05", "B-2",
                  "<RltdPties><Cdtr><Id><PrvtId><Othr><Id>DE98ZZZ09999999999</Id></Othr></PrvtId>"
                  "</Id></Cdtr></RltdPties><RltdAgts><CdtrAgt><FinInstnId><BIC>BYLADEM1001</BIC>"
                  "</FinInstnId></CdtrAgt></RltdAgts>");
    const QByteArray credit =
        camtEntry("<Amt Ccy=\"EUR\">100.00</Amt>", "CRDT", "2026-03-04", "A-1", "");
    const QByteArray third = camtEntry("<Amt>1.5</Amt>", "DBIT", "2026-03-06", "C-3", "");
    // The archive holds the references in the order B-2, C-3, A-1 across two files. Only sorting
    // over all files together gives A-1, B-2, C-3.
    ASSERT_TRUE(camt.ReadZip(
        zipOf({{"a.xml", camtReport(debit + third)}, {"sub/b.xml", camtReport(credit)}})));
    EXPECT_EQ(recordedMessages().count(), 0);

    const auto list = records();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Betrag, Currency(100));
    // The file name is kept without its folder in the archive: sub/b.xml becomes b.xml.
    EXPECT_EQ(list[0].Datei, "b.xml");
    EXPECT_EQ(list[1].Betrag, -Currency::fromRaw(125000));
    EXPECT_EQ(list[1].GegenBIC, "BYLADEM1001");
    EXPECT_EQ(list[2].Betrag, -Currency::fromRaw(15000));
    camt.mx.first();
    camt.mx.next();
    EXPECT_EQ(camt.mx.fieldByName("GegenGlaeubigerID").asString(), "DE98ZZZ09999999999");
    // The table holds the debit as a positive 12.50 in Ausgabe, whereas the record's Betrag
    // carries it as -12.50.
    EXPECT_EQ(camt.mx.fieldByName("Ausgabe").asCurrency(), Currency::fromRaw(125000));
}

TEST_F(SepaCamtTest, ADamagedReportIsReportedAndTheOthersAreStillRead)
{
    const QByteArray good = camtEntry("<Amt Ccy=\"USD\">7.25</Amt>", "CRDT", "2026-01-02", "X", "");
    const QByteArray badAmount = camtEntry("<Amt>1e999</Amt>", "CRDT", "2026-01-02", "Y", "");
    const QByteArray badDate = camtEntry("<Amt>1.00</Amt>", "CRDT", "2026-13-02", "Z", "");
    // Three reports fail for different reasons: an amount out of range, a month 13 and XML that
    // breaks off. ReadZip still returns true, with one message for each.
    ASSERT_TRUE(camt.ReadZip(zipOf({{"1.xml", camtReport(good)},
                                    {"2.xml", camtReport(badAmount)},
                                    {"3.xml", camtReport(badDate)},
                                    {"4.xml", "<Document><Rpt><Ntry>"}})));
    EXPECT_EQ(recordedMessages().count(), 3);
    EXPECT_EQ(recordedMessages().last().text(),
              "Die Datei 4.xml ist fehlerhaft und kann nicht ausgewertet werden.");
    const auto list = records();
    ASSERT_EQ(list.size(), 1u);
    // An amount in another currency keeps its element and is read from there.
    EXPECT_EQ(list[0].Betrag, Currency::fromRaw(72500));
}

TEST_F(SepaCamtTest, AMissingArchiveReadsNothingAndAWalkStopsAtTheFirstNo)
{
    EXPECT_FALSE(camt.ReadZip(dir.file("fehlt.zip")));
    EXPECT_EQ(recordedMessages().count(), 1);

    ASSERT_TRUE(camt.ReadZip(
        zipOf({{"a.xml", camtReport(camtEntry("<Amt>1</Amt>", "CRDT", "2026-01-01", "1", "") +
                                    camtEntry("<Amt>2</Amt>", "CRDT", "2026-01-01", "2", ""))}})));
    int calls = 0;
    // The first call compares 1 > 5 and answers false, so the second entry is never reached and
    // the walk reports that it was cut short.
    EXPECT_FALSE(camt.ForEachEntry([&](const TQuySepaCamtQivEARecord&) { return ++calls > 5; }));
    EXPECT_EQ(calls, 1);
    // Reopened, the table is expected to be empty. The callback that would refuse is then never
    // asked, and a walk without entries counts as complete.
    camt.mx.close();
    camt.mx.open();
    EXPECT_TRUE(camt.ForEachEntry([](const TQuySepaCamtQivEARecord&) { return false; }));
}

} // namespace
