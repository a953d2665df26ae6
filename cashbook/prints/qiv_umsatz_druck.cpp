#include "cashbook/prints/qiv_umsatz_druck.h"

#include "base/dates/date_text.h"
#include "base/db/db_params.h"
#include "base/text/number_format.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/dm_get_qiv.h"

TQivUmsatzDruck::TQivUmsatzDruck(QWidget* owner) : TQivEADruck(owner) {}

void TQivUmsatzDruck::AddToTotals(Currency betrag, TDateTime datum)
{
    if (betrag > Currency())
        s_.SummeEinnahmen = s_.SummeEinnahmen + betrag;
    else if (betrag < Currency())
        s_.SummeAusgaben = s_.SummeAusgaben + betrag;
    const TDateTime tag = datum.datePart();
    if (tag.value() != 0 && (s_.Von.value() == 0 || tag < s_.Von))
        s_.Von = tag;
    if (tag > s_.Bis)
        s_.Bis = tag;
}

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
    const Currency sum = qu.field(0).asCurrency();
    qu.close();
    return sum;
}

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

void TQivUmsatzDruck::GetTabellenVariable(ReportCanvas* writer, const QString& name, QString& value,
                                          const QString& feld, const QString& tabelle)
{
    Td_DruckVorlage::GetTabellenVariable(writer, name, value, feld, tabelle);
    QString table = tabelle;
    if (CommonVariable(name, value, feld, table, KontoID, false))
        return;
    const auto is = [&feld](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (feld == QLatin1String(n))
                return true;
        return false;
    };
    const auto betrag = [](Currency amount) { return QuyFormatN(amount.toDouble()); };
    if (is({"VON"}))
        value = QuyDateTextOrEmpty(s_.Von);
    else if (is({"BIS"}))
        value = QuyDateTextOrEmpty(s_.Bis);
    else if (is({"ANFANGSSALDO", "SUMANF"}))
        value = betrag(s_.Anfangssaldo);
    else if (is({"ENDSALDO", "SUMEND"}))
        value = betrag(s_.Endsaldo);
    else if (is({"SUMME_EINNAHMEN", "SUMEIN"}))
        value = betrag(s_.SummeEinnahmen);
    else if (is({"SUMME_AUSGABEN"}))
        value = betrag(s_.SummeAusgaben);
    else if (is({"SUMAUS"}))
        value = betrag(-s_.SummeAusgaben);
    else if (is({"VONBISSALDO"}))
        value = betrag(s_.VonBisSaldo);
    else if (is({"SUMK1"}))
        value = betrag(s_.Anfangssaldo + s_.SummeEinnahmen);
    else if (is({"SUMK2"}))
        value = betrag(s_.Endsaldo - s_.SummeAusgaben);
    else if (is({"STAND"}))
        value = betrag(s_.Stand);
    else if (is({"BEZ_MEHRZEILIG", "GEGENKENNUNG_MEHRZEILIG"})) {
        // Printed here, word-wrapped in the tab the variable stands in.
        value.clear();
        if (writer && dt_QIVEA.active() && !dt_QIVEA.isEmpty())
            QuyRPPrintMemoInTab(writer,
                                dt_QIVEA
                                    .fieldByName(is({"BEZ_MEHRZEILIG"})
                                                     ? QStringLiteral("BEZ")
                                                     : QStringLiteral("GEGENKENNUNG"))
                                    .asString(),
                                writer->currentTab() + 1, 0);
    } else if (is({"KASSENBUCHL"}))
        dmGetQIV()->GetKontoVariable(KontoID, QStringLiteral("KURZ"), value, QString(), false);
    else if (is({"UEBERSCHRIFT"}))
        value = Ueberschrift();
    else if (is({"KOSTENSTELLE"}))
        dmGetQIV()->GetKostenstelleVariable(EntryInt("KST_ID"), QStringLiteral("KURZ"), value,
                                            QString(), false);
    else if (is({"KATEGORIE"}))
        dmGetQIV()->GetKategorieVariable(EntryInt("KAT_ID"), QStringLiteral("KURZ"), value,
                                         QString(), false);
    else
        dmGet_DT()->GetQivEAVariable(dt_QIVEA, feld, value, name, NameBeiUnbekannt);
}
