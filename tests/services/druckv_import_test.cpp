/*
 * Imports template files from a temporary folder into VQ_DRUCKV and checks the rows, the log
 * entries and the treatment of rows that already exist. The constructor builds the same folder for
 * each test, import() runs the import on it, and the tables are read after a commit. The READONLY
 * flag decides what happens to an existing row: the plain import leaves read-only rows alone and
 * overwrites editable ones, while the standard import and the re-import can replace read-only
 * content.
 */
#include "base/command_line.h"
#include "tests/services/records_fixture.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

using namespace vt::test;

namespace {

// ASSERT_TRUE returns from the function it stands in, which therefore has to be void. A failed
// open ends this helper but not its caller.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class DruckvImportTest : public RecordsTest
{
protected:
    DruckvImportTest()
    {
        // This marker makes the folder acceptable as a template root; without it the import
        // refuses to run.
        writeFile(templates.file("rd_manu.dat"), "x");
        writeFile(templates.file("Briefpapier/Brief.vor"), "brief");
        writeFile(templates.file("Briefpapier/BILD.JPG"), "jpg");
        // The quotation mark becomes a space in the stored name, QUOTE NAME.TXT. On a
        // case-sensitive file system this lower-case folder is a second one beside Briefpapier,
        // and the count of 5 needs both to be scanned.
        writeFile(templates.file("briefpapier/Quote\"Name.txt"), "q");
        writeFile(templates.file("Qiv_Umsätze/_test.vor"), "test");
        writeFile(templates.file("Qiv_Umsätze/_Vaxo_Liste.pdf"), "pdf");
        // Not scanned: the top level and other folders.
        writeFile(templates.file("Oben.vor"), "no");
        writeFile(templates.file("Anderes/Fremd.vor"), "no");
    }
    // The arguments outlive a test object, so they are reset here even when a test stops early.
    ~DruckvImportTest() override { resetCommandLineArguments(); }

    int import(const QString& filter = {})
    {
        return ot.ImportDruckvorlagenDir(dataSet, query, filter, false, templates.path());
    }
    int rows(const QString& where = {})
    {
        return db.count("SELECT ID FROM VQ_DRUCKV" + (where.isEmpty() ? "" : " WHERE " + where));
    }
    int logRows() { return db.count("SELECT ID FROM VQ_LOGBUCH WHERE KATEGORIE = 4"); }

    TempDir templates;
};

TEST_F(DruckvImportTest, FirstImportInsertsReleasedReadOnlyRowsAndSecondWritesNothing)
{
    // Two files in Briefpapier, one in briefpapier and two in Qiv_Umsätze make five; the marker
    // and the two files written last do not count.
    EXPECT_EQ(import(), 5);
    commit();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(rows("FREIGEGEBEN = 'J' AND READONLY = 'J'"), 5);
    // PFAD and DATEINAME are stored in upper case, while the two display names keep the spelling
    // on disk and the file name loses its extension.
    EXPECT_EQ(db.value("SELECT ART || '|' || BEZPFAD || '|' || BEZDATEI FROM VQ_DRUCKV WHERE "
                       "DATEINAME = 'BRIEF.VOR' AND PFAD = 'BRIEFPAPIER'"),
              "V|Briefpapier|Brief");
    EXPECT_EQ(db.value("SELECT ART FROM VQ_DRUCKV WHERE DATEINAME = 'BILD.JPG'"), "J");
    // Pictures and PDFs have their bytes in BITMAP; the .vor template has them in INHALT, which
    // the tests below read.
    EXPECT_EQ(db.value("SELECT CAST(BITMAP AS VARCHAR(10)) FROM VQ_DRUCKV WHERE DATEINAME = "
                       "'BILD.JPG'"),
              "jpg");
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_DRUCKV WHERE DATEINAME = 'QUOTE NAME.TXT'"), "1");
    EXPECT_EQ(db.value("SELECT ART FROM VQ_DRUCKV WHERE PFAD = 'QIV_UMSÄTZE' AND DATEINAME = "
                       "'_VAXO_LISTE.PDF'"),
              "P");
    // _test is imported but neither logged nor counted.
    EXPECT_EQ(logRows(), 5);
    // This closing line and one line for each of the four counted files make up the five log rows.
    EXPECT_EQ(
        db.value("SELECT MELDUNG FROM VQ_LOGBUCH WHERE KATEGORIE = 4 ORDER BY ID DESC ROWS 1"),
        "4 Druckvorlagen importiert.");

    // Everything is read-only now: found again, nothing written (the test file is never skipped).
    EXPECT_EQ(import(), 5);
    commit();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(logRows(), 5);
}

TEST_F(DruckvImportTest, EditableRowsAreOverwrittenKeepingTheirFlags)
{
    import();
    commit();
    db.execute("UPDATE VQ_DRUCKV SET READONLY = 'N', FREIGEGEBEN = 'N', INHALT = 'alt' WHERE "
               "DATEINAME = 'BRIEF.VOR'");
    // NULL is not the same as 'N' here: both rows are written again, but the 'N' row keeps its
    // flags while this one comes back as 'J'.
    db.execute("UPDATE VQ_DRUCKV SET READONLY = NULL WHERE DATEINAME = 'BILD.JPG'");
    writeFile(templates.file("Briefpapier/Brief.vor"), "neu");
    import("BRIEFPAPIER");
    commit();
    EXPECT_EQ(db.value("SELECT CAST(INHALT AS VARCHAR(10)) || FREIGEGEBEN || READONLY FROM "
                       "VQ_DRUCKV WHERE DATEINAME = 'BRIEF.VOR'"),
              "neuNN");
    EXPECT_EQ(db.value("SELECT READONLY FROM VQ_DRUCKV WHERE DATEINAME = 'BILD.JPG'"), "J");
}

TEST_F(DruckvImportTest, AFolderWithoutMarkerIsRefused)
{
    QFile::remove(templates.file("rd_manu.dat"));
    recordedMessages().clear();
    EXPECT_EQ(import(), 0);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains("ist kein Grundverzeichnis für "
                                                          "Druckvorlagen."));
    EXPECT_EQ(rows(), 0);
}

