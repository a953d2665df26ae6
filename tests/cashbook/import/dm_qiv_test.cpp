/*
 * Tests the cash book module with a database of one bank account: the CSV import, the monthly
 * entries and the two operations that change all accounts. For the import, a test writes lines
 * below the bank's header into a file, passes it to ImportCSV and reads the rows of VQ_QIVEA back
 * with small SQL helpers. The recorded messages serve both ways: tests compare their text and
 * queue the answers to the module's questions beforehand. Deleting and renaming also depend on the
 * date of the last backup, which a helper sets and commits before the call.
 */
#include "base/dates/program_date.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/instances.h"
#include "base/text/codec_1252.h"
#include "cashbook/import/dm_qiv.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// The lines in the tests follow this order of eight columns, so a complete line has seven
// semicolons, also where values are empty.
const QString header = QStringLiteral(
    "Buchungstag;Valuta;Wertstellung;Betrag;Zahlungsgegner;Konto-Nr.;BLZ;Verwendungszweck\r\n");

// Bank account 1 of user 1, who is logged in, with an empty cash book; the module freed after each
// test.
class DmQivTest : public ServicesDatabaseTest
{
protected:
    DmQivTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        // The next generated value is 11, clear of the user written by hand with ID 1.
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)");
        datenbank.SetBearbeiterID(1);
    }
    // Runs before the base fixture is destroyed, so the modules are freed while the database
    // fixture still exists.
    ~DmQivTest() override { QuyFinalizeInstances(); }

    // Writes the header and the lines as Windows-1252 or UTF-8 and returns the path. A further
    // call with the same name replaces the file. Leaving the function closes the file, so its
    // content is on disk before the import opens it. EXPECT is used because ASSERT needs a
    // function that returns void.
    QString writeFile(const QString& lines, bool utf8 = false, const QString& name = "bank.csv")
    {
        QFile file(dir.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString text = header + lines;
        file.write(utf8 ? text.toUtf8() : toWindows1252(text));
        return file.fileName();
    }
    // Account 1 and the from-date 01.01.2025 are fixed. The utf8 flag is what the caller claims
    // about the file and may differ from how writeFile encoded it.
    bool import(const QString& fileName, bool utf8 = false, const QString& beleg = "Auszug 1")
    {
        return dmQIV()->ImportCSV(1, beleg, utf8, TDateTime::encodeDate(2025, 1, 1), fileName);
    }
    // Both arguments go into the SQL text as they are, so columns may be an expression. The
    // default condition suits a table with one entry; with more, the condition has to pick the
    // row.
    QString entry(const QString& columns, const QString& condition = "1=1")
    {
        return db.value(QStringLiteral("SELECT %1 FROM VQ_QIVEA WHERE %2").arg(columns, condition));
    }
    int entries(const QString& condition = "1=1")
    {
        return db.count(QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE ") + condition);
    }
    // Dates the last backup back by this many days; fractions count, so 0.1 is 2.4 hours ago.
    void backupAgo(double days)
    {
        dmPAR()->SetDateTime("DATENSICHERUNG_AM", QuySystemNow() - days);
        // Without the commit the new value would stay inside this module's transaction and be
        // invisible to others.
        QuyCommit(&dmPAR()->tr);
    }

    TempDir dir;
};

TEST_F(DmQivTest, ImportsTheBankLineTheSameFromWindows1252AndUtf8)
{
    // The amount is quoted and has a point for thousands and a comma for decimals: "-1.045,30" has
    // to become -1045.30.
    const QString line = QStringLiteral(
        "03.02.2025;03.02.2025;;\"-1.045,30\";BÄCKEREI MÜLLER GMBH;0012345678;30020900;"
        "Rechnung 4711 Brötchen\r\n");
    // The second case is a UTF-8 file imported without the flag: its umlauts must still come out
    // right, so the flag is not needed to read UTF-8.
    const struct
    {
        bool utf8File;
        bool utf8Flag;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        // Without this, the second and third case would be duplicates of the first, and the checks
        // would look at the row of the first case again.
        db.execute("DELETE FROM VQ_QIVEA");
        ASSERT_TRUE(import(writeFile(line, c.utf8File), c.utf8Flag));
        ASSERT_EQ(entries(), 1);
        EXPECT_EQ(entry("CAST(DATUM AS VARCHAR(10))"), "2025-02-03");
        EXPECT_EQ(entry("CAST(BETRAG AS VARCHAR(20))"), "-1045.30");
        // A name in capitals is turned into capitalised words for KURZ, GMBH into Gmbh too, while
        // GEGENINHABER keeps the bank's spelling.
        EXPECT_EQ(entry("KURZ"), "Bäckerei Müller Gmbh") << c.utf8File << c.utf8Flag;
        EXPECT_EQ(entry("BEZ"), "Rechnung 4711 Brötchen");
        EXPECT_EQ(entry("GEGENINHABER"), "BÄCKEREI MÜLLER GMBH");
        // Account number and bank code are kept as text, so the leading zeros of 0012345678
        // survive.
        EXPECT_EQ(entry("GEGENKONTO || '/' || GEGENBLZ"), "0012345678/30020900");
        EXPECT_EQ(entry("BELEG || '/' || QIV_ID || '/' || ERFASSTVON"), "Auszug 1/1/1");
        EXPECT_EQ(entry("CAST(BEM AS VARCHAR(100)) || '/' || CAST(GEGENKENNUNG AS VARCHAR(100))"),
                  "Rechnung 4711 Brötchen/Rechnung 4711 Brötchen");
        // The sum is 0 when none of the three references is set: nothing was there to learn a
        // category from.
        EXPECT_EQ(entry("COALESCE(KAT_ID, 0) + COALESCE(KST_ID, 0) + COALESCE(ZAHLER_ID, 0)"), "0");
    }
}

TEST_F(DmQivTest, LinesAreDatedSkippedAndNamedByTheBankRules)
{
    // Counterparty -> whether imported (and under which name).
    const QString lines = QStringLiteral(
        "05.02.2025;;04.02.2025;10,00;Wertstellung;1;2;a\r\n"      // date from Wertstellung
        "05.02.2025;06.02.2025;;10,00;Valuta spaeter;1;2;a\r\n"    // after the booking day
        ";05.02.2025;;10,00;Ohne Buchungstag;1;2;a\r\n"            // no booking day
        "05.12.2024;05.12.2024;;10,00;Zu alt;1;2;a\r\n"            // before the from-date
        "05.02.2025;05.02.2025;;0,00;Ohne Betrag;1;2;a\r\n"        // no amount
        "05.02.2025;;;-3,50;;;;ABRECHNUNG vom 31.01.2025\r\n"      // fee by its purpose
        "06.02.2025;;;-4,50;;;;Entgeltabrechnung siehe Anlage\r\n" // fee by its purpose
        "05.02.2025;;;1,20;;;;Zinsen 2024\r\n"                     // no fee: skipped
        "07.02.2025;;;-2,00;;;87050000;Porto\r\n"                  // the fee bank code
        "05.02.2025;;;-2,00;;;12345678;Porto\r\n"                  // another lone bank code
        "05.02.2025;;;7,00;;4711;10020030;Ohne Namen\r\n"          // name from code + account
        "05.02.2025;;;8,00;;4712;;Nur Konto\r\n");                 // name from the account
    // Six of the twelve lines are booked. The first shows that Wertstellung goes before
    // Buchungstag, as it is dated 04.02. and not 05.02.; the second is left out because its
    // Valuta, 06.02., lies after the booking day 05.02.
    ASSERT_TRUE(import(writeFile(lines)));
    // The rows are read back in the order of their IDs, as the lowest ID plus 0, 1, 2 and so on.
    // This works because skipped lines use up no ID; a gap would give an empty text in the list.
    QStringList imported;
    for (int i = 0, n = entries(); i < n; ++i)
        imported.append(entry("GEGENINHABER || '|' || KURZ || '|' || CAST(DATUM AS VARCHAR(10))",
                              QStringLiteral("ID=(SELECT MIN(ID) FROM VQ_QIVEA) + %1").arg(i)));
    // A fee is recognised by its purpose or by the bank code 87050000 and gets a fixed name.
    // Without a name, the bank code and account number stand in, "10020030 4711", or the account
    // number alone. A bank code alone is not enough, so the line with 12345678 is missing here.
    EXPECT_EQ(imported, QStringList({
                            "Wertstellung|Wertstellung|2025-02-04",
                            "Kontoführungsgebühr|Kontoführungsgebühr|2025-02-05",
                            "Kontoführungsgebühr|Kontoführungsgebühr|2025-02-06",
                            "Kontoführungsgebühr|Kontoführungsgebühr|2025-02-07",
                            "10020030 4711|10020030 4711|2025-02-05",
                            "4712|4712|2025-02-05",
                        }))
        << imported.join(u'\n').toStdString();
}

TEST_F(DmQivTest, ValuesFromTheFileStayDataAndTheLongPurposeIsKeptWhole)
{
    // 190 + 8 = 198 characters, ending in a single and a double quote, which mean something to SQL
    // and to CSV.
    const QString zweck = QString(190, u'x') + QStringLiteral(" ende '\"");
    QString quoted = zweck;
    // Inside a quoted CSV value a double quote is written twice; the import has to turn it back
    // into one.
    quoted.replace(u'"', QStringLiteral("\"\""));
    ASSERT_TRUE(import(writeFile(QStringLiteral("05.02.2025;;;-9,99;O'NEILL & SÖHNE;;;\"") +
                                 quoted + QStringLiteral("\"\r\n"))));
    ASSERT_EQ(entries(), 1);
    // The letter after the apostrophe is capitalised as well, and the apostrophe reaches the
    // column unchanged.
    EXPECT_EQ(entry("KURZ"), "O'Neill & Söhne");
    EXPECT_EQ(entry("GEGENINHABER"), "O'NEILL & SÖHNE");
    // BEZ takes the first 128 characters, with the first one capitalised: X and 127 times x. The
    // two columns below keep the full 198 characters as written.
    EXPECT_EQ(entry("BEZ"), QStringLiteral("X") + QString(127, u'x'));
    EXPECT_EQ(entry("CAST(BEM AS VARCHAR(300))"), zweck);
    EXPECT_EQ(entry("CAST(GEGENKENNUNG AS VARCHAR(300))"), zweck);
}

TEST_F(DmQivTest, RepeatedLinesAndFilesAddNothing)
{
    // The second line repeats the first, and the fourth repeats the third. The third is no
    // duplicate of the first, because its empty purpose differs from Miete. So two rows are left,
    // and repeats are found within one file as well as against earlier imports.
    const QString lines = QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;Miete\r\n"
                                         "05.02.2025;;;-1,00;Anna;1;2;Miete\r\n"
                                         "05.02.2025;;;-1,00;Anna;;;\r\n"
                                         "05.02.2025;;;-1,00;Anna;;;\r\n");
    const QString file = writeFile(lines);
    ASSERT_TRUE(import(file));
    EXPECT_EQ(entries(), 2);
    ASSERT_TRUE(import(file));
    EXPECT_EQ(entries(), 2);
}

