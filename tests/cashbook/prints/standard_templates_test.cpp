/*
 * Imports the shipped print templates into a fresh database and prints each cash-book form with
 * its own one. The helper printed selects the template inside the modal dialog, writes a PDF into
 * the temporary folder and returns the text of its pages, which the tests search for expected
 * values and unresolved names. The last test goes further and reads the laid-out page operations
 * from the form's canvas, to measure the distances between rules, rows and columns.
 */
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
#include "framework/report/report_canvas.h"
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

// The build defines VT_STANDARD_TEMPLATES; it has to expand to a string literal, as QStringLiteral
// accepts nothing else.
const QString kShipped = QStringLiteral(VT_STANDARD_TEMPLATES);

// A new database that imported the shipped templates as its first start does. Account 1
// "Girokonto" with two March entries, category 5 "Miete", cost centre 7 "Haus", project 3
// "Sommerfest" holding one of the entries.
class StandardTemplatesTest : public RechtTest
{
protected:
    // The hooks are copied before the body changes them, so the destructor can put them back for
    // other tests.
    StandardTemplatesTest() : saved_(databaseHooks())
    {
        datenbank.DatenPfad = dir.path();
        setCommandLineArguments({"/Systemdatum=15.04.2024"});
        QuyInitSystemDate();
        InstallRecordServices();
        // The folder hook has to be in place before the import on the next line, so that the
        // import reads the shipped templates. The returned count is kept for the first test to
        // check.
        databaseHooks().getDruckvorlagenPfad = [] { return kShipped; };
        imported_ = databaseHooks().importStandardDruckvorlagen(0);

        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        // The row above took ID 1 by hand. Moving the generator to 10 keeps ids drawn later from
        // colliding with it.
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
        // This entry has no voucher, cost centre or project at first; the project sheet case adds
        // a voucher and the project later.
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID) VALUES "
                   "(21, 1, '2024-03-09', -1500, 'Kaltmiete März', 5)");
    }
    ~StandardTemplatesTest() override
    {
        // The shared hooks go back first, and the arguments are reset before the program date is
        // set up again, so the fixed date does not reach the next test.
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
        // Set up before call, since call blocks while the dialog is open. Inside the dialog the
        // template must be selected before PrintToPDFFile runs, and ax_Cancel comes last so that
        // call can return. The file name and template are captured by copy.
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
        // A PDF that is missing or cannot be read leaves the list empty, so the callers' checks on
        // the number of pages fail instead of the load error passing unnoticed.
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
    // The inner query sorts by PFAD, so LIST joins the names in a fixed order and the whole result
    // can be compared as one text. Restricting it to released templates of kind V leaves five of
    // the imported records.
    EXPECT_EQ(db.value("SELECT LIST(PFAD || '/' || DATEINAME, ';') FROM (SELECT PFAD, DATEINAME "
                       "FROM VQ_DRUCKV WHERE ART = 'V' AND FREIGEGEBEN = 'J' ORDER BY PFAD)"),
              "QIV_BELEGEA/BELEG.VOR;QIV_KATEGORIEN/KATEGORIENLISTE.VOR;QIV_KOSTENSTELLEN/"
              "KOSTENSTELLENLISTE.VOR;QIV_PROJEKTBLATT/PROJEKTBLATT.VOR;QIV_UMSÄTZE/"
              "KASSENBUCH.VOR");
}

TEST_F(StandardTemplatesTest, EveryPrintResolvesAllVariablesOfItsShippedTemplate)
{
    // The forms, the transaction and the data set are declared before the cases, which hold
    // pointers and references to them.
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
             // The two March entries add up to 12.34 - 1500 = -1487.66, the last amount expected
             // below.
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
             // The list prints take an open data set from the caller. It is closed again after the
             // print, because the cost centre case gives the same object another statement. The
             // years expected in the headings follow the program date of 2024: this year and next
             // for the budget, this year and last for the turnover.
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
         [&] {
             // An imported entry's voucher is as long as a voucher gets.
             db.execute("UPDATE VQ_QIVEA SET PROJEKT_ID = 3, BELEG = 'Umsätze vom 18.12.2026' "
                        "WHERE ID = 21");
             // The update above runs only when this case is reached, so the earlier prints still
             // see entry 21 without a voucher.
             projektblatt.DruckeProjektblatt(3);
         },
         {"Projekt Sommerfest", "Fest im Garten", "05.03.2024", "Elternbeitrag", "Girokonto",
          "12,34", "Umsätze vom 18.12.2026"}},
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
        // Besides table prefixes the pattern also matches an ampersand or a backslash, so neither
        // of these may remain in the printed text.
        EXPECT_FALSE(text.contains(unresolved)) << c.vorlage.toStdString() << "\n"
                                                << text.toStdString();
    }
    // None of the five prints may have raised a message; one recorded by any of them would show
    // here.
    EXPECT_EQ(recordedMessages().count(), 0);
}

