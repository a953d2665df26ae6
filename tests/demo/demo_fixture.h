#pragma once

#include "base/dates/date_time.h"
#include "demo/dm_demo.h"
#include "tests/services/cache/fast_fixture.h"
#include "tests/support/temp_dir.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vt::test {

// A generator whose scenario is the test's own.
class StubDemo : public TdmDemo
{
public:
    using TdmDemo::rows;

    std::function<bool(StubDemo&)> scenario;
    QList<TDemodaten_Record> runs;

protected:
    bool CreateScenario(const TDemodaten_Record& record) override
    {
        runs.append(record);
        return scenario ? scenario(*this) : true;
    }
};

// A full-schema demo database with the settings and the lookup cache, the program date on
// Wednesday 16.12.2026, 10:30. The fee runs of the generation do nothing: the scenarios of
// these tests write their fee positions themselves.
class DemoTest : public FastTest
{
protected:
    DemoTest();
    ~DemoTest() override;

    static TDateTime date(int year, int month, int day)
    {
        return TDateTime::encodeDate(year, month, day);
    }

    // Every table of the schema with its rows ("a|b|c", in the order of all columns), leaving
    // out the columns named and the settings that hold a moment.
    QStringList dump(const QStringList& leaveOut);
    // The number of rows of every table.
    QStringList rowCounts();
    QStringList rows(const QString& sql) { return db.rows(sql); }
    QString value(const QString& sql) { return db.value(sql); }

    // While alive, the database module and every module made on demand work on a second
    // full-schema database.
    class FreshDatabase
    {
    public:
        explicit FreshDatabase(DemoTest& test);
        ~FreshDatabase();
        QStringList dump(const QStringList& leaveOut);
        QString value(const QString& sql) { return db_.value(sql); }

    private:
        DemoTest& test_;
        SchemaDatabase db_;
    };

private:
    static QStringList dumpOf(SchemaDatabase& database, const QStringList& leaveOut);

    TempDir dataDir_;
};

// A family named so, its child and one fee position "B" of soll in each of the last three
// months and the program month; the payer is the first guardian.
void familyWithFees(StubDemo& demo, const QString& name, int soll);

} // namespace vt::test
