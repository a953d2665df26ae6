#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Variables and figures of cash books and bank accounts, categories and cost centres for the
// cash-book windows and print forms. The loaded rows are kept until another id is asked for or
// the cache is reset; sums are read afresh every time.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmGetQIV;

// One of the code-row variable routines below: account, category or cost centre.
using TQivCodeResolver = void (TdmGetQIV::*)(int id, const QString& name, QString& result,
                                             const QString& defaultText, bool useDefault);

class TdmGetQIV : public QObject
{
public:
    explicit TdmGetQIV(fb::Database* database, QObject* owner = nullptr);

    fb::Transaction tr;
    fb::DataSet dt_QIV;
    fb::DataSet dt_KAT;
    fb::DataSet dt_KST;
    fb::Query qu;

    void LoadKonto(int id);
    void LoadKategorie(int id);
    void LoadKostenstelle(int id);
    // The next request of any id reads fresh rows.
    void ResetCache();

    // Variables of the rows; an empty text for id 0.
    void GetKontoVariable(int account, const QString& name, QString& result,
                          const QString& defaultText, bool useDefault);
    void GetKategorieVariable(int category, const QString& name, QString& result,
                              const QString& defaultText, bool useDefault);
    void GetKostenstelleVariable(int costCentre, const QString& name, QString& result,
                                 const QString& defaultText, bool useDefault);
    // The field of the row by one of the three routines above, without a default.
    QString CodeText(TQivCodeResolver resolver, int id, const QString& field);

    // The budgets of a category overlapping the period, and for the year of the program date
    // or the next one.
    Currency GetBudget(int category, TDateTime from, TDateTime to);
    Currency GetBudgetDiesesJahr(int category);
    Currency GetBudgetNaechstesJahr(int category);
    // The entries of a cost centre dated in the period, this year or last year.
    Currency GetUmsatz(int costCentre, TDateTime from, TDateTime to);
    Currency GetUmsatzDiesesJahr(int costCentre);
    Currency GetUmsatzVorjahr(int costCentre);
    // 0 when the account has no entry.
    TDateTime GetLetztesBuchungsdatum(int account);

    bool IsImportEnabled(int account);
    QString GetBankKonto(int account);
    // The caption of an account kind letter.
    QString GetArtBez(const QString& kind);
    // "Kontostand" for a bank account, "Kassenstand" otherwise.
    QString GetStandBez(const QString& kind);
    // "n Umsätzen in m Monaten  Summe=… EUR Monatlich = … EUR"; empty without entries.
    QString GetKategorieUmsatzText(int category);
    QString GetKostenstelleUmsatzText(int costCentre);

private:
    // Counts and sums the entries matching the condition on :ID.
    QString umsatzText(const QString& condition, int id);

    int kontoId_ = 0;
    int kategorieId_ = 0;
    int kostenstelleId_ = 0;
};

// The cash-book resolver on the database module's connection, created on first use.
TdmGetQIV* dmGetQIV();
