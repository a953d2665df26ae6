/*
 * Holds the schema model and generates its DDL script. The builders add items to the collections,
 * and GenerateScript walks those collections in dependency order, together with history objects
 * derived afresh from the model. The create and upgrade scripts share that path: an upgrade first
 * drops the code objects, then changes the tables and creates the code objects again. The database
 * operations at the end raise an exception here and are overridden by a class with database
 * access.
 */
#include "database/ib_def.h"

#include "base/text/string_utils.h"
#include "database/ddl_history.h"
#include "database/ddl_text.h"

// The collections receive this while later members are not yet constructed, so their constructors
// must not use the schema through it.
TZymIBDef::TZymIBDef()
    : dbTriggers_(this), domains_(this), tables_(this), generators_(this), users_(this),
      storedProcedures_(this), views_(this), externalFunctions_(this), exceptions_(this)
{
}

TZymIBDef::~TZymIBDef() = default;

void TZymIBDef::setDefaultGeneratorStart(int start)
{
    if (start == defaultGeneratorStart_)
        return;
    // Runs before the member changes, as it compares with the old default. Going from 0 to 100
    // moves a generator at 0 to 100 and leaves one at 5; one explicitly set to 0 is moved too.
    for (TGeneratorItem& generator : generators_)
        if (generator.start() == defaultGeneratorStart_)
            generator.setStart(start);
    defaultGeneratorStart_ = start;
}

void TZymIBDef::setJobProcedure(const QString& name)
{
    jobProcedure_ = QuyUpperCase(name);
}

bool TZymIBDef::HistoryWithJob() const
{
    // A job procedure counts only once it is declared among the stored procedures, so the answer
    // can change while the schema is being built.
    return historyJob_ ||
           (!jobProcedure_.isEmpty() && storedProcedures_.IndexOfName(jobProcedure_) >= 0);
}

TDomainItem& TZymIBDef::addDomain(const QString& name, const QString& dataType, int size,
                                  int decimal)
{
    return domains_.add(name).setDataType(dataType).setSize(size).setDecimal(decimal);
}

TTableItem& TZymIBDef::addTable(const QString& name, const QString& description)
{
    TTableItem& table = tables_.add(name);
    table.setDescription(description);
    return table;
}

TGeneratorItem& TZymIBDef::addGenerator(const QString& name)
{
    return generators_.add(name);
}

TGeneratorItem& TZymIBDef::addGenerator(const QString& name, int start)
{
    return generators_.add(name).setStart(start);
}

TProcedureItem& TZymIBDef::addProcedure(const QString& name, const QStringList& text)
{
    TProcedureItem& procedure = storedProcedures_.add(name);
    procedure.setText(text);
    return procedure;
}

TExceptionItem& TZymIBDef::addException(const QString& name, const QString& text)
{
    return exceptions_.add(name).setText(text);
}

TUserItem& TZymIBDef::addUser(const QString& name, bool readOnly)
{
    return users_.add(name).setReadOnly(readOnly);
}

QStringList TZymIBDef::TooLongSqlNames()
{
    QStringList names;
    const auto collect = [&names](const TZymIBDefCollection& collection) {
        for (int i = 0; i < collection.count(); ++i)
            names << collection.itemAt(i).GetSQLName();
    };
    // Derived from the model as it stands now, so tables have to be declared before this call.
    THistoryObjects history(*this);
    for (const TZymIBDefCollection* collection : std::initializer_list<const TZymIBDefCollection*>{
             &dbTriggers_, &domains_, &tables_, &generators_, &users_, &storedProcedures_, &views_,
             &externalFunctions_, &exceptions_, &history.domains(), &history.generators(),
             &history.tables(), &history.procedures()})
        collect(*collection);
    // Fields, indexes, foreign keys and triggers belong to their table and are not reached by the
    // list above.
    const auto collectTables = [&](const TIBdefTableCollection& tables) {
        for (const TTableItem& table : tables) {
            collect(table.fields());
            collect(table.indexes());
            collect(table.foreignKeys());
            collect(table.triggers());
        }
    };
    collectTables(tables_);
    collectTables(history.tables());

    // The constraint names that CREATE TABLE derives are cut the same way.
    QStringList tooLong;
    for (const QString& name : std::as_const(names))
        if (name.size() > MaxSqlNameLength)
            tooLong << name;
    return tooLong;
}

