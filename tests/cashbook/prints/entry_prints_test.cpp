/*
 * Drives the cash-book, list and voucher prints against a small database and compares the texts
 * their variables yield. Probe opens the forms' hooks, and whileShown calls them from inside the
 * print dialog by way of a queued step, then leaves the dialog. A step prepares the data with
 * BeforePrintRun, BeforePrint or both, and after that walks the records with loop or asks for
 * single names with var. The expected sums come from the entries the fixture inserts, so changing
 * an amount, date or category there shifts the results of several tests.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/text/codec_1252.h"
#include "base/text/number_format.h"
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "framework/report/druck_vorschau_dlg.h"
#include "printing/store/dm_druckv.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QTimer>
#include <functional>

using namespace vt::test;

namespace {

// The print forms with their hooks opened to the test.
template <class Form> class Probe : public Form
{
public:
    using Form::BeforePrint;
    using Form::BeforePrintRun;
    using Form::NextRecord;
    using Form::OnVariable;

    // A name the form does not know comes back as the name itself, not as an empty text; the
    // voucher test relies on this with GIBTS.NICHT.
    QString var(const QString& name)
    {
        QString value;
        OnVariable(name, value);
        return value;
    }
    // The values of the names for every record of the loop.
    QStringList loop(const QString& kennung, const QStringList& names)
    {
        // The values are read before ende is checked, because NextRecord sets ende while the last
        // record is still current. A loop that ends at its first call therefore still gives one
        // row. The limit of 20 rows stops a form that never sets ende from hanging the test.
        QStringList rows;
        bool ende = false;
        bool first = true;
        do {
            NextRecord(nullptr, kennung, ende, first);
            first = false;
            QStringList values;
            for (const QString& name : names)
                values << var(name);
            rows << values.join('|');
        } while (!ende && rows.size() < 20);
        return rows;
    }
};

QString n(double value)
{
    // Expected amounts go through QuyFormatN, so the tests compare values without fixing
    // separators or decimals themselves.
    return QuyFormatN(value);
}

// Account 1 "Girokonto" with three entries before March 2024, four in March and one in April;
// account 2 with one March entry. Category 5 "Miete", 6 "Strom", cost centre 7 "Haus".
class EntryPrintsTest : public RechtTest
{
protected:
    EntryPrintsTest()
    {
        datenbank.DatenPfad = dir.path();
        // The argument must be set before QuyInitSystemDate runs, which takes the program date
        // from it. With that date fixed, the results do not depend on the day of the test run.
        setCommandLineArguments({"/Systemdatum=15.04.2024"});
        QuyInitSystemDate();
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Girokonto', 'B', 1)");
        db.execute(
            "INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (2, 'Handkasse', 'K', 1)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', 'M')");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (6, 1, 'Strom', 'S')");
        db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'H')");
        entry(1, 1, "2024-02-01", "100", "Alt1", 0, 0);
        entry(2, 1, "2024-02-10", "-30", "Alt2", 0, 0);
        entry(3, 1, "2024-02-20", "20", "Alt3", 5, 0);
        entry(20, 1, "2024-03-05", "50", "Beitrag", 5, 0, "B2");
        entry(21, 1, "2024-03-02", "-12.5", "Buch", 5, 7, "B9");
        entry(22, 1, "2024-03-10", "200", "Spende", 0, 0, "B1");
        entry(23, 1, "2024-03-20", "-40", "Strom", 6, 0, "B3");
        entry(24, 1, "2024-04-02", "-5", "April", 5, 0);
        entry(30, 2, "2024-03-03", "1000", "Fremd", 5, 0);
    }
    ~EntryPrintsTest() override
    {
        // Undoes the constructor for the next test: the arguments are reset first, so that the
        // second QuyInitSystemDate no longer finds the fixed date. The temporary folder is a
        // member and outlives this body, so it still exists while dmDruckV is deleted.
        delete dmDruckV();
        resetCommandLineArguments();
        QuyInitSystemDate();
    }

    // Inserts one entry. A kat or kst of 0 is written as NULL, meaning no category or cost centre,
    // while a missing beleg is stored as an empty text. The amount is passed as text and placed
    // unquoted, so "-12.5" reaches the statement exactly as written.
    void entry(int id, int konto, const char* datum, const char* betrag, const char* kurz, int kat,
               int kst, const char* beleg = "")
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, KAT_ID, "
                                  "KST_ID, BELEG) VALUES (%1, %2, '%3', %4, '%5', %6, %7, '%8')")
                       .arg(id)
                       .arg(konto)
                       .arg(QLatin1String(datum), QLatin1String(betrag), QLatin1String(kurz),
                            kat ? QString::number(kat) : "NULL",
                            kst ? QString::number(kst) : "NULL", QLatin1String(beleg)));
    }

    // Runs the form's print call; while the dialog shows, step runs and the dialog is left.
    template <class Form>
    bool whileShown(Form& form, const std::function<bool()>& call,
                    const std::function<void()>& step)
    {
        form.EnsureCreated();
        // The timer is queued before the print call and fires once the dialog's event loop runs,
        // since call blocks until the dialog is left. Triggering ax_Cancel after the step is what
        // lets call return; without it the test would hang. The step is captured by copy, and the
        // form as context drops the timer if the form goes first.
        QTimer::singleShot(0, &form, [&form, step] {
            step();
            child<QAction>(&form, "ax_Cancel")->trigger();
        });
        return call();
    }

    TempDir dir;
};

TEST_F(EntryPrintsTest, CashBookListsTheFilteredRowsButSumsTheWholeAccount)
{
    Probe<Tam_qivKassenbuchVorlage> form;
    QStringList rows;
    QStringList totals;
    const auto march = [&](int order) {
        rows.clear();
        whileShown(
            form,
            [&] {
                return form.PrintKonto(1, QString(), 0, 5, TDateTime::encodeDate(2024, 3, 1),
                                       TDateTime::encodeDate(2024, 3, 31));
            },
            [&] {
                // The sort order is chosen before the hooks prepare the data, so the loop below
                // already delivers the rows in that order.
                child<QComboBox>(&form, "cb_OrderBy")->setCurrentIndex(order);
                form.BeforePrintRun();
                form.BeforePrint(nullptr);
                rows = form.loop("KASBUCH_LISTE", {"KASBUCH.KURZ", "QIVEA.STAND"});
                totals.clear();
                for (const char* name :
                     {"QIVEA.SUMME_EINNAHMEN", "QIVEA.SUMME_AUSGABEN", "QIVEA.SUMAUS",
                      "QIVEA.VONBISSALDO", "QIVEA.ANFANGSSALDO", "QIVEA.ENDSALDO", "QIVEA.SUMK1",
                      "QIVEA.SUMK2", "QIVEA.UEBERSCHRIFT", "QIVEA.KASSENBUCHL", "QIVKONTO.KURZ",
                      "QIVEA.KATEGORIE"})
                    totals << form.var(name);
            });
    };
    march(0);
    // Only the two March entries of category 5 are listed, by date. The running balance starts at
    // the account's 90 from February (100 - 30 + 20): 90 - 12.5 = 77.5, then 77.5 + 50 = 127.5.
    EXPECT_EQ(rows, (QStringList{"Buch|" + n(77.5), "Beitrag|" + n(127.5)}));
    // The totals ignore the category and take all four March entries: income 50 + 200 = 250,
    // expenses -12.5 - 40 = -52.5, net 197.5. The closing balance is 90 + 197.5 = 287.5. Both
    // control sums must meet at 340, as 90 + 250 and as 287.5 + 52.5.
    EXPECT_EQ(totals,
              (QStringList{n(250), n(-52.5), n(52.5), n(197.5), n(90), n(287.5), n(340), n(340),
                           "01.03.2024 - 31.03.2024", "Girokonto", "Girokonto", "Miete"}));
    march(1); // by voucher number
    // B2 now comes before B9, so the balance runs 90 + 50 = 140 and then 140 - 12.5 = 127.5; it
    // follows the printed order, not the dates.
    EXPECT_EQ(rows, (QStringList{"Beitrag|" + n(140), "Buch|" + n(127.5)}));
}

TEST_F(EntryPrintsTest, CashBookWithoutPeriodAndAStatementStartFromZero)
{
    Probe<Tam_qivKassenbuchVorlage> form;
    QStringList values;
    const QStringList names{"QIVEA.ANFANGSSALDO", "QIVEA.ENDSALDO", "QIVEA.VON", "QIVEA.BIS",
                            "QIVEA.UEBERSCHRIFT"};
    const auto run = [&](const std::function<bool()>& call) {
        whileShown(form, call, [&] {
            form.BeforePrintRun();
            form.BeforePrint(nullptr);
            values.clear();
            for (const QString& name : names)
                values << form.var(name);
        });
    };
    run([&] { return form.PrintKonto(1, "Alles", 0, 0, {}, {}); });
    // Without a period nothing lies before the print, so it opens at 0 and closes at the sum of
    // the account's eight entries, 282.5. The 1000 of account 2 stays out, and the given text
    // becomes the heading.
    EXPECT_EQ(values, (QStringList{n(0), n(282.5), "", "", "Alles"}));
    run([&] { return form.PrintKonto(1, "", 0, 0, TDateTime::encodeDate(2024, 3, 1), {}); });
    EXPECT_EQ(values.last(), "ab 01.03.2024");
    run([&] { return form.PrintKonto(1, "", 0, 0, {}, TDateTime::encodeDate(2024, 2, 29)); });
    EXPECT_EQ(values.last(), "bis 29.02.2024");

    // A ready statement: its rows, an opening balance of 0 and the period of its dates.
    run([&] {
        return form.PrintSQL("SELECT * FROM VQ_QIVEA WHERE ID IN (22, 23) ORDER BY ID", "");
    });
    // Entries 22 and 23 give 200 - 40 = 160, and their own dates supply the period and the
    // heading.
    EXPECT_EQ(values,
              (QStringList{n(0), n(160), "10.03.2024", "20.03.2024", "10.03.2024 - 20.03.2024"}));
}

TEST_F(EntryPrintsTest, ListOfIdsTotalsTheSetAndRestoresTheTable)
{
    TZymMemTable ids;
    ids.addField({"ID", fb::FieldType::Integer});
    ids.open();
    for (int id : {22, 21, 20}) {
        ids.append();
        ids.fieldByName("ID").setAsInteger(id);
        ids.post();
    }
    // Puts the cursor on a known record, so that the end of the test can tell whether the print
    // returned to it after walking the table.
    ids.locate("ID", fb::Value(20));

    Probe<Tam_qivKassenbuchListe> form;
    // With 0 as the second argument the call must return false by itself, as no step is queued
    // here that would leave a dialog.
    EXPECT_FALSE(form.PrintIds(&ids, 0, 1, QString()));

    QStringList rows;
    QStringList totals;
    bool disabledWhileShown = false;
    whileShown(
        form, [&] { return form.PrintIds(&ids, 3, 1, QString()); },
        [&] {
            disabledWhileShown = ids.controlsDisabled();
            EXPECT_TRUE(child<QAction>(&form, "ax_Export")->isVisible());
            form.BeforePrintRun();
            form.BeforePrint(nullptr);
            // Any other loop keeps the single record.
            bool ende = false;
            form.NextRecord(nullptr, "KINDER_LISTE", ende, true);
            EXPECT_TRUE(ende);
            rows = form.loop("QIVEA_TABELLENANFANG", {"QIVEA.KURZ", "QIVEA.STAND"});
            for (const char* name : {"QIVEA.ANFANGSSALDO", "QIVEA.VON", "QIVEA.BIS",
                                     "QIVEA.SUMME_EINNAHMEN", "QIVEA.ENDSALDO"})
                totals << form.var(name);
        });
    EXPECT_TRUE(disabledWhileShown);
    // The rows keep the order of the ID table, not that of the dates: 90 + 200 = 290, 290 - 12.5 =
    // 277.5, 277.5 + 50 = 327.5.
    EXPECT_EQ(rows, (QStringList{"Spende|" + n(290), "Buch|" + n(277.5), "Beitrag|" + n(327.5)}));
    // The opening balance is the account's sum before the earliest printed day (02.03.2024).
    EXPECT_EQ(totals, (QStringList{n(90), "02.03.2024", "10.03.2024", n(250), n(327.5)}));
    EXPECT_FALSE(ids.controlsDisabled());
    EXPECT_EQ(ids.fieldByName("ID").asInteger(), 20);

    // Entries of several accounts: no opening balance.
    whileShown(
        form, [&] { return form.PrintIds(&ids, 1, 0, QString()); },
        [&] {
            form.BeforePrintRun();
            totals = QStringList{form.var("QIVEA.ANFANGSSALDO"), form.var("QIVEA.STAND")};
        });
    EXPECT_EQ(totals, (QStringList{n(0), n(0)}));
}

TEST_F(EntryPrintsTest, VoucherResolvesTheEntryItsAccountAndCostCentre)
{
    Probe<Tam_qivEABelegVorlage> form;
    QStringList values;
    whileShown(
        form, [&] { return form.PrintBeleg(21); },
        [&] {
            // Entry 21 is the one with both a category and a cost centre, so each lookup has a row
            // to find. KASBUCH.KURZ and QIVEA.KURZ both name the entry's own text.
            form.BeforePrint(nullptr);
            for (const char* name : {"QIVKST.KURZ", "KASBUCH.KURZ", "QIVEA.KURZ", "QIVKONTO.KURZ",
                                     "QIVKAT.KURZ", "GIBTS.NICHT"})
                values << form.var(name);
        });
    EXPECT_EQ(values, (QStringList{"Haus", "Buch", "Buch", "Girokonto", "Miete", "GIBTS.NICHT"}));
}

} // namespace