// A line is a duplicate when an entry of the account has its day, amount, name and purpose, and
// its account number and bank code where the line has them.
TEST_F(DmQivTest, DuplicatesAreFoundByEveryValueTheLineHas)
{
    ASSERT_TRUE(import(writeFile(QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;Miete\r\n"
                                                "06.02.2025;;;-2,00;Bert;3;4;\r\n"))));
    ASSERT_EQ(entries(), 2);
    // neu tells whether the line has to add a row. An account number or bank code missing from the
    // line is not compared, but a different one makes the line new. An empty purpose is compared:
    // Strom is new beside Bert's entry without purpose, while a single blank counts as empty.
    const struct
    {
        const char* line;
        bool neu;
    } cases[] = {
        {"05.02.2025;;;-1,00;Anna;1;2;Miete", false},
        {"05.02.2025;;;-1,00;Anna;;;Miete", false},
        {"05.02.2025;;;-1,00;Anna;1;;Miete", false},
        {"06.02.2025;;;-2,00;Bert;3;4;", false},
        {"06.02.2025;;;-2,00;Bert;3;4; ", false},
        {"04.02.2025;;;-1,00;Anna;1;2;Miete", true},
        {"05.02.2025;;;-1,01;Anna;1;2;Miete", true},
        {"05.02.2025;;;-1,00;Anne;1;2;Miete", true},
        {"05.02.2025;;;-1,00;Anna;9;2;Miete", true},
        {"05.02.2025;;;-1,00;Anna;1;9;Miete", true},
        {"05.02.2025;;;-1,00;Anna;1;2;Miete Mai", true},
        {"06.02.2025;;;-2,00;Bert;3;4;Strom", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = entries();
        ASSERT_TRUE(import(writeFile(QLatin1String(c.line) + QStringLiteral("\r\n"))));
        EXPECT_EQ(entries(), before + (c.neu ? 1 : 0));
        // Keeps the two entries from the start, the lowest ID and the one after it, so that a row
        // added by one case cannot affect the next.
        db.execute(QStringLiteral("DELETE FROM VQ_QIVEA WHERE ID > (SELECT MIN(ID) + 1 FROM "
                                  "VQ_QIVEA)"));
    }
}

