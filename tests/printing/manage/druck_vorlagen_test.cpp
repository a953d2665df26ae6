/*
 * Drives the template browser and its dialogs against a database with eight seeded VQ_DRUCKV rows,
 * and checks grids, stored values and recorded message boxes. Actions are triggered by object
 * name, and answers to message boxes are set before the trigger. A modal dialog blocks the call
 * that opens it, so a timer started beforehand fills it in from within the dialog's own event
 * loop. Tests with a main window finalize the instances and unset the main form before that window
 * leaves scope.
 */
#include "base/instances.h"
#include "database/startup_hooks.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/zym_button_edit.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/am_eingabe_zym_edit.h"
#include "framework/forms/am_verzeichnis_eingabe.h"
#include "framework/forms/form_database.h"
#include "framework/forms/mdi_child.h"
#include "framework/models/data_set_model.h"
#include "printing/manage/am_druck_vorlagen.h"
#include "printing/manage/am_druck_vorlagen_eingabe.h"
#include "printing/manage/am_standard_druckvorlagen.h"
#include "tests/framework/key_input.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/framework/program_ini_fixture.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/main_form_scope.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

using namespace vt::test;

namespace {

// Templates of two paths, with a text part, a picture, a report and a picture of another kind;
// "Alt" is read-only and "Ohne" has no read-only flag at all.
class DruckVorlagenTest : public RechtTest
{
protected:
    DruckVorlagenTest()
    {
        iniHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(ini_.path()));
        // The program ini is released after each change of XDG_DATA_HOME, here and in the
        // destructor; keep the two calls in this order.
        ReleaseProgramIni();
        datenbank.DatenPfad = data_.path();
        QuySetFormDatabase(&datenbank.dbMandant);
        // Jumps to the main window are recorded as pairs of type and index instead of being
        // posted. The hook captures this, so the destructor has to replace it before the fixture
        // is gone.
        databaseHooks().postMainWindowMessage = [this](int, qintptr type, qintptr index) {
            jumps.append({int(type), int(index)});
        };
        // Rows 1 and 2 differ only in "_" against "x", which an SQL LIKE pattern with an unescaped
        // underscore could not tell apart. The prefix test relies on that.
        row(1, "V", "Verträge", "A_B Liste", "N", "N");
        row(2, "V", "Verträge", "AxB Liste", "N", "N");
        row(3, "V", "Offene_Forderungen", "Alt", "J", "J");
        row(4, "V", "Offene_Forderungen", "Ohne", "J", nullptr);
        row(5, "T", "Verträge", "Kopf", "J", "N");
        row(6, "B", "Verträge", "Logo", "J", "N");
        row(7, "F", "Verträge", "Bericht", "J", "N");
        row(8, "J", "Verträge", "Foto", "J", "N");
    }
    ~DruckVorlagenTest() override
    {
        // The instances go first, while the form database and the hooks they may use are still
        // set.
        QuyFinalizeInstances();
        installNeutralDatabaseHooks();
        QuySetFormDatabase(nullptr);
        qputenv("XDG_DATA_HOME", iniHome_);
        ReleaseProgramIni();
    }

