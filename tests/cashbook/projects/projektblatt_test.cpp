/*
 * Checks the values a project sheet hands to its report, for a project with entries and for one
 * without. Probe re-exports two hooks of the sheet class and works them by hand while the sheet
 * runs, flattening title, header variables and one name per loop step into a single list. The
 * fixture inserts the few rows from which those values can be worked out.
 */
#include "base/text/number_format.h"
#include "cashbook/projects/am_qiv_projektblatt.h"
#include "printing/store/dm_druckv.h"
#include "tests/services/recht_fixture.h"
#include "tests/support/find_child.h"

#include <QAction>
#include <QTimer>

using namespace vt::test;

namespace {

class Probe : public Tam_qivProjektblatt
{
public:
    using Tam_qivProjektblatt::NextRecord;
    using Tam_qivProjektblatt::OnVariable;

    QString var(const QString& name)
    {
        QString value;
        OnVariable(name, value);
        return value;
    }
    // The sheet of the project: its header values and the entries of the loop.
    QStringList sheet(int id, const QString& kennung)
    {
        EnsureCreated();
        QStringList values;
        // Queued before DruckeProjektblatt, whose event loop runs it and which ax_Cancel then
        // ends. The reference to values is valid only while sheet() has not returned.
        QTimer::singleShot(0, this, [this, &values, kennung] {
            values << windowTitle();
            for (const char* name : {"QIVPROJEKT.KURZ", "QIVPROJEKT.VON", "QIVPROJEKT.EINNAHMEN",
                                     "QIVPROJEKT.AUSGABEN", "QIVPROJEKT.GESAMTKOSTEN"})
                values << var(name);
            bool ende = false;
            bool first = true;
            // The cap of 20 values turns a loop that never sets ende into a failed comparison
            // instead of a hang.
            do {
                NextRecord(nullptr, kennung, ende, first);
                first = false;
                values << var("QIVEA.KURZ");
            } while (!ende && values.size() < 20);
            child<QAction>(this, "ax_Cancel")->trigger();
        });
        DruckeProjektblatt(id);
        return values;
    }
};

// Project 1 "Fest" with two entries, project 2 "Leer" without.
class ProjektblattTest : public RechtTest
{
protected:
    ProjektblattTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Kasse', 'K', 1)");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, BEZ, ERFASSTVON) VALUES "
                   "(1, 'Fest', 'Sommerfest', 1)");
        db.execute("INSERT INTO VQ_QIVPROJEKT (ID, KURZ, BEZ, ERFASSTVON) VALUES "
                   "(2, 'Leer', 'Leer', 1)");
        // The later entry has the lower id, so "Spenden" before "Grill" proves sorting by date,
        // and 01.06.2024 is the earliest date.
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, PROJEKT_ID) VALUES "
                   "(10, 1, '2024-06-02', -80, 'Grill', 1)");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, DATUM, BETRAG, KURZ, PROJEKT_ID) VALUES "
                   "(11, 1, '2024-06-01', 150, 'Spenden', 1)");
    }
    ~ProjektblattTest() override { delete dmDruckV(); }
};

TEST_F(ProjektblattTest, SheetHoldsTheProjectSumsAndWalksItsEntries)
{
    Probe form;
    // A loop id that is part of an accepted one drives the entries too.
    EXPECT_EQ(form.sheet(1, "LISTE"),
              (QStringList{"Drucke Projektblatt Fest", "Fest", "01.06.2024", QuyFormatN(150),
                           QuyFormatN(80), "", "Spenden", "Grill"}));
    // Without entries the sums are empty text, not 0, and the do-while still adds one empty name:
    // seven values.
    EXPECT_EQ(form.sheet(2, "QIVEA_TABELLENANFANG"),
              (QStringList{"Drucke Projektblatt Leer", "Leer", "", "", "", "", ""}));
}

} // namespace