TEST_F(DmQivTest, TheBoxAfterTheImportCountsWhatWasTakenAndWhatLeftOut)
{
    // Of the eight lines two are booked, one repeats the line before it and five are skipped: two
    // too old, one without amount, one without booking day and one without counterparty.
    const QString lines = QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;Miete\r\n"
                                         "05.02.2025;;;-1,00;Anna;1;2;Miete\r\n"
                                         "06.02.2025;;;2,00;Berta;1;2;Spende\r\n"
                                         "05.12.2024;;;10,00;Zu alt;1;2;a\r\n"
                                         "04.12.2024;;;10,00;Auch zu alt;1;2;a\r\n"
                                         "05.02.2025;;;0,00;Ohne Betrag;1;2;a\r\n"
                                         ";06.02.2025;;1,00;Ohne Buchungstag;1;2;a\r\n"
                                         "05.02.2025;;;1,20;;;;Zinsen 2024\r\n");
    const QString file = writeFile(lines);
    ASSERT_TRUE(import(file));
    EXPECT_EQ(entries(), 2);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Information);
    // The wording follows the number: one known entry is "1 Umsatz war", while several are
    // "Umsätze waren" in the second run below.
    EXPECT_EQ(recordedMessages().last().text(),
              "Import aus bank.csv:\r2 Umsätze übernommen\r1 Umsatz war schon gebucht und wurde "
              "ausgelassen\r5 Umsätze übersprungen:\r   2 vor dem 01.01.2025\r   1 ohne Betrag\r"
              "   1 ohne Buchungstag\r   1 ohne Zahlungsgegner");

    // The same file again: everything is known already.
    recordedMessages().clear();
    ASSERT_TRUE(import(file));
    // Now three are known, the two booked before and the repeated line. The five skipped ones are
    // reported again after this text, so just its start is compared.
    EXPECT_TRUE(recordedMessages().last().text().startsWith(
        "Import aus bank.csv:\r0 Umsätze übernommen\r3 Umsätze waren schon gebucht"));
}

