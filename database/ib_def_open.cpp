// The open sequence of the schema component: connect or create, compare, upgrade.
#include "database/ddl_text.h"
#include "database/ib_def.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// Creates the bookkeeping table in front of a script when the table does not exist yet.
const char* const UpdateTableLine =
    "CREATE TABLE ZYM$UPDATE (ID INTEGER NOT NULL,DATUM DATE,SQL BLOB sub_type Text segment "
    "size 100);ALTER TABLE ZYM$UPDATE ADD CONSTRAINT PK_ZYM$UPDATE PRIMARY KEY (ID);GRANT ALL on "
    "ZYM$UPDATE TO PUBLIC;commit;";

// The date of the program file cut to the day, or today when it cannot be read.
TDateTime ProgramFileDate()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QDateTime modified = program.exists() ? program.lastModified() : QDateTime();
    if (modified.isValid())
        return TDateTime::fromQDate(modified.date());
    return TDateTime::currentDateTime().datePart();
}

void SaveScript(const QString& folder, const QStringList& script)
{
    QFile file(QDir(folder).filePath(QStringLiteral("update_sql.txt")));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(ddl::ScriptText(script).toUtf8());
}

} // namespace

// Connects or creates first, then builds the model and compares only when the result is not
// iboNone or the known script is not stored. A schemaDate of 0 stands for the date of the program
// file. With checkDate set the caller has to look at the returned result; without it a run that
// ends disconnected throws.
TibDBOpenResult TZymIBDef::OpenAndUpgrade(TZymIBDefProgress* progress, bool checkDate,
                                          TDateTime schemaDate)
{
    if (schemaDate.value() == 0)
        schemaDate = ProgramFileDate();
    log(QStringLiteral("Start: ") + QCoreApplication::applicationFilePath());
    CheckAssigned();
    // One day of tolerance: if today is 10 March, a schemaDate of 11 March passes, while 12 March
    // returns iboBadParam before any connection is attempted.
    if (checkDate && TDateTime::currentDateTime().datePart() + 1 < schemaDate)
        return iboBadParam;

    TibDBOpenResult result = ConnectOrCreate();
    if (IsConnected()) {
        if (result != iboNone || !IsKnownScriptStored()) {
            EnsureModel();
            result = CompareAndUpgrade(result, progress, schemaDate);
        }
        // The connection was tested before the comparison, so this also runs after
        // CompareAndUpgrade has disconnected. A handler must look at the result before it uses the
        // database.
        if (OnAfterOpenDatabase)
            OnAfterOpenDatabase(*this, result);
    }
    if (!checkDate)
        CheckOpenResult(result);
    log(QStringLiteral("Ende:"));
    return result;
}

TibDBOpenResult TZymIBDef::CompareAndUpgrade(TibDBOpenResult result, TZymIBDefProgress* progress,
                                             TDateTime schemaDate)
{
    // Kept apart from the executed script because the complete create script is what gets stored
    // at the end, even after an upgrade.
    QStringList created;
    GetCreateScript(created);
    QStringList script = created;
    // Starts equal to schemaDate, so iboOldExe needs a later date from IsScriptChanged: stored 5
    // May against schemaDate 3 May is refused.
    TDateTime storedDate = schemaDate;
    bool tableExists = result == iboNone;
    if (result == iboNone && IsScriptChanged(ddl::ScriptText(created), storedDate, tableExists)) {
        if (storedDate > schemaDate) {
            result = iboOldExe;
            Disconnect();
        } else if (IsExclusive()) {
            result = iboChange;
            // Runs before the upgrade script is requested; an exception from the handler ends the
            // upgrade before any statement of that script is executed.
            if (OnBeforeChangeDatabase)
                OnBeforeChangeDatabase(*this);
            GetUpgradeScript(script);
        } else {
            result = iboNotExclusive;
            Disconnect();
        }
    }
    if (IsConnected() && result != iboNone) {
        log(QStringLiteral("Datenbank wird nun angepasst"));
        if (!tableExists)
            script.prepend(QLatin1String(UpdateTableLine));
        if (!scriptFolder_.isEmpty())
            SaveScript(scriptFolder_, script);
        if (progress)
            progress->ScriptName(result == iboNewFile
                                     ? QStringLiteral("Datenbank wird angelegt")
                                     : QStringLiteral("Datenbankstruktur wird angepasst"));
        if (!script.isEmpty())
            ExecuteScript(script, progress);
        log(QStringLiteral("Datenbank wurde angepasst"));
        // Not reached when ExecuteScript throws, so a script that failed that way is not recorded
        // as applied.
        StoreScript(created, schemaDate);
        if (result == iboNewFile)
            FinishCreation();
    }
    return result;
}

bool TZymIBDef::IsKnownScriptStored()
{
    // An empty fingerprint counts as unknown and leads to the full comparison.
    if (scriptFingerprint_.isEmpty() || !IsScriptStored(scriptFingerprint_))
        return false;
    log(QStringLiteral("Test Struktur der Datenbank"));
    log(QStringLiteral("keine Aenderung"));
    return true;
}

void TZymIBDef::EnsureModel()
{
    // The source is taken out of the member before it is called, so a second or nested call does
    // not build the model twice.
    if (const auto source = std::exchange(modelSource_, {}))
        source(*this);
}

void TZymIBDef::CheckOpenResult(TibDBOpenResult result)
{
    if (!IsConnected())
        throw EZymIBDefException(result);
}
