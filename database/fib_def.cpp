/*
 * Connects to or creates a Firebird database, compares its stored create script and its domains
 * with the model, runs upgrade statements and reads object names and sources. The class's queries
 * come from CreateQuery, which starts the bound transaction and leaves it running; ExecuteScript,
 * StoreScript and FinishCreation commit it. A new file carries a marker sequence from
 * CreateDatabase until FinishCreation, by which ConnectOrCreate recognises a creation that broke
 * off. The create script and its date live in the ZYM$UPDATE row whose ID is projektID():
 * StoreScript writes it, IsScriptChanged and IsScriptStored read it.
 */
#include "database/fib_def.h"

#include "base/errors.h"
#include "base/fb/data_set.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/message_boxes.h"
#include "base/plain_message_boxes.h"
#include "base/text/string_utils.h"
#include "database/ddl_text.h"
#include "database/metadata_extract.h"
#include "database/schema_script.h"
#include "database/script_fingerprint.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace {

// The most digits a NUMERIC of the engine holds.
constexpr int MaxNumericPrecision = 18;

// Firebird error codes the open reacts to.
constexpr int IoError = 335544344;       // the database file cannot be opened
constexpr int LoginRejected = 335544472; // user name and password not accepted
constexpr int NetworkError = 335544721;  // network request to the host failed
constexpr int TableUnknown = 335544580;  // a table named in a statement does not exist

// Character sets whose stored bytes are UTF-8.
constexpr int CharsetUnicodeFss = 3;
constexpr int CharsetUtf8 = 4;

// The sequence that a file has while it is being created.
const QString CreationMark = QStringLiteral("ZYM$IN_CREATION");

// One system table to list. Table and column names stand without their RDB$ prefix, which
// ListSystemObjects adds; the filter is used as written and therefore carries its own prefixes. A
// null filter lists every row.
struct SystemListing
{
    const char* table;
    const char* nameColumn;
    const char* filter; // ":PARENT" stands for the parent table's name
};

// The listing of each kind code; kind 10 (users) has none.
const SystemListing* Listing(TIBItemKind kind)
{
    // Rows are found by the numeric value of the kind, so their order must follow the enumeration.
    // The row of nulls holds the place of kind 10; removing it would shift the views and database
    // triggers behind it.
    static const SystemListing listings[] = {
        {"GENERATORS", "GENERATOR_NAME", "rdb$system_flag is null or rdb$system_flag=0"},
        {"FIELDS", "FIELD_NAME", "rdb$system_flag is null or rdb$system_flag=0"},
        {"PROCEDURES", "PROCEDURE_NAME", nullptr},
        {"RELATIONS", "RELATION_NAME", "RDB$VIEW_BLR is NULL and RDB$SYSTEM_FLAG = 0"},
        {"RELATION_FIELDS", "FIELD_NAME", "RDB$RELATION_NAME = :PARENT"},
        {"INDICES", "INDEX_NAME", "RDB$RELATION_NAME = :PARENT"},
        {"RELATION_CONSTRAINTS", "CONSTRAINT_NAME",
         "RDB$CONSTRAINT_TYPE='FOREIGN KEY' and RDB$RELATION_NAME=:PARENT"},
        {"TRIGGERS", "TRIGGER_NAME", "RDB$SYSTEM_FLAG=0 and RDB$RELATION_NAME = :PARENT"},
        {"EXCEPTIONS", "EXCEPTION_NAME", nullptr},
        {"FUNCTIONS", "FUNCTION_NAME", nullptr},
        {nullptr, nullptr, nullptr},
        {"RELATIONS", "RELATION_NAME", "RDB$VIEW_BLR is not NULL and RDB$SYSTEM_FLAG = 0"},
        {"TRIGGERS", "TRIGGER_NAME", "RDB$SYSTEM_FLAG=0 and RDB$RELATION_NAME is null"},
    };
    const int index = int(kind);
    // A kind beyond the table and the placeholder row both give nullptr, which ListSystemObjects
    // treats as nothing to list.
    if (index < 0 || index >= int(std::size(listings)) || !listings[index].table)
        return nullptr;
    return &listings[index];
}

} // namespace

