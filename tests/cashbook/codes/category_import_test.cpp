/*
 * Feeds category XML files to ImportKategorien and compares the return value, the last recorded
 * message and the rows in the database, which starts with Miete (5, no GUID) and Strom & Gas (6,
 * with GUID). A test writes its document into a temporary folder or lets the browser window export
 * one; the last test goes through the window's action and file dialog instead. Messages pile up in
 * one shared sink, so the loops clear it before each run.
 */
#include "base/dates/program_date.h"
#include "cashbook/codes/am_qiv_kategorie_browser.h"
#include "cashbook/codes/dm_xml.h"
#include "services/dm_par.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>

using namespace vt::test;

namespace {

const char kStrom[] = "{11111111-2222-3333-4444-555555555555}";

class CategoryImportTest : public CodesTest
{
protected:
    // Writes the document after the declaration the dialect requires.
    QString write(const QString& name, const QByteArray& content)
    {
        const QString file = dir.file(name);
        // The file object is destroyed when the method returns, which flushes and closes it, so
        // the import finds the whole document on disk.
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + content);
        return file;
    }
    QString lastMessage() { return messages().count() == 0 ? QString() : messages().last().text(); }
    QString categories()
    {
        fb::Transaction reader(&db.database());
        fb::Query query(&reader);
        query.setSql("SELECT ID, KURZ, BEZ FROM VQ_QIVKAT ORDER BY ID");
        QStringList rows;
        for (query.execute(); !query.eof(); query.next())
            rows << query.field(0).asString() + u' ' + query.field(1).asString() + u'/' +
                        query.field(2).asString();
        return rows.join(QStringLiteral(", "));
    }

    TempDir dir;
};

// Porto is trimmed, its _UND_ becomes & in Briefe&Pakete, and it is added as row 11, the first
// number after the generator's 10. STROM _UND_ GAS turns into STROM & GAS, which differs from row
// 6 only in case but has another GUID, so it is refused and named. Wasser has no GUID and is left
// out without a mention. The last entry matches row 6 by GUID and changes its BEZ.
TEST_F(CategoryImportTest, CategoriesAreMatchedByGuidAndASecondRunAddsNothing)
{
    // Values as attributes or as text children; the dialect's escapes and entities.
    const QString file =
        write("kategorien.xml",
              QByteArray("<EXPORT_VQ_QIVKAT>\n<VQ_QIVKAT>\n"
                         "<KAT><KURZ> Porto </KURZ><BEZ>Briefe_UND_Pakete</BEZ>"
                         "<GUID>{AAAAAAAA-2222-3333-4444-555555555555}</GUID></KAT>\n"
                         "<KAT KURZ=\"STROM _UND_ GAS\" BEZ=\"anders\" "
                         "GUID=\"{BBBBBBBB-2222-3333-4444-555555555555}\"/>\n"
                         "<KAT KURZ=\"Wasser\" BEZ=\"ohne GUID\"/>\n"
                         "<KAT KURZ=\"Strom &amp; Gas\" BEZ=\"Strom und Gas\" GUID=\"") +
                  kStrom + "\"/>\n</VQ_QIVKAT>\n</EXPORT_VQ_QIVKAT>\n");

    // The second run must give the same message and rows: a matched entry counts as imported too,
    // hence 2 again, and a duplicate Porto would show as a further row.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        messages().clear();
        EXPECT_TRUE(dmXML()->ImportKategorien(file));
        EXPECT_EQ(lastMessage(), "2 Kategorien importiert.\r\rNicht übernommen:\r"
                                 "STROM & GAS (Kurzname schon vergeben)");
        EXPECT_EQ(categories(), "5 Miete/Kaltmiete <2025>, 6 Strom & Gas/Strom und Gas, "
                                "11 Porto/Briefe&Pakete");
    }
    EXPECT_EQ(value("SELECT GUID FROM VQ_QIVKAT WHERE ID=11"),
              "{AAAAAAAA-2222-3333-4444-555555555555}");
    EXPECT_EQ(value("SELECT ERFASSTVON FROM VQ_QIVKAT WHERE ID=11"), "1");
}

// Row 5 starts without a GUID, and the import does not count entries lacking one, so the 2 holds
// only if the export writes one for it. Its BEZ also checks that angle brackets survive the round
// trip.
TEST_F(CategoryImportTest, TheImportReadsBackWhatTheExportWrote)
{
    QuyShowKategorien(&main());
    auto* window = main().findChild<Tam_qivKategorieBrowser*>();
    ASSERT_NE(window, nullptr);
    const QString file = dir.file("export.xml");
    ASSERT_EQ(window->ExportKategorien(file), 2);
    // Gives the import something to restore; otherwise the final comparison would pass even if
    // nothing were written back.
    db.execute("UPDATE VQ_QIVKAT SET BEZ='geändert' WHERE ID=5");

    EXPECT_TRUE(dmXML()->ImportKategorien(file));
    EXPECT_EQ(lastMessage(), "2 Kategorien importiert.");
    EXPECT_EQ(categories(), "5 Miete/Kaltmiete <2025>, 6 Strom & Gas/Strom");
}