    // Adds one template. PFAD gets the path in capitals and BEZPFAD the path as given, while name
    // fills both DATEINAME and BEZDATEI. A null readOnly stores SQL NULL.
    void row(int id, const char* art, const QString& path, const QString& name,
             const char* freigegeben, const char* readOnly)
    {
        // Each arg() call fills the lowest numbers still open: the id goes to both places of %1,
        // the five strings to %2 to %6 and the flag to %7. The flag brings its own quotes, because
        // NULL must stand without any. Row 4 thus ends with NULL, 'Inhalt 4'.
        db.execute(
            QStringLiteral("INSERT INTO VQ_DRUCKV (ID, ART, PFAD, BEZPFAD, DATEINAME, "
                           "BEZDATEI, FREIGEGEBEN, READONLY, INHALT) VALUES (%1, '%2', "
                           "'%3', '%4', '%5', '%5', '%6', %7, 'Inhalt %1')")
                .arg(id)
                .arg(QLatin1String(art), path.toUpper(), path, name, QLatin1String(freigegeben))
                .arg(readOnly ? QStringLiteral("'%1'").arg(QLatin1String(readOnly))
                              : QStringLiteral("NULL")));
    }
    Tam_DruckVorlagen* open()
    {
        Tam_DruckVorlagen* browser = am_DruckVorlagen();
        browser->resize(1000, 600);
        browser->show();
        // Several rounds, so that events posted while showing the window, and those they post in
        // turn, are handled before the test goes on.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return browser;
    }
    // Reads the names by walking the grid's own data set to its end, in the order shown. This
    // moves the current record, so a test that needs a certain row afterwards has to locate it
    // again.
    QStringList names(QuyGrid* grid)
    {
        QStringList shown;
        auto* dataSet = grid->model()->dataSet();
        for (dataSet->first(); !dataSet->eof(); dataSet->next())
            shown << dataSet->fieldByName("BEZDATEI").asString();
        return shown;
    }
    QString value(const QString& sql) { return db.value(sql); }
    void trigger(Tam_DruckVorlagen* browser, const char* action)
    {
        child<QAction>(browser, action)->trigger();
    }

    QList<QPair<int, int>> jumps;

private:
    TempDir ini_;
    TempDir data_;
    QByteArray iniHome_;
};

} // namespace

TEST_F(DruckVorlagenTest, ListsOnlyMainTemplatesFilteredByPathAndRelease)
{
    Tam_DruckVorlagen* browser = open();
    // Only the rows of kind V appear here, sorted by name. Texts (T) and pictures (B) have grids
    // of their own, and the rows of kind F and J appear in none of the three.
    EXPECT_EQ(names(browser->gr), (QStringList{"A_B Liste", "Alt", "AxB Liste", "Ohne"}));
    EXPECT_EQ(names(child<QuyGrid>(browser, "gr_Texte")), QStringList{"Kopf"});
    EXPECT_EQ(names(child<QuyGrid>(browser, "gr_Bilder")), QStringList{"Logo"});
    DataSetModel* model = browser->gr->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->columnVisible(column))
            headers << model->headerData(column, Qt::Horizontal).toString();
    // Sorted, so that the check does not depend on the order of the columns.
    headers.sort();
    EXPECT_EQ(headers, (QStringList{"Bezeichnung der Vorlage", "Freigabe", "Schreibschutz"}));

    // The key is the path in capitals, as row() stores it in PFAD, not the label
    // "Offene_Forderungen".
    child<TQuyKeyComboBox>(browser, "cb_FilterArt")->SetKey("OFFENE_FORDERUNGEN");
    browser->Load();
    EXPECT_EQ(names(browser->gr), (QStringList{"Alt", "Ohne"}));
    child<TQuyKeyComboBox>(browser, "cb_FilterArt")->SetKey(QString());
    // Ticking the box must refresh the list by itself, as no Load() follows. Rows 3 and 4 are the
    // only released main templates, so the same two names remain without the path filter.
    child<QCheckBox>(browser, "cx_FilterFreigeben")->setChecked(true);
    EXPECT_EQ(names(browser->gr), (QStringList{"Alt", "Ohne"}));
}

TEST_F(DruckVorlagenTest, MassChangesAskFirstAndSpareReadOnlyTemplates)
{
    Tam_DruckVorlagen* browser = open();
    recordedMessages().queueAnswer(ModalResult::No);
    trigger(browser, "ax_LoeschenAlle");
    EXPECT_EQ(recordedMessages().last().text(),
              "Wollen Sie alle Druckvorlagen \r für Alle Pfade\rlöschen?");
    // After a No all eight seeded rows are still there.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_DRUCKV"), 8);

    recordedMessages().setAnswer(ModalResult::Yes);
    trigger(browser, "ax_FreigebenAlle");
    EXPECT_EQ(recordedMessages().last().text(),
              "Wollen Sie alle Druckvorlagen \r für Alle Pfade\r freigeben?");
    // Rows 1 and 2 were the only ones with 'N', so the release must have reached both.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_DRUCKV WHERE FREIGEGEBEN = 'N'"), 0);
    // This removes rows 1, 2 and 5 to 8, the ones whose READONLY is 'N', with text part, pictures
    // and report among them.
    trigger(browser, "ax_LoeschenAlle");
    // The read-only template and the one without a flag stay.
    EXPECT_EQ(db.count("SELECT ID FROM VQ_DRUCKV"), 2);
    EXPECT_EQ(names(browser->gr), (QStringList{"Alt", "Ohne"}));
}

