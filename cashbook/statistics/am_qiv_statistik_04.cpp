#include "cashbook/statistics/am_qiv_statistik_04.h"

#include "base/db/db_exec.h"
#include "base/ui/qt_edge.h"
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/styles/grid_styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kTagPersist = 99;
constexpr int kJahresweise = 1;

// Every figure comes from one block on the server. Income and expense leave ignored entries
// out; the balance counts everything up to the end of the period.
const QString kJahresSql = QStringLiteral(
    "EXECUTE BLOCK RETURNS (  JAHR INTEGER,  EINNAHMEN VQ_CURRENCY,  AUSGABEN VQ_CURRENCY,  "
    "GESAMT VQ_CURRENCY,  KONTOSTAND VQ_CURRENCY)  AS  BEGIN  FOR  SELECT    EXTRACT(YEAR FROM "
    "E.DATUM),  SUM(E.BETRAG)  FROM VQ_QIVEA E   WHERE E.IGNORIEREN=0   GROUP BY 1   ORDER BY 1 "
    "DESC  INTO :JAHR,:GESAMT DO BEGIN    SELECT SUM(E.BETRAG)     FROM VQ_QIVEA E    WHERE "
    "E.IGNORIEREN=0    AND E.BETRAG>0     AND EXTRACT(YEAR FROM E.DATUM)=:JAHR    INTO "
    ":EINNAHMEN;    SELECT SUM(E.BETRAG)     FROM VQ_QIVEA E    WHERE E.IGNORIEREN=0    AND "
    "E.BETRAG<0     AND EXTRACT(YEAR FROM E.DATUM)=:JAHR    INTO :AUSGABEN;    SELECT "
    "SUM(E.BETRAG)     FROM VQ_QIVEA E    WHERE EXTRACT(YEAR FROM E.DATUM)<=:JAHR    INTO "
    ":KONTOSTAND;  SUSPEND;          END  END;");

// The monthly balance sums every entry before the first day of the next month.
const QString kMonatsSql = QStringLiteral(
    "EXECUTE BLOCK RETURNS (  JAHR INTEGER,  MONAT INTEGER,  EINNAHMEN VQ_CURRENCY,  AUSGABEN "
    "VQ_CURRENCY,  GESAMT VQ_CURRENCY,  KONTOSTAND VQ_CURRENCY)  AS  DECLARE VARIABLE D DATE;  "
    "BEGIN  FOR  SELECT    EXTRACT(YEAR FROM E.DATUM),  EXTRACT(MONTH FROM E.DATUM),  "
    "SUM(E.BETRAG)  FROM VQ_QIVEA E   WHERE E.IGNORIEREN=0   GROUP BY 1,2   ORDER BY 1 DESC,2DESC "
    " INTO :JAHR,:MONAT,:GESAMT DO BEGIN    SELECT SUM(E.BETRAG)     FROM VQ_QIVEA E    WHERE "
    "E.IGNORIEREN=0    AND E.BETRAG>0     AND EXTRACT(YEAR FROM E.DATUM)=:JAHR    AND "
    "EXTRACT(MONTH FROM E.DATUM)=:MONAT    INTO :EINNAHMEN;    SELECT SUM(E.BETRAG)     FROM "
    "VQ_QIVEA E    WHERE E.IGNORIEREN=0    AND E.BETRAG<0     AND EXTRACT(YEAR FROM "
    "E.DATUM)=:JAHR    AND EXTRACT(MONTH FROM E.DATUM)=:MONAT    INTO :AUSGABEN;    D = "
    "CAST('01.' || :MONAT || '.' || :JAHR AS DATE);    D = DATEADD(1 MONTH TO :D);    SELECT "
    "SUM(E.BETRAG)     FROM VQ_QIVEA E    WHERE E.DATUM<:D    INTO :KONTOSTAND;  SUSPEND;      "
    "    END  END;");

} // namespace

Tam_qivStatistik_04::Tam_qivStatistik_04(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_qivStatistik_04"));
    setWindowTitle(QStringLiteral("Qiv Statistik gruppiert"));

    auto* filter = new QHBoxLayout(pa_Filter);
    filter->setContentsMargins(4, 2, 4, 2);
    cb_Filter = new TQuyKeyComboBox(pa_Filter);
    cb_Filter->setObjectName(QStringLiteral("cb_Filter"));
    QuySetTag(cb_Filter, kTagPersist);
    filter->addWidget(cb_Filter);
    filter->addStretch(1);
    connect(cb_Filter, &TQuyKeyComboBox::changed, this, QuyGuard([this] { Load(); }));

    pc_EA = new QWidget(pc);
    pc_EA->setObjectName(QStringLiteral("pc_EA"));
    auto* tab = new QVBoxLayout(pc_EA);
    tab->setContentsMargins(0, 0, 0, 0);
    fr_EA = new Tam_QivEAFrame(pc_EA);
    fr_EA->setObjectName(QStringLiteral("fr_EA"));
    tab->addWidget(fr_EA);
    pc->addTab(pc_EA, QStringLiteral("E/A"));

    gr->model()->setContentStyle([this](int row, int) { return rowStyle(row); });
    EnsureCreated();
}

void Tam_qivStatistik_04::PARBeforeLaden()
{
    Td_cxBrowserY::PARBeforeLaden();
    cb_Filter->Clear();
    cb_Filter->AddKeyInt(0, QStringLiteral("Monatsweise"));
    cb_Filter->AddKeyInt(kJahresweise, QStringLiteral("Jahresweise"));
    cb_Filter->SelectFirst();
}

bool Tam_qivStatistik_04::Jahresweise() const
{
    return cb_Filter->KeyAsInteger() == kJahresweise;
}

void Tam_qivStatistik_04::OpenData()
{
    Td_cxBrowserY::OpenData();
    if (IsUpdating)
        return;
    QuyOpenSQL(dt, Jahresweise() ? kJahresSql : kMonatsSql, false);
    DataSetModel* model = gr->model();
    for (const char* name : {"EINNAHMEN", "AUSGABEN", "GESAMT"})
        QuyCxAddFooterSum(gr, model->columnOf(QLatin1String(name)));
}

void Tam_qivStatistik_04::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    if (!dt.active() || dt.isEmpty())
        return;
    const fb::Field* monat = dt.findField(QStringLiteral("MONAT"));
    fr_EA->SetMonat(dt.fieldByName(QStringLiteral("JAHR")).asInteger(),
                    Jahresweise() || !monat ? 0 : monat->asInteger());
}

const TcxStyle* Tam_qivStatistik_04::rowStyle(int row) const
{
    const fb::Field* gesamt = dt.findField(QStringLiteral("GESAMT"));
    if (!gesamt || row < 0 || row >= dt.recordCount())
        return d_cxStyle()->cxStyle_Normal;
    return dt.valueAt(row, gesamt->index()).toCurrency() < Currency()
               ? d_cxStyle()->cxStyle_QivNegativ
               : d_cxStyle()->cxStyle_QivPositiv;
}

namespace {
TQuyInstance<Tam_qivStatistik_04> instance;
}

Tam_qivStatistik_04* am_qivStatistik_04()
{
    return instance.Get();
}

void QuyShowStatistik04(Td_MDIMain* main)
{
    main->ShowChild(instance.Get(), [] { instance.Release(); });
}