TEST_F(CategoryImportTest, UnreadableOrHostileFilesAreRefusedWithAMessage)
{
    expectErrorBoxes();
    // Each of the 100000 opened elements is closed again, so unlike kaputt.xml this document
    // cannot be refused for a missing end tag.
    const QByteArray deep = QByteArray("<EXPORT_VQ_QIVKAT><VQ_QIVKAT>") +
                            QByteArray("<X>").repeated(100000) +
                            QByteArray("</X>").repeated(100000) + "</VQ_QIVKAT></EXPORT_VQ_QIVKAT>";
    // About 9.4 million bytes in a single KURZ value; the size must be reported with its own
    // message, not as an overlong text.
    QByteArray huge(9 * 1024 * 1024, 'a');
    huge.prepend("<EXPORT_VQ_QIVKAT><VQ_QIVKAT><KAT KURZ=\"");
    huge.append("\" GUID=\"{1}\"/></VQ_QIVKAT></EXPORT_VQ_QIVKAT>");
    struct Case
    {
        const char* name;
        QByteArray content;
        QString message; // %1: the file
    };
    const QString broken = QStringLiteral("Die XML-Datei %1\r ist fehlerhaft und kann nicht "
                                          "ausgewertet werden.");
    const Case cases[] = {
        {"andere.xml",
         "<EXPORT_VQ_QIVKST><VQ_QIVKAT><KAT KURZ=\"A\" GUID=\"{1}\"/></VQ_QIVKAT>"
         "</EXPORT_VQ_QIVKST>",
         broken},
        {"kaputt.xml", "<EXPORT_VQ_QIVKAT><VQ_QIVKAT><KAT KURZ=\"A\" GUID=\"{1}\">", broken},
        {"tief.xml", deep, broken},
        {"gross.xml", huge,
         QStringLiteral("Die Datei %1\r ist zu groß für einen Import von Kategorien.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        const QString file = write(QLatin1String(c.name), c.content);
        EXPECT_FALSE(dmXML()->ImportKategorien(file));
        EXPECT_EQ(lastMessage(), c.message.arg(file));
        // andere.xml and kaputt.xml both hold an entry with name and GUID, so an import that wrote
        // rows before judging the whole file would leave 3 here.
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKAT"), "2");
    }
    messages().clear();
    EXPECT_FALSE(dmXML()->ImportKategorien(dir.file("fehlt.xml")));
    EXPECT_EQ(messages().count(), 1);
}

// Skipped entries do not make the import fail: it returns true with 0 imported. The message names
// the first by its 70 letters cut to 60 plus an ellipsis, the second by its short name, and the
// third, having none, by its GUID.
TEST_F(CategoryImportTest, OverlongTextsAndEmptyNamesAreSkippedAndNamed)
{
    const QByteArray longName(70, 'L');
    const QString file = write(
        "lang.xml", "<EXPORT_VQ_QIVKAT><VQ_QIVKAT>"
                    "<KAT KURZ=\"" +
                        longName +
                        "\" GUID=\"{AAAAAAAA-2222-3333-4444-555555555555}\"/>"
                        "<KAT KURZ=\"Kurz\" BEZ=\"" +
                        QByteArray(200, 'B') +
                        "\" GUID=\"{BBBBBBBB-2222-3333-4444-555555555555}\"/>"
                        "<KAT BEZ=\"ohne Namen\" GUID=\"{CCCCCCCC-2222-3333-4444-555555555555}\"/>"
                        "</VQ_QIVKAT></EXPORT_VQ_QIVKAT>");
    EXPECT_TRUE(dmXML()->ImportKategorien(file));
    EXPECT_EQ(lastMessage(), QStringLiteral("0 Kategorien importiert.\r\rNicht übernommen:\r") +
                                 QString(60, u'L') + QChar(0x2026) +
                                 " (Text zu lang)\rKurz (Text zu lang)\r"
                                 "{CCCCCCCC-2222-3333-4444-555555555555} (ohne Kurzname)");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKAT"), "2");
}

TEST_F(CategoryImportTest, TheWindowImportsOnlyAfterARecentBackup)
{
    const QString file =
        write("Export_QIV_Kategorien_2025_06_15.xml",
              "<EXPORT_VQ_QIVKAT><VQ_QIVKAT><KAT KURZ=\"Porto\" BEZ=\"Briefe\" "
              "GUID=\"{AAAAAAAA-2222-3333-4444-555555555555}\"/></VQ_QIVKAT></EXPORT_VQ_QIVKAT>");
    QuyShowKategorien(&main());
    auto* window = main().findChild<Tam_qivKategorieBrowser*>();
    ASSERT_NE(window, nullptr);
    auto* import = child<QAction>(window, "ax_Import");

    import->trigger();
    EXPECT_TRUE(lastMessage().endsWith("müssen Sie zuerst eine aktuelle Datensicherung "
                                       "erstellen."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_QIVKAT"), "2");

    dmPAR()->SetDateTime(QStringLiteral("DATENSICHERUNG_AM"), QuySystemNow());
    QStringList filters;
    QTimer poll;
    // The dialog runs inside trigger(), which does not return until it closes, so a timer started
    // beforehand has to operate it from within the dialog's event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        filters = dialog->nameFilters();
        dialog->selectFile(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll.start(5);
    import->trigger();
    EXPECT_EQ(filters.value(0), "Export_QIV_Kategorien_*.xml (Export_QIV_Kategorien_*.xml)");
    EXPECT_EQ(lastMessage(), "1 Kategorie importiert.");
    QStringList listed;
    // The open window has to list the new row by itself, sorted by name; by ID, Porto with number
    // 11 would come last.
    for (window->dt.first(); !window->dt.eof(); window->dt.next())
        listed << window->dt.fieldByName("KURZ").asString();
    EXPECT_EQ(listed, (QStringList{"Miete", "Porto", "Strom & Gas"}));
}

} // namespace
