/*
 * Answers settings from mPar, a copy in memory of the stored rows, looked up by upper-case name. A
 * read of a missing name inserts its default, so reads can write too; a write goes to the table
 * first and then reloads the copy. loaded_ tells whether the copy may be used, and seenChanges_
 * which state of ParRows::changes() it matches. Typed getters and setters pass through GetStr and
 * SetStr on tr, and a CommitBatch holds back the commits of reads. Backup questions and group box
 * rights build on the same transaction.
 */
#include "services/dm_par.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/db/db_params.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/fb/error.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/system_info.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/local_par_name.h"
#include "services/par_text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <exception>

namespace {

// Firebird's codes for a unique key that another transaction already holds.
constexpr int UniqueKeyViolation = 335544665;
constexpr int NoDuplicates = 335544349;

// Tells an insert that lost a race, which the callers handle, from a real failure, which they pass
// on.
bool isDuplicateKey(const fb::ServerError& error)
{
    return error.hasCode(UniqueKeyViolation) || error.hasCode(NoDuplicates);
}

} // namespace

// Rights and role are supplied from outside: IsDatensicherungFaellig asks the first hook,
// SaveGroupBoxRechte the second.
QuyHook<bool(int)> TdmPAR::HasRechtHook{QStringLiteral("TdmPAR::HasRechtHook")};
QuyHook<int()> TdmPAR::RolleIDHook{QStringLiteral("TdmPAR::RolleIDHook")};

TdmPAR::TdmPAR(fb::Database* database, QObject* owner) : QObject(owner), tr(database), rows_(tr)
{
    qu.setTransaction(&tr);

    mPar.setObjectName(QStringLiteral("mPar"));
    const auto addField = [this](const QString& name, fb::FieldType type, int size) {
        fb::FieldDef def;
        def.name = name;
        def.type = type;
        def.size = size;
        mPar.addField(def);
    };
    addField(QStringLiteral("ID"), fb::FieldType::Integer, 0);
    addField(QStringLiteral("NAME"), fb::FieldType::String, 60);
    addField(QStringLiteral("WERT"), fb::FieldType::String, 128);

    qGroubbox.SetDatabase(database);
    qGroubbox.SetTransaction(&tr);
    qGroubbox.SetTable(QStringLiteral("VQ_GROUPBOX"));
    qGroubbox.SetPrimaryKey(QStringLiteral("ID"));
    qGroubbox.SetGenerator(QStringLiteral("VQ_GROUPBOX"));
    qGroubbox.addMasterField(QStringLiteral("MODULE_ID"));
    qGroubbox.addMasterField(QStringLiteral("ROLLE_ID"));
    qGroubbox.addMasterField(QStringLiteral("GROUPBOX"), true, true);
}

TdmPAR::~TdmPAR() = default;

void TdmPAR::useTransaction(fb::Transaction& transaction)
{
    // An open result belongs to the old transaction, so the query is closed before it is bound to
    // another.
    qu.close();
    if (qu.transaction() != &transaction)
        qu.setTransaction(&transaction);
}

// The caller's transaction may end before this module does: nothing stays bound to it.
QScopeGuard<std::function<void()>> TdmPAR::backToOwnTransaction()
{
    // Runs when the caller's scope ends, by return or by exception, and takes back both users of
    // the foreign transaction.
    return QScopeGuard<std::function<void()>>([this] {
        useTransaction(tr);
        rows_.setTransaction(tr);
    });
}

void TdmPAR::LoadCache()
{
    // The copy holds names and values without blanks around them.
    mPar.disableControls();
    QuyQuToMemTable(qu, ParRows::SelectAllSql, mPar);
    mPar.enableControls();
    qu.close();
    // Reached only after a complete load; an exception before this leaves the flag as it was.
    loaded_ = true;
    seenChanges_ = ParRows::changes();
}

// Saves a full reload after an insert. With seenChanges_ at 7 and the count now at 8, the copy is
// current and moves to 8; at 9 something else was written too, and EnsureCache will reload.
void TdmPAR::addToCopy(int id, const QString& name, const QString& value)
{
    // As a reload would hold it: without blanks around the value.
    mPar.append();
    mPar.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    mPar.fieldByName(QStringLiteral("NAME")).setAsString(name);
    mPar.fieldByName(QStringLiteral("WERT")).setAsString(QuyTrimSpaces(value));
    mPar.post();
    // Up to date still, when the insert was the only change since the last read.
    if (seenChanges_ + 1 == ParRows::changes())
        seenChanges_ = ParRows::changes();
}

void TdmPAR::commitUnlessBatched(fb::Transaction& transaction)
{
    // A batch holds back only commits of the module's own transaction; one passed in by a caller
    // is committed at once.
    if (batchDepth_ > 0 && &transaction == &tr)
        return;
    QuyCommit(&transaction);
}

