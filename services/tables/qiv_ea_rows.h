#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/value.h"

#include <QList>
#include <QPair>
#include <QString>

namespace fb {
class Transaction;
}

// A cash-book entry (VQ_QIVEA) as it is written new. Ids 0 and blank texts are stored as NULL.
struct TQivEARow
{
    int QIV_ID = 0;
    int KAT_ID = 0;
    int KST_ID = 0;
    int ZAHLER_ID = 0;
    int PROJEKT_ID = 0;
    QString BELEG;
    Currency BETRAG;
    QString KURZ;
    QString BEZ;
    QString BEM;
    QString SEPAINFO;
    QString GEGENKENNUNG;
    TDateTime DATUM;
    QString GEGENKONTO;
    QString GEGENBLZ;
    QString GEGENIBAN;
    QString GEGENINHABER;
    int ERFASSTVON = 0;
    TDateTime ERFASSTAM;
};

// The one place that writes cash-book entries outside their bound form: imports, monthly series,
// the bulk actions of the cash-book window. On the caller's transaction, which the caller ends;
// each statement is prepared once per object and transaction.
class QivEARows
{
public:
    using Params = QList<QPair<QString, fb::Value>>;

    explicit QivEARows(fb::Transaction& transaction);

    enum class Texts
    {
        AsGiven,     // a text too long for its column fails the insert
        CutToColumns // KURZ and BELEG are cut to their 60 characters
    };
    // The new entry's id, drawn from the generator VQ_QIVEA.
    int insert(const TQivEARow& row, Texts texts = Texts::AsGiven);
    // A new voucher text for the entry.
    void setBeleg(int id, const QString& beleg);
    // Switches the entry between an internal transfer (IGNORIEREN 1) and a normal one.
    void toggleIgnorieren(int id);
    // The short name (blank: empty, cut to 60 characters) and the monthly repetition of one
    // entry.
    void setKurzMonatlich(int id, const QString& kurz, int monatlich);
    // Every entry with a category takes the category's short name.
    void setKurzFromKategorie();
    // Deletes the entries a condition of the caller's own text selects; its values come as
    // parameters.
    void removeWhere(const QString& condition, const Params& params);

private:
    fb::Transaction& transaction_;
    fb::Query insert_;
    fb::Query ignorieren_;
    fb::Query kurzMonatlich_;
};
