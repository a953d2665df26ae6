/*
 * Writes the Diamant debtor and booking files of one started run into a temporary folder and
 * checks their names, encoding and columns, then prints the same run. The target folder is a
 * stored parameter that the modules read when they are made, so changing it also discards the
 * existing modules. The failure test points that parameter at a plain file and expects that no
 * export file is left behind.
 */
#include "base/instances.h"
#include "base/text/codec_1252.h"
#include "framework/report/report_canvas.h"
#include "payments/exports/dm_allforone_lauf.h"
#include "payments/exports/dm_diamant_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/report_lines.h"
#include "tests/support/temp_dir.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class DiamantTest : public PaymentsTest
{
protected:
    DiamantTest()
    {
        // The doubled apostrophe is SQL for a single one. Name and umlauts are chosen to test the
        // quoting and the code page of the debtor file.
        db.execute(QStringLiteral("UPDATE VQ_ADR SET KURZ = 'O''Brien, Eva', NAM = 'Öztürk', "
                                  "STR = 'Weg 1', PLZ = '01234', ORT = 'Ort' WHERE ID = 50"));
        db.execute(QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES "
                                  "(1, 15140, '71')"));
        db.execute(QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES "
                                  "(1, 15141, '72')"));
        db.execute(QStringLiteral("INSERT INTO VQ_KITA_PK (ID, KITA_ID, POSART, KOSTENSTELLE) "
                                  "VALUES (1, 1, 'B', '8400')"));
        // The run is started before the folder is set, since folder() discards the modules and the
        // later calls get new ones.
        EXPECT_TRUE(dmAllForOneLauf()->StartRun(Kita, heute()));
        lauf = value("SELECT ID FROM VQ_DTA").toInt();
        db.execute(QStringLiteral("UPDATE VQ_DTA SET NURFUERKITA = 1"));
        folder(dir.path());
        // Drops what the setup reported, so that the last message in a test comes from the test
        // itself.
        recordedMessages().clear();
    }

    // The modules made anew read the setting again.
    void folder(const QString& path)
    {
        setPar(QStringLiteral("FINANZLAUF_DIR"), path);
        QuyFinalizeInstances();
    }
    // Names are given relative to the temporary folder. The cut leaves no leading slash only
    // because dir.path() ends with one. Sorting is needed because the iterator promises no order.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next().mid(dir.path().size());
        found.sort();
        return found;
    }

    TempDir dir;
    int lauf = 0;
};

TEST_F(DiamantTest, WritesTheDebtorAndTheBookingFile)
{
    ASSERT_TRUE(dmDiamantLauf()->WriteFiles(lauf, false));
    // The placeholder takes B for bookings or D for debtors, and the run ID is filled to four
    // digits: run 7 ends in 0007.
    const QString stem = QStringLiteral("2026_12_16/Vaxo_Diamant_%1_1_2026_12_") +
                         QString::number(lauf).rightJustified(4, u'0') + QStringLiteral(".csv");
    EXPECT_EQ(files(), (QStringList{stem.arg("B"), stem.arg("D")}));

    QFile debtors(dir.file(stem.arg("D")));
    ASSERT_TRUE(debtors.open(QIODevice::ReadOnly));
    const QByteArray raw = debtors.readAll();
    EXPECT_TRUE(raw.contains("'\xD6zt\xFCrk'")) << "one byte per character";
    // Empty parts are kept here, so the line break after the third payer adds a fourth, empty
    // entry.
    const QStringList lines = fromWindows1252(raw).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << "three payers and the end";
    QStringList muster;
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("Öztürk")))
            muster << line;
    ASSERT_EQ(muster.size(), 1);
    const QStringList columns = muster.first().split(u';');
    // Splitting 72 columns that each end with a semicolon gives a 73rd, empty part.
    ASSERT_EQ(columns.size(), 73) << "72 columns, each ending with \";\"";
    // Text columns are enclosed in apostrophes, so an apostrophe inside the value is replaced by a
    // double quote.
    EXPECT_EQ(columns[5], QStringLiteral("'O\"Brien, Eva'"));
    EXPECT_EQ(columns[16], QStringLiteral("E"));
    EXPECT_EQ(columns[26], QStringLiteral("'Öztürk'"));
    EXPECT_EQ(columns[70], QStringLiteral("BYLADEM1001").left(columns[70].size()));
    EXPECT_EQ(columns[71], IbanMuster);

    QFile bookings(dir.file(stem.arg("B")));
    ASSERT_TRUE(bookings.open(QIODevice::ReadOnly));
    const QStringList booked =
        fromWindows1252(bookings.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Six positions with two lines each make 12; the empty end is skipped this time.
    ASSERT_EQ(booked.size(), 12) << "an F and a K line per position";
    for (const QString& line : booked)
        EXPECT_TRUE(line.endsWith(u';'));
    // The amount is written with a point, and 8400 is the cost centre stored for the kind B.
    EXPECT_TRUE(booked.contains(QStringLiteral("K;0;72;;;;;;180.00;;8400;")));

    ReportCanvas canvas{nullptr, std::make_shared<FixedTextMeasurer>()};
    bool printed = false;
    canvas.onPrint = [&] { printed = dmDiamantLauf()->PrintRun(lauf, &canvas); };
    canvas.execute();
    EXPECT_TRUE(printed);
    const QStringList printedLines = ReportLines(canvas.document());
    EXPECT_TRUE(printedLines.contains(QStringLiteral("2|12/2026|P50|8400|180.00|Muster, Max")))
        << printedLines.join(u'\n').toStdString();
}

TEST_F(DiamantTest, AFolderThatCannotBeWrittenLeavesNeitherFile)
{
    // No folder can be created below a plain file, whatever rights the test runs with, which makes
    // the failure repeatable.
    QFile blocker(dir.file(QStringLiteral("kein Ordner")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    folder(blocker.fileName());
    EXPECT_FALSE(dmDiamantLauf()->WriteFiles(lauf, false));
    EXPECT_TRUE(recordedMessages().messages().last().text().contains(blocker.fileName()));
    // Just the blocking file itself is found, so neither a finished nor a half-written export
    // remains.
    EXPECT_EQ(files(), QStringList{"kein Ordner"});
}

} // namespace
} // namespace vt::test
