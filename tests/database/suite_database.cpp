#include "tests/database/suite_database.h"

#include "base/errors.h"
#include "base/fb/query.h"
#include "database/ib_def.h"
#include "database/schema/suite_schema.h"
#include "database/schema_script.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace vt::test {
namespace {

// The def's database binding is not needed to produce the create script.
class ScriptOnlyDef : public TZymIBDef
{
public:
    ScriptOnlyDef() { fillSuiteSchema(*this); }
};

QString templateFile()
{
    ScriptOnlyDef def;
    QStringList script;
    def.GetCreateScript(script);
    const QByteArray hash =
        QCryptographicHash::hash(script.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .left(16);
    const QString path = QDir::temp().filePath(
        QStringLiteral("vt_suite_schema_%1.fdb").arg(QString::fromLatin1(hash)));
    if (QFile::exists(path))
        return path;

    // One test process builds it while the others started with it wait for the file.
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFile::exists(path))
        return path;
    const QString building = path + QLatin1String(".building");
    QFile::remove(building);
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
                    // Name the statement: the engine's message gives only a line number.
                    throw QuyException(statement.section(QLatin1Char('\n'), 0, 0) +
                                       QLatin1String(": ") + QString::fromUtf8(e.what()));
                }
            },
            [] {});
        db.detach();
    }
    QFile::rename(building, path);
    return path;
}

} // namespace

SuiteDatabase::SuiteDatabase()
    : path_(dir_.file(QStringLiteral("suite.fdb"))), transaction_(&database_)
{
    static const QString source = templateFile();
    QFile::copy(source, path_);
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    fb::ConnectionParams params;
    params.database = path_;
    database_.attach(params);
}

SuiteDatabase::~SuiteDatabase()
{
    try {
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
