// The access layer's side of the row benchmarks, one process per run:
//   bench_fb_rows create DATABASE       a new database with the table T
//   bench_fb_rows insert DATABASE ROWS  the rows of the raw peer, in one transaction
//   bench_fb_rows read DATABASE         every row of T through a query
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Runs one step of the row benchmark, chosen by the first argument, and reports failure through
// the exit code. Each step opens its own connection from these parameters, so nothing but the
// database file carries over between processes. The order is create, insert, read; a second insert
// into the same file fails on the primary key, because the IDs start at 1 again.
fb::ConnectionParams paramsOf(const QString& path)
{
    fb::ConnectionParams params;
    params.database = path;
    return params;
}

void create(const QString& path)
{
    fb::Database db;
    db.create(paramsOf(path));
    db.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "NAME VARCHAR(60), BETRAG NUMERIC(12,2), ZEIT TIMESTAMP)"));
}

void insert(const QString& path, int rows)
{
    fb::Database db;
    db.attach(paramsOf(path));
    // Declared after the database and before the query, so that destruction runs query,
    // transaction, connection.
    fb::Transaction transaction(&db);
    fb::Query q(&transaction);
    q.setSql(QStringLiteral(
        "INSERT INTO T (ID, NAME, BETRAG, ZEIT) VALUES (:ID, :NAME, :BETRAG, :ZEIT)"));
    // The parameters exist once the SQL is set; holding references saves four lookups by name for
    // every row.
    fb::Param& id = q.param(QStringLiteral("ID"));
    fb::Param& name = q.param(QStringLiteral("NAME"));
    fb::Param& betrag = q.param(QStringLiteral("BETRAG"));
    fb::Param& zeit = q.param(QStringLiteral("ZEIT"));
    for (int i = 1; i <= rows; ++i) {
        const int minutes = i % 1440;
        id.setAsInteger(i);
        name.setAsString(QStringLiteral("Zeile %1 Öß€").arg(i));
        // Widened before multiplying, since an int product would overflow from row 17 179 870 on.
        betrag.setAsCurrency(Currency::fromRaw(qint64(i) * 125));
        // The day stays within 1 to 28, valid for January. Row 1500 gives day 2 and minute 60, so
        // 2 January 01:00; row 40320 starts again at 1 January 00:00.
        zeit.setAsDateTime(TDateTime::encodeDate(2024, 1, 1 + (i / 1440) % 28) +
                           TDateTime::encodeTime(minutes / 60, minutes % 60, 0, 0).value());
        q.execute();
    }
    transaction.commit();
}

void read(const QString& path)
{
    fb::Database db;
    db.attach(paramsOf(path));
    fb::Transaction transaction(&db);
    fb::Query q(&transaction);
    q.setSql(QStringLiteral("SELECT ID, NAME, BETRAG, ZEIT FROM T"));
    // Every column of every row, as a program reads them.
    qint64 ids = 0;
    // Counts UTF-16 units, not bytes: the name of row 1 adds 11.
    qsizetype chars = 0;
    Currency sum;
    double days = 0;
    for (q.execute(); !q.eof(); q.next()) {
        ids += q.field(0).asInteger();
        chars += q.field(1).asString().size();
        sum += q.field(2).asCurrency();
        days += q.field(3).asDateTime().value();
    }
    transaction.commit();
    // Printing the totals uses every value read and lets runs be compared; an empty table prints
    // zeros.
    std::printf("%lld %lld %lld %.3f\n", static_cast<long long>(ids), static_cast<long long>(chars),
                static_cast<long long>(sum.raw()), days);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A missing argument yields an empty mode, which matches no branch and ends in the usage text
    // with code 2.
    const QString mode = args.value(1);
    try {
        if (mode == u"create" && args.size() == 3)
            create(args[2]);
        else if (mode == u"insert" && args.size() == 4)
            insert(args[2], args[3].toInt());
        else if (mode == u"read" && args.size() == 3)
            read(args[2]);
        else {
            std::fprintf(stderr, "usage: %s create|insert|read DATABASE [ROWS]\n", argv[0]);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
