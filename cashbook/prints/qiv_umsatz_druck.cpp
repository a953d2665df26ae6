/*
 * Keeps the sums, period and balances of a list of cash-book entries and offers them to the
 * template as variables. AddToTotals gathers income, expenses and the first and last day in s_,
 * while KontoSumme asks the database for an account's sum under a condition. The callbacks format
 * what s_ holds at the moment they are called, so s_, KontoID and Titel need their values before
 * the variables are resolved. Fields of a single entry come from the row in dt_QIVEA.
 */
#include "cashbook/prints/qiv_umsatz_druck.h"

#include "base/dates/date_text.h"
#include "base/db/db_params.h"
#include "base/text/number_format.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"

TQivUmsatzDruck::TQivUmsatzDruck(QWidget* owner) : TQivEADruck(owner)
{
    Variablen.add(*this, umsatzVariables());
}

// The sign picks the sum: 100 and -30 leave SummeEinnahmen at 100 and SummeAusgaben at -30, so
// expenses stay negative. An amount of 0 changes neither sum, yet its date still widens the
// period.
void TQivUmsatzDruck::AddToTotals(Currency betrag, TDateTime datum)
{
    if (betrag > Currency())
        s_.SummeEinnahmen = s_.SummeEinnahmen + betrag;
    if (betrag < Currency())
        s_.SummeAusgaben = s_.SummeAusgaben + betrag;
    // The time of day is dropped so that the period is made of whole days. A day of 0 means no
    // date and must not become Von, where 0 stands for not yet set. Entries may arrive in any
    // order, since both ends are compared.
    const TDateTime tag = datum.datePart();
    if (tag.value() != 0 && (s_.Von.value() == 0 || tag < s_.Von))
        s_.Von = tag;
    if (tag > s_.Bis)
        s_.Bis = tag;
}

// The condition is appended to the WHERE clause as it stands, so it has to bring its own leading
// space and AND. It may use :VON, :BIS, both or neither; a date whose parameter does not occur is
// ignored.
Currency TQivUmsatzDruck::KontoSumme(const QString& bedingung, TDateTime von, TDateTime bis)
{
    qu.close();
    qu.setSql(QStringLiteral("SELECT SUM(BETRAG) FROM VQ_QIVEA WHERE QIV_ID = :QIV_ID") +
              bedingung);
    QuySetParamInt(qu, QStringLiteral("QIV_ID"), KontoID);
    if (qu.findParam(QStringLiteral("VON")))
        QuySetParamDate(qu, QStringLiteral("VON"), von);
    if (qu.findParam(QStringLiteral("BIS")))
        QuySetParamDate(qu, QStringLiteral("BIS"), bis);
    qu.execute();
    // SUM without GROUP BY returns one row even when no entry matches, so the field is read
    // without testing for the end first.
    const Currency sum = qu.field(0).asCurrency();
    qu.close();
    return sum;
}

// A title that was set wins over the period. With only one end known the text becomes "ab" or
// "bis" and that day, and with neither it is empty.
QString TQivUmsatzDruck::Ueberschrift() const
{
    if (!Titel.isEmpty())
        return Titel;
    const bool von = s_.Von.value() != 0;
    const bool bis = s_.Bis.value() != 0;
    if (von && bis)
        return QuyDateTextOrEmpty(s_.Von) + QStringLiteral(" - ") + QuyDateTextOrEmpty(s_.Bis);
    if (von)
        return QStringLiteral("ab ") + QuyDateTextOrEmpty(s_.Von);
    if (bis)
        return QStringLiteral("bis ") + QuyDateTextOrEmpty(s_.Bis);
    return {};
}

