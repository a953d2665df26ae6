/*
 * Runs two list prints, for categories and for cost centres, without printing, by calling the
 * steps a report would call and reading the variables it would read. The fixture fixes the date
 * and fills a table in memory with ids, and the forms look up the texts for those ids in the
 * database. whileShown() hands the table to DruckeListe and runs the checks while the form is
 * open, since the form can print only during that time.
 */
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/mem_table.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "printing/store/dm_druckv.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QTimer>
#include <functional>

using namespace vt::test;

namespace {

// Makes protected members of the form public, so a test can take the place of the report.
template <class Form> class Probe : public Form
{
public:
    using Form::BeforePrintRun;
    using Form::CanPrint;
    using Form::NextRecord;
    using Form::OnVariable;

    // The result starts empty, so a variable's own name coming back, as the tests expect for names
    // the form does not know, is put there by OnVariable.
    QString var(const QString& name)
    {
        QString value;
        OnVariable(name, value);
        return value;
    }
};

// Categories 5 "Miete" and 6 "Strom", cost centre 7 "Haus"; today is 5 January 2024.
class CodeListPrintsTest : public RechtTest
{
protected:
    CodeListPrintsTest()
    {
        // The argument must be in place before the date is initialised from it. The destructor
        // repeats both steps in the same order, so later tests get the normal date back.
        setCommandLineArguments({"/Systemdatum=05.01.2024"});
        QuyInitSystemDate();
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Miete', "
                   "'Miete der Räume')");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (6, 1, 'Strom', 'S')");
        db.execute("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES (7, 1, 'Haus', 'H')");
        rows.addField({"ID", fb::FieldType::Integer});
        rows.open();
    }
    ~CodeListPrintsTest() override
    {
        delete dmDruckV();
        resetCommandLineArguments();
        QuyInitSystemDate();
    }

    // Keeps the order given, which is the order the print must follow, and leaves the table on the
    // last row.
    void setRows(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            rows.append();
            rows.fieldByName("ID").setAsInteger(id);
            rows.post();
        }
    }

    // The form's controls are created first so that the cancel action can be found. The timer
    // fires once DruckeListe runs its event loop, performs the step and then cancels, which lets
    // the call return.
    template <class Form>
    bool whileShown(Form& form, const QString& caption, const std::function<void()>& step)
    {
        form.EnsureCreated();
        QTimer::singleShot(0, &form, [&form, step] {
            step();
            child<QAction>(&form, "ax_Cancel")->trigger();
        });
        return form.DruckeListe(&rows, caption);
    }

    TZymMemTable rows;
};

TEST_F(CodeListPrintsTest, CategoryListWalksTheBorrowedRowsAndNamesTheYears)
{
    setRows({6, 5});
    Probe<Tam_qivKategorienVorlage> form;
    EXPECT_FALSE(form.CanPrint()); // only through DruckeListe

    QStringList header;
    QStringList kurz;
    bool einzeln = false;
    bool disabled = false;
    whileShown(form, "Kategorien ohne Umsätze", [&] {
        disabled = rows.controlsDisabled();
        EXPECT_TRUE(form.CanPrint());
        form.BeforePrintRun();
        header = QStringList{form.var("BUDGET.CAPTION"), form.var("BUDGET.DIESESJAHR"),
                             form.var("BUDGET.NAECHSTESJAHR"), form.var("BUDGET.VORJAHR"),
                             form.PDFDateiname};
        // The category list has no cost centres to walk, so this table has to report its end at
        // once.
        form.NextRecord(nullptr, "QIVKST_TABELLENANFANG", einzeln, true);
        bool ende = false;
        bool first = true;
        // The end flag is set together with the last row, not after it: the first pass reads 6,
        // the second reads 5 and sets the flag, and both are collected. The limit of five stops
        // the loop if the flag never comes.
        while (!ende && kurz.size() < 5) {
            form.NextRecord(nullptr, "QIVKAT_TABELLENANFANG", ende, first);
            first = false;
            kurz << form.var("QIVKAT.KURZ") + "|" + form.var("QIVKAT.BEZ_MEHRZEILIG_2");
        }
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(einzeln);
    // Only this year and the next are known to the category list, so BUDGET.VORJAHR comes back as
    // its own name.
    EXPECT_EQ(header, (QStringList{"Kategorien ohne Umsätze", "2024", "2025", "BUDGET.VORJAHR",
                                   "Kategorien ohne Umsätze"}));
    EXPECT_EQ(kurz, (QStringList{"Strom|", "Miete|"}));
    // The table is only lent to the form, so its controls must be enabled again afterwards.
    EXPECT_FALSE(rows.controlsDisabled());
    EXPECT_EQ(rows.fieldByName("ID").asInteger(), 5); // where the print left it
    EXPECT_FALSE(form.CanPrint());
}

TEST_F(CodeListPrintsTest, CostCentreListNamesThePreviousYear)
{
    setRows({7});
    Probe<Tam_qivKostenstellenVorlage> form;
    QStringList values;
    whileShown(form, "Kostenstellen", [&] {
        form.BeforePrintRun();
        bool ende = false;
        // With a single row the first call already reports the end, and the row's values can still
        // be read.
        form.NextRecord(nullptr, "QIVKST_TABELLENANFANG", ende, true);
        EXPECT_TRUE(ende);
        values = QStringList{form.var("UMSATZ.DIESESJAHR"), form.var("UMSATZ.VORJAHR"),
                             form.var("QIVKST.KURZ"), form.var("ANDERE.KURZ")};
    });
    EXPECT_EQ(values, (QStringList{"2024", "2023", "Haus", "ANDERE.KURZ"}));
}

} // namespace