// Picks the ruled lines out of the page's mixed operations, in their order on the page; get_if
// gives null for the other kinds, which are skipped. textOps does the same for texts.
QList<ReportLineOp> lineOps(const ReportPage& page)
{
    QList<ReportLineOp> lines;
    for (const ReportOp& op : page.ops)
        if (const auto* line = std::get_if<ReportLineOp>(&op))
            lines << *line;
    return lines;
}

QList<ReportTextOp> textOps(const ReportPage& page)
{
    QList<ReportTextOp> texts;
    for (const ReportOp& op : page.ops)
        if (const auto* text = std::get_if<ReportTextOp>(&op))
            texts << *text;
    return texts;
}

// The cash-book print with its canvas in reach, to read the pages as they were laid out.
class KassenbuchDruck : public Tam_qivKassenbuchVorlage
{
public:
    using Tam_qivKassenbuchVorlage::RP;
};

TEST_F(StandardTemplatesTest, ALongCashBookReadsWellOnEveryPage)
{
    // Vouchers as the numbering and as an import write them, under short texts too long to fit.
    for (int i = 1; i <= 300; ++i)
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, BELEG) "
                                  "VALUES (%1, 1, '2024-06-%2', -1, 'Eine sehr lange "
                                  "Buchungsbeschreibung Nummer %1', '%3')")
                       .arg(100 + i)
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(i % 2 ? QStringLiteral("2024 06 %1").arg(i, 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("Umsätze vom 18.12.2026")));
    // The 300 entries fall on days 1 to 28 of June, as 1 + i % 28 never exceeds 28, so the period
    // printed below covers them all and leaves out the fixture's March entries.
    KassenbuchDruck kassenbuch;
    const QStringList pages = printed(kassenbuch, "KASSENBUCH.VOR", [&] {
        kassenbuch.PrintKonto(1, QString(), 0, 0, TDateTime::encodeDate(2024, 6, 1),
                              TDateTime::encodeDate(2024, 6, 30));
    });
    // Three pages make sure that the second page, which is examined below, is a full one after a
    // page break and not the last.
    ASSERT_GE(pages.size(), 3);
    const QString text = pages.join(u'\n');
    // Odd numbers carry the numbered vouchers, 2024 06 0001 to 2024 06 0299, and the 150 even ones
    // the imported text. Finding each in full shows that the voucher column cuts neither form.
    for (int i = 1; i <= 300; i += 2)
        EXPECT_TRUE(text.contains(QStringLiteral("2024 06 %1").arg(i, 4, 10, QLatin1Char('0'))))
            << i;
    EXPECT_EQ(text.count(QStringLiteral("Umsätze vom 18.12.2026")), 150);

    const ReportDocument& document = kassenbuch.RP->document();
    ASSERT_EQ(document.pages.size(), pages.size());
    const TextMeasurer& measurer = kassenbuch.RP->measurer();
    // After a page break only the list header is ruled, not the rows under it.
    EXPECT_LE(lineOps(document.pages[1]).size(), lineOps(document.pages[0]).size());
    for (int page = 0; page < 2; ++page) {
        const QList<ReportLineOp> lines = lineOps(document.pages[page]);
        ASSERT_FALSE(lines.isEmpty()) << page;
        // Becomes the lowest line of the page, since y grows downwards.
        double rule = 0;
        for (const ReportLineOp& line : lines)
            rule = std::max(rule, line.from.y());
        // The rule keeps clear of the first row's tallest letters.
        double firstRow = 1e9;
        // Goes with firstRow: the loop looks for the text nearest below the rule and keeps its
        // font, whose ascent is needed for the distance check.
        ReportFont rowFont;
        QMap<double, QList<ReportTextOp>> rows;
        for (const ReportTextOp& op : textOps(document.pages[page])) {
            if (op.pos.y() > rule && op.pos.y() < firstRow) {
                firstRow = op.pos.y();
                rowFont = op.font;
            }
            // Texts printed on the same line share exactly the same y, which makes it usable as
            // the key of a row.
            rows[op.pos.y()] << op;
        }
        // The y of a text is its baseline, so taking off the ascent gives the top of its letters.
        // With a rule at 40, a baseline at 44 and an ascent of 3, the gap would be 1.
        EXPECT_GT(firstRow - measurer.ascent(rowFont) - rule, 0.3) << page;
        // A text cut to its column leaves room before the next column's text.
        for (const QList<ReportTextOp>& row : std::as_const(rows)) {
            // Compares each text with its right neighbour, which relies on a row's texts being
            // drawn from left to right. A row with a single text has no pair and is passed over.
            for (qsizetype i = 0; i + 1 < row.size(); ++i) {
                const double end = row[i].pos.x() + measurer.width(row[i].font, row[i].text);
                EXPECT_GT(row[i + 1].pos.x() - end, 1.0)
                    << page << ": " << row[i].text.toStdString() << " | "
                    << row[i + 1].text.toStdString();
            }
        }
    }
}

} // namespace
