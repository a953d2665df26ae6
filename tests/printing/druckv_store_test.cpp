/*
 * Takes print templates through TdmDruckV in both directions: from a folder or ZIP into rows of
 * VQ_DRUCKV, and from those rows back to files. The fixture writes a small template tree, and the
 * round trip is checked by comparing whole folders as maps of relative name to bytes. Tests that
 * need special names, release flags or rights insert their rows directly instead of importing
 * files. The folder in which exports are refused is static, so the fixture clears it before and
 * after each test.
 */
#include "base/errors.h"
#include "base/folder_utils.h"
#include "framework/controls/quy_key_combo_box.h"
#include "printing/store/dm_druckv.h"
#include "printing/store/quy_unzip.h"
#include "services/dm_ot.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <zip.h>

using namespace vt::test;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile does not create missing parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // The assertion leaves only this helper. The test is marked as failed, but its caller carries
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one when trees are
    // compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder, relative, with its content.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are listed too, so a stray dot file breaks a comparison. Empty folders leave no
    // entry.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(QDir(folder).relativeFilePath(file), readFile(file));
    }
    return files;
}

// A ZIP of the given entries; a link entry is stored with the link mode of the unix attributes.
struct ZipEntry
{
    // Stored byte for byte, so a test can give a name with parent steps or an absolute path.
    QByteArray name;
    QByteArray content;
    // When set, the content is the target of the link.
    bool link = false;
};

