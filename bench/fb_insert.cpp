// 100 000 rows inserted through the access layer in one transaction, then read back by a query
// and by a buffered dataset. Built with the project, run by hand: build/bench/bench_fb_insert
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "tests/support/temp_database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Times the access layer on one four-column table: a bulk insert, a read that converts one column,
// and a read through a dataset. Every benchmark works on a temporary database that createTable and
// then insertRows set up, in that order, and the two reads do this once, before their timed loops.
constexpr int Rows = 100000;

void createTable(vt::test::TempDatabase& db)
{
    db.execute("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), "
               "BETRAG NUMERIC(12,2), ZEIT TIMESTAMP)");
}

void insertRows(vt::test::TempDatabase& db)
{
    fb::Query q(&db.transaction());
    q.setSql("INSERT INTO T (ID, NAME, BETRAG, ZEIT) VALUES (:ID, :NAME, :BETRAG, :ZEIT)");
    const TDateTime start = TDateTime::encodeDate(2024, 1, 1);
    for (int i = 1; i <= Rows; ++i) {
        q.param("ID").setAsInteger(i);
        q.param("NAME").setAsString(QStringLiteral("Zeile %1 Öß€").arg(i));
        // The raw value counts ten-thousandths, so row 8 gets 1000, which is 0.10.
        q.param("BETRAG").setAsCurrency(Currency::fromRaw(qint64(i) * 125));
        // TDateTime counts in days, so each row lies one minute after the last and row 1440 falls
        // on 2 January 00:00.
        q.param("ZEIT").setAsDateTime(start + i / 1440.0);
        q.execute();
    }
    db.transaction().commit();
}

void BM_Insert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh database, because the IDs start at 1 again and the primary
        // key would reject them in a filled table.
        vt::test::TempDatabase db;
        createTable(db);
        state.ResumeTiming();
        insertRows(db);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReadQuery(benchmark::State& state)
{
    vt::test::TempDatabase db;
    createTable(db);
    insertRows(db);
    for (auto _ : state) {
        fb::Query q(&db.transaction());
        q.setSql("SELECT ID, NAME, BETRAG, ZEIT FROM T");
        Currency sum;
        for (q.execute(); !q.eof(); q.next())
            sum += q.field(2).asCurrency();
        // Keeps the compiler from dropping the sum, which nothing else uses.
        benchmark::DoNotOptimize(sum);
        db.transaction().commit();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ReadDataSet(benchmark::State& state)
{
    vt::test::TempDatabase db;
    createTable(db);
    insertRows(db);
    for (auto _ : state) {
        fb::DataSet ds(&db.transaction());
        ds.setSelectSql("SELECT ID, NAME, BETRAG, ZEIT FROM T");
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
        db.transaction().commit();
    }
    // Three iterations of 100 000 rows count as 300 000 items, from which the library derives rows
    // per second.
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