TEST_F(DruckVorlagenTest, APrefixMatchesLiterallyAndIsOfferedAgain)
{
    Tam_DruckVorlagen* browser = open();
    QString caption;
    // Prepares the answer to the next prefix dialog. The text is captured by value because the
    // timer fires after this lambda has returned; caption is captured by reference and has to
    // outlive the dialog.
    const auto answer = [&](const QString& text) {
        QTimer::singleShot(0, [&caption, text] {
            caption = am_EingabeZymEdit()->windowTitle();
            child<TZymEdit>(am_EingabeZymEdit(), "ed")->setText(text);
            child<QPushButton>(am_EingabeZymEdit(), "bb_OK")->click();
        });
    };
    answer("A_B");
    trigger(browser, "ax_FreigebenBeginnend");
    EXPECT_EQ(caption, "Freigabe aller Druckvorlagen für \"Alle Pfade\" beginnend mit");
    // Taken as a LIKE wildcard, the underscore in "A_B" would match the "x" of row 2 as well. Row
    // 1 alone may change.
    EXPECT_EQ(value("SELECT FREIGEGEBEN FROM VQ_DRUCKV WHERE ID = 1"), "J");
    EXPECT_EQ(value("SELECT FREIGEGEBEN FROM VQ_DRUCKV WHERE ID = 2"), "N");

    QString offered;
    // Another action opens the same dialog, which must offer the prefix entered last. Cancel then
    // has to leave row 1 released.
    QTimer::singleShot(0, [&offered] {
        offered = child<TZymEdit>(am_EingabeZymEdit(), "ed")->text();
        child<QPushButton>(am_EingabeZymEdit(), "bb_Cancel")->click();
    });
    trigger(browser, "ax_SperrenBeginnend");
    EXPECT_EQ(offered, "A_B");
    EXPECT_EQ(value("SELECT FREIGEGEBEN FROM VQ_DRUCKV WHERE ID = 1"), "J");
}

