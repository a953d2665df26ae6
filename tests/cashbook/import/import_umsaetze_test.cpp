/*
 * Operates the import dialog of the cash book through its controls and checks the rows booked, the
 * messages, the file chosen and the settings kept. Because the dialog is modal, a test first hands
 * its steps to whenModal and only then opens the dialog, by Execute(1) or by the action of the
 * cash book window. The steps have to end with a button that closes it, or the opening call does
 * not return. The fixture supplies one account with one old entry, and its helpers reach the
 * controls by object name.
 */
#include "base/dates/date_format.h"
#include "base/file_utils.h"
#include "base/instances.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "cashbook/import/am_qiv_import_umsaetze.h"
#include "framework/controls/directory_edit.h"
#include "framework/controls/file_name_edit.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/zym_date_edit.h"
#include "framework/reportpages/rv_minimal.h"
#include "tests/cashbook/cash_window_fixture.h"
#include "tests/cashbook/import/camt_files.h"
#include "tests/cashbook/when_modal.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

using namespace vt::test;

namespace {

// Anna's bank account 1 (4711, open for imports) with one entry of 19.07.2018; the program date
// is 15.02.2025.
class ImportUmsaetzeTest : public CashWindowTest
{
protected:
    void SetUp() override
    {
        CashWindowTest::SetUp();
        openOn("15.02.2025");
        datenbank.SetBearbeiterID(1);
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER, IMPORTENABLED, BKONTO, IBAN) "
                   "VALUES (1, 'Girokonto', 'B', 1, 1, '4711', 'DE12345678901234567890')");
        // The date of this entry is what the suggested start date of the import is derived from:
        // 19.07.2018 leads to 20.07.2018.
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ) "
                   "VALUES (1, 1, '2018-07-19', 1, 'Alt')");
        // Moves the generator past the id set by hand, so imported rows cannot collide with entry
        // 1 and can be told from it by ID > 1.
        db.execute("SET GENERATOR VQ_QIVEA TO 10");
    }

    // Asks for the instance at each use instead of keeping a pointer, since the last test
    // finalizes the instances halfway and then goes on with the dialog.
    Tam_QIVImportUmsaetze* dialog() { return am_QIVImportUmsaetze(); }
    template <class T> T* control(const char* name) { return child<T>(dialog(), name); }
    // Clicks the radio button as a user would, so that the dialog reacts to the change; item 0
    // stands for CSV files and item 1 for zip archives.
    void format(int item) { control<TRadioGroup>("rg_Format")->Button(item)->click(); }
    void folder(const QString& path)
    {
        control<TDirectoryEdit>("ed_CSVVerzeichnis")->setText(path);
    }
    QString file() { return control<TFilenameEdit>("ed_CSVDateiname")->FileName(); }
    void press(const char* button) { control<QPushButton>(button)->click(); }

    TempDir dir;
};