void ListSystemObjects(fb::Transaction* transaction, QStringList& names, TIBItemKind kind,
                       bool clear, const QString& parentName)
{
    // Clearing comes before the checks, so with clear set the caller gets an empty list, not a
    // stale one, when there is no transaction, database or listing.
    if (clear)
        names.clear();
    const SystemListing* listing = Listing(kind);
    if (!transaction || !transaction->defaultDatabase() || !listing)
        return;
    // Remembered so that only a transaction that began here is committed at the end; one the
    // caller had running stays open with its uncommitted work.
    const bool wasActive = transaction->active();
    // For the columns of a table this builds "select RDB$FIELD_NAME from RDB$RELATION_FIELDS where
    // RDB$RELATION_NAME = :PARENT order by 1".
    QString sql = QStringLiteral("select RDB$%1 from RDB$%2")
                      .arg(QLatin1String(listing->nameColumn), QLatin1String(listing->table));
    if (listing->filter)
        sql += QStringLiteral(" where ") + QLatin1String(listing->filter);
    sql += QStringLiteral(" order by 1");
    fb::Query query(transaction);
    query.setSql(sql);
    // Only listings whose filter names :PARENT have this parameter; for the others parentName has
    // no effect.
    if (fb::Param* parent = query.findParam(QStringLiteral("PARENT")))
        parent->setAsString(parentName);
    query.execute();
    // The system tables pad names with blanks, hence the trimming. Names are appended, so without
    // clear the earlier entries stay in front.
    for (; !query.eof(); query.next())
        names << QuyUpperCase(query.field(0).asString().trimmed());
    query.close();
    if (!wasActive && transaction->active())
        transaction->commit();
}

bool TZymFIBDef::IsConnected()
{
    return database_ && database_->connected();
}

void TZymFIBDef::Disconnect()
{
    if (IsConnected())
        database_->detach();
}

void TZymFIBDef::CheckAssigned()
{
    if (!transaction_)
        throw QuyException(QStringLiteral("Keine Transaktion zugewiesen"));
    if (!database_)
        throw QuyException(QStringLiteral("Keine Database zugewiesen"));
}

// Tries to attach first and decides by the error code what to do. A rejected login and an
// unreachable host come back as results for the caller to handle; errors not dealt with here are
// thrown on. iboNewFile tells the caller that the file is new and still carries the creation mark.
TibDBOpenResult TZymFIBDef::ConnectOrCreate()
{
    log(QStringLiteral("Open: ") + params_.connectString());
    try {
        database_->attach(params_);
    } catch (const fb::ServerError& e) {
        // Only a file that does not exist is created; one that exists but cannot be opened
        // (locked, unreadable, not a database) is an error and stays as it is.
        if (e.hasCode(IoError) && e.osErrno() == ENOENT) {
            // A server's database is made by its administrator, never on a mistyped path.
            if (!params_.embedded())
                throw QuyException(QStringLiteral("Die Datenbank %1 existiert nicht auf dem "
                                                  "Datenbankserver %2.\rBitte prüfen Sie die "
                                                  "Zeile DATABASE= der Verbindungsdatei.")
                                       .arg(params_.database, params_.server));
            log(QStringLiteral("Datenbank erzeugen"));
            CreateDatabase();
            log(QStringLiteral("Datenbank wurde erzeugt"));
            // CreateDatabase works through a connection of its own and closes it, so the bound
            // database still has to attach.
            database_->attach(params_);
            return iboNewFile;
        }
        if (e.hasCode(LoginRejected))
            return iboUserPassword;
        if (e.hasCode(NetworkError))
            return iboConfigError;
        throw;
    }
    if (!CreationUnfinished())
        return iboNone;
    // A file whose creation broke off is never opened as a database: made anew, or left alone.
    if (!QuyAskYesNo(QStringLiteral("Die Anlage der Datenbank %1 wurde nicht abgeschlossen.\r"
                                    "Soll sie neu angelegt werden?")
                         .arg(params_.database))) {
        Disconnect();
        throw QuyAbort();
    }
    log(QStringLiteral("Datenbank neu erzeugen"));
    // The drop needs the attached connection and removes the file, which clears the way for
    // creating it again under the same name.
    database_->drop();
    CreateDatabase();
    database_->attach(params_);
    return iboNewFile;
}

void TZymFIBDef::CreateDatabase()
{
    CheckAssigned();
    fb::CreateOptions options;
    options.pageSize = 4096;
    options.dialect = 3;
    options.defaultCharacterSet = charset();
    // Built without forced writes, which FinishCreation switches on; until then the mark tells a
    // later start that the file is not complete.
    options.forcedWrites = false;
    // A local connection creates the file and sets the mark, so database_ is not attached by this
    // method; ConnectOrCreate does that afterwards.
    fb::Database created;
    created.create(params_, options);
    created.executeImmediate(QStringLiteral("CREATE SEQUENCE ") + CreationMark);
    created.detach();
}