QString TdmPAR::ReadPar(fb::Transaction& transaction, const QString& name,
                        const QString& defaultValue)
{
    const auto restore = backToOwnTransaction();
    // Only the first read loads. Later changes elsewhere are not looked for here; EnsureCache does
    // that.
    if (!loaded_) {
        useTransaction(transaction);
        LoadCache();
    }
    const QString upperName = QuyUpperCase(name);
    // A name that is found needs no database access, and its value counts even when it is empty.
    if (mPar.locate(QStringLiteral("NAME"), upperName))
        return mPar.fieldByName(QStringLiteral("WERT")).asString();

    try {
        rows_.setTransaction(transaction);
        const int id = rows_.insert(upperName, defaultValue);
        // Outside a batch the commit precedes the copy, so a failed commit leaves no unsaved name
        // in it. Inside a batch the destructor of CommitBatch takes care of that.
        commitUnlessBatched(transaction);
        addToCopy(id, upperName, defaultValue);
        return defaultValue;
    } catch (const fb::ServerError& e) {
        // Another workstation stored the name first: its row is as good as ours.
        if (!isDuplicateKey(e)) {
            reloadAfterFailure(transaction);
            throw;
        }
    } catch (...) {
        reloadAfterFailure(transaction);
        throw;
    }
    useTransaction(transaction);
    LoadCache();
    return defaultValue;
}

// Called just before the original error is thrown on, so nothing may escape from here. If loading
// fails as well, the cleared flag makes the next read try again.
void TdmPAR::reloadAfterFailure(fb::Transaction& transaction)
{
    try {
        useTransaction(transaction);
        LoadCache();
    } catch (const std::exception&) {
        // The first failure is the one to report.
        loaded_ = false;
    }
}

// Does not commit: SetStr does so for tr, and with another transaction the decision stays with the
// caller.
void TdmPAR::WritePar(fb::Transaction& transaction, const QString& name, const QString& value)
{
    const auto restore = backToOwnTransaction();
    const QString upperName = QuyUpperCase(name);
    rows_.setTransaction(transaction);
    bool written = false;
    // There are at most two attempts; an error of the second goes to the caller.
    try {
        written = rows_.write(upperName, value);
    } catch (const fb::ServerError& e) {
        if (!isDuplicateKey(e))
            throw;
        // Another workstation inserted the name meanwhile: change its row instead.
        written = rows_.write(upperName, value);
    }
    // Nothing was changed in the table, so the copy needs no reload.
    if (!written)
        return;
    // The reload must use the writing transaction, since others do not see the value before its
    // commit.
    useTransaction(transaction);
    LoadCache();
}

QString TdmPAR::GetStr(const QString& name, const QString& defaultValue)
{
    const QString value = ReadPar(tr, name, defaultValue);
    // Loading the copy may have started tr even if nothing was inserted; this ends it unless a
    // batch is open.
    commitUnlessBatched(tr);
    return value;
}

bool TdmPAR::GetBool(const QString& name, bool defaultValue)
{
    return QuyStrToBool(GetStr(name, QuyBoolToJN(defaultValue)));
}

int TdmPAR::GetInt(const QString& name, int defaultValue)
{
    // The default is needed twice: as text to store for a missing name, and as number when the
    // stored text is none. With default 5, a stored "abc" gives 5.
    return QuyStrToIntDef(GetStr(name, QString::number(defaultValue)), defaultValue);
}

TDateTime TdmPAR::GetDate(const QString& name, TDateTime defaultValue)
{
    return QuyStrToDateDef(GetStr(name, QuyParDateText(defaultValue)), defaultValue);
}

TDateTime TdmPAR::GetDateTime(const QString& name, TDateTime defaultValue)
{
    return QuyStrToDateTimeDef(GetStr(name, QuyParDateTimeText(defaultValue)), defaultValue);
}

Currency TdmPAR::GetCurrency(const QString& name, Currency defaultValue)
{
    return QuyParTextToCurrency(GetStr(name, QuyParCurrencyText(defaultValue)), defaultValue);
}

void TdmPAR::SetStr(const QString& name, const QString& value)
{
    WritePar(tr, name, value);
    // Not held back by a batch. As it is the same transaction, names that reads inserted earlier
    // in the batch are stored along with it.
    QuyCommitRetaining(&tr);
}

void TdmPAR::SetBool(const QString& name, bool value)
{
    SetStr(name, QuyJaNein(value));
}

void TdmPAR::SetInt(const QString& name, int value)
{
    SetStr(name, QString::number(value));
}

void TdmPAR::SetDate(const QString& name, TDateTime value)
{
    SetStr(name, QuyParDateText(value));
}

void TdmPAR::SetDateTime(const QString& name, TDateTime value)
{
    SetStr(name, QuyParDateTimeText(value));
}

void TdmPAR::SetCurrency(const QString& name, Currency value)
{
    SetStr(name, QuyParCurrencyText(value));
}

QString TdmPAR::GetLocalStr(const QString& name, const QString& defaultValue)
{
    // Computer and Windows user become part of the name, so the values sit in the same table
    // without meeting. SetLocalStr must build the name in the same way.
    return GetStr(QuyLocalParName(QuyComputerName(), QuyWindowsUserName(), name), defaultValue);
}

