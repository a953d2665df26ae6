#pragma once

#include "base/dates/date_time.h"
#include "database/schema_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Receives the progress of a running script: once the number of lines (0 when it is not known),
// then one step per line; before that, what the script does, for the user.
class TZymIBDefProgress
{
public:
    virtual ~TZymIBDefProgress() = default;
    virtual void ScriptName(const QString&) {}
    virtual void ScriptStart(int lineCount) = 0;
    virtual void ScriptStep() = 0;
};

// The schema component: the whole database schema as collections of items, from which the DDL
// script is generated and with which a database is created, compared and upgraded. The database
// access is the binding's (TZymFIBDef); here those operations raise "Funktion nicht
// implementiert", so a schema can be declared and its create script generated without one.
class TZymIBDef
{
public:
    using OpenEvent = std::function<void(TZymIBDef& sender, TibDBOpenResult result)>;
    using NotifyEvent = std::function<void(TZymIBDef& sender)>;
    using LogSink = std::function<void(const QString& line)>;

    TZymIBDef();
    virtual ~TZymIBDef();
    TZymIBDef(const TZymIBDef&) = delete;
    TZymIBDef& operator=(const TZymIBDef&) = delete;

    // Character set of new databases and of CHAR and VARCHAR columns.
    const QString& charset() const { return charset_; }
    void setCharset(const QString& charset) { charset_ = charset; }
    int defaultGeneratorStart() const { return defaultGeneratorStart_; }
    // Moves every generator that starts at the old default to the new one.
    void setDefaultGeneratorStart(int start);
    const QString& description() const { return description_; }
    void setDescription(const QString& description) { description_ = description; }
    // Statements appended, line by line, to every generated script.
    QStringList& initSql() { return initSql_; }
    const QStringList& initSql() const { return initSql_; }
    // Key of this schema's row in ZYM$UPDATE.
    int projektID() const { return projektID_; }
    void setProjektID(int id) { projektID_ = id; }
    // Existing global temporary tables are dropped and created again on every upgrade.
    bool reCreateTempTable() const { return reCreateTempTable_; }
    void setReCreateTempTable(bool on) { reCreateTempTable_ = on; }
    // Selectable procedure that yields the current job number for history rows.
    const QString& jobProcedure() const { return jobProcedure_; }
    void setJobProcedure(const QString& name);
    bool historyJob() const { return historyJob_; }
    void setHistoryJob(bool on) { historyJob_ = on; }
    // When set (ending with "/"), every script about to run is also saved there.
    const QString& scriptFolder() const { return scriptFolder_; }
    void setScriptFolder(const QString& folder) { scriptFolder_ = folder; }
    // The fingerprint of the create script (SchemaScriptFingerprint) when the build knows it:
    // an open finds a database that stores this very script current without making the script.
    void setScriptFingerprint(const QByteArray& fingerprint) { scriptFingerprint_ = fingerprint; }
    // Declares the items when an open first needs them, so that an open which finds the known
    // script stored never builds the model. The settings above are the component's own.
    void setModelSource(std::function<void(TZymIBDef&)> source)
    {
        modelSource_ = std::move(source);
    }

    TZymIBDefItems<TDBTriggerItem>& dbTriggers() { return dbTriggers_; }
    const TZymIBDefItems<TDBTriggerItem>& dbTriggers() const { return dbTriggers_; }
    TZymIBDefItems<TDomainItem>& domains() { return domains_; }
    const TZymIBDefItems<TDomainItem>& domains() const { return domains_; }
    TIBdefTableCollection& tables() { return tables_; }
    const TIBdefTableCollection& tables() const { return tables_; }
    TZymIBDefItems<TGeneratorItem>& generators() { return generators_; }
    const TZymIBDefItems<TGeneratorItem>& generators() const { return generators_; }
    TZymIBDefItems<TUserItem>& users() { return users_; }
    const TZymIBDefItems<TUserItem>& users() const { return users_; }
    TZymIBDefItems<TProcedureItem>& storedProcedures() { return storedProcedures_; }
    const TZymIBDefItems<TProcedureItem>& storedProcedures() const { return storedProcedures_; }
    TZymIBDefItems<TViewItem>& views() { return views_; }
    const TZymIBDefItems<TViewItem>& views() const { return views_; }
    TZymIBDefItems<TExternalItem>& externalFunctions() { return externalFunctions_; }
    const TZymIBDefItems<TExternalItem>& externalFunctions() const { return externalFunctions_; }
    TZymIBDefItems<TExceptionItem>& exceptions() { return exceptions_; }
    const TZymIBDefItems<TExceptionItem>& exceptions() const { return exceptions_; }