void writeZip(const QString& path, const QList<ZipEntry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops an archive already at this path, which lets a loop write to the same file
    // name again.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them only in
        // zip_close, so the entries must live until then.
        zip_source_t* source =
            zip_source_buffer(zip, entry.content.constData(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.constData(), source, 0);
        ASSERT_GE(index, 0);
        // The unix mode belongs in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, which becomes
        // 0xA1FF0000 after the shift.
        if (entry.link)
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Members are built in the order of their declaration, so both folders and the store exist when
// the constructor body writes the templates. The store is declared last and therefore goes before
// the folders do.
class DruckvStoreTest : public RechtTest
{
protected:
    DruckvStoreTest()
    {
        writeFile(templates.file("rd_Manu.dat"), "");
        // Text and binary bytes must come back as they were.
        writeFile(templates.file("Briefpapier/Brief.vor"), "Grüße &NAME&\r\n");
        writeFile(templates.file("Briefpapier/Kopf.txt"), "&A& &B& &A&");
        // The length is given because the bytes contain a zero, at which a plain C string would
        // end.
        writeFile(templates.file("Briefpapier/Logo.jpg"), QByteArray("\xff\xd8\0\x01", 4));
        writeFile(templates.file("Qiv_Umsätze/Liste.VaxoFastReport"), "<report/>");
        TdmDruckV::RefusedExportFolder.clear();
    }
    ~DruckvStoreTest() override
    {
        // This stands in the destructor because it also runs when an ASSERT has left the test body
        // early.
        if (store.tr.active())
            store.tr.rollback();
        TdmDruckV::RefusedExportFolder.clear();
    }

    int rows(const QString& where = {})
    {
        return db.count("SELECT ID FROM VQ_DRUCKV" + (where.isEmpty() ? "" : " WHERE " + where));
    }
    // PFAD and DATEINAME are stored in upper case, while BEZPFAD and BEZDATEI keep the spelling:
    // "Eins.vor" gives DATEINAME EINS.VOR and BEZDATEI Eins. The values are pasted between quotes,
    // so none may contain an apostrophe.
    void addRow(int id, const QString& art, const QString& pfad, const QString& datei,
                const QString& freigegeben, const QString& inhalt = {})
    {
        db.execute(QStringLiteral("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME, FREIGEGEBEN, "
                                  "BEZDATEI, BEZPFAD, INHALT) VALUES (%1, '%2', '%3', '%4', '%5', "
                                  "'%6', '%7', '%8')")
                       .arg(id)
                       .arg(art, pfad.toUpper(), datei.toUpper(), freigegeben,
                            QFileInfo(datei).completeBaseName(), pfad, inhalt));
    }

    TempDir templates;
    TempDir out;
    TdmDruckV store{&datenbank.dbMandant};
};

TEST_F(DruckvStoreTest, ExportThenZipImportGivesBackEveryRowUnchanged)
{
    // Five files were written, but rd_Manu.dat does not become a row.
    EXPECT_EQ(store.ImportDir(templates.path(), false), 4);
    EXPECT_EQ(rows(), 4);

    // The export does not create its target folder. It returns false and leaves one message.
    ASSERT_TRUE(store.ExportDir(out.path() + "baum", 0, true) == false); // missing folder
    EXPECT_EQ(recordedMessages().count(), 1);
    ASSERT_TRUE(store.ExportDir(out.path(), 0, true));
    QMap<QString, QByteArray> expected = tree(templates.path());
    expected.remove("rd_Manu.dat");
    // Extensions come back in lower case.
    expected.insert("Qiv_Umsätze/Liste.vaxofastreport",
                    expected.take("Qiv_Umsätze/Liste.VaxoFastReport"));
    // This has to come before the ZIP is written, because the archive lands in the same folder and
    // would appear in the map.
    EXPECT_EQ(tree(out.path()), expected);

    const QString zipFile = out.file("vorlagen.zip");
    ASSERT_TRUE(store.ExportZip(zipFile, true));
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Die Datei \r" + zipFile));
    EXPECT_FALSE(QFileInfo::exists(QuyProgramTempDir() + "Druckvorlagen"));

    // The inner ORDER BY fixes the order of the joined rows, and the contents enter as hashes. ID
    // is left out, so the import may number the rows anew.
    const QString before =
        db.value("SELECT LIST(ART || PFAD || DATEINAME || BEZPFAD || BEZDATEI || "
                 "HASH(INHALT) || HASH(BITMAP), ';') FROM (SELECT * FROM "
                 "VQ_DRUCKV ORDER BY DATEINAME)");
    // With the table emptied, the rows compared below can only come from the archive.
    db.execute("DELETE FROM VQ_DRUCKV");
    EXPECT_TRUE(store.ImportZip(zipFile, false));
    EXPECT_EQ(db.value("SELECT LIST(ART || PFAD || DATEINAME || BEZPFAD || BEZDATEI || "
                       "HASH(INHALT) || HASH(BITMAP), ';') FROM (SELECT * FROM VQ_DRUCKV ORDER BY "
                       "DATEINAME)"),
              before);
    EXPECT_FALSE(QFileInfo::exists(QuyProgramTempDir() + "Druckvorlagen"));
}

// The extra top folder must not end up in PFAD: the rows are found under BRIEFPAPIER alone.
TEST_F(DruckvStoreTest, ZipWithTheTreeUnderDruckvorlagenAndWithoutMarkerIsImported)
{
    const QString zipFile = out.file("a.zip");
    writeZip(zipFile, {{"Druckvorlagen/Briefpapier/Brief.vor", "x"},
                       {"Druckvorlagen/Briefpapier/Kopf.txt", "y"}});
    EXPECT_TRUE(store.ImportZip(zipFile, false));
    EXPECT_EQ(rows("PFAD = 'BRIEFPAPIER'"), 2);

    // EXPECT_THROW checks only the type, so the inner catch compares the message and then rethrows
    // the same exception.
    EXPECT_THROW(
        {
            try {
                store.ImportZip(out.file("fehlt.zip"), false);
            } catch (const QuyException& error) {
                EXPECT_EQ(error.message(), "Datei " + out.file("fehlt.zip") + " nicht vorhanden");
                throw;
            }
        },
        QuyException);
}

TEST_F(DruckvStoreTest, ZipLeavingTheFolderOrHoldingALinkImportsNothing)
{
    // Each archive starts with an ordinary entry. Zero rows afterwards therefore show that the
    // import as a whole was refused, not just its second entry.
    const QList<QList<ZipEntry>> hostile{
        {{"Briefpapier/a.vor", "a"}, {"../../x.vor", "x"}},
        {{"Briefpapier/a.vor", "a"}, {QFile::encodeName(out.file("abs.vor")), "x"}},
        {{"Briefpapier/a.vor", "a"}, {"Briefpapier/b.vor", "/etc/passwd", true}},
    };
    for (const QList<ZipEntry>& entries : hostile) {
        const QString zipFile = out.file("boese.zip");
        writeZip(zipFile, entries);
        try {
            store.ImportZip(zipFile, false);
            // Reached only when the import returns without an exception. The last entry is the one
            // that should have stopped it.
            ADD_FAILURE() << entries.last().name.constData();
        } catch (const QuyException& error) {
            EXPECT_TRUE(error.message().contains("Archiv")) << error.message().toStdString();
        }
        EXPECT_EQ(rows(), 0);
        EXPECT_FALSE(QFileInfo::exists(QuyProgramTempDir() + "Druckvorlagen"));
        EXPECT_FALSE(QFileInfo::exists(out.file("abs.vor")));
        EXPECT_FALSE(QFileInfo::exists(QuyProgramTempDir() + "x.vor"));
    }
}

TEST_F(DruckvStoreTest, ExportKeepsNamesFromTheDatabaseInsideTheFolderAndHonoursTheRefusal)
{
    const QString insert = "INSERT INTO VQ_DRUCKV (ID, ART, PFAD, DATEINAME, BEZPFAD, BEZDATEI, "
                           "INHALT) VALUES ";
    // Slashes in the stored names become underscores, and a name that is empty or ".." becomes a
    // single one. Row 1 thus lands in .._Fremd/_.vor and row 2 in _/sub_b.txt, while row 3 yields
    // no file.
    db.execute(insert + "(1, 'V', 'X', 'A.VOR', '../Fremd', '..', 'a')");
    db.execute(insert + "(2, 'T', 'Y', 'B.TXT', '', 'sub/b', 'b')");
    db.execute(insert + "(3, 'Q', 'Z', 'C.XYZ', 'Z', 'c', 'c')");
    ASSERT_TRUE(store.ExportDir(out.path() + "ziel", 0, true) == false);
    QDir().mkpath(out.path() + "ziel");
    ASSERT_TRUE(store.ExportDir(out.path() + "ziel", 0, true));
    EXPECT_EQ(tree(out.path()),
              (QMap<QString, QByteArray>{{"ziel/.._Fremd/_.vor", "a"}, {"ziel/_/sub_b.txt", "b"}}));

    // The refused folder is the parent of the target and is written in upper case, so the check
    // must cover subfolders and ignore case.
    TdmDruckV::RefusedExportFolder = out.path().toUpper();
    recordedMessages().clear();
    EXPECT_FALSE(store.ExportDir(out.path() + "ziel", 0, true));
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Auf diesen Pfad\r" + out.path() + "ziel/\rdarf nicht exportiert werden.");
}

TEST_F(DruckvStoreTest, TemplateChoiceListsReleasedMainAndReportTemplatesTheUserMayUse)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    addUser(1, "Anna");
    login(1);
    // Row 1 is released but not granted to the user, row 4 is a text part, row 5 is not released
    // and row 6 lies in another folder. That leaves rows 2 and 3 for the first list.
    addRow(1, "V", "Qiv_Umsätze", "Eins.vor", "J");
    addRow(2, "V", "Qiv_Umsätze", "Zwei.vor", "J");
    addRow(3, "F", "Qiv_Umsätze", "Drei.VaxoFastReport", "J");
    addRow(4, "T", "Qiv_Umsätze", "Teil.txt", "J");
    addRow(5, "V", "Qiv_Umsätze", "Gesperrt.vor", "N");
    addRow(6, "V", "Briefpapier", "Brief.vor", "J");
    db.execute("INSERT INTO VQ_DRECHTE (BEARBEITER_ID, DRUCKV_ID) VALUES (1, 2)");
    db.execute("INSERT INTO VQ_DRECHTE (BEARBEITER_ID, DRUCKV_ID) VALUES (1, 3)");

    TQuyKeyComboBox combo;
    store.FillVorlagenComboBox(&combo, "Qiv_Umsätze");
    EXPECT_EQ(combo.KeyList(), (QStringList{"", "DREI.VAXOFASTREPORT", "ZWEI.VOR"}));
    EXPECT_EQ(combo.itemText(0), "[nicht zugeordnet]");
    EXPECT_EQ(combo.toolTip(), "Druckvorlagen aus Verzeichnis: Qiv_Umsätze");

    // Right 103 opens the released templates without a grant of their own, so EINS.VOR joins the
    // list. LoadRechte has to run first for the new row to count.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (1, 103)");
    dmRecht()->LoadRechte();
    combo.SelectKey("ZWEI.VOR");
    // The folder is matched without regard to case, and the key selected before the refill stays
    // selected.
    store.FillVorlagenComboBox(&combo, "qiv_umsätze");
    EXPECT_EQ(combo.KeyList(), (QStringList{"", "DREI.VAXOFASTREPORT", "EINS.VOR", "ZWEI.VOR"}));
    EXPECT_EQ(combo.Key(), "ZWEI.VOR");

    store.SetReadOnly(false, "Briefpapier");
    store.SetFreigegeben("briefpapier");
    EXPECT_EQ(rows("READONLY = 'N'"), 1);
    db.execute("UPDATE VQ_DRUCKV SET FREIGEGEBEN = 'N'");
    // An empty folder means all folders, so all six rows are released again.
    store.SetFreigegeben({});
    EXPECT_EQ(rows("FREIGEGEBEN = 'J'"), 6);

    store.FillPfadComboBox(&combo);
    EXPECT_EQ(combo.KeyList(), (QStringList{"", "BRIEFPAPIER", "QIV_UMSÄTZE"}));
    EXPECT_EQ(combo.itemText(0), "Alle Pfade");
    EXPECT_EQ(combo.toolTip(), "Pfade der Druckvorlagen auswählen.");
}

TEST_F(DruckvStoreTest, UsedVariablesCollectsTheNamesOfTextPartsOnce)
{
    addRow(1, "T", "Briefpapier", "Kopf.txt", "J", "&B& und &A& und &A&");
    addRow(2, "T", "Qiv_Belegea", "Fuss.txt", "J", "&C&");
    addRow(3, "V", "Briefpapier", "Brief.vor", "J", "&V&");
    // Without a list to fill the result is -1, which keeps it apart from 0 names found.
    EXPECT_EQ(store.UsedVariables(nullptr, {}), -1);
    QStringList names;
    // The result is the number of names: &A& occurs twice but counts once, and the names come
    // sorted. Row 3 has the right folder but is no text part, so V is missing.
    EXPECT_EQ(store.UsedVariables(&names, "briefpapier"), 2);
    EXPECT_EQ(names, (QStringList{"A", "B"}));
    names.clear();
    EXPECT_EQ(store.UsedVariables(&names, {}), 3);
    EXPECT_EQ(names, (QStringList{"A", "B", "C"}));
}

} // namespace