TEST_F(DmQivTest, AFileWithoutTheBankColumnsIsRefusedAndBooksNothing)
{
    const QString line = QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;Miete\r\n");
    const QString fremd[] = {
        // The bank's file exported comma-separated, with quotes around its values.
        QStringLiteral("\"Buchungstag\",\"Valuta\",\"Betrag\",\"Zahlungsgegner\"\r\n"
                       "\"05.02.2025\",\"\",\"-1,00\",\"Anna\"\r\n"),
        // Another bank's layout.
        QStringLiteral("Datum;Umsatz;Empfänger\r\n05.02.2025;-1,00;Anna\r\n"),
    };
    for (const QString& text : fremd) {
        QFile file(dir.file("fremd.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        // Closing writes the buffered text to disk; the import opens the file by its name while
        // this object still exists.
        file.close();
        // Starts the count anew, so that the check for one message holds for both files.
        recordedMessages().clear();
        EXPECT_FALSE(import(file.fileName()));
        ASSERT_EQ(recordedMessages().count(), 1) << text.toStdString();
        EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
        // The message names the file without its folder and lists the expected header, with a bare
        // carriage return between the lines.
        EXPECT_EQ(recordedMessages().last().text(),
                  "Die Datei\rfremd.csv\rist keine Umsatzdatei der Bank. Ihre erste Zeile muss "
                  "die Spalten mit Semikolon getrennt nennen:\rBuchungstag;Valuta;Wertstellung;"
                  "Betrag;Zahlungsgegner;Konto-Nr.;BLZ;Verwendungszweck\rEs wurde nichts "
                  "importiert.");
        EXPECT_EQ(entries(), 0);
    }
    // The module's transaction is clean for the bank's own file.
    EXPECT_TRUE(import(writeFile(line)));
    EXPECT_EQ(entries(), 1);
}

TEST_F(DmQivTest, CategoriesAreLearntFromEarlierEntriesAndFromTheirNames)
{
    // The blanks after the name must not reach the entry: KURZ is expected as "Miete" below.
    db.execute(
        "INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete  ', 'Miete')");
    db.execute(
        "INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (6, 1, 'Stadtwerke', 'Strom')");
    db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'Haus')");
    db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (8, 1, 'Buero', 'Buero')");
    // The entry to learn from. Its category and cost centre are taken over when counterparty,
    // account number and bank code agree with the line.
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID, KST_ID, GEGENINHABER, GEGENKONTO, "
               "GEGENBLZ) VALUES (100, 1, 'x', 5, 7, 'Vermieter', '11', '22')");
    // Other accounts count for the cost centre of a category found by name.
    db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (2, 'Kasse', 'K')");
    db.execute(
        "INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID, KST_ID) VALUES (101, 2, 'y', 6, 7)");
    // The two entries of category 6 disagree about the cost centre, 7 and 8. The import takes 8,
    // from the entry with the higher ID.
    db.execute(
        "INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID, KST_ID) VALUES (102, 2, 'y', 6, 8)");
    ASSERT_TRUE(import(writeFile(QStringLiteral("05.02.2025;;;-800,00;Vermieter;11;22;Miete\r\n"
                                                "05.02.2025;;;-60,00;Stadtwerke;33;44;Strom\r\n"
                                                "05.02.2025;;;-5,00;Vermieter;11;;Rest\r\n"))));
    // A learnt category also gives the entry its KURZ, so Miete stands there and not Vermieter.
    EXPECT_EQ(entry("KAT_ID || '/' || KST_ID || '/' || KURZ", "GEGENKONTO='11' AND BEZ='Miete'"),
              "5/7/Miete");
    // No earlier entry has this counterparty. The category is found because its KURZ equals the
    // name Stadtwerke, and the cost centre comes from the entries of the other account.
    EXPECT_EQ(entry("KAT_ID || '/' || KST_ID || '/' || KURZ", "GEGENINHABER='Stadtwerke'"),
              "6/8/Stadtwerke");
    // Without its bank code the earlier entry is not found.
    EXPECT_EQ(entry("COALESCE(KAT_ID, 0) || '/' || KURZ", "BEZ='Rest'"), "0/Vermieter");
}

