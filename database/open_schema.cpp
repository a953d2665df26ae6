/*
 * Opens the database through a schema definition that is wired up locally for one call. The
 * definition gets its model, transaction, connection parameters and callbacks first, then its open
 * compares against the schema date and yields the result passed back to the caller. Progress lines
 * go to the open log on the way. Afterwards a second, separate definition supplies the table
 * descriptions.
 */
#include "database/open_schema.h"

#include "base/fb/error.h"
#include "base/fb/transaction.h"
#include "base/folder_utils.h"
#include "base/message_boxes.h"
#include "database/fib_database.h"
#include "database/fib_def.h"
#include "database/korrektur.h"
#include "database/open_log.h"
#include "database/schema/suite_schema.h"
#include "database/startup_hooks.h"

TDateTime SchemaDatum()
{
    if (const auto& hook = databaseHooks().schemaDatum)
        return hook();
    return TDateTime::encodeDate(2023, 7, 10);
}

TibDBOpenResult OpenSchema(TZymFIBDatabase& database, bool developer, TZymIBDefProgress* progress,
                           QStringList* tableDescriptions)
{
    fb::Transaction trans(&database);
    TZymFIBDef def;
    setSuiteSchemaSettings(def);
    def.setModelSource(addSuiteSchemaItems);
    if (developer)
        def.setScriptFolder(QuyUserTempDir());
    // Must precede the ConnectionParams call below, which hands the prepared parameters to the
    // definition.
    database.PrepareConnect();
    def.setDatabase(&database);
    def.setTransaction(&trans);
    def.setConnectionParams(database.ConnectionParams());
    def.setScriptFingerprint(databaseHooks().schemaFingerprint);
    def.openLog = [](const QString& line) { ZymWriteLog(kOpenLogName, line); };
    def.OnBeforeChangeDatabase = [](TZymIBDef&) { BeforeChangeKorrektur(); };
    TibDBOpenResult result = iboNone;
    ZymWriteLog(kOpenLogName, QStringLiteral("Open: ") + database.ConfigFile.ConfigFile);
    try {
        result = def.Open(progress, false, SchemaDatum());
        ZymWriteLog(kOpenLogName, QStringLiteral("Datenbank geoeffnet"));
    } catch (const EZymIBDefException& e) {
        QuyErrorBoxClipboard(QStringLiteral("Eine Verbindung zur Datenbank konnte nicht "
                                            "hergestellt werden.\rDas Programm wird beendet.\r") +
                             e.message());
        // ConnectDatabase catches QuyAbort apart from other exceptions and rethrows it without a
        // message, so the user sees just the box above.
        throw QuyAbort();
    }
    // A null pointer skips the list. Otherwise a fresh definition receives the table names,
    // independent of what the open did to def.
    if (tableDescriptions) {
        TZymIBDef named;
        addSuiteTableNames(named);
        TableDescriptionsToList(named.tables(), *tableDescriptions);
    }
    return result;
}

void TableDescriptionsToList(const TIBdefTableCollection& tables, QStringList& list)
{
    // The list is not cleared first, so a second call with the same list adds the entries again.
    for (const TTableItem& table : tables)
        list << table.name() + u';' + table.description() + u';';
}