TEST_F(ImportUmsaetzeTest, TheBrowsersImportBooksTheArchiveFromTheDayAfterTheLastEntry)
{
    const QString zip = sampleArchive(dir.path(), "sparkasse-format_v02_two-credits_hbci4java.xml",
                                      "umsaetze_1_1.zip");
    // Read before the import, because the archive no longer exists under this name afterwards. The
    // date is expected in the voucher text of the booked rows.
    const QString datum = QuyDateToStr(QuyFileDateTime(zip));
    Tam_qivKassenbuch_2012* window = am_qivKassenbuch_2012();
    window->show();
    window->ShowKonto(1);
    QString von;
    // Nothing in this block runs yet: the steps are taken when the action triggered below opens
    // the dialog, and von is filled only then.
    whenModal(dialog(), [&] {
        format(1);
        folder(dir.path());
        // Canonical paths make the comparison independent of links or different spellings of the
        // temporary folder.
        EXPECT_EQ(QFileInfo(file()).canonicalFilePath(), QFileInfo(zip).canonicalFilePath());
        von = control<TDateEdit>("ed_Von")->text();
        control<QCheckBox>("cx_Rename")->setChecked(true);
        press("bb_OK");
    });
    const auto info = [window] {
        waitAsAUserWould();
        return child<Tam_rvMinimal>(window, "rv_Info")->rv()->toPlainText();
    };
    // 11,50 is the old entry of 1 plus the two credits of 0.50 and 10.00, so the text must not be
    // there before the import.
    EXPECT_FALSE(info().contains("11,50"));
    child<QAction>(window, "ax_ImportUmsaetze")->trigger();
    // The page beside the list has the new balance at once.
    EXPECT_TRUE(info().contains("11,50")) << info().toStdString();
    EXPECT_EQ(von, "20.07.2018");
    // ID > 1 leaves out the fixture's entry, and the order by amount gives LIST a fixed sequence
    // with 0.50 before 10.00.
    EXPECT_EQ(db.value("SELECT LIST(KURZ || '/' || BETRAG || '/' || BELEG, ';') FROM (SELECT * "
                       "FROM VQ_QIVEA WHERE ID > 1 ORDER BY BETRAG)"),
              "Bert Bezahler/0.50/Umsätze vom " + datum + ";Max Mustermann/10.00/Umsätze vom " +
                  datum);
    // With cx_Rename checked the archive stays in its folder but gets the prefix ausgewertete_ in
    // front of its name.
    EXPECT_FALSE(QFileInfo::exists(zip));
    EXPECT_TRUE(QFileInfo::exists(dir.file("ausgewertete_umsaetze_1_1.zip")));
}

TEST_F(ImportUmsaetzeTest, FileFromDateAndVoucherAreRequiredInThisOrder)
{
    // Opening for writing creates an empty file, and the temporary object closes it at once. Empty
    // is enough here, since no press of OK gets as far as reading it.
    QFile(dir.file("umsaetze_4711_1.zip")).open(QIODevice::WriteOnly);
    QStringList messages;
    // Clearing the recorded messages first ties the text to this press. A press without a message
    // adds a dash, so the list keeps one item per press.
    const auto okAndMessage = [&] {
        recordedMessages().clear();
        press("bb_OK");
        messages << (recordedMessages().count() ? recordedMessages().last().text() : "-");
    };
    whenModal(dialog(), [&] {
        format(1);
        // This folder is never created, so no file can be found and the file field is the first to
        // be refused.
        folder(dir.file("leer"));
        okAndMessage();
        // Each further round repairs the field refused before and empties the next one, so exactly
        // one field is at fault and its message shows the order of the checks.
        folder(dir.path());
        control<TDateEdit>("ed_Von")->clear();
        okAndMessage();
        control<TDateEdit>("ed_Von")->setText("01.01.2025");
        control<QLineEdit>("ed_Beleg")->clear();
        okAndMessage();
        // Three refused presses must have left the dialog open; only Cancel closes it.
        EXPECT_TRUE(dialog()->IsShownModal());
        press("bb_Cancel");
    });
    EXPECT_FALSE(dialog()->Execute(1));
    EXPECT_EQ(messages, QStringList({"Das Feld Import-Datei auswählen muss ausgefüllt werden.",
                                     "Das Feld Nur Umsätze ab Datum muss ausgefüllt werden.",
                                     "Das Feld Beleg muss ausgefüllt werden."}));
    EXPECT_EQ(db.count("SELECT * FROM VQ_QIVEA"), 1);
}

