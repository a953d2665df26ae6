/*
 * Prints cash-book entries either for an account and period or from a ready statement. PrintKonto
 * and PrintSQL only store the request and start the report; BeforePrint then opens dt_QIVEA
 * through prepareKonto or prepareSQL, which also fill the totals in s_. Both finish in startRows,
 * which places the data set on its first row, and NextRecord moves on from there while keeping
 * counter and running balance in step.
 */
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"

#include "base/db/db_params.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>

namespace {

const QString kPfad = QStringLiteral("Qiv_Umsätze");
// The tag of the controls the dialog's settings keep.
constexpr int kParTag = 99;

} // namespace

Tam_qivKassenbuchVorlage::Tam_qivKassenbuchVorlage(QWidget* owner) : TQivUmsatzDruck(owner)
{
    setObjectName(QStringLiteral("am_qivKassenbuchVorlage"));
    setWindowTitle(QStringLiteral("Tessaro Umsätze drucken"));
    auto* label = new QLabel(QStringLiteral("sortiert nach"), pc_Auswahl);
    label->setObjectName(QStringLiteral("la_OrderBy"));
    cb_OrderBy = new QComboBox(pc_Auswahl);
    cb_OrderBy->setObjectName(QStringLiteral("cb_OrderBy"));
    cb_OrderBy->addItems({QStringLiteral("nach Datum,Namen"), QStringLiteral("nach Belegnummer"),
                          QStringLiteral("nach Datum,Belegnummer")});
    label->setBuddy(cb_OrderBy);
    QuySetTag(cb_OrderBy, kParTag);
    if (auto* layout = qobject_cast<QBoxLayout*>(pc_Auswahl->layout())) {
        // Inserts both widgets ahead of the layout's last item: with 3 items the label goes to
        // index 2 and the box to 3, and the former last item moves to 4.
        const int stretch = layout->count() - 1;
        layout->insertWidget(stretch, label);
        layout->insertWidget(stretch + 1, cb_OrderBy);
    }
}

void Tam_qivKassenbuchVorlage::ZymFormCreate()
{
    // The default is set before the base class runs, so a choice made there is not overwritten.
    cb_OrderBy->setCurrentIndex(0);
    TQivUmsatzDruck::ZymFormCreate();
}

bool Tam_qivKassenbuchVorlage::PrintKonto(int accountId, const QString& title, int costCentreId,
                                          int categoryId, TDateTime von, TDateTime bis)
{
    KontoID = accountId;
    Titel = title;
    kostenstelleId_ = costCentreId;
    kategorieId_ = categoryId;
    // The time of day is dropped, so the limits are whole days.
    von_ = von.datePart();
    bis_ = bis.datePart();
    // A statement left over from an earlier PrintSQL would take precedence in BeforePrint.
    sql_.clear();
    return ExecuteSimple(kPfad, QString());
}

bool Tam_qivKassenbuchVorlage::PrintSQL(const QString& statement, const QString& title)
{
    // Clears what an earlier PrintKonto may have left in this instance, so no account or period is
    // carried into the statement's print.
    KontoID = 0;
    kostenstelleId_ = 0;
    kategorieId_ = 0;
    von_ = {};
    bis_ = {};
    sql_ = statement;
    Titel = title;
    return ExecuteSimple(kPfad, QString());
}

// ID as the last key gives rows that agree in all other fields a fixed order. The default branch
// also covers a box without a selection.
QString Tam_qivKassenbuchVorlage::orderBy() const
{
    switch (cb_OrderBy->currentIndex()) {
    case 1:
        return QStringLiteral(" ORDER BY BELEG, DATUM, KURZ, ID");
    case 2:
        return QStringLiteral(" ORDER BY DATUM, BELEG, KURZ, ID");
    default:
        return QStringLiteral(" ORDER BY DATUM, KURZ, BELEG, ID");
    }
}

void Tam_qivKassenbuchVorlage::BeforePrint(ReportCanvas* writer)
{
    TQivUmsatzDruck::BeforePrint(writer);
    if (!sql_.isEmpty())
        prepareSQL();
    else if (KontoID != 0)
        prepareKonto();
}

