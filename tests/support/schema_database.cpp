/*
 * Gives a test its own schema database by copying the template into a temporary folder and
 * attaching to the copy. The helpers each open a separate transaction, so they do not see what the
 * test's own transaction has not yet committed.
 */
#include "tests/support/schema_database.h"

#include "base/errors.h"
#include "base/fb/query.h"
#include "tests/support/schema_template.h"

namespace vt::test {

// The members are built in the order of their declaration: the folder before the path in it, the
// database before its transaction.
SchemaDatabase::SchemaDatabase()
    : path_(dir_.file(QStringLiteral("schema.fdb"))), transaction_(&database_)
{
    if (!CopySchemaTemplate(path_))
        throw QuyException(QStringLiteral("Keine Kopie der Schema-Datenbank: ") + path_);
    database_.attach(params());
}

SchemaDatabase::~SchemaDatabase()
{
    // An exception that left the destructor would end the test program.
    try {
        database_.detach();
    } catch (const std::exception&) {
        // The folder goes away regardless.
    }
}

fb::ConnectionParams SchemaDatabase::params() const
{
    fb::ConnectionParams params;
    params.database = path_;
    return params;
}

void SchemaDatabase::execute(const QString& sql)
{
    fb::Transaction tr(&database_);
    fb::Query query(&tr);
    query.setSql(sql);
    query.execute();
    query.close();
    tr.commit();
}

QString SchemaDatabase::value(const QString& sql)
{
    fb::Transaction tr(&database_);
    fb::Query query(&tr);
    query.setSql(sql);
    query.execute();
    // No row and an empty text both give an empty string; only NULL is marked.
    if (query.eof())
        return QString();
    return query.field(0).isNull() ? QStringLiteral("<null>") : query.field(0).asString();
}

int SchemaDatabase::count(const QString& sql)
{
    fb::Transaction tr(&database_);
    fb::Query query(&tr);
    query.setSql(sql);
    // Counts fetched rows, so a "select count(*)" gives 1 whatever the number it selects.
    int rows = 0;
    for (query.execute(); !query.eof(); query.next())
        ++rows;
    return rows;
}

QStringList SchemaDatabase::rows(const QString& sql)
{
    QStringList result;
    fb::Transaction tr(&database_);
    fb::Query query(&tr);
    query.setSql(sql);
    for (query.execute(); !query.eof(); query.next()) {
        QStringList cells;
        for (int i = 0; i < query.fieldCount(); ++i)
            cells << (query.field(i).isNull() ? QStringLiteral("<null>")
                                              : query.field(i).asString());
        result << cells.join(QLatin1Char('|'));
    }
    query.close();
    tr.commit(); // a selectable procedure may write, and its tests read what it wrote
    return result;
}

} // namespace vt::test