TEST_F(DruckvImportTest, StandardImportReplacesUnderscoreRowsOnlyOfScannedFolders)
{
    // The standard import is given no folder, unlike import(), so the root has to come from this
    // argument.
    setCommandLineArguments({"prog", "/Reportpfad=" + templates.path()});
    import();
    commit();
    db.execute("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME, READONLY) VALUES (900, 'P', "
               "'PDF_VORLAGEN', '_VAXO_X.PDF', 'J')");
    // Empties the contents and withdraws the release everywhere, so that a row the import fills
    // again stands out from the ones it leaves alone.
    db.execute("UPDATE VQ_DRUCKV SET FREIGEGEBEN = 'N', INHALT = NULL, BITMAP = NULL");

    // A folder the import does not scan keeps its rows.
    ot.ImportStandardDruckvorlagen(dataSet, query, "PDF_Vorlagen");
    commit();
    EXPECT_EQ(rows("ID = 900"), 1);

    // The read-only "_" row of a scanned folder is replaced and released.
    ot.ImportStandardDruckvorlagen(dataSet, query, "qiv_umsätze");
    commit();
    EXPECT_EQ(db.value("SELECT CAST(BITMAP AS VARCHAR(10)) || FREIGEGEBEN FROM VQ_DRUCKV WHERE "
                       "DATEINAME = '_VAXO_LISTE.PDF'"),
              "pdfJ");
    // BRIEF.VOR lies outside the folder asked for, so it keeps the 'N' set above.
    EXPECT_EQ(db.value("SELECT FREIGEGEBEN FROM VQ_DRUCKV WHERE DATEINAME = 'BRIEF.VOR'"), "N");

    // A re-import refreshes one read-only row and leaves it editable.
    EXPECT_GT(ot.ReimportDruckvorlage(dataSet, query, "Brief.vor", "Briefpapier"), 0);
    commit();
    // INHALT was set to NULL above, so "brief" must have been read from the file again; the N
    // behind it is READONLY.
    EXPECT_EQ(db.value("SELECT CAST(INHALT AS VARCHAR(10)) || READONLY FROM VQ_DRUCKV WHERE "
                       "DATEINAME = 'BRIEF.VOR'"),
              "briefN");
}

} // namespace