void TZymIBDef::GetCreateScript(QStringList& script)
{
    GenerateScript(script, true);
}

void TZymIBDef::GetUpgradeScript(QStringList& script)
{
    GenerateScript(script, false);
}

void TZymIBDef::GenerateScript(QStringList& script, bool createOnly)
{
    script.clear();
    THistoryObjects history(*this);
    const QString noParent;

    // Domains and generators come first, because table columns and trigger code refer to them.
    domains_.CreateAllSQL(script, noParent, createOnly);
    history.domains().CreateAllSQL(script, noParent, createOnly);
    generators_.CreateAllSQL(script, noParent, createOnly);
    history.generators().CreateAllSQL(script, noParent, createOnly);

    if (!createOnly) {
        // Dependents go before what they use: triggers, then views, then procedures, and only then
        // the functions and exceptions that their code may name. Otherwise Firebird refuses to
        // drop an object still in use.
        dbTriggers_.DropAllSQL(script, noParent);
        for (const TTableItem& table : tables_)
            table.triggers().DropAllSQL(script, table.GetSQLName());
        views_.DropAllSQL(script, noParent);
        storedProcedures_.DropAllSQL(script, noParent);
        history.procedures().DropAllSQL(script, noParent);
        // No commit before the tables are changed: a statement that the data refuse (a key
        // that an orphan row blocks) rolls the drops back with it, so the database stays as it
        // was instead of losing its procedures and triggers.
        externalFunctions_.DropAllSQL(script, noParent);
        exceptions_.DropAllSQL(script, noParent);
        history.tables().DropRecreateSQL(script);
        tables_.DropRecreateSQL(script);
    }

    tables_.CreateAllSQL(script, noParent, createOnly);
    history.tables().CreateAllSQL(script, noParent, createOnly);
    // Commits the table changes before the code objects below are compiled against the new
    // columns.
    ddl::AddCommit(script);

    // These pass true even in an upgrade, since the drops above have removed the old objects and
    // they are created as in an empty database. Exceptions and functions precede the procedures
    // that may use them, and views follow the procedures they may select from.
    exceptions_.CreateAllSQL(script, noParent, true);
    externalFunctions_.CreateAllSQL(script, noParent, true);
    history.procedures().CreateAllSQL(script, noParent, true);
    storedProcedures_.CreateAllSQL(script, noParent, true);
    views_.CreateAllSQL(script, noParent, true);

    // Table triggers wait for the procedures because their code may call them.
    for (const TTableItem& table : tables_) {
        table.triggers().CreateAllSQL(script, table.GetSQLName(), true);
        if (table.history())
            THistoryObjects::HistoryTriggerSQL(table, script);
    }
    dbTriggers_.CreateAllSQL(script, noParent, true);

    for (const TUserItem& user : users_)
        user.CreateSQL(script);

    // Blank lines are left out; the others are added unchanged and in order, after all objects
    // exist, so they may use any of them.
    for (const QString& line : std::as_const(initSql_))
        if (!line.trimmed().isEmpty())
            script << line;
    ddl::AddCommit(script);
}

void TZymIBDef::log(const QString& line) const
{
    // Calling an empty std::function would throw, so without a sink the line is dropped.
    if (openLog)
        openLog(line);
}

namespace {

// Being noreturn lets the functions below that have a result end without a return statement.
[[noreturn]] void NotImplemented()
{
    throw QuyException(QStringLiteral("Funktion nicht implementiert"));
}

} // namespace

bool TZymIBDef::IsConnected()
{
    NotImplemented();
}

void TZymIBDef::Disconnect()
{
    NotImplemented();
}

void TZymIBDef::CheckAssigned()
{
    NotImplemented();
}

TibDBOpenResult TZymIBDef::ConnectOrCreate()
{
    NotImplemented();
}

bool TZymIBDef::IsScriptChanged(const QString&, TDateTime&, bool&)
{
    NotImplemented();
}

QString TZymIBDef::DomainAlterType(const TDomainItem& domain)
{
    // Needs only the model, so unlike its neighbours it gives an answer without database access.
    return domain.TypeText();
}

void TZymIBDef::ExecuteScript(const QStringList&, TZymIBDefProgress*)
{
    NotImplemented();
}

void TZymIBDef::StoreScript(const QStringList&, TDateTime)
{
    NotImplemented();
}

void TZymIBDef::ListObjects(TIBItemKind, const QString&, QStringList&)
{
    NotImplemented();
}
