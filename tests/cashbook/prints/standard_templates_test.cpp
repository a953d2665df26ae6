#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/fb/data_set.h"
#include "base/fb/transaction.h"
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "cashbook/projects/am_qiv_projektblatt.h"
#include "database/startup_hooks.h"
#include "framework/controls/quy_key_combo_box.h"
#include "printing/store/dm_druckv.h"
#include "services/record_services.h"
#include "tests/cashbook/when_modal.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QPdfDocument>
#include <QRegularExpression>
#include <functional>

using namespace vt::test;

namespace {

const QString kShipped = QStringLiteral(VT_STANDARD_TEMPLATES);

// A new database that imported the shipped templates as its first start does. Account 1
// "Girokonto" with two March entries, category 5 "Miete", cost centre 7 "Haus", project 3
// "Sommerfest" holding one of the entries.
class StandardTemplatesTest : public RechtTest
{
protected:
    StandardTemplatesTest() : saved_(databaseHooks())
    {
        datenbank.DatenPfad = dir.path();
        setCommandLineArguments({"/Systemdatum=15.04.2024"});
        QuyInitSystemDate();
        InstallRecordServices();
        databaseHooks().getDruckvorlagenPfad = [] { return kShipped; };
        imported_ = databaseHooks().importStandardDruckvorlagen(0);

        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Girokonto', 'B', 1)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES "
                   "(5, 1, 'Miete', 'Kaltmiete')");
        db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES "
                   "(7, 1, 'Haus', 'Haupthaus')");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, BEZ, ERFASSTVON) VALUES "
                   "(3, 'Sommerfest', 'Fest im Garten', 1)");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BELEG, KAT_ID, KST_ID, "
                   "PROJEKT_ID) VALUES (20, 1, '2024-03-05', 12.34, 'Elternbeitrag', 'B7', 5, "
                   "7, 3)");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID) VALUES "
                   "(21, 1, '2024-03-09', -1500, 'Kaltmiete März', 5)");
    }
    ~StandardTemplatesTest() override
    {
        databaseHooks() = saved_;
        delete dmDruckV();
        resetCommandLineArguments();
        QuyInitSystemDate();
    }

    // The pages of the PDF that the form's print call writes with the shipped template.
    QStringList printed(Td_DruckVorlage& form, const QString& vorlage,
                        const std::function<void()>& call)
    {
        form.EnsureCreated();
        const QString file = dir.file(vorlage + ".pdf");
        whenModal(&form, [&form, vorlage, file] {
            child<TQuyKeyComboBox>(&form, "cb_Auswahl")->SelectKey(vorlage);
            TSerienMailRecord record;
            record.PDFDatei = file;
            form.PrintToPDFFile(record);
            child<QAction>(&form, "ax_Cancel")->trigger();
        });
        call();
        QPdfDocument pdf;
        QStringList pages;
        if (pdf.load(file) == QPdfDocument::Error::None)
            for (int page = 0; page < pdf.pageCount(); ++page)
                pages << pdf.getAllText(page).text();
        return pages;
    }

    TempDir dir;
    int imported_ = 0;

private:
    DatabaseHooks saved_;
};

TEST_F(StandardTemplatesTest, ANewDatabaseHoldsAReleasedTemplateForEveryPurpose)
{
    EXPECT_EQ(imported_, 10);
    EXPECT_EQ(db.value("SELECT LIST(PFAD || '/' || DATEINAME, ';') FROM (SELECT PFAD, DATEINAME "
                       "FROM VQ_DRUCKV WHERE ART = 'V' AND FREIGEGEBEN = 'J' ORDER BY PFAD)"),
              "QIV_BELEGEA/BELEG.VOR;QIV_KATEGORIEN/KATEGORIENLISTE.VOR;QIV_KOSTENSTELLEN/"
              "KOSTENSTELLENLISTE.VOR;QIV_PROJEKTBLATT/PROJEKTBLATT.VOR;QIV_UMSÄTZE/"
              "KASSENBUCH.VOR");
}

TEST_F(StandardTemplatesTest, EveryPrintResolvesAllVariablesOfItsShippedTemplate)
{
    Tam_qivKassenbuchVorlage kassenbuch;
    Tam_qivEABelegVorlage beleg;
    Tam_qivKategorienVorlage kategorien;
    Tam_qivKostenstellenVorlage kostenstellen;
    Tam_qivProjektblatt projektblatt;
    fb::Transaction tr(&datenbank.dbMandant);
    fb::DataSet liste(&tr);

    struct Case
    {
        Td_DruckVorlage* form;
        QString vorlage;
        std::function<void()> call;
        QStringList texts;
    };
    const QList<Case> cases = {
        {&kassenbuch,
         "KASSENBUCH.VOR",
         [&] {
             kassenbuch.PrintKonto(1, QString(), 0, 0, TDateTime::encodeDate(2024, 3, 1),
                                   TDateTime::encodeDate(2024, 3, 31));
         },
         {"Kassenbuch Girokonto", "01.03.2024 - 31.03.2024", "Elternbeitrag", "12,34",
          "Kaltmiete März", "1.500,00", "-1.487,66"}},
        {&beleg,
         "BELEG.VOR",
         [&] { beleg.PrintBeleg(20); },
         {"Beleg B7", "Girokonto", "05.03.2024", "Elternbeitrag", "Miete", "Haus", "12,34"}},
        {&kategorien,
         "KATEGORIENLISTE.VOR",
         [&] {
             liste.setSelectSql("SELECT * FROM VQ_QIVKAT ORDER BY KURZ");
             liste.open();
             kategorien.DruckeListe(&liste, "Alle Kategorien");
             liste.close();
         },
         {"Alle Kategorien", "Budget 2024", "Budget 2025", "Miete", "Kaltmiete"}},
        {&kostenstellen,
         "KOSTENSTELLENLISTE.VOR",
         [&] {
             liste.setSelectSql("SELECT * FROM VQ_QIVKST ORDER BY KURZ");
             liste.open();
             kostenstellen.DruckeListe(&liste, "Alle Kostenstellen");
             liste.close();
         },
         {"Alle Kostenstellen", "Umsatz 2024", "Umsatz 2023", "Haus", "Haupthaus"}},
        {&projektblatt,
         "PROJEKTBLATT.VOR",
         [&] { projektblatt.DruckeProjektblatt(3); },
         {"Projekt Sommerfest", "Fest im Garten", "05.03.2024", "Elternbeitrag", "Girokonto",
          "12,34"}},
    };
    // A name the form does not know would print as written, with its table part.
    const QRegularExpression unresolved(
        "QIV[A-Z]*\\.|KASBUCH\\.|KITA\\.|BUDGET\\.|UMSATZ\\.|&|\\\\");
    for (const Case& c : cases) {
        const QStringList pages = printed(*c.form, c.vorlage, c.call);
        const QString text = pages.join(u'\n');
        EXPECT_EQ(pages.size(), 1) << c.vorlage.toStdString() << "\n" << text.toStdString();
        // Every shipped template closes its pages with a footer holding the page number.
        for (const QString& expected : c.texts + QStringList{"- gedruckt am ", "- Seite 1"})
            EXPECT_TRUE(text.contains(expected))
                << c.vorlage.toStdString() << ": " << expected.toStdString() << "\n"
                << text.toStdString();
        EXPECT_FALSE(text.contains(unresolved)) << c.vorlage.toStdString() << "\n"
                                                << text.toStdString();
    }
    EXPECT_EQ(recordedMessages().count(), 0);
}

} // namespace
