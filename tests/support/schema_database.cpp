#include "tests/support/schema_database.h"

#include "base/errors.h"
#include "base/fb/query.h"
#include "database/ib_def.h"
#include "database/schema/suite_schema.h"
#include "database/schema_script.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUuid>

namespace vt::test {
namespace {

QString buildTemplate()
{
    TZymIBDef def;
    fillSuiteSchema(def);
    QStringList script;
    def.GetCreateScript(script);
    const QByteArray hash =
        QCryptographicHash::hash(script.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString path =
        QDir::temp().filePath(QStringLiteral("vt_schema_%1.fdb").arg(QString::fromLatin1(hash)));
    if (QFile::exists(path))
        return path;

    // Built under a name of its own and renamed, so that test processes running in parallel
    // never copy half a database.
    const QString building = path + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128);
    {
        fb::Database db;
        fb::ConnectionParams params;
        params.database = building;
        db.create(params);
        RunScript(
            script, nullptr,
            [&](const QString& statement) {
                try {
                    db.executeImmediate(statement);
                } catch (const std::exception& e) {
                    throw QuyException(statement.section(QLatin1Char('\n'), 0, 0) +
                                       QLatin1String(": ") + QString::fromUtf8(e.what()));
                }
            },
            [] {});
        db.detach();
    }
    if (!QFile::rename(building, path))
        QFile::remove(building); // another process was first
    return path;
}

} // namespace

SchemaDatabase::SchemaDatabase()
    : path_(dir_.file(QStringLiteral("schema.fdb"))), transaction_(&database_)
{
    static const QString source = buildTemplate();
    QFile::copy(source, path_);
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    database_.attach(params());
}

SchemaDatabase::~SchemaDatabase()
{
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
    if (query.eof())
        return QString();
    return query.field(0).isNull() ? QStringLiteral("<null>") : query.field(0).asString();
}

int SchemaDatabase::count(const QString& sql)
{
    fb::Transaction tr(&database_);
    fb::Query query(&tr);
    query.setSql(sql);
    int rows = 0;
    for (query.execute(); !query.eof(); query.next())
        ++rows;
    return rows;
}

} // namespace vt::test