    // Builders for declaring a schema as data.
    TDomainItem& addDomain(const QString& name, const QString& dataType, int size = 0,
                           int decimal = 0);
    TTableItem& addTable(const QString& name, const QString& description = QString());
    TGeneratorItem& addGenerator(const QString& name);
    TGeneratorItem& addGenerator(const QString& name, int start);
    TProcedureItem& addProcedure(const QString& name, const QStringList& text);
    TExceptionItem& addException(const QString& name, const QString& text);
    TUserItem& addUser(const QString& name, bool readOnly = false);

    // Every SQL name the model gives the database (declared and derived, history objects
    // included) that is longer than Firebird allows.
    QStringList TooLongSqlNames();

    // Fired after an open in which the database was connected, with the outcome.
    OpenEvent OnAfterOpenDatabase;
    // Fired once before an existing database's structure is changed.
    NotifyEvent OnBeforeChangeDatabase;
    // Receives the lines of the open log; none by default.
    LogSink openLog;

    // The script that builds the whole schema in an empty database.
    void GetCreateScript(QStringList& script);
    // The script that brings an existing database to the schema; asks the database which
    // objects exist.
    void GetUpgradeScript(QStringList& script);
    void GenerateScript(QStringList& script, bool createOnly);

    // Connects, creates a missing database, compares the stored script and upgrades when allowed.
    // SchemaDate 0 means the date of the program file. With checkDate false every outcome that
    // leaves the database unconnected raises EZymIBDefException.
    TibDBOpenResult OpenAndUpgrade(TZymIBDefProgress* progress, bool checkDate,
                                   TDateTime schemaDate);
    TibDBOpenResult Open(TZymIBDefProgress* progress, bool checkDate, TDateTime schemaDate)
    {
        return OpenAndUpgrade(progress, checkDate, schemaDate);
    }
    // Raises EZymIBDefException with the outcome when the database is not connected.
    void CheckOpenResult(TibDBOpenResult result);

    // The database operations of the binding.
    virtual bool IsConnected();
    virtual void Disconnect();
    // Raises when the database access is not configured.
    virtual void CheckAssigned();
    virtual TibDBOpenResult ConnectOrCreate();
    // True unless the stored script for ProjektID equals the text; sets storedDate from the row
    // and tableExists false when the bookkeeping table is missing.
    virtual bool IsScriptChanged(const QString& script, TDateTime& storedDate, bool& tableExists);
    // True when the stored script for ProjektID has this fingerprint.
    virtual bool IsScriptStored(const QByteArray& fingerprint) { return false; }
    virtual bool IsExclusive() { return true; }
    // True when an existing object needs no ALTER.
    virtual bool IsItemCurrent(const TZymIBDefItem& item) { return true; }
    // The type an existing domain that is not current is altered to; the model's unless the
    // database needs a wider one to keep its values.
    virtual QString DomainAlterType(const TDomainItem& domain);
    virtual void ExecuteScript(const QStringList& script, TZymIBDefProgress* progress);
    virtual void StoreScript(const QStringList& script, TDateTime date);
    // The file that ConnectOrCreate made is complete: made safe for data, its in-creation mark
    // cleared. The very last step of a creation.
    virtual void FinishCreation() {}
    virtual bool IsPersistentTable(const TTableItem& table) { return true; }
    virtual void ExtractSource(TIBItemKind kind, const QString& name, QStringList& lines) {}
    // The names of the existing objects of a kind (of the parent table for a table's parts).
    virtual void ListObjects(TIBItemKind kind, const QString& parentName, QStringList& names);

    // Writes a line to the open log.
    void log(const QString& line) const;

    // Whether history rows carry a job number.
    bool HistoryWithJob() const;

private:
    // The database stores the script whose fingerprint the build knows.
    bool IsKnownScriptStored();
    // Runs the model source once.
    void EnsureModel();
    // Makes the create script, compares it with the stored one, and runs the create or upgrade
    // script when the outcome of the connect or of the comparison asks for it.
    TibDBOpenResult CompareAndUpgrade(TibDBOpenResult result, TZymIBDefProgress* progress,
                                      TDateTime schemaDate);

    QString charset_ = QStringLiteral("UNICODE_FSS");
    int defaultGeneratorStart_ = 0;
    QString description_;
    int projektID_ = 0;
    bool reCreateTempTable_ = false;
    QString jobProcedure_;
    bool historyJob_ = false;
    QString scriptFolder_;
    QByteArray scriptFingerprint_;
    std::function<void(TZymIBDef&)> modelSource_;

    // Created in this order, freed in reverse.
    TZymIBDefItems<TDBTriggerItem> dbTriggers_;
    TZymIBDefItems<TDomainItem> domains_;
    TIBdefTableCollection tables_;
    TZymIBDefItems<TGeneratorItem> generators_;
    TZymIBDefItems<TUserItem> users_;
    TZymIBDefItems<TProcedureItem> storedProcedures_;
    TZymIBDefItems<TViewItem> views_;
    TZymIBDefItems<TExternalItem> externalFunctions_;
    TZymIBDefItems<TExceptionItem> exceptions_;
    QStringList initSql_;
};
