/*
 * Builds the schema database once and lets tests copy the file, which spares them running the
 * whole create script. The file name contains a hash of that script, so a changed schema gets a
 * new template and an unchanged one is shared between test processes. A lock file makes sure that
 * one process builds while the others wait.
 */
#include "tests/support/schema_template.h"

#include "base/fb/transaction.h"
#include "database/ddl_text.h"
#include "database/fib_def.h"
#include "database/open_schema.h"
#include "database/schema/suite_schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <unistd.h>

namespace vt::test {

namespace {

// Keeps 16 hex digits, the first 64 bits of the SHA-1.
QString scriptHash()
{
    TZymIBDef def;
    fillSuiteSchema(def);
    QStringList script;
    def.GetCreateScript(script);
    return QString::fromLatin1(
        QCryptographicHash::hash(ddl::ScriptText(script).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

void create(const QString& path)
{
    fb::Database database;
    fb::Transaction transaction(&database);
    TZymFIBDef def;
    fillSuiteSchema(def);
    fb::ConnectionParams params;
    params.database = path;
    def.setDatabase(&database);
    def.setTransaction(&transaction);
    def.setConnectionParams(params);
    def.Open(nullptr, false, SchemaDatum());
    database.detach();
}

} // namespace

QString SchemaTemplateDatabase()
{
    // Worked out on the first call and kept for the life of the process.
    static const QString path = [] {
        const QString folder =
            QDir::tempPath() + QStringLiteral("/vt-schema-template-%1/").arg(::getuid());
        QDir().mkpath(folder);
        const QString file = folder + scriptHash() + QStringLiteral(".fdb");
        QLockFile lock(file + QStringLiteral(".lock"));
        // A creator that died leaves a lock its process no longer holds; a running one is waited
        // for however long it takes.
        lock.setStaleLockTime(10 * 60 * 1000);
        lock.lock();
        // Checked under the lock, so a process that waited finds the finished file and does not
        // build again.
        if (!QFileInfo::exists(file)) {
            // Built under another name and renamed, so no process ever copies half a file.
            const QString building = file + QStringLiteral(".building");
            // Clears what an interrupted build may have left.
            QFile::remove(building);
            create(building);
            QFile::rename(building, file);
        }
        return file;
    }();
    return path;
}

bool CopySchemaTemplate(const QString& target)
{
    // QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(SchemaTemplateDatabase(), target))
        return false;
    return QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace vt::test