void TdmPAR::SetLocalStr(const QString& name, const QString& value)
{
    SetStr(QuyLocalParName(QuyComputerName(), QuyWindowsUserName(), name), value);
}

void TdmPAR::ReloadCache()
{
    useTransaction(tr);
    LoadCache();
}

void TdmPAR::EnsureCache()
{
    // The count is shared by all ParRows objects, so writes that bypass this module are noticed
    // too.
    if (!loaded_ || seenChanges_ != ParRows::changes())
        ReloadCache();
}

// True means that the operation must wait: the user has been told to make a backup first.
bool TdmPAR::CheckDatensicherung()
{
    // The backup may have been recorded from elsewhere since the last load.
    ReloadCache();
    const TDateTime last = GetDateTime(QStringLiteral("DATENSICHERUNG_AM"), TDateTime(0));
    // One day is 1.0 in a TDateTime: a backup from Monday 10:00 is enough until just before
    // Tuesday 10:00.
    if (QuySystemNow() - 1.0 < last)
        return false;
    QString text;
    if (last > TDateTime(0))
        text = QStringLiteral("Die letzte Datensicherung wurde am %1 um %2 durchgeführt.\r")
                   .arg(QuyParDateText(last), QuyFormatDateTime(QStringLiteral("hh:nn:ss"), last));
    text += QStringLiteral(
        "Um diese Operation durchzuführen,\rmüssen Sie zuerst eine aktuelle Datensicherung "
        "erstellen.");
    QuyInfoBox(text);
    return true;
}

bool TdmPAR::IsDatensicherungFaellig()
{
    if (!HasRechtHook(901))
        return false;
    if (!GetBool(QStringLiteral("DATENSICHERUNG_BEIM_BEENDEN"), false))
        return false;
    const TDateTime last = GetDateTime(QStringLiteral("DATENSICHERUNG_AM"), TDateTime(0));
    // A backup made after the request settles it. With neither on record, 0 > 0 is false and
    // nothing is due.
    return GetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), TDateTime(0)) > last;
}

void TdmPAR::SetDatensicherungGewuenscht()
{
    SetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), QuySystemNow());
}

bool TdmPAR::IsRechtVerfuegbar(int rechtId)
{
    // Only this right hangs on a setting; the others count as available.
    if (rechtId == 704)
        return GetBool(QStringLiteral("LITTLEBIRDWIZARD"), false);
    return true;
}

void TdmPAR::SaveGroupBoxRechte(int moduleId, fb::AbstractDataSet& source)
{
    const int rolle = RolleIDHook();
    source.disableControls();
    // The loop moves the caller's dataset, so its place is kept and restored on both ways out.
    const int position = source.recNo();
    const auto restoreSource = [&] {
        if (position >= 0)
            source.setRecNo(position);
        source.enableControls();
    };
    try {
        qGroubbox.open();
        for (source.first(); !source.eof(); source.next()) {
            qGroubbox.append();
            qGroubbox.fieldByName(QStringLiteral("ROLLE_ID")).setAsInteger(rolle);
            qGroubbox.fieldByName(QStringLiteral("MODULE_ID")).setAsInteger(moduleId);
            qGroubbox.fieldByName(QStringLiteral("GROUPBOX"))
                .setAsString(source.fieldByName(QStringLiteral("GROUPBOX")).asString());
            qGroubbox.fieldByName(QStringLiteral("SICHTBAR"))
                .setAsInteger(source.fieldByName(QStringLiteral("SICHTBAR")).asBoolean() ? 1 : 0);
            qGroubbox.fieldByName(QStringLiteral("NOTWENDIG"))
                .setAsInteger(source.fieldByName(QStringLiteral("NOTWENDIG")).asBoolean() ? 1 : 0);
            qGroubbox.post();
        }
    } catch (...) {
        // Drops a row that was begun but not posted before the table is closed.
        qGroubbox.cancel();
        qGroubbox.close();
        restoreSource();
        throw;
    }
    qGroubbox.close();
    restoreSource();
    // One commit after the loop stores all the rows together.
    QuyCommit(&tr);
}

TdmPAR::CommitBatch::CommitBatch(TdmPAR& par) : par_(par)
{
    // Batches may nest. With two open, the end of the inner one takes the depth from 2 to 1 and
    // does nothing; the outer one reaches 0 and commits.
    ++par_.batchDepth_;
}

TdmPAR::CommitBatch::~CommitBatch()
{
    if (--par_.batchDepth_ > 0)
        return;
    // An exception leaving a destructor would end the program, so a failed commit is dealt with
    // here.
    try {
        QuyCommit(&par_.tr);
    } catch (const std::exception&) {
        // The copy holds rows that are not stored: the next read loads it again.
        if (par_.tr.active())
            par_.tr.rollback();
        par_.loaded_ = false;
    }
}

TdmPAR* dmPAR()
{
    // Belongs to the application object, and the QPointer is null again once that has deleted it.
    static QPointer<TdmPAR> instance;
    return QuyModuleInstance(
        instance, [] { return new TdmPAR(&Datenbank()->dbMandant, QCoreApplication::instance()); });
}
