/*
 * Answers named variables and computes sums for accounts, categories and cost centres. A variable
 * request clears its result, has loadRow fetch the row unless that id is already loaded, then
 * computes a special name or reads the column of that name. Sums do not use these kept rows: they
 * are queried on each call through the shared query qu. A row changed in the database shows its
 * new values only after ResetCache or after another id was loaded in between.
 */
#include "services/resolvers/dm_get_qiv.h"

#include "base/banking/bank_id_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/sql_conditions.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "database/datenbank.h"
#include "services/resolvers/resolver_lookups.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The status title that GetArtBez passes to the lookups together with an account kind letter.
constexpr int kontoArtTitel = 63;

// Keeps one row per data set: requests for ids 5, 5, 7, 5 open the table three times, because 7
// replaces 5. The data set and loadedId must belong together, or a needed open would be skipped.
void loadRow(fb::DataSet& dataSet, const QString& table, int id, int& loadedId)
{
    if (id == loadedId)
        return;
    loadedId = id;
    QuyOpenById(dataSet, table, id);
}

// A request without a name is answered from the KURZ column.
QString keyName(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("KURZ") : name;
}

QString amountText(Currency amount)
{
    return QuyFormatN(amount);
}

} // namespace

// The data sets and the query are given a pointer to tr, so tr must stay declared before them:
// members are built in declaration order and destroyed in reverse.
TdmGetQIV::TdmGetQIV(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_QIV(&tr), dt_KAT(&tr), dt_KST(&tr), qu(&tr)
{
}

void TdmGetQIV::LoadKonto(int id)
{
    loadRow(dt_QIV, QStringLiteral("VQ_QIV"), id, kontoId_);
}

void TdmGetQIV::LoadKategorie(int id)
{
    loadRow(dt_KAT, QStringLiteral("VQ_QIVKAT"), id, kategorieId_);
}

void TdmGetQIV::LoadKostenstelle(int id)
{
    loadRow(dt_KST, QStringLiteral("VQ_QIVKST"), id, kostenstelleId_);
}

// Forgets only the ids and leaves the data sets untouched. 0 stands for nothing loaded, so the
// next non-zero id differs from it and loadRow opens the table again.
void TdmGetQIV::ResetCache()
{
    kontoId_ = 0;
    kategorieId_ = 0;
    kostenstelleId_ = 0;
}

void TdmGetQIV::GetKontoVariable(int account, const QString& name, QString& result,
                                 const QString& defaultText, bool useDefault)
{
    // Cleared before the id check, so account 0 gives an empty text even when useDefault is set.
    result.clear();
    if (account == 0)
        return;
    LoadKonto(account);
    const QString variable = keyName(name);
    // ARTL and IBAN_L are derived from the columns ART and IBAN. The comparison is case-sensitive;
    // any other name goes to the row as a column name.
    if (variable == QLatin1String("ARTL"))
        result = GetArtBez(dt_QIV.fieldByName(QStringLiteral("ART")).asString());
    else if (variable == QLatin1String("IBAN_L"))
        result = QuyFormatIban(dt_QIV.fieldByName(QStringLiteral("IBAN")).asString());
    else
        result = QuyFieldTextDef(dt_QIV, variable, useDefault, defaultText);
}

void TdmGetQIV::GetKategorieVariable(int category, const QString& name, QString& result,
                                     const QString& defaultText, bool useDefault)
{
    result.clear();
    if (category == 0)
        return;
    LoadKategorie(category);
    const QString variable = keyName(name);
    // The two budget names are summed on request and ignore defaultText and useDefault, which
    // apply to plain columns only.
    if (variable == QLatin1String("BUDGETDIESESJAHR"))
        result = amountText(GetBudgetDiesesJahr(category));
    else if (variable == QLatin1String("BUDGETNAECHSTESJAHR"))
        result = amountText(GetBudgetNaechstesJahr(category));
    else
        result = QuyFieldTextDef(dt_KAT, variable, useDefault, defaultText);
}

void TdmGetQIV::GetKostenstelleVariable(int costCentre, const QString& name, QString& result,
                                        const QString& defaultText, bool useDefault)
{
    result.clear();
    if (costCentre == 0)
        return;
    LoadKostenstelle(costCentre);
    const QString variable = keyName(name);
    // As with the category budgets, these two names are sums over entries and not columns of the
    // cost centre row.
    if (variable == QLatin1String("UMSATZDIESESJAHR"))
        result = amountText(GetUmsatzDiesesJahr(costCentre));
    else if (variable == QLatin1String("UMSATZVORJAHR"))
        result = amountText(GetUmsatzVorjahr(costCentre));
    else
        result = QuyFieldTextDef(dt_KST, variable, useDefault, defaultText);
}

// Calls the given member routine on this object. With useDefault false and an empty default, the
// caller gets the plain field text, or an empty text for id 0.
QString TdmGetQIV::CodeText(TQivCodeResolver resolver, int id, const QString& field)
{
    QString text;
    (this->*resolver)(id, field, text, QString(), false);
    return text;
}

// A budget that overlaps the period counts with its full amount and is not split by days: one of
// 1200 running from July to the following June adds 1200 to both calendar years.
Currency TdmGetQIV::GetBudget(int category, TDateTime from, TDateTime to)
{
    return QuyQueryCurr(
        qu,
        QStringLiteral("SELECT SUM(B.BUDGET) FROM VQ_QIVUDGET B WHERE B.KAT_ID=:ID AND  ") +
            QuySqlPeriodsOverlap(QStringLiteral("B.VON"), QStringLiteral("B.BIS"), from, to),
        {{"ID", category}});
}

Currency TdmGetQIV::GetBudgetDiesesJahr(int category)
{
    return GetBudget(category, QuyThisYearStart(), QuyThisYearEnd());
}

Currency TdmGetQIV::GetBudgetNaechstesJahr(int category)
{
    return GetBudget(category, QuyNextYearStart(), QuyNextYearEnd());
}

// Selects by cost centre and date alone; the institution filter of umsatzText does not apply here.
Currency TdmGetQIV::GetUmsatz(int costCentre, TDateTime from, TDateTime to)
{
    return QuyQueryCurr(qu,
                        QStringLiteral("SELECT SUM(BETRAG) FROM VQ_QIVEA WHERE KST_ID =:ID AND  ") +
                            QuySqlDateBetween(QStringLiteral("DATUM"), from, to),
                        {{"ID", costCentre}});
}

Currency TdmGetQIV::GetUmsatzDiesesJahr(int costCentre)
{
    return GetUmsatz(costCentre, QuyThisYearStart(), QuyThisYearEnd());
}

Currency TdmGetQIV::GetUmsatzVorjahr(int costCentre)
{
    return GetUmsatz(costCentre, QuyPrevYearStart(), QuyPrevYearEnd());
}

TDateTime TdmGetQIV::GetLetztesBuchungsdatum(int account)
{
    QuyExecSQL(qu, QStringLiteral("SELECT MAX(DATUM) FROM VQ_QIVEA E WHERE E.QIV_ID=:QIV_ID"),
               {{"QIV_ID", account}});
    // MAX without GROUP BY returns one row even when no entry matches, with NULL in it, so eof
    // alone does not tell that the account is unused.
    const TDateTime last = qu.eof() ? TDateTime(0) : qu.field(0).asDateTime();
    qu.close();
    return last;
}

// Reads the kept account row, so a changed flag is seen only after a reload. An account without a
// row counts as not enabled.
bool TdmGetQIV::IsImportEnabled(int account)
{
    LoadKonto(account);
    return !dt_QIV.isEmpty() &&
           dt_QIV.fieldByName(QStringLiteral("IMPORTENABLED")).asInteger() == 1;
}

QString TdmGetQIV::GetBankKonto(int account)
{
    QString number;
    GetKontoVariable(account, QStringLiteral("BKONTO"), number, QString(), false);
    return number;
}

QString TdmGetQIV::GetArtBez(const QString& kind)
{
    return resolverLookups().GetStatusBez(kontoArtTitel, kind);
}

QString TdmGetQIV::GetStandBez(const QString& kind)
{
    return kind == QLatin1String("B") ? QStringLiteral("Kontostand")
                                      : QStringLiteral("Kassenstand");
}

QString TdmGetQIV::GetKategorieUmsatzText(int category)
{
    return umsatzText(QStringLiteral("KAT_ID=:ID"), category);
}

QString TdmGetQIV::GetKostenstelleUmsatzText(int costCentre)
{
    return umsatzText(QStringLiteral("KST_ID=:ID"), costCentre);
}

// Shared by the category and cost centre texts; the condition must name its parameter :ID, which
// is bound to id below.
QString TdmGetQIV::umsatzText(const QString& condition, int id)
{
    // With several institutions only the current one's accounts count; with one, only the
    // accounts that belong to no institution.
    const int kitaFilter = Datenbank()->KitaFilter;
    const QString kita = kitaFilter != 0 ? QStringLiteral("K.KITA_ID=:KITA_ID")
                                         : QStringLiteral("K.KITA_ID IS NULL");
    // The LEFT JOIN keeps entries whose account row is missing. Their K.KITA_ID is NULL, so they
    // pass the filter for no institution and fail the one for a given institution.
    QuyExecSQL(qu,
               QStringLiteral("SELECT COUNT(*),SUM(BETRAG),MIN(DATUM),MAX(DATUM)  FROM "
                              "VQ_QIVEA E LEFT JOIN VQ_QIV K ON K.ID=E.QIV_ID WHERE ") +
                   QuySqlAnd(condition, kita),
               {{"ID", id}, {"KITA_ID", kitaFilter}});
    // The aggregates always deliver one row, so no eof check is needed. All four values are copied
    // out before the query closes.
    const int count = qu.field(0).asInteger();
    const Currency sum = qu.field(1).asCurrency();
    const TDateTime first = qu.field(2).asDateTime();
    const TDateTime last = qu.field(3).asDateTime();
    qu.close();
    if (first.value() == 0 && last.value() == 0)
        return {};
    // Both the first and the last month count: if QuyMonthsBetween gives 2, the sum is spread over
    // 3 months, so 300 becomes 100 a month. The added 1 also keeps the divisor from being 0 when
    // all entries fall into one month.
    const int months = QuyMonthsBetween(first, last) + 1;
    return QString::number(count) + QStringLiteral(" Umsätzen in ") + QString::number(months) +
           QStringLiteral(" Monaten ") + QStringLiteral(" Summe=") + amountText(sum) +
           QStringLiteral(" EUR") + QStringLiteral(" Monatlich = ") + amountText(sum / months) +
           QStringLiteral(" EUR");
}

TdmGetQIV* dmGetQIV()
{
    // The application object owns the resolver; QPointer turns null when it is deleted, so no
    // dangling pointer stays behind.
    static QPointer<TdmGetQIV> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetQIV(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