TEST_F(ImportUmsaetzeTest, TheFormatChoosesFilterAndTheFoldersLastFile)
{
    // Of the two CSV files the one ending in _2 is expected, being later both by name and by
    // creation. The file andere.zip must not be picked for the zip format.
    for (const char* name :
         {"umsaetze_4711_1.csv", "umsaetze_4711_2.csv", "umsaetze_4711_1.zip", "andere.zip"})
        QFile(dir.file(name)).open(QIODevice::WriteOnly);
    QDir().mkpath(dir.file("sub"));
    QFile(dir.file("sub/umsaetze_9.zip")).open(QIODevice::WriteOnly);
    QStringList files, filters;
    QString prompt;
    whenModal(dialog(), [&] {
        auto* edit = control<TFilenameEdit>("ed_CSVDateiname");
        folder(dir.path());
        // The order matters for the steps that follow: the loop ends on the zip format with
        // umsaetze_4711_1.zip chosen.
        for (int item : {0, 1}) {
            format(item);
            files << QFileInfo(file()).fileName();
            filters << edit->Filter();
        }
        // An existing file of the format stays when the folder changes.
        folder(dir.file("sub"));
        // The new folder holds umsaetze_9.zip, yet the file chosen before is expected to stay.
        files << QFileInfo(file()).fileName();
        // Without a file of the format the edit is empty under its prompt.
        folder(dir.file("leer"));
        // Going back to CSV is what drops the zip file kept so far, and the folder has no CSV file
        // to take its place.
        format(0);
        files << file();
        prompt = edit->placeholderText();
        press("bb_Cancel");
    });
    EXPECT_FALSE(dialog()->Execute(1));
    EXPECT_EQ(files, QStringList({"umsaetze_4711_2.csv", "umsaetze_4711_1.zip",
                                  "umsaetze_4711_1.zip", ""}));
    // The filter is a row of caption and pattern pairs parted by bars, from the narrowest to the
    // widest. The 4711 in the first pair is the BKONTO of the fixture's account.
    EXPECT_EQ(filters, QStringList({"Umsaetze für 4711|umsaetze_4711_*.csv|Umsaetze|umsaetze*.csv|"
                                    "CSV-Dateien (*.csv)|*.csv|",
                                    "Umsaetze für 4711|umsaetze_4711_*.zip|Umsaetze|umsaetze*.zip|"
                                    "Zip-Dateien (*.zip)|*.zip|"}));
    EXPECT_EQ(prompt, "Bitte Umsatzdatei auswählen");
}

TEST_F(ImportUmsaetzeTest, OnlyTheTaggedChoicesAreKept)
{
    // Without any entry there is no last day to count from, and the suggested date becomes
    // 01.01.2025 instead.
    db.execute("DELETE FROM VQ_QIVEA");
    // A file with nothing but the heading lets the import run through without booking a row, so
    // the second dialog again finds an account without entries.
    QFile file(dir.file("umsaetze_4711_1.csv"));
    file.open(QIODevice::WriteOnly);
    file.write("Buchungstag;Valuta;Wertstellung;Betrag;Zahlungsgegner;Konto-Nr.;BLZ;"
               "Verwendungszweck\r\n");
    file.close();
    QStringList first;
    whenModal(dialog(), [&] {
        first << QString::number(control<TRadioGroup>("rg_Format")->ItemIndex())
              << control<TDateEdit>("ed_Von")->text() << control<QLineEdit>("ed_Beleg")->text()
              << control<QPushButton>("bb_OK")->text() << control<QCheckBox>("cx_Rename")->text();
        folder(dir.path());
        control<TDateEdit>("ed_Von")->setText("01.02.2025");
        control<QLineEdit>("ed_Beleg")->setText("Bank");
        control<QCheckBox>("cx_UTF8")->setChecked(true);
        press("bb_OK");
    });
    dialog()->Execute(1);
    EXPECT_EQ(first, QStringList({"0", "01.01.2025", "Umsätze vom %DATUM%", "Importieren",
                                  "Import-Datei nach dem importieren zur Archivierung  "
                                  "umbenennen"}));

    // The second dialog must not find its values in the controls of the first, but only in what
    // was kept.
    QuyFinalizeInstances();
    QStringList second;
    whenModal(dialog(), [&] {
        second << control<TDirectoryEdit>("ed_CSVVerzeichnis")->text()
               << control<TDateEdit>("ed_Von")->text() << control<QLineEdit>("ed_Beleg")->text()
               << (control<QCheckBox>("cx_UTF8")->isChecked() ? "UTF8" : "-");
        press("bb_Cancel");
    });
    dialog()->Execute(1);
    // Folder, date and UTF8 come back as set, while the voucher text typed as Bank gives way to
    // the template. As the account is still empty, 01.02.2025 cannot be a date derived from its
    // entries.
    EXPECT_EQ(second, QStringList({dir.path(), "01.02.2025", "Umsätze vom %DATUM%", "UTF8"}));
}

} // namespace
