/*
 * Fills an empty database with default data and finds or creates the program's own address and the
 * standard user. InitNeueDatenbank tests whether VQ_UNIVERS is empty, settles the federal state,
 * runs InitStandardDaten and then stores settings and data folders. bind has to come first,
 * because it hands the transaction to qu_, par_ and the cached statements. Codes pass through
 * addCode, which looks for an existing row before it writes, so the steps can be repeated on a
 * filled database. While seededCodes_ is set, AddUnivers skips that lookup for codes it has not
 * yet written.
 */
#include "database/dm_init.h"

#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/sql_quotes.h"
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/file_messages.h"
#include "base/folder_utils.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "database/first_steps.h"
#include "database/new_address_defaults.h"
#include "database/startup_hooks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>

namespace {

QPointer<TdmInit> instance;

// The two-letter code of a federal state; unknown ids (0 too) fall back to Saxony.
QString bundeslandCode(int id)
{
    for (const auto& r : Regionalisierungen())
        if (r.id == id)
            return r.code;
    return QStringLiteral("SN");
}

} // namespace

TdmInit* dmInit()
{
    return QuyModuleInstance(instance, [] { return new TdmInit(QCoreApplication::instance()); });
}

TdmInit::TdmInit(QObject* parent) : QObject(parent) {}

TdmInit::~TdmInit() = default;

void TdmInit::bind(fb::Transaction& transaction)
{
    qu_.close();
    // Cached statements belong to the transaction they were made for, so a different one empties
    // the cache. The comparison must stand before setTransaction, after which both would be equal.
    // Binding the same transaction again keeps the statements.
    if (qu_.transaction() != &transaction)
        statements_.clear();
    qu_.setTransaction(&transaction);
    par_.setTransaction(transaction);
}

fb::Query& TdmInit::statement(const QString& sql)
{
    // A new text gets an empty slot that is filled below. The queries sit behind pointers, so a
    // returned reference survives the growth of the map and ends only when bind clears it.
    std::unique_ptr<fb::Query>& query = statements_[sql];
    if (!query) {
        query = std::make_unique<fb::Query>(qu_.transaction());
        QuySetSQL(*query, sql);
    }
    // Without this, values from the previous run would remain in parameters the caller does not
    // set this time.
    fb::ParamList& params = query->params();
    for (int i = 0; i < params.count(); ++i)
        params.at(i).clear();
    return *query;
}

int TdmInit::nextId(const QString& table)
{
    return Datenbank()->NextId(table, 0);
}

int TdmInit::count(const QString& sql)
{
    fb::Query& query = statement(sql);
    QuyExecQuery(query);
    const int n = query.eof() ? 0 : query.field(0).asInteger();
    query.close();
    return n;
}