bool TZymFIBDef::CreationUnfinished()
{
    // RDB$GENERATORS also holds what CREATE SEQUENCE makes, sequence and generator being the same
    // object in Firebird. The count gives one row even when there is no mark.
    auto query = CreateQuery(
        QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :NAME"));
    query->param(QStringLiteral("NAME")).setAsString(CreationMark);
    query->execute();
    const bool marked = query->field(0).asInt64() > 0;
    query->close();
    return marked;
}

void TZymFIBDef::FinishCreation()
{
    // Once this drop is committed, CreationUnfinished no longer finds the mark and later starts
    // open the file as an ordinary database. It must therefore not run before the schema is
    // complete.
    transaction_->executeImmediate(QStringLiteral("DROP SEQUENCE ") + CreationMark);
    transaction_->commit();
    fb::Database::setForcedWrites(params_, true);
}

// With a UTF-8 column the bytes already fetched in the row are decoded. With any other character
// set the bytes would be misread, so a second query fetches SQL as text and leaves the conversion
// to the engine. A missing row gives an empty script.
QString TZymFIBDef::storedScript(fb::Query& row, int charset)
{
    if (charset == CharsetUnicodeFss || charset == CharsetUtf8)
        return QString::fromUtf8(row.fieldByName(QStringLiteral("SQL_BYTES")).asBytes());
    auto text = CreateQuery(QStringLiteral("select SQL from ZYM$UPDATE where ID=:ID"));
    text->param(QStringLiteral("ID")).setAsInteger(projektID());
    text->execute();
    const QString script = text->eof() ? QString() : text->field(0).asString();
    text->close();
    return script;
}

// Without a row for the project, or without the table, the answer is true. storedDate is set only
// when a row was found, and tableExists is only ever set to false, so the caller must initialise
// both.
bool TZymFIBDef::IsScriptChanged(const QString& script, TDateTime& storedDate, bool& tableExists)
{
    log(QStringLiteral("Test Struktur der Datenbank"));
    bool changed = true;
    try {
        // Where the script is stored in UTF-8 it is read as its bytes: read as text, the engine
        // would write a converted copy of the whole script into the file at every start.
        auto query = CreateQuery(QStringLiteral(
            "select U.ID, U.DATUM, CAST(U.SQL AS BLOB SUB_TYPE BINARY) as SQL_BYTES, (select "
            "F.RDB$CHARACTER_SET_ID from RDB$RELATION_FIELDS RF join RDB$FIELDS F on "
            "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE where RF.RDB$RELATION_NAME = 'ZYM$UPDATE' "
            "and RF.RDB$FIELD_NAME = 'SQL') as CHARSET from ZYM$UPDATE U where U.ID=:ID"));
        query->param(QStringLiteral("ID")).setAsInteger(projektID());
        query->execute();
        if (!query->eof() && !query->fieldByName(QStringLiteral("ID")).isNull()) {
            const int charset = query->fieldByName(QStringLiteral("CHARSET")).asInteger();
            changed = storedScript(*query, charset) != script;
            storedDate = query->fieldByName(QStringLiteral("DATUM")).asDateTime();
            log(changed ? QStringLiteral("Datenbank muss angepasst werden")
                        : QStringLiteral("keine Aenderung"));
        }
        query->close();
    } catch (const fb::ServerError& e) {
        // Only a missing ZYM$UPDATE table is an expected failure, as in a database that never
        // stored a script; other server errors go on to the caller.
        if (!e.hasCode(TableUnknown))
            throw;
        tableExists = false;
    }
    return changed;
}

// Answers the same question as IsScriptChanged from a hash instead of the text, with the opposite
// sense: true means the stored script matches. A missing row or table gives false. The hash covers
// the bytes as stored, whatever the character set of the column.
bool TZymFIBDef::IsScriptStored(const QByteArray& fingerprint)
{
    try {
        auto query = CreateQuery(QStringLiteral(
            "select CAST(SQL AS BLOB SUB_TYPE BINARY) from ZYM$UPDATE where ID=:ID"));
        // Hashed as it comes: the script is too large to be held whole at every start.
        query->setBlobsOnRequest(true);
        query->param(QStringLiteral("ID")).setAsInteger(projektID());
        query->execute();
        bool stored = false;
        if (!query->eof()) {
            SchemaScriptHasher hasher;
            // Each segment goes straight into the hasher, so memory use does not grow with the
            // script. The fingerprint is taken only after the last segment.
            query->readBlob(0, [&hasher](QByteArrayView segment) { hasher.addData(segment); });
            stored = hasher.fingerprint() == fingerprint;
        }
        query->close();
        return stored;
    } catch (const fb::ServerError& e) {
        if (!e.hasCode(TableUnknown))
            throw;
        return false;
    }
}

bool TZymFIBDef::IsExclusive()
{
    log(QStringLiteral("Test Datenbank exclusiv"));
    CheckAssigned();
    // Busy user attachments only; the engine's own (garbage collector, cache writer) never
    // block an upgrade.
    auto query = CreateQuery(QStringLiteral(
        "SELECT count(*) FROM MON$ATTACHMENTS WHERE MON$STATE=1 AND MON$SYSTEM_FLAG=0"));
    query->execute();
    // This connection is itself busy with the count and is included in it, so 1 means alone.
    // Attachments that are connected but idle have another state and do not count.
    const qint64 count = query->field(0).asInt64();
    query->close();
    log(count == 1 ? QStringLiteral("ok") : QStringLiteral("nein"));
    return count == 1;
}

bool TZymFIBDef::IsItemCurrent(const TZymIBDefItem& item)
{
    // The kind is checked before the cast in the next step, which relies on the item really being
    // a TDomainItem.
    if (item.ItemKind() != TIBItemKind::Domain)
        return true;
    return IsDomainCurrent(static_cast<const TDomainItem&>(item));
}

bool TZymFIBDef::IsDomainCurrent(const TDomainItem& domain)
{
    const int type = domain.typeIndex();
    // Only these four types are ever compared; a domain of another type counts as current whatever
    // the database holds.
    if (type != ddl::dtInteger && type != ddl::dtNumeric && type != ddl::dtVarchar &&
        type != ddl::dtBigint)
        return true;
    auto query = CreateQuery(QStringLiteral(
        "SELECT RDB$FIELD_NAME,RDB$FIELD_LENGTH,RDB$FIELD_SCALE,RDB$FIELD_TYPE,"
        "RDB$FIELD_SUB_TYPE,RDB$SEGMENT_LENGTH,RDB$CHARACTER_LENGTH FROM RDB$FIELDS WHERE "
        "upper(RDB$FIELD_NAME) = :NAME"));
    query->param(QStringLiteral("NAME")).setAsString(domain.GetSQLName());
    query->execute();
    // A domain the database does not have cannot be altered, so it is not reported as outdated.
    if (query->eof())
        return true;
    const int storedType = query->fieldByName(QStringLiteral("RDB$FIELD_TYPE")).asInteger();
    bool current = true;
    switch (type) {
    case ddl::dtInteger:
        current = storedType != 7; // a SMALLINT domain is widened
        break;
    case ddl::dtBigint:
        current = storedType != 8; // an INTEGER domain is widened
        break;
    case ddl::dtNumeric:
        // The engine stores the scale as a negative number: NUMERIC(15,2) has -2. If the model
        // wants 4 decimals, 2 >= 4 fails and the domain is outdated. A difference in precision
        // alone is not noticed here.
        current =
            -query->fieldByName(QStringLiteral("RDB$FIELD_SCALE")).asInteger() >= domain.decimal();
        break;
    default:
        // Only dtVarchar gets here. 37 is the engine's code for VARCHAR; a domain stored as
        // another type is left alone. RDB$CHARACTER_LENGTH counts characters, as the model's size
        // does, while RDB$FIELD_LENGTH counts bytes. A stored domain longer than the model's is
        // current, so nothing is shortened.
        current =
            storedType != 37 ||
            query->fieldByName(QStringLiteral("RDB$CHARACTER_LENGTH")).asInteger() >= domain.size();
    }
    query->close();
    if (current)
        return true;
    // The engine refuses a scale whose integer digits cannot hold the stored ones, and any type
    // change of a column in a key; trying it would stop every upgrade for good, so such a domain
    // stays as it is.
    QString reason;
    int precision = 0;
    int scale = 0;
    // Example: a stored NUMERIC(18,2) has 16 integer digits. With 4 decimals in the model only 18
    // - 4 = 14 remain, so the domain stays. A stored NUMERIC(15,2) needs 13 and can be altered.
    if (type == ddl::dtNumeric && storedNumeric(domain.GetSQLName(), precision, scale) &&
        precision - scale > MaxNumericPrecision - domain.decimal())
        reason = QStringLiteral("mehr Nachkommastellen");
    else if (IsKeyDomain(domain))
        reason = QStringLiteral("Teil eines Schluessels");
    // False is the answer that calls for an ALTER. An outdated domain that must stay is logged and
    // then reported as current.
    if (reason.isEmpty())
        return false;
    log(QStringLiteral("Domaene %1 bleibt unveraendert: %2").arg(domain.GetSQLName(), reason));
    return true;
}

QString TZymFIBDef::DomainAlterType(const TDomainItem& domain)
{
    int precision = 0;
    int scale = 0;
    if (domain.typeIndex() != ddl::dtNumeric ||
        !storedNumeric(domain.GetSQLName(), precision, scale))
        return domain.TypeText();
    // Example: the model has NUMERIC(15,4), the database NUMERIC(15,2). Its 13 integer digits plus
    // 4 decimals need 17, so the result is NUMERIC(17,4). Domains whose sum would pass 18 were
    // already held back by IsDomainCurrent.
    const int wanted = std::max(domain.size(), precision - scale + domain.decimal());
    if (wanted <= domain.size())
        return domain.TypeText();
    log(QStringLiteral("Domaene %1 wird auf NUMERIC(%2,%3) erweitert")
            .arg(domain.GetSQLName())
            .arg(wanted)
            .arg(domain.decimal()));
    return QStringLiteral("NUMERIC(%1,%2)").arg(wanted).arg(domain.decimal());
}

bool TZymFIBDef::storedNumeric(const QString& domain, int& precision, int& scale)
{
    auto query = CreateQuery(QStringLiteral(
        "SELECT RDB$FIELD_PRECISION, RDB$FIELD_SCALE, RDB$FIELD_TYPE FROM RDB$FIELDS WHERE "
        "RDB$FIELD_NAME = :NAME"));
    query->param(QStringLiteral("NAME")).setAsString(domain);
    query->execute();
    // The precision is NULL for types that have none, such as VARCHAR.
    if (query->eof() || query->field(0).isNull())
        return false;
    precision = query->field(0).asInteger();
    // The sign is turned, so callers get the number of decimals as in NUMERIC(p,s). Both outputs
    // may be filled even when the result is false, as with a precision of 0, and count only when
    // it is true.
    scale = -query->field(1).asInteger();
    query->close();
    return precision > 0;
}

bool TZymFIBDef::IsKeyDomain(const TDomainItem& domain)
{
    // Goes from the columns of the domain to the constraints of their tables and on to the index
    // behind each constraint. Constraints without an index, such as NOT NULL and CHECK, drop out
    // of the join, and a plain index that belongs to no constraint does not count.
    auto query = CreateQuery(QStringLiteral(
        "select count(*) from RDB$RELATION_FIELDS RF "
        "join RDB$RELATION_CONSTRAINTS RC on RC.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "join RDB$INDEX_SEGMENTS SEG on SEG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "and SEG.RDB$FIELD_NAME = RF.RDB$FIELD_NAME "
        "where RF.RDB$FIELD_SOURCE = :DOMAIN"));
    query->param(QStringLiteral("DOMAIN")).setAsString(domain.GetSQLName());
    query->execute();
    return query->field(0).asInt64() > 0;
}

void TZymFIBDef::ExecuteScript(const QStringList& script, TZymIBDefProgress* progress)
{
    CheckAssigned();
    if (script.isEmpty())
        return;
    // Statements run without a query of their own, so the error does not carry the text.
    QString current;
    try {
        // RunScript decides when to call the two functions: one runs a statement, the other
        // commits. After a failure, work committed earlier in the same script therefore stays.
        RunScript(
            script, progress,
            [this, &current](const QString& statement) {
                current = statement;
                transaction_->executeImmediate(statement);
            },
            [this] { transaction_->commit(); });
    } catch (const fb::ServerError& e) {
        RollbackAfterFailure();
        ShowError(e.message());
        // The statement in the error comes first; if the error has none, the last one started is
        // shown. Fifty characters are enough to recognise it without filling the box with a whole
        // procedure.
        ShowError((e.sql().isEmpty() ? current : e.sql()).trimmed().left(50));
        throw QuyAbort();
    } catch (...) {
        // Errors of other kinds also leave no half-done work behind, but go on to the caller
        // unchanged and without a message here.
        RollbackAfterFailure();
        throw;
    }
}

void TZymFIBDef::RollbackAfterFailure()
{
    // What the failed run changed since its last commit is undone before anyone sees it; a
    // connection that broke has nothing left to undo.
    try {
        if (transaction_->active())
            transaction_->rollback();
    } catch (const fb::Error&) {
    }
}

// Updates the project's row and inserts it only when the update met none, so the first store and
// later ones take the same path. The date is stored without its time.
void TZymFIBDef::StoreScript(const QStringList& script, TDateTime date)
{
    auto query =
        CreateQuery(QStringLiteral("update ZYM$UPDATE set DATUM=:DATUM, SQL=:SQL where ID=:ID"));
    const auto setValues = [&](fb::Query& q) {
        q.param(QStringLiteral("ID")).setAsInteger(projektID());
        q.param(QStringLiteral("DATUM")).setAsDateTime(date.datePart());
        q.param(QStringLiteral("SQL")).setAsString(ddl::ScriptText(script));
    };
    setValues(*query);
    query->execute();
    if (query->rowsAffected() == 0) {
        query->setSql(
            QStringLiteral("insert into ZYM$UPDATE (ID,DATUM,SQL) values (:ID,:DATUM,:SQL)"));
        // The new statement has its own parameters, so the values are set a second time.
        setValues(*query);
        query->execute();
    }
    transaction_->commit();
}

bool TZymFIBDef::IsPersistentTable(const TTableItem& table)
{
    auto query = CreateQuery(
        QStringLiteral("select RDB$RELATION_TYPE from RDB$RELATIONS where RDB$RELATION_NAME=:N "
                       "order by RDB$RELATION_ID"));
    query->param(QStringLiteral("N")).setAsString(table.GetSQLName());
    query->execute();
    // Type 0 is an ordinary table; views and global temporary tables have other numbers. A table
    // that does not exist, or whose type is NULL, gives false.
    return !query->eof() && !query->field(0).isNull() && query->field(0).asInteger() == 0;
}

void TZymFIBDef::ExtractSource(TIBItemKind kind, const QString& name, QStringList& lines)
{
    CheckAssigned();
    // Attaches directly and not through ConnectOrCreate, so looking at a source does not create a
    // missing file.
    if (!IsConnected())
        database_->attach(params_);
    TpFIBExtract extract;
    extract.setDatabase(database_);
    extract.setTransaction(transaction_);
    if (kind == TIBItemKind::Procedure) {
        extract.ExtractMetadata(TpFIBExtract::ekProcedure, name, TpFIBExtract::eoAlterProcedure);
        if (extract.items().isEmpty())
            throw QuyException(QStringLiteral("Procedure nicht gefunden!"));
        QString text = extract.items().join(QStringLiteral("\r\n"));
        // Only the first ALTER is replaced, the one that opens the statement: "ALTER PROCEDURE X"
        // becomes "CREATE PROCEDURE X". Later ones in the body stay.
        const qsizetype alter = text.indexOf(QLatin1String("ALTER"), 0, Qt::CaseInsensitive);
        if (alter >= 0)
            text.replace(alter, 5, QStringLiteral("CREATE"));
        // The stored body can have line ends of either form; bringing them to one form keeps a
        // stray carriage return off the split lines.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines = text.split(QLatin1Char('\n'));
    } else if (kind == TIBItemKind::Trigger) {
        extract.ExtractMetadata(TpFIBExtract::ekTrigger, name, TpFIBExtract::eoTriggers);
        if (extract.items().isEmpty())
            throw QuyException(QStringLiteral("Trigger nicht gefunden!"));
        lines = extract.items();
    }
}

void TZymFIBDef::ListObjects(TIBItemKind kind, const QString& parentName, QStringList& names)
{
    CheckAssigned();
    ListSystemObjects(transaction_, names, kind, true, parentName);
}

std::unique_ptr<fb::Query> TZymFIBDef::CreateQuery(const QString& sql)
{
    auto query = std::make_unique<fb::Query>(transaction_);
    // Nothing here ends the transaction again; the caller, or a later step such as StoreScript,
    // has to commit or roll back.
    transaction_->start();
    query->setSql(sql);
    return query;
}

std::unique_ptr<fb::DataSet> TZymFIBDef::CreateDataSet(const QString& select)
{
    // Unlike CreateQuery, this does not start the transaction.
    auto dataSet = std::make_unique<fb::DataSet>(transaction_);
    dataSet->setSelectSql(select);
    return dataSet;
}
