/*
 * Prepares the database world in which the generator tests run and turns its contents into text
 * they can compare. The constructor fixes the clock, loads the database and replaces the fee runs;
 * the destructor takes back what would outlive the test: instances, run hooks, seed and clock.
 * Dumps and row counts walk one shared table list, so both cover the same tables in the same
 * order. A second database can stand in for the first for a while, and its dump has the same form.
 * A helper writes a family with fee positions through the generator's own row writer.
 */
#include "tests/demo/demo_fixture.h"

#include "base/dates/program_date.h"
#include "base/instances.h"
#include "database/schema/schema_tables.h"
#include "demo/demo_random.h"
#include "demo/demo_row.h"
#include "demo/demo_runs.h"

#include <array>

namespace vt::test {

DemoTest::DemoTest()
{
    // 0.4375 of a day is 10.5 hours, hence 10:30. The clock is fixed before the system date is
    // initialised; the destructor keeps that order when it releases the clock.
    QuyFixClock(date(2026, 12, 16) + 0.4375);
    QuyInitSystemDate();
    load();
    datenbank.Demodaten = true;
    // The runs write their files under the data folder: one of the test's own, so that tests
    // running side by side do not see each other's files.
    datenbank.DatenPfad = dataDir_.path();
    demoRuns().recalcKindHisBeitrag = [] {};
    demoRuns().createYearlyTargets = [](TDateTime) {};
}

// This body runs before the members and the base are destroyed, so the instances are finalised
// while the database and the data folder still exist.
DemoTest::~DemoTest()
{
    QuyFinalizeInstances();
    resetDemoRuns();
    DemoSetSeed(std::nullopt);
    QuyFixClock(std::nullopt);
    QuyInitSystemDate();
}

namespace {

QStringList tableNames()
{
    QStringList names;
    const std::array areas{schema::settingsTables(),   schema::institutionTables(),
                           schema::childTables(),      schema::feeTables(),
                           schema::paymentRunTables(), schema::cashbookTables()};
    for (const auto& area : areas)
        for (const schema::TableSpec& spec : area)
            names.append(QLatin1String(spec.name));
    return names;
}

} // namespace

QStringList DemoTest::dump(const QStringList& leaveOut)
{
    return dumpOf(db, leaveOut);
}

// Instances made so far are dropped before the switch, so that none keeps working on the first
// database. The user id is cleared because it belongs to that database too.
DemoTest::FreshDatabase::FreshDatabase(DemoTest& test) : test_(test)
{
    QuyFinalizeInstances();
    test_.datenbank.BearbeiterID = 0;
    test_.datenbank.dbMandant.detach();
    test_.datenbank.dbMandant.attach(db_.params());
}

DemoTest::FreshDatabase::~FreshDatabase()
{
    QuyFinalizeInstances();
    test_.datenbank.dbMandant.detach();
    test_.datenbank.dbMandant.attach(test_.db.params());
}

QStringList DemoTest::FreshDatabase::dump(const QStringList& leaveOut)
{
    return dumpOf(db_, leaveOut);
}

QStringList DemoTest::dumpOf(SchemaDatabase& db, const QStringList& leaveOut)
{
    QStringList lines;
    for (const QString& table : tableNames()) {
        QStringList columns = DemoRowWriter::columnsOf(table);
        // A column the table lacks is simply not found, so one list serves all tables.
        for (const QString& column : leaveOut)
            columns.removeAll(column);
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table);
        if (table == QLatin1String("VQ_PAR"))
            sql += QStringLiteral(" WHERE NAME NOT IN ('DATENSICHERUNG_AM', "
                                  "'DEMODATENINSTALLIERTAM', 'SALZ_PASSWORT')");
        // Without ID, also when leaveOut names it, the first two remaining columns decide the
        // order; at least two must therefore remain.
        sql += columns.contains(QStringLiteral("ID")) ? QStringLiteral(" ORDER BY ID")
                                                      : QStringLiteral(" ORDER BY 1, 2");
        for (const QString& row : db.rows(sql))
            lines.append(table + u':' + row);
    }
    return lines;
}

QStringList DemoTest::rowCounts()
{
    QStringList counts;
    for (const QString& table : tableNames())
        counts.append(table + u'=' + db.value(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    return counts;
}

void familyWithFees(StubDemo& demo, const QString& name, int soll)
{
    const int payer = demo.InsertAdr(QStringLiteral("1"), name);
    DemoRow family = demo.rows().begin(QStringLiteral("VQ_ELTERN"));
    family.setStr("KURZ", name);
    family.setInt("EB1ID", payer);
    const int eltId = family.insert();
    DemoRow child = demo.rows().begin(QStringLiteral("VQ_KIND"));
    child.setInt("ELT_ID", eltId);
    child.setStr("KURZ", TdmDemo::ConcatName(name, QStringLiteral("Kind")));
    const int kindId = child.insert();
    // With the program date in December 2026 this gives September to December. Nothing is
    // committed here; that is left to the caller.
    for (int back = 3; back >= 0; --back) {
        const TDateTime monat = demo.MonthsBack(back);
        DemoRow list = demo.rows().begin(QStringLiteral("VQ_BEILIS"));
        list.setInt("ELT_ID", eltId);
        list.setInt("KIND_ID", kindId);
        list.setDate("DATUM", monat);
        list.setCurr("GESAMT", Currency(soll));
        const int listId = list.insert();
        DemoRow position = demo.rows().begin(QStringLiteral("VQ_BEILISX"));
        position.setInt("BEILIS_ID", listId);
        position.setInt("ZAHLER_ID", payer);
        position.setInt("KIND_ID", kindId);
        position.setInt("ELT_ID", eltId);
        position.setStr("POSART", QStringLiteral("B"));
        position.setCurr("SOLL", Currency(soll));
        position.setDate("DATUM", monat);
        position.insert();
    }
}

} // namespace vt::test