TEST_F(DruckVorlagenTest, WithoutRight903TheDesignerAndMassActionsAreOff)
{
    // Rights management is on and user 1 logs in with no right granted, all before the browser is
    // created.
    setPar("MITRECHTEVERWALTUNG", "J");
    addUser(1, "Anna");
    login(1);
    Tam_DruckVorlagen* browser = open();
    for (const char* name :
         {"ax_Reportdesigner", "ax_DesignerImport", "ax_DesignerExport", "ax_LoeschenAlle",
          "ax_SchreibschutzAlleSetzen", "ax_SchreibschutzAlleEntfernen", "ax_FreigebenAlle",
          "ax_SperrenAlle", "ax_FreigebenBeginnend", "ax_SperrenBeginnend"})
        EXPECT_FALSE(child<QAction>(browser, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QAction>(browser, "ax_VerwendeteVariablen")->isEnabled());
}

// A preview jump carries a number for the path and the template's ID: row 2 under "Verträge" gives
// {18, 2}, row 3 under "Offene_Forderungen" gives {19, 3}. The expert view jumps with {44, 0},
// without an ID. A path with no preview, such as "Briefe", brings up a message.
TEST_F(DruckVorlagenTest, PreviewJumpsByPathAndOtherPathsHaveNone)
{
    row(9, "V", "Briefe", "Brief", "J", "N");
    Tam_DruckVorlagen* browser = open();
    // The preview acts on the current record, so the row is located first.
    browser->dt.locate("ID", fb::Value(2));
    trigger(browser, "ax_Vorschau");
    browser->dt.locate("ID", fb::Value(3));
    trigger(browser, "ax_Vorschau");
    trigger(browser, "ax_Expertenansicht");
    EXPECT_EQ(jumps, (QList<QPair<int, int>>{{18, 2}, {19, 3}, {44, 0}}));

    browser->dt.locate("ID", fb::Value(9));
    trigger(browser, "ax_Vorschau");
    EXPECT_EQ(recordedMessages().last().text(),
              "Für diese Formularart ist keine Vorschau verfügbar.");
}

TEST_F(DruckVorlagenTest, TheRecordDialogNeedsANameAndStoresTheFlagsAsLetters)
{
    Tam_DruckVorlagenEingabe* dialog = am_DruckVorlagenEingabe();
    // No template has the ID 99, so Execute must return false at once. No timer is waiting at this
    // point that could close a dialog.
    EXPECT_FALSE(dialog->Execute(99));
    // The outer timer confirms a name of blanks, which must be refused. The inner one runs in a
    // later round of the same dialog's event loop, finds it still open and confirms valid input.
    QTimer::singleShot(0, [dialog] {
        child<QLineEdit>(dialog, "ed_BEZDATEI")->setText("  ");
        child<QPushButton>(dialog, "bb_OK")->click();
        QTimer::singleShot(0, [dialog] {
            EXPECT_TRUE(dialog->IsShownModal());
            child<QLineEdit>(dialog, "ed_BEZDATEI")->setText("Neue Liste");
            child<QCheckBox>(dialog, "cx_FREIGEGEBEN")->setChecked(true);
            child<QCheckBox>(dialog, "cx_READONLY")->setChecked(false);
            child<QPushButton>(dialog, "bb_OK")->click();
        });
    });
    EXPECT_TRUE(dialog->Execute(3));
    EXPECT_EQ(recordedMessages().last().text(),
              "Das Feld Bezeichnung der Vorlage muss ausgefüllt werden.");
    // The three columns are joined into one string: the name, then 'J' for released and 'N' for
    // read-only. Row 3 started with READONLY 'J', so the cleared box was stored too.
    EXPECT_EQ(value("SELECT BEZDATEI || FREIGEGEBEN || READONLY FROM VQ_DRUCKV WHERE ID = 3"),
              "Neue ListeJN");
}

TEST_F(DruckVorlagenTest, TheDesignerStartsOnlyOnAnExportedFolder)
{
    Tam_DruckVorlagen* browser = open();
    const QString folder = Tam_DruckVorlagen::DesignerFolder();
    EXPECT_TRUE(folder.endsWith("/Vaxo_Reportdesigner/"));
    // Nothing has been exported yet, so the folder has no marker file and the designer must not
    // start.
    trigger(browser, "ax_Reportdesigner");
    EXPECT_EQ(recordedMessages().last().text(), "Bitte exportieren Sie zuerst die Druckvorlagen.");

    // The marker counts whatever the case of its name; a new export then asks first.
    QFile(folder + "RD_MANU.DAT").open(QIODevice::WriteOnly);
    recordedMessages().setAnswer(ModalResult::No);
    trigger(browser, "ax_DesignerExport");
    EXPECT_EQ(recordedMessages().last().text(),
              "Die Druckvorlagen wurden bereits exportiert.\rEin erneuter Export überschreibt "
              "bereits gemachte Änderungen.\rTrotzdem exportieren?");

    // Without the designer program the shell's error names the missing file.
    MainFormScope mainForm; // files are opened only once the main window exists
    const QString program = ProgramFolder() + "Vaxo_Reportdesigner";
    // With a program already in this place the trigger would start it, and the error message
    // checked below would not come.
    ASSERT_FALSE(QFile::exists(program));
    recordedMessages().clear();
    trigger(browser, "ax_Reportdesigner");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(), "Bei der Ausführung von \r" + program +
                                                    "\rist folgender Fehler aufgetreten :\r"
                                                    "Datei nicht gefunden.");

    // The designer gets the folder as its one argument.
    const QString arguments = folder + "argumente.txt";
    QFile designer(program);
    ASSERT_TRUE(designer.open(QIODevice::WriteOnly));
    // This script stands in for the designer and prints each argument followed by "|". It writes
    // to a .tmp file and renames it at the end, so that the wait below, which looks only for the
    // final name, cannot read a half-written file. The single "|" in the expected text proves that
    // there was just one argument.
    designer.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                       .arg(arguments)
                       .toUtf8());
    designer.close();
    designer.setPermissions(designer.permissions() | QFile::ExeOwner);
    recordedMessages().clear();
    trigger(browser, "ax_Reportdesigner");
    QElapsedTimer clock;
    clock.start();
    // Waits ten seconds at most while events go on being handled. If the file never comes, opening
    // it below fails the test.
    while (!QFile::exists(arguments) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QFile written(arguments);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), "/Reportpfad=" + folder + "|");
    EXPECT_EQ(recordedMessages().count(), 0);
}

