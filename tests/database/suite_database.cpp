/*
 * Gives a test its own database file and runs SQL text on one shared transaction. The constructor
 * copies the template before it attaches, and each helper builds a fresh query, so later
 * statements see the uncommitted changes of earlier ones.
 */
#include "tests/database/suite_database.h"

#include "base/fb/query.h"
#include "tests/support/schema_template.h"

namespace vt::test {

SuiteDatabase::SuiteDatabase()
    : path_(dir_.file(QStringLiteral("suite.fdb"))), transaction_(&database_)
{
    CopySchemaTemplate(path_);
    fb::ConnectionParams params;
    params.database = path_;
    database_.attach(params);
}

SuiteDatabase::~SuiteDatabase()
{
    try {
        // An exception leaving a destructor would end the whole test process.
        database_.detach();
    } catch (const std::exception&) {
        // The folder goes away regardless.
    }
}

void SuiteDatabase::exec(const QString& sql)
{
    fb::Query query(&transaction_);
    query.setSql(sql);
    query.execute();
}

QList<QStringList> SuiteDatabase::rows(const QString& sql)
{
    fb::Query query(&transaction_);
    query.setSql(sql);
    query.execute();
    QList<QStringList> result;
    while (!query.eof()) {
        QStringList row;
        for (int i = 0; i < query.fieldCount(); ++i)
            row << (query.field(i).isNull() ? QStringLiteral("<null>") : query.field(i).asString());
        result << row;
        // A result that is no longer open after its row was read has no cursor to advance, so
        // next() is not called on it.
        if (!query.isOpen())
            break;
        query.next();
    }
    return result;
}

QString SuiteDatabase::value(const QString& sql)
{
    const QList<QStringList> result = rows(sql);
    return result.isEmpty() || result.first().isEmpty() ? QString() : result.first().first();
}

QString SuiteDatabase::error(const QString& sql)
{
    try {
        exec(sql);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace vt::test