TEST_F(DmQivTest, FailuresWriteNothing)
{
    // A file that cannot be opened gives false and a message with its name, but no exception.
    EXPECT_FALSE(import(dir.file("fehlt.csv")));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains("fehlt.csv"));

    // A voucher too long for its column fails at the second line: the first goes too.
    const QString file = writeFile(QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;a\r\n"
                                                  "06.02.2025;;;-1,00;Berta;1;2;a\r\n"));
    recordedMessages().clear();
    // The voucher has 61 characters, one more than the 60 that the test of the monthly entries
    // finds stored. The error is shown once and still reaches the caller as an exception.
    EXPECT_THROW(import(file, false, QString(61, u'B')), std::exception);
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_EQ(entries(), 0);

    // A line the reader cannot read fails the file after the others were handled.
    recordedMessages().clear();
    // The quote before Berta is never closed. This gives false and not an exception, and the
    // readable first line is not booked either.
    EXPECT_FALSE(import(writeFile(QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;a\r\n"
                                                 "05.02.2025;;;-1,00;\"Berta;1;2;a\r\n"))));
    EXPECT_EQ(entries(), 0);
    EXPECT_EQ(recordedMessages().count(), 1);
    // The module's transaction is clean for the next file.
    EXPECT_TRUE(import(writeFile(QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;a\r\n"))));
    EXPECT_EQ(entries(), 1);
}

TEST_F(DmQivTest, MonthlyEntriesStartAfterTheClosingDate)
{
    // The closing date lies after the start date passed to InsertMonthly below, so it decides
    // which month comes first.
    db.execute("UPDATE VQ_QIV SET KABSCHLUSS='2025-04-30' WHERE ID=1");
    EXPECT_EQ(dmQIV()->GetKassenabschluss(1), TDateTime::encodeDate(2025, 4, 30));
    // An unknown account gives the empty date, the same as a default TDateTime.
    EXPECT_EQ(dmQIV()->GetKassenabschluss(99), TDateTime());
    ASSERT_TRUE(dmQIV()->InsertMonthly(QString(70, u'V'), QString(55, u'M'),
                                       TDateTime::encodeDate(2025, 3, 17), Currency(-300), 1, 0,
                                       0));
    // The months May to December are left after the closing on 30.04.: 12 - 4 = 8 entries. They
    // are dated the first of the month, although the start date is the 17th.
    EXPECT_EQ(entries(), 8);
    EXPECT_EQ(entry("MIN(CAST(DATUM AS VARCHAR(10))) || '/' || MAX(CAST(DATUM AS VARCHAR(10)))"),
              "2025-05-01/2025-12-01");
    // The month is appended to the name and the result cut at 60 characters: 55 times M and the 5
    // characters " 05/2".
    EXPECT_EQ(entry("KURZ", "DATUM='2025-05-01'"), QString(55, u'M') + " 05/2");
    // The voucher of 70 characters is cut to 60 here, while the CSV import fails on one that is
    // too long.
    EXPECT_EQ(entry("CHAR_LENGTH(BELEG) || '/' || BETRAG", "DATUM='2025-05-01'"), "60/-300.00");
    // The entry date equals itself without its time, so it was stored as a bare day.
    EXPECT_EQ(
        entry("IIF(ERFASSTAM = CAST(ERFASSTAM AS DATE), 'Tag', 'Zeit')", "DATUM='2025-05-01'"),
        "Tag");
}

TEST_F(DmQivTest, DeletingAllNeedsAFreshBackupAndTheConfirmation)
{
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ) VALUES (1, 1, 'E')");
    // Two days are too old. The call stops at the backup, before the question, so one message is
    // recorded.
    backupAgo(2);
    EXPECT_FALSE(dmQIV()->DeleteAll());
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains("aktuelle Datensicherung"));

    backupAgo(0.1);
    recordedMessages().clear();
    // The answer is queued before the call, because the module asks while it runs.
    recordedMessages().queueAnswer(ModalResult::No);
    EXPECT_FALSE(dmQIV()->DeleteAll());
    EXPECT_EQ(recordedMessages().last().text(),
              "Wollen Sie wirklich alle Eingaben für Tessaro löschen?");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 1);

    recordedMessages().queueAnswer(ModalResult::Yes);
    EXPECT_TRUE(dmQIV()->DeleteAll());
    // The accounts themselves are deleted too, not just their entries.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 0);
    EXPECT_EQ(entries(), 0);
}

