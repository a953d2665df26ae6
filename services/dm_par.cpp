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

bool isDuplicateKey(const fb::ServerError& error)
{
    return error.hasCode(UniqueKeyViolation) || error.hasCode(NoDuplicates);
}

void setText(fb::Field& field, const QString& text)
{
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

} // namespace

std::function<bool(int)> TdmPAR::HasRechtHook;
std::function<int()> TdmPAR::RolleIDHook;

TdmPAR::TdmPAR(fb::Database* database, QObject* owner) : QObject(owner), tr(database)
{
    qu.setTransaction(&tr);
    dtPAR.setTransaction(&tr);
    dtPAR.setSelectSql(QStringLiteral("SELECT ID, NAME, WERT FROM VQ_PAR WHERE NAME = :NAME"));
    dtPAR.updateSql =
        QStringLiteral("UPDATE VQ_PAR SET NAME = :NAME, WERT = :WERT WHERE ID = :OLD_ID");
    dtPAR.deleteSql = QStringLiteral("DELETE FROM VQ_PAR WHERE ID = :OLD_ID");
    dtPAR.insertSql =
        QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (:ID, :NAME, :WERT)");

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
    qu.close();
    if (qu.transaction() != &transaction)
        qu.setTransaction(&transaction);
}

// The caller's transaction may end before this module does: nothing stays bound to it.
QScopeGuard<std::function<void()>> TdmPAR::backToOwnTransaction()
{
    return QScopeGuard<std::function<void()>>([this] {
        useTransaction(tr);
        dtPAR.close();
        dtPAR.setTransaction(&tr);
    });
}

void TdmPAR::LoadCache()
{
    // The copy holds names and values without blanks around them.
    mPar.disableControls();
    QuyQuToMemTable(qu, QStringLiteral("SELECT * FROM VQ_PAR P ORDER BY P.NAME"), mPar);
    mPar.enableControls();
    qu.close();
    loaded_ = true;
}

void TdmPAR::insertPar(fb::Transaction& transaction, const QString& name, const QString& value)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_PAR"), 0);
    QuySetSQL(qu,
              QStringLiteral("INSERT INTO VQ_PAR ( ID,  NAME,  WERT) VALUES  (:ID, :NAME, :WERT)"));
    QuySetParamInt(qu, QStringLiteral("ID"), id);
    QuySetParamStr(qu, QStringLiteral("NAME"), name);
    QuySetParamStr(qu, QStringLiteral("WERT"), value);
    QuyExecQuery(qu);
    QuyCommit(&transaction);
}

QString TdmPAR::ReadPar(fb::Transaction& transaction, const QString& name,
                        const QString& defaultValue)
{
    const auto restore = backToOwnTransaction();
    if (!loaded_) {
        useTransaction(transaction);
        LoadCache();
    }
    const QString upperName = QuyUpperCase(name);
    if (mPar.locate(QStringLiteral("NAME"), upperName))
        return mPar.fieldByName(QStringLiteral("WERT")).asString();

    std::exception_ptr failure;
    try {
        useTransaction(transaction);
        insertPar(transaction, upperName, defaultValue);
    } catch (const fb::ServerError& e) {
        // Another workstation stored the name first: its row is as good as ours.
        if (!isDuplicateKey(e))
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        try {
            useTransaction(transaction);
            LoadCache();
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        std::rethrow_exception(failure);
    }
    useTransaction(transaction);
    LoadCache();
    return defaultValue;
}

bool TdmPAR::postPar(fb::Transaction& transaction, const QString& name, const QString& value)
{
    dtPAR.close();
    dtPAR.setTransaction(&transaction);
    QuySetParamStr(dtPAR, QStringLiteral("NAME"), name);
    QuyOpenTraced(dtPAR);
    if (!dtPAR.isEmpty()) {
        if (QuyTrimSpaces(dtPAR.fieldByName(QStringLiteral("WERT")).asString()) ==
            QuyTrimSpaces(value))
            return false;
        dtPAR.edit();
    } else {
        dtPAR.append();
        dtPAR.fieldByName(QStringLiteral("ID"))
            .setAsInteger(Datenbank()->NextId(QStringLiteral("VQ_PAR"), 0));
        dtPAR.fieldByName(QStringLiteral("NAME")).setAsString(name);
    }
    setText(dtPAR.fieldByName(QStringLiteral("WERT")), value);
    dtPAR.post();
    return true;
}

void TdmPAR::WritePar(fb::Transaction& transaction, const QString& name, const QString& value)
{
    const auto restore = backToOwnTransaction();
    const QString upperName = QuyUpperCase(name);
    bool written = false;
    try {
        written = postPar(transaction, upperName, value);
    } catch (const fb::ServerError& e) {
        if (!isDuplicateKey(e))
            throw;
        // Another workstation inserted the name meanwhile: change its row instead.
        dtPAR.cancel();
        written = postPar(transaction, upperName, value);
    }
    dtPAR.close();
    if (!written)
        return;
    useTransaction(transaction);
    LoadCache();
}

QString TdmPAR::GetStr(const QString& name, const QString& defaultValue)
{
    const QString value = ReadPar(tr, name, defaultValue);
    QuyCommit(&tr);
    return value;
}

bool TdmPAR::GetBool(const QString& name, bool defaultValue)
{
    return QuyStrToBool(GetStr(name, QuyBoolToJN(defaultValue)));
}

int TdmPAR::GetInt(const QString& name, int defaultValue)
{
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

bool TdmPAR::CheckDatensicherung()
{
    ReloadCache();
    const TDateTime last = GetDateTime(QStringLiteral("DATENSICHERUNG_AM"), TDateTime(0));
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
    if (HasRechtHook && !HasRechtHook(901))
        return false;
    if (!GetBool(QStringLiteral("DATENSICHERUNG_BEIM_BEENDEN"), false))
        return false;
    const TDateTime last = GetDateTime(QStringLiteral("DATENSICHERUNG_AM"), TDateTime(0));
    return GetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), TDateTime(0)) > last;
}

void TdmPAR::SetDatensicherungGewuenscht()
{
    SetDateTime(QStringLiteral("DATENSICHERUNG_GEWUENSCHT_AM"), QuySystemNow());
}

bool TdmPAR::IsRechtVerfuegbar(int rechtId)
{
    if (rechtId == 704)
        return GetBool(QStringLiteral("LITTLEBIRDWIZARD"), false);
    return true;
}

void TdmPAR::SaveGroupBoxRechte(int moduleId, fb::AbstractDataSet& source)
{
    const int rolle = RolleIDHook ? RolleIDHook() : 0;
    source.disableControls();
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
        qGroubbox.cancel();
        qGroubbox.close();
        restoreSource();
        throw;
    }
    qGroubbox.close();
    restoreSource();
    QuyCommit(&tr);
}

TdmPAR* dmPAR()
{
    static QPointer<TdmPAR> instance;
    if (!instance)
        instance = new TdmPAR(&Datenbank()->dbMandant, QCoreApplication::instance());
    return instance;
}