TEST_F(DruckVorlagenTest, TheMainWindowShowsOneListHoweverOftenItIsChosen)
{
    RecordingMain main;
    QuySetMainForm(&main);
    main.EnsureCreated();
    main.show();
    // The second call must bring back the existing child instead of adding another.
    ShowDruckVorlagen(main);
    ShowDruckVorlagen(main);
    runPostedEvents();
    EXPECT_EQ(main.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main.Childs().size(), 1);
    // The browser is a child of the local main window, so it is finalized and the main form
    // pointer cleared before main is destroyed.
    QuyFinalizeInstances();
    QuySetMainForm(nullptr);
}

TEST_F(DruckVorlagenTest, AnExportKeepsTheListInFrontAndSaysWhereItWent)
{
    RecordingMain main;
    QuySetMainForm(&main);
    main.EnsureCreated();
    main.resize(1000, 700);
    showActive(&main);
    // A page behind the list, as the start page is, with a control to take the focus.
    auto* behind = new Td_MDIChild;
    new QLineEdit(behind->ClientArea());
    main.ShowChild(behind, [] {});
    ShowDruckVorlagen(main);
    runPostedEvents();
    Tam_DruckVorlagen* browser = am_DruckVorlagen();
    child<QuyGrid>(browser, "gr")->view()->setFocus();
    // Asserted beforehand, as the later checks that the list stays in front mean nothing unless it
    // was there to begin with.
    ASSERT_EQ(main.ActiveChild(), browser);

    trigger(browser, "ax_DesignerExport");
    runPostedEvents();
    EXPECT_EQ(main.ActiveChild(), browser);
    EXPECT_EQ(recordedMessages().last().text(), "Die Druckvorlagen wurden nach\r" +
                                                    Tam_DruckVorlagen::DesignerFolder() +
                                                    "\rexportiert.");

    // A save dialog closed without a file leaves the list where it was.
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    trigger(browser, "ax_ExportZip");
    runPostedEvents();
    EXPECT_EQ(main.ActiveChild(), browser);

    // A ZIP file written leaves the list in front as well and is named.
    TempDir target;
    const QString zip = target.file("Vorlagen.zip");
    QTimer::singleShot(0, [zip] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialog->selectFile(zip);
            // QFileDialog declares accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    // Cleared, so that the message checked below can only come from this export.
    recordedMessages().clear();
    trigger(browser, "ax_ExportZip");
    runPostedEvents();
    EXPECT_EQ(main.ActiveChild(), browser);
    EXPECT_TRUE(QFile::exists(zip));
    ASSERT_GT(recordedMessages().count(), 0);
    EXPECT_TRUE(recordedMessages().last().text().startsWith("Die Datei \r" + zip + "\rwurde mit "))
        << recordedMessages().last().text().toStdString();
    QuyFinalizeInstances();
    QuySetMainForm(nullptr);
}

TEST_F(DruckVorlagenTest, AFolderWithoutItsMarkerIsRefusedAndNotKept)
{
    Tam_DruckVorlagen* browser = open();
    // Answers the folder dialog as soon as it is up: the folder is typed and confirmed.
    QString folder;
    // A repeating timer, because the dialog may not be up yet at the first tick; until it is shown
    // modally, each tick returns without doing anything.
    QTimer chooser;
    chooser.setInterval(5);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        Tam_VerzeichnisEingabe* dialog = am_VerzeichnisEingabe();
        if (!dialog->IsShownModal())
            return;
        EXPECT_EQ(dialog->windowTitle(), "Importpfad wählen:");
        EXPECT_EQ(child<QPushButton>(dialog, "bb_OK")->text(), "Importieren");
        child<TZymDirectoryEdit>(dialog, "ed_Dir")->setText(folder);
        child<QPushButton>(dialog, "bb_OK")->click();
    });
    chooser.start();
    const auto choose = [&folder](const QString& chosen) { folder = chosen; };
    const auto stored = [this] {
        return value("SELECT WERT FROM VQ_PAR WHERE NAME = 'DRUCKV_IMPORTPFAD'");
    };
    TempDir empty;
    choose(empty.path());
    trigger(browser, "ax_ImportVerzeichnis");
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_TRUE(recordedMessages().last().text().contains("ist kein Grundverzeichnis"));
    // Compared with the refused folder rather than with an empty value, so the check holds
    // whatever path was stored before.
    EXPECT_NE(stored(), empty.path());
}