TEST_F(DmQivTest, RenamingAfterCategoriesAsksFirstWithNoAsDefault)
{
    db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', 'Miete')");
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID) VALUES (1, 1, 'alt', 5)");
    db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ) VALUES (2, 1, 'ohne')");
    backupAgo(0.1);
    // No answer is queued for this question, and the call returns false and changes nothing.
    EXPECT_FALSE(dmQIV()->SetKurzFromKategorie());
    EXPECT_EQ(recordedMessages().last().defaultResult(), ModalResult::No);
    EXPECT_EQ(entry("KURZ", "ID=1"), "alt");

    recordedMessages().queueAnswer(ModalResult::Yes);
    EXPECT_TRUE(dmQIV()->SetKurzFromKategorie());
    EXPECT_EQ(entry("KURZ", "ID=1"), "Miete");
    // An entry without a category has no name to take over and keeps its own.
    EXPECT_EQ(entry("KURZ", "ID=2"), "ohne");
}

TEST_F(DmQivTest, ChangesOfAllAccountsNeedRight1402UnderRightsManagement)
{
    // The user gets right 1400 but not 1402, so having some right of the cash book is not enough.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 1400)");
    dmPAR()->SetBool("MITRECHTEVERWALTUNG", true);
    // The setting has to be committed before other transactions can see it.
    QuyCommit(&dmPAR()->tr);
    backupAgo(0.1);
    // Every question would be answered with yes and the backup is fresh, so the missing right is
    // what stops both calls.
    recordedMessages().setAnswer(ModalResult::Yes);
    EXPECT_FALSE(dmQIV()->DeleteAll());
    EXPECT_FALSE(dmQIV()->SetKurzFromKategorie());
    // One message for each call: the right is checked before any question is asked.
    ASSERT_EQ(recordedMessages().count(), 2);
    EXPECT_EQ(recordedMessages().last().text(), TdmRecht::GetFehltRechtText(1402));
    EXPECT_EQ(db.count("SELECT ID FROM VQ_QIV"), 1);
}

} // namespace

TEST_F(DmQivTest, AnAmountBeyondTheColumnIsLeftOutAndNamed)
{
    EXPECT_TRUE(
        import(writeFile(QStringLiteral("05.02.2025;;;-1,00;Anna;1;2;a\r\n"
                                        "06.02.2025;;;12345678901234,56;Berta;1;2;a\r\n"))));
    EXPECT_EQ(entries(), 1);
    ASSERT_EQ(recordedMessages().count(), 1);
    const QString report = recordedMessages().last().text();
    // The message names the entry by date and counterparty and gives the limit, so the user can
    // find the line in the file. The text is searched for within the message, which also has the
    // usual counts.
    EXPECT_TRUE(report.contains(
        "Der Umsatz vom 06.02.2025 von Berta wurde nicht importiert: Der Betrag im Feld "
        "Betrag ist zu groß. Erlaubt sind höchstens 9.999.999.999,99."))
        << report.toStdString();
}