bool TdmInit::InitNeueDatenbank(fb::Transaction& transaction, int& bundesland)
{
    bundesland = bundesland_;
    bind(transaction);
    // One row is enough to tell: counting them all would read the whole table at every start.
    if (count(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 1 ID FROM VQ_UNIVERS)")) != 0)
        return false;

    // A state set beforehand, as InitNeueDatenbankFuerBundesland does, skips the question.
    // Otherwise it becomes 10 when QuyOhneErsteSchritte() is true, or the user's choice. When
    // QuyInstallsDataSet() is true nobody is asked and the id stays 0, for which SN is stored
    // below.
    if (bundesland_ == 0) {
        if (QuyOhneErsteSchritte()) {
            bundesland_ = 10;
        } else if (!QuyInstallsDataSet()) {
            bundesland_ = databaseHooks().selectBundesland();
            // A closed choice ends the start before anything is seeded.
            if (bundesland_ == 0)
                throw QuyAbort();
        }
        QCoreApplication::processEvents();
    }
    bundesland = bundesland_;
    // The set lives until this method ends. The guard below drops it even when the seeding throws,
    // so that later calls of AddUnivers look codes up in the table again.
    seededCodes_.emplace();
    const auto seeded = qScopeGuard([this] { seededCodes_.reset(); });
    InitStandardDaten(transaction, bundesland_);

    bind(transaction);
    SetPar(QStringLiteral("BUNDESLAND"), bundeslandCode(bundesland_));
    setParHisInt(1, 3);
    setParHisInt(2, 4);
    createDataFolders();
    return true;
}

bool TdmInit::InitNeueDatenbankFuerBundesland(fb::Transaction& transaction, int bundesland)
{
    // Presetting the state suppresses the question; with 0 it can still be asked. The id is kept
    // even when the database turns out to be filled and the result is false.
    bundesland_ = bundesland;
    int chosen = 0;
    return InitNeueDatenbank(transaction, chosen);
}

void TdmInit::InitBundesland(fb::Transaction& transaction, int bundesland)
{
    // seededCodes_ is not set on this path, so AddUnivers looks up each code and finds the rows
    // already present.
    InitStandardDaten(transaction, bundesland);
}

void TdmInit::InitStandardDaten(fb::Transaction& transaction, int bundesland)
{
    // Must be set before InitListen, which adds two of its lists only for state 10.
    bundesland_ = bundesland;
    bind(transaction);
    try {
        InitStatus();
        InitListen();
        GetEigeneAdresse(transaction);
        GetStandardBearbeiter(transaction);
        InitBlogKategorie();
        InitBeobachtungsbogen();
    } catch (const std::exception& e) {
        QuyShowDbError(e, QStringLiteral("TdmInit.InitStandardDaten"));
        throw;
    }
}

void TdmInit::setParHisInt(int art, int wert)
{
    // Valid from day 0, which the dated settings keep as their first day.
    fb::Query& query =
        statement(QStringLiteral("SELECT ID FROM VQ_SET_PARHIS_INT(:AART,:AWERT,:AVON)"));
    query.param(QStringLiteral("AART")).setAsInteger(art);
    query.param(QStringLiteral("AWERT")).setAsInteger(wert);
    query.param(QStringLiteral("AVON")).setAsDateTime(TDateTime::encodeDate(1990, 1, 1));
    QuyExecQuery(query);
    // The returned ID is not read. Closing lets the next call reuse the cached statement.
    query.close();
}

void TdmInit::createDataFolders()
{
    const struct
    {
        const char* folder;
        const char* setting;
    } folders[] = {
        {"Kinderdaten", "KINDERDATENGRUNDVERZEICHNIS"},
        {"Mitarbeiterdaten", "MITARBEITERDATENGRUNDVERZEICHNIS"},
        {"Adressdaten", "ADRESSDATENGRUNDVERZEICHNIS"},
        {"ToDodaten", "TODODATENGRUNDVERZEICHNIS"},
    };
    for (const auto& f : folders) {
        // DatenPfad has to end with a separator, since the folder is simply appended: /daten/ and
        // Kinderdaten give /daten/Kinderdaten/. The folder is requested before the setting points
        // to it.
        const QString path = Datenbank()->DatenPfad + QLatin1String(f.folder) + QLatin1Char('/');
        QuyForceDir(path, false);
        SetPar(QLatin1String(f.setting), path);
    }
}

int TdmInit::addCode(const QString& table, const QString& codeField, int titelId,
                     const QString& code, QString bez, bool bezErsetzen)
{
    // Table and column names cannot be bound, so arg puts them into the text. UPPER on both sides
    // makes v and V one entry within a category.
    fb::Query& select =
        statement(QStringLiteral("SELECT ID, BEZ, %2 FROM %1 WHERE TITEL_ID=:TITEL_ID "
                                 "AND UPPER(%2)=UPPER(:CODE)")
                      .arg(table, codeField));
    select.param(QStringLiteral("TITEL_ID")).setAsInteger(titelId);
    select.param(QStringLiteral("CODE")).setAsString(code);
    QuyExecQuery(select);
    const bool found = !select.eof();
    int id = found ? select.field(0).asInteger() : 0;
    const QString stored = found ? select.field(1).asString() : QString();
    const QString storedCode = found ? select.field(2).asString() : QString();
    select.close();

    if (!found)
        return insertCode(table, codeField, titelId, code, bez);
    // Outer blanks and letter case do not count as a difference: a stored "Offen " against "offen"
    // returns without a write. Any other difference puts the new caption into the row.
    if (bezErsetzen && stored.trimmed().compare(bez.trimmed(), Qt::CaseInsensitive) == 0)
        return id;
    // A stored caption wins unless it is empty. A row v with "Ehepaar", given V and "verheiratet",
    // gets the code V but keeps "Ehepaar"; with an empty caption it would get "verheiratet".
    if (!bezErsetzen && !stored.isEmpty()) {
        // The row stays as it is: an update would write the same values again, at every start.
        if (storedCode == code)
            return id;
        bez = stored;
    }
    writeCode(QStringLiteral("UPDATE %1 SET  TITEL_ID = :TITEL_ID, %2 = :CODE, BEZ = :BEZ WHERE "
                             "ID =:ID")
                  .arg(table, codeField),
              id, titelId, code, bez);
    return id;
}

int TdmInit::insertCode(const QString& table, const QString& codeField, int titelId,
                        const QString& code, const QString& bez)
{
    const int id = nextId(table);
    writeCode(QStringLiteral("INSERT INTO %1 ( ID , TITEL_ID, %2, BEZ) VALUES "
                             "(:ID ,:TITEL_ID,:CODE,:BEZ)")
                  .arg(table, codeField),
              id, titelId, code, bez);
    return id;
}

void TdmInit::writeCode(const QString& sql, int id, int titelId, const QString& code,
                        const QString& bez)
{
    fb::Query& write = statement(sql);
    write.param(QStringLiteral("ID")).setAsInteger(id);
    write.param(QStringLiteral("TITEL_ID")).setAsInteger(titelId);
    write.param(QStringLiteral("CODE")).setAsString(code);
    write.param(QStringLiteral("BEZ")).setAsString(bez);
    QuyExecQuery(write);
}

int TdmInit::AddStatus(int titelId, const QString& status, const QString& bez, bool bezErsetzen)
{
    // seededCodes_ plays no part for this table, so the lookup runs even while a new database is
    // seeded.
    return addCode(QStringLiteral("VQ_STATUS"), QStringLiteral("STATUS"), titelId, status, bez,
                   bezErsetzen);
}

int TdmInit::AddUnivers(int titelId, const QString& kurz, const QString& bez)
{
    const QString table = QStringLiteral("VQ_UNIVERS");
    const QString codeField = QStringLiteral("KURZ");
    // A code not yet written while a new database is seeded needs no lookup: the lists were
    // empty. A code given a second time goes through the lookup as before.
    if (seededCodes_) {
        // The category is part of the key because codes repeat between lists: 1 in category 10 and
        // 1 in category 12 are two entries. Upper case matches the comparison in addCode, which
        // returns the existing row for a repeated code instead of adding another.
        const std::pair<int, QString> key{titelId, kurz.toUpper()};
        if (!seededCodes_->contains(key)) {
            seededCodes_->insert(key);
            return insertCode(table, codeField, titelId, kurz, bez);
        }
    }
    return addCode(table, codeField, titelId, kurz, bez, false);
}

int TdmInit::AddUniversFirst(int titelId, const QString& kurz, const QString& bez)
{
    QuyExecSQL(qu_,
               QStringLiteral("SELECT FIRST 1 ID FROM VQ_UNIVERS WHERE TITEL_ID=%1 ORDER BY ID")
                   .arg(titelId));
    // Any entry of the category will do, whatever its code; the one with the lowest id is taken.
    // kurz and bez matter only when there is none.
    const int first = qu_.eof() ? 0 : qu_.field(0).asInteger();
    qu_.close();
    return first != 0 ? first : AddUnivers(titelId, kurz, bez);
}

int TdmInit::universCount(int titelId)
{
    fb::Query& query =
        statement(QStringLiteral("SELECT COUNT(*) FROM VQ_UNIVERS WHERE TITEL_ID=:TITEL_ID"));
    query.param(QStringLiteral("TITEL_ID")).setAsInteger(titelId);
    QuyExecQuery(query);
    const int n = query.field(0).asInteger();
    query.close();
    return n;
}

bool TdmInit::HasUnivers(int titelId)
{
    return universCount(titelId) > 0;
}

void TdmInit::SetPar(const QString& name, const QString& wert)
{
    par_.write(name, wert, ParRows::Unchanged::Write);
}

int TdmInit::GetParInt(const QString& name, int defaultValue)
{
    const std::optional<QString> text = par_.value(name);
    // A missing setting is stored with the default, so a call can be made for that effect alone.
    // Text that is not a number also yields the default but stays stored: " 12 " gives 12, "abc"
    // the default.
    if (!text) {
        par_.insert(name, QString::number(defaultValue));
        return defaultValue;
    }
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

int TdmInit::addressOfKind(const QString& art, const QString& kurz, bool* created)
{
    if (created)
        *created = false;
    // The address that exists as a rule is found by its id alone; the whole row is read only to
    // make a new one.
    fb::Query& first = statement(QStringLiteral("SELECT FIRST 1 ID FROM VQ_ADR WHERE ART=:ART "
                                                "ORDER BY ID"));
    first.param(QStringLiteral("ART")).setAsString(art);
    QuyExecQuery(first);
    const std::optional<int> existing =
        first.eof() ? std::nullopt : std::optional<int>(first.field(0).asInteger());
    first.close();
    if (existing)
        return *existing;
    fb::DataSet address(qu_.transaction());
    QuyOpenSQL(address,
               QStringLiteral("SELECT * FROM VQ_ADR WHERE ART=") + QuyQuotedSqlValue(art) +
                   QStringLiteral(" ORDER BY ID"),
               true);
    if (!address.isEmpty())
        return address.fieldByName(QStringLiteral("ID")).asInteger();
    address.append();
    const int id = nextId(QStringLiteral("VQ_ADR"));
    address.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    // KURZ and ART are set after the defaults so that the given values win over whatever the
    // defaults put there.
    SetNewAdrDefaults(address);
    address.fieldByName(QStringLiteral("KURZ")).setAsString(kurz);
    address.fieldByName(QStringLiteral("ART")).setAsString(art);
    address.post();
    if (created)
        *created = true;
    return id;
}

int TdmInit::GetEigeneAdresse(fb::Transaction& transaction)
{
    bind(transaction);
    return addressOfKind(QStringLiteral("0"), QStringLiteral("Eigene Adresse"));
}

int TdmInit::GetStandardBearbeiter(fb::Transaction& transaction, bool* created)
{
    bind(transaction);
    // Among several addresses with ART B the lowest id counts as the standard user; a new one is
    // made only when there is none.
    return addressOfKind(QStringLiteral("B"), QStringLiteral("Standardbearbeiter"), created);
}