void Tam_qivKassenbuchVorlage::prepareKonto()
{
    // Names only the limits that are set. The same text serves the row query and the period sums
    // below, so both cover the same days.
    QString period;
    if (von_.value() != 0 && bis_.value() != 0)
        period = QStringLiteral(" AND DATUM BETWEEN :VON AND :BIS");
    else if (von_.value() != 0)
        period = QStringLiteral(" AND DATUM >= :VON");
    else if (bis_.value() != 0)
        period = QStringLiteral(" AND DATUM <= :BIS");
    QString filter;
    if (kategorieId_ != 0)
        filter += QStringLiteral(" AND KAT_ID = :KAT_ID");
    if (kostenstelleId_ != 0)
        filter += QStringLiteral(" AND KST_ID = :KST_ID");

    s_ = {};
    dt_QIVEA.close();
    dt_QIVEA.setSelectSql(QStringLiteral("SELECT * FROM VQ_QIVEA WHERE QIV_ID = :QIV_ID") + period +
                          filter + orderBy());
    QuySetParamInt(dt_QIVEA.params(), QStringLiteral("QIV_ID"), KontoID);
    // Each value is set under the same condition that put its placeholder into the statement; the
    // two places have to change together.
    if (von_.value() != 0)
        QuySetParamDate(dt_QIVEA.params(), QStringLiteral("VON"), von_);
    if (bis_.value() != 0)
        QuySetParamDate(dt_QIVEA.params(), QStringLiteral("BIS"), bis_);
    if (kategorieId_ != 0)
        QuySetParamInt(dt_QIVEA.params(), QStringLiteral("KAT_ID"), kategorieId_);
    if (kostenstelleId_ != 0)
        QuySetParamInt(dt_QIVEA.params(), QStringLiteral("KST_ID"), kostenstelleId_);
    dt_QIVEA.open();

    // The account's figures ignore the category and cost-centre filters.
    s_.Von = von_;
    s_.Bis = bis_;
    s_.VonBisSaldo = KontoSumme(period, von_, bis_);
    s_.SummeEinnahmen = KontoSumme(period + QStringLiteral(" AND BETRAG > 0"), von_, bis_);
    s_.SummeAusgaben = KontoSumme(period + QStringLiteral(" AND BETRAG < 0"), von_, bis_);
    // Without a start date there is nothing before the period, and the opening balance stays 0.
    if (von_.value() != 0)
        s_.Anfangssaldo = KontoSumme(QStringLiteral(" AND DATUM < :VON"), von_, {});
    // Summed from the account's first entry, not derived from the opening balance. With 100 booked
    // in January and 50 and -30 in February, a print of February gives opening 100, movement 20
    // and closing 120.
    s_.Endsaldo = bis_.value() != 0 ? KontoSumme(QStringLiteral(" AND DATUM <= :BIS"), {}, bis_)
                                    : KontoSumme(QString(), {}, {});
    startRows();
}

void Tam_qivKassenbuchVorlage::prepareSQL()
{
    s_ = {};
    dt_QIVEA.close();
    dt_QIVEA.setSelectSql(sql_);
    dt_QIVEA.open();
    // A statement has no account to ask, so the totals come from its own rows. The opening balance
    // stays 0, and the period's balance equals the closing one.
    for (dt_QIVEA.first(); !dt_QIVEA.eof(); dt_QIVEA.next()) {
        const Currency betrag = dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency();
        s_.Endsaldo = s_.Endsaldo + betrag;
        AddToTotals(betrag, dt_QIVEA.fieldByName(QStringLiteral("DATUM")).asDateTime());
    }
    s_.VonBisSaldo = s_.Endsaldo - s_.Anfangssaldo;
    startRows();
}

// Expects dt_QIVEA open and the opening balance already in s_. Counter and running balance already
// include the first row, because NextRecord neither moves nor adds on its first call.
void Tam_qivKassenbuchVorlage::startRows()
{
    s_.Anzahl = dt_QIVEA.recordCount();
    s_.Zaehler = 1;
    tacho->setMaximum(s_.Anzahl + 1);
    dt_QIVEA.first();
    s_.Stand = s_.Anfangssaldo +
               (dt_QIVEA.isEmpty() ? Currency()
                                   : dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency());
}

void Tam_qivKassenbuchVorlage::NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende,
                                          bool first)
{
    TQivUmsatzDruck::NextRecord(writer, kennung, ende, first);
    if (!QivIsEntryLoop(kennung))
        return;
    if (!first) {
        ++s_.Zaehler;
        dt_QIVEA.next();
        // Past the last row there is no amount to add, so the balance keeps its last value.
        if (!dt_QIVEA.eof())
            s_.Stand = s_.Stand + dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency();
    }
    // True on the last row itself, not after it: with 3 rows it is set when the counter reaches 3.
    // With no rows, 1 >= 0 ends the loop at once.
    ende = s_.Zaehler >= s_.Anzahl;
}

Tam_qivKassenbuchVorlage* am_qivKassenbuchVorlage()
{
    static TQuyInstance<Tam_qivKassenbuchVorlage> instance;
    return instance.Get();
}