TEST_F(DruckVorlagenTest, ATextPartTogglesItsReadOnlyFlagAndGoesOnlyAfterAsking)
{
    Tam_DruckVorlagen* browser = open();
    // Row 5 is the only text part, so the action needs no selection here. The first trigger turns
    // its flag from 'N' to 'J', the second turns it back.
    trigger(browser, "ax_TextSchreibschutz");
    EXPECT_EQ(value("SELECT READONLY FROM VQ_DRUCKV WHERE ID = 5"), "J");
    trigger(browser, "ax_TextSchreibschutz");
    EXPECT_EQ(value("SELECT READONLY FROM VQ_DRUCKV WHERE ID = 5"), "N");

    recordedMessages().queueAnswer(ModalResult::No);
    trigger(browser, "ax_TextLoeschen");
    EXPECT_EQ(recordedMessages().last().text(),
              "Wollen Sie den Text löschen,\rum ihn erneut importieren zu können?");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_DRUCKV WHERE ID = 5"), 1);
    recordedMessages().queueAnswer(ModalResult::Yes);
    trigger(browser, "ax_TextLoeschen");
    EXPECT_EQ(db.count("SELECT ID FROM VQ_DRUCKV WHERE ID = 5"), 0);
    EXPECT_EQ(names(child<QuyGrid>(browser, "gr_Texte")), QStringList());
}

TEST_F(DruckVorlagenTest, DefaultContractTemplatesAreChosenPerUserAmongTheReleasedOnes)
{
    db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (77, 'B', 'MUE')");
    // Releases row 1, so that "Verträge" has one released main template to offer, while row 2
    // stays at 'N'.
    db.execute("UPDATE VQ_DRUCKV SET FREIGEGEBEN = 'J' WHERE ID = 1");
    QStringList offered;
    QTimer::singleShot(0, [&offered] {
        auto* combo = child<TQuyKeyComboBox>(am_StandardDruckvorlagen(), "ED_KINDVORL_AUFNAH");
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The key of an entry is the template's name, and this is also the value stored on OK.
        combo->SetKey("A_B Liste");
        child<QPushButton>(am_StandardDruckvorlagen(), "bb_OK")->click();
    });
    ASSERT_TRUE(am_StandardDruckvorlagen()->Bearbeiten(77));
    // Only the released main templates of "Verträge": not "AxB Liste", the text part or the
    // picture.
    EXPECT_TRUE(offered.contains("A_B Liste"));
    EXPECT_FALSE(offered.contains("AxB Liste"));
    EXPECT_FALSE(offered.contains("Kopf"));
    EXPECT_TRUE(am_StandardDruckvorlagen()->windowTitle().startsWith("Standarddruckvorlagen"));
    // The choice is kept for the address 77, under the name of the combo box without its "ED_".
    EXPECT_EQ(value("SELECT WERT FROM VQ_ADR_PAR WHERE ADR_ID = 77 AND NAME = 'KINDVORL_AUFNAH'"),
              "A_B Liste");
}
