// The information page of the cash-book window: period and balance figures of the account and of
// all accounts of the user, and the details of the current entry.

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_records.h"
#include "base/db/sql_conditions.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "database/datenbank.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_qiv.h"

namespace {

// The signs stay as booked: entries of 100, -30 and -20 give einnahmen 100, ausgaben -50 and summe
// 50. The totals of QivEASummenSql differ in this, as they give the expense as a positive amount.
struct Summen
{
    Currency einnahmen;
    Currency ausgaben;
    Currency summe;
};

// The building blocks of the conditions. Their aliases E and K and their parameter names must
// match the select and the lookups in oeffne.
const QString kKonto = QStringLiteral("E.QIV_ID=:KONTO");
const QString kEigeneKonten = QStringLiteral("K.BEARBEITER=:BEARBEITER");
const QString kNichtIgnoriert = QStringLiteral("E.IGNORIEREN=0");

// Runs a select over the entries E (joined to their accounts K) with the condition; the
// parameters KONTO, BEARBEITER, VON and BIS get their values where the condition names them.
void oeffne(fb::Query& query, const QString& columns, const QString& where, int konto,
            const TQuySqlZeitraum& zeitraum = {})
{
    QuySetSQL(query, QStringLiteral("SELECT ") + columns +
                         QStringLiteral(" FROM VQ_QIVEA E JOIN VQ_QIV K ON K.ID=E.QIV_ID WHERE ") +
                         where);
    // Each parameter is looked up first because the conditions differ: one for all accounts has no
    // KONTO, and the konto passed along then has no effect.
    if (query.findParam(QStringLiteral("KONTO")))
        QuySetParamIntValue(query, QStringLiteral("KONTO"), konto);
    if (query.findParam(QStringLiteral("BEARBEITER")))
        QuySetParamIntValue(query, QStringLiteral("BEARBEITER"), Datenbank()->BearbeiterID);
    // VON and BIS come as a pair: a condition that names VON must name BIS as well.
    if (query.findParam(QStringLiteral("VON"))) {
        QuySetParamDate(query, QStringLiteral("VON"), zeitraum.von);
        QuySetParamDate(query, QStringLiteral("BIS"), zeitraum.bis);
    }
    QuyExecQuery(query);
}

Summen summen(fb::Query& query, const TQuySqlZeitraum& zeitraum, const QString& where, int konto)
{
    oeffne(query,
           QStringLiteral("SUM(CASE WHEN E.BETRAG >= 0 THEN E.BETRAG ELSE 0 END), "
                          "SUM(CASE WHEN E.BETRAG < 0 THEN E.BETRAG ELSE 0 END), SUM(E.BETRAG)"),
           QuySqlAnd(where, zeitraum.bedingung), konto, zeitraum);
    Summen s;
    // An aggregate without GROUP BY returns one row even when no entry matches; the sums in it are
    // then NULL.
    if (!query.eof()) {
        s.einnahmen = query.field(0).asCurrency();
        s.ausgaben = query.field(1).asCurrency();
        s.summe = query.field(2).asCurrency();
    }
    // Closed before returning, because the page passes the same query object in again for the next
    // figure.
    query.close();
    return s;
}

// Adds up the signed amounts, so the result is income less expense. The optional letzterTag
// receives the latest booking date among the entries summed and is read before the query is
// closed.
Currency summe(fb::Query& query, const QString& where, int konto, TDateTime* letzterTag = nullptr,
               const TQuySqlZeitraum& zeitraum = {})
{
    oeffne(query, QStringLiteral("SUM(E.BETRAG), MAX(E.DATUM)"),
           QuySqlAnd(where, zeitraum.bedingung), konto, zeitraum);
    const Currency result = query.eof() ? Currency() : query.field(0).asCurrency();
    if (letzterTag)
        *letzterTag = query.eof() ? TDateTime() : query.field(1).asDateTime();
    query.close();
    return result;
}

// The getters for category and cost centre have the same signature, so a member pointer lets one
// function fetch the BEZ of either.
QString variable(void (TdmGetQIV::*get)(int, const QString&, QString&, const QString&, bool),
                 int id)
{
    QString text;
    (dmGetQIV()->*get)(id, QStringLiteral("BEZ"), text, QString(), false);
    return text;
}

} // namespace