const PrintVariableTable<TQivUmsatzDruck>& TQivUmsatzDruck::umsatzVariables()
{
    using M = VariableMatch;
    using C = PrintVariableCall<TQivUmsatzDruck>;
    // The signs follow from expenses being held negative. With an opening balance of 50, income of
    // 100 and expenses of -30, the closing balance is 120 and SUMAUS shows 30. SUMK1 is 50 + 100
    // and SUMK2 is 120 - (-30), so both show 150: the two sides of the cash book agree as long as
    // Endsaldo is the opening balance plus both sums.
    static const PrintVariableTable<TQivUmsatzDruck> variables{
        {"QIVKONTO.", M::Prefix,
         [](C& c) { return QivCodeVariable(c, &TdmGetQIV::GetKontoVariable, c.form.KontoID); },
         "Feld des gedruckten Kontos"},
        {"QIVEA.VON", M::Exact, [](C& c) { return QuyDateTextOrEmpty(c.form.s_.Von); },
         "Erster Tag der gedruckten Buchungen"},
        {"QIVEA.BIS", M::Exact, [](C& c) { return QuyDateTextOrEmpty(c.form.s_.Bis); },
         "Letzter Tag der gedruckten Buchungen"},
        {"QIVEA.ANFANGSSALDO", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.Anfangssaldo); },
         "Kontostand vor der ersten gedruckten Buchung"},
        {"QIVEA.SUMANF", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.Anfangssaldo); },
         "Kontostand vor der ersten gedruckten Buchung"},
        {"QIVEA.ENDSALDO", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.Endsaldo); },
         "Kontostand nach der letzten gedruckten Buchung"},
        {"QIVEA.SUMEND", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.Endsaldo); },
         "Kontostand nach der letzten gedruckten Buchung"},
        {"QIVEA.SUMME_EINNAHMEN", M::Exact,
         [](C& c) { return QuyFormatN(c.form.s_.SummeEinnahmen); }, "Summe der Einnahmen"},
        {"QIVEA.SUMEIN", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.SummeEinnahmen); },
         "Summe der Einnahmen"},
        {"QIVEA.SUMME_AUSGABEN", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.SummeAusgaben); },
         "Summe der Ausgaben, negativ"},
        {"QIVEA.SUMAUS", M::Exact, [](C& c) { return QuyFormatN(-c.form.s_.SummeAusgaben); },
         "Summe der Ausgaben, positiv"},
        {"QIVEA.VONBISSALDO", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.VonBisSaldo); },
         "Saldo der gedruckten Buchungen"},
        {"QIVEA.SUMK1", M::Exact,
         [](C& c) { return QuyFormatN(c.form.s_.Anfangssaldo + c.form.s_.SummeEinnahmen); },
         "Anfangssaldo zuzüglich der Einnahmen"},
        {"QIVEA.SUMK2", M::Exact,
         [](C& c) { return QuyFormatN(c.form.s_.Endsaldo - c.form.s_.SummeAusgaben); },
         "Endsaldo abzüglich der Ausgaben"},
        {"QIVEA.STAND", M::Exact, [](C& c) { return QuyFormatN(c.form.s_.Stand); },
         "Kontostand nach der Buchung"},
        {"QIVEA.BEZ_MEHRZEILIG", M::Exact,
         [](C& c) { return QivPrintMemo(c.writer, c.form.dt_QIVEA, "BEZ"); },
         "Bezeichnung der Buchung, mehrzeilig in ihrer Spalte"},
        {"QIVEA.GEGENKENNUNG_MEHRZEILIG", M::Exact,
         [](C& c) { return QivPrintMemo(c.writer, c.form.dt_QIVEA, "GEGENKENNUNG"); },
         "Gegenkennung der Buchung, mehrzeilig in ihrer Spalte"},
        {"QIVEA.KASSENBUCHL", M::Exact,
         [](C& c) {
             // The account is taken from KontoID and not from the entry row, so the name can be
             // printed without an open row.
             return dmGetQIV()->CodeText(&TdmGetQIV::GetKontoVariable, c.form.KontoID,
                                         QStringLiteral("KURZ"));
         },
         "Kurzname des Kontos"},
        {"QIVEA.UEBERSCHRIFT", M::Exact, [](C& c) { return c.form.Ueberschrift(); },
         "Titel des Drucks, sonst der Zeitraum"},
        {"QIVEA.KOSTENSTELLE", M::Exact,
         [](C& c) {
             // EntryInt gives 0 when no row is open, and that id is then passed on; the category
             // below works the same way.
             return dmGetQIV()->CodeText(&TdmGetQIV::GetKostenstelleVariable,
                                         c.form.EntryInt("KST_ID"), QStringLiteral("KURZ"));
         },
         "Kurzname der Kostenstelle der Buchung"},
        {"QIVEA.KATEGORIE", M::Exact,
         [](C& c) {
             return dmGetQIV()->CodeText(&TdmGetQIV::GetKategorieVariable,
                                         c.form.EntryInt("KAT_ID"), QStringLiteral("KURZ"));
         },
         "Kurzname der Kategorie der Buchung"},
        {"QIVEA.", M::Prefix, [](C& c) { return QivEntryVariable(c, c.form.dt_QIVEA); },
         "Feld der gedruckten Buchung"},
    };
    return variables;
}
