#pragma once

#include <QString>
#include <QStringList>

namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

// Reads the definitions of database objects from the system tables and writes them as DDL
// script text into its output items. The whole database (kind 0) gives a script that replays
// into an empty database with the same metadata.
class TpFIBExtract
{
public:
    // Object kinds.
    enum TExtractObjectType
    {
        ekDatabase = 0,
        ekDomain = 1,
        ekTable = 2,
        ekView = 3,
        ekProcedure = 4,
        ekFunction = 5,
        ekGenerator = 6,
        ekException = 7,
        ekBLOBFilter = 8,
        ekRole = 9,
        ekTrigger = 10,
        ekForeign = 11,
        ekIndex = 12,
        ekCheck = 13,
        ekData = 14,
    };
    // Option bits.
    enum TExtractOption
    {
        eoDomains = 1,
        eoTableName = 2, // the name is a table's: the triggers of that table
        eoTriggers = 8,
        eoForeign = 16,
        eoIndexes = 32,
        eoData = 64,
        eoGrants = 128,
        eoCheck = 256,
        eoAlterProcedure = 512, // procedures in their ALTER form only
    };

    fb::Database* database() const { return database_; }
    void setDatabase(fb::Database* database) { database_ = database; }
    fb::Transaction* transaction() const { return transaction_; }
    void setTransaction(fb::Transaction* transaction) { transaction_ = transaction; }
    bool showSystem() const { return showSystem_; }
    void setShowSystem(bool on) { showSystem_ = on; }

    // The output of the last extraction.
    const QStringList& items() const { return items_; }

    // Clears the output and extracts the named object, or all of the kind when the name is
    // empty. A transaction that was not active is started and committed again.
    void ExtractMetadata(TExtractObjectType kind, const QString& name, int options);

private:
    void ExtractKind(TExtractObjectType kind, const QString& name, int options);
    void ExtractDatabase();
    void ExtractDomains(const QString& name, bool byTable);
    void ExtractTables(const QString& name, int options);
    void ExtractViews(const QString& name, bool withTriggers);
    void ExtractFunctions(const QString& name);
    void ExtractGenerators(const QString& name);
    void ExtractExceptions(const QString& name);
    void ExtractFilters(const QString& name);
    void ExtractRoles(const QString& name);
    void ExtractForeignKeys(const QString& name, bool byTable);
    void ExtractIndexes(const QString& name, bool byTable);
    void ExtractChecks(const QString& name, bool byTable);
    void ExtractGrants(const QString& name);
    void ExtractData(const QString& table);
    // The columns of an index, comma-separated.
    QString IndexColumns(const QString& index);
    // The type of a row of RDB$FIELDS (with the aliases of ProcedureHeader's query).
    QString FieldTypeText(fb::Query& field);
    void ExtractProcedures(const QString& name, bool alterOnly);
    void ExtractTriggers(const QString& name, bool byTable);
    // The parameter list and "AS" of a procedure.
    void ProcedureHeader(const QString& procedure);
    QString ParameterType(fb::Query& parameter);
    QString CharacterSetText(const QVariant& charsetId, const QVariant& collationId);

    fb::Database* database_ = nullptr;
    fb::Transaction* transaction_ = nullptr;
    bool showSystem_ = false;
    QStringList items_;
};

// A name as DDL writes it: plain when it is an upper-case identifier, else in double quotes.
QString QuoteName(const QString& name);

// The text of a trigger type code: "BEFORE INSERT", "AFTER UPDATE OR DELETE".
QString TriggerTypeText(int type);