// Writes the page from top to bottom: period figures in three columns, the account's balance, then
// the current entry. The figures run one after the other through the shared query qu, each opened
// and closed in its helper.
void Tam_qivKassenbuch_2012::BuildInfoPage()
{
    if (!rv_Info || kontoId_ == 0)
        return;
    Tam_rvMinimal& page = *rv_Info;
    // The column carries the alias E because the condition goes into the joined select of oeffne.
    const TQuySqlZeitraum p = zeitraumBedingung(QStringLiteral("E.DATUM"));
    page.SetWidth1(140);
    page.SetWidth2(120);
    page.SetWidth3(120);

    const Summen konto = summen(qu, p, QuySqlAnd(kKonto, kNichtIgnoriert), kontoId_);
    // Covers the accounts whose BEARBEITER is the current user. When another user's account is
    // open, this column therefore does not contain the figures of the one beside it.
    const Summen alle = summen(qu, p, QuySqlAnd(kEigeneKonten, kNichtIgnoriert), kontoId_);
    page.AddZeile3Stil(kontoArtText_, kontoKurz_, QStringLiteral("Alle Konten"), 1);
    page.AddZeile3(QStringLiteral("Bearbeiter: "), kontoBearbeiterKurz_, QString());
    if (kassenabschluss_.value() > 0)
        page.AddZeile3(QStringLiteral("Kassenabschluss: "), QuyDateToStr(kassenabschluss_),
                       QString());
    page.AddZeile3(QStringLiteral("Zeitraum: "), zeitraumText_, QString());
    page.AddZeile3(QStringLiteral("Einnahmen im Zeitraum"), QuyFormatN(konto.einnahmen),
                   QuyFormatN(alle.einnahmen));
    page.AddZeile3(QStringLiteral("Ausgaben im Zeitraum"), QuyFormatN(konto.ausgaben),
                   QuyFormatN(alle.ausgaben));
    page.AddZeile3(QStringLiteral("Summe im Zeitraum"), QuyFormatN(konto.summe),
                   QuyFormatN(alle.summe));

    page.SetWidth1(140);
    // From here on there are two columns: 240 is the 120 + 120 of the former value columns, so the
    // total width stays 380.
    page.SetWidth2(240);
    TDateTime letzterTag;
    // The balance takes in every entry of the account, whatever the period and including ignored
    // ones. With entries of 100 and an ignored -30, the period sum can show 100 while the balance
    // is 70.
    const Currency stand = summe(qu, kKonto, kontoId_, &letzterTag);
    page.AddZeileWertFett(standText_, QuyFormatN(stand));
    page.AddZeile(QStringLiteral("vom"), QuyDateTextOrEmpty(letzterTag));
    page.AddBreak();

    // Without a current entry the page ends after the account's balance.
    if (!dt.active() || dt.isEmpty())
        return;
    const TDateTime datum = dt.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart();
    // The balance at the entry's day, not at the entry itself: two entries of the same date show
    // the same figure. The date goes in as a literal, since oeffne fills only its four named
    // parameters.
    const QString bisEintrag =
        QuySqlAnd(kKonto, QStringLiteral("E.DATUM<=") + QuySqlDate(u'"', datum));
    page.AddZeileWertFett(standText_, QuyFormatN(summe(qu, bisEintrag, kontoId_)));
    page.AddZeile(QStringLiteral("vom"), QuyDateTextOrEmpty(datum));
    page.AddBreak();
    page.AddZeile(QStringLiteral("Datum: "), QuyDateTextOrEmpty(datum));
    page.AddZeile(QStringLiteral("Betrag: "),
                  QuyFormatN(dt.fieldByName(QStringLiteral("BETRAG")).asCurrency()));
    page.AddZeile(QStringLiteral("Bezeichnung: "), QuyFieldText(dt, QStringLiteral("KURZ")));
    page.AddZeile(QString(), QuyFieldText(dt, QStringLiteral("BEZ")));
    page.AddZeile(QString(), QuyFieldText(dt, QStringLiteral("BEM")));
    page.AddZeile(QStringLiteral("Gegeninhaber"), QuyFieldText(dt, QStringLiteral("GEGENINHABER")));
    page.AddZeile(QStringLiteral("Beleg "), QuyFieldText(dt, QStringLiteral("BELEG")));
    page.AddBreak();

    const int katId = dt.fieldByName(QStringLiteral("KAT_ID")).asInteger();
    const int kstId = dt.fieldByName(QStringLiteral("KST_ID")).asInteger();
    // A key of 0 means the entry has no category, and the whole block is left out; the cost centre
    // below is handled alike.
    if (katId != 0) {
        page.AddZeile(QStringLiteral("Kategorie "), dmFast()->GetKategorieKurz(katId));
        page.AddZeile(QString(), variable(&TdmGetQIV::GetKategorieVariable, katId));
        // Restricted to the period, but kNichtIgnoriert is not part of the condition: ignored
        // entries count here, unlike in the period sum at the top.
        page.AddZeile(
            QStringLiteral("Summe im Zeitraum"),
            QuyFormatN(summe(qu, QuySqlAnd(kKonto, QStringLiteral("E.KAT_ID=%1").arg(katId)),
                             kontoId_, nullptr, p)));
        page.AddBreak();
    }
    if (kstId != 0) {
        page.AddZeile(QStringLiteral("Kostenstelle "), dmFast()->GetKostenstelleKurz(kstId));
        page.AddZeile(QString(), variable(&TdmGetQIV::GetKostenstelleVariable, kstId));
        // Goes by cost centre alone, whatever the category. An entry that has both is in both
        // sums, so the two must not be added together.
        page.AddZeile(
            QStringLiteral("Summe im Zeitraum"),
            QuyFormatN(summe(qu, QuySqlAnd(kKonto, QStringLiteral("E.KST_ID=%1").arg(kstId)),
                             kontoId_, nullptr, p)));
        page.AddBreak();
    }
    if (!QuyFieldText(dt, QStringLiteral("GEGENKONTO")).isEmpty()) {
        page.AddZeile(QStringLiteral("Gegenkonto"), QuyFieldText(dt, QStringLiteral("GEGENKONTO")));
        page.AddZeile(QStringLiteral("Gegenkonto BLZ"),
                      QuyFieldText(dt, QStringLiteral("GEGENBLZ")));
        page.AddZeile(QStringLiteral("Gegenkonto Inhaber"),
                      QuyFieldText(dt, QStringLiteral("GEGENINHABER")));
        page.AddBreak();
    }
    // Tested apart from the account number above, so the bank's text also appears for an entry
    // without GEGENKONTO.
    if (!QuyFieldText(dt, QStringLiteral("GEGENKENNUNG")).isEmpty()) {
        page.AddZeile(QStringLiteral("Gegenkonto Text"),
                      QuyFieldText(dt, QStringLiteral("GEGENKENNUNG")));
        page.AddBreak();
    }
}
