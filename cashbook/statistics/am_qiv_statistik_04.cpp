/*
 * Shows the entries summed up by month or by year, with income, expense, total and running
 * balance, and beside them a tab with the entries behind the current step. The choice in cb_Filter
 * decides the grouping and a change loads the grid again. OpenData runs the statement from
 * QivStatistik04Sql, RecordChanged hands the year and month of the current row to the entry frame,
 * and rowStyle colours a row by its total.
 */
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

} // namespace

// One grouped read per step: income and expense leave ignored entries out, and a step holding
// only ignored entries is not listed; the balance is the running sum of every entry up to the
// end of the step, ignored ones included. Entries without a date form a step of their own with
// no income, expense or balance.
QString QivStatistik04Sql(bool jahresweise)
{
    // By year, all mentions of MONAT drop out of the statement together. By month, GROUP BY 1, 2
    // refers to places in the innermost select, so JAHR and MONAT must stay its first two columns.
    const QString monat = jahresweise ? QString() : QStringLiteral("MONAT, ");
    const QString monatSpalte =
        jahresweise ? QString()
                    : QStringLiteral("CAST(EXTRACT(MONTH FROM DATUM) AS INTEGER) MONAT, ");
    const QString monatOrdnung = jahresweise ? QString() : QStringLiteral(", MONAT");
    // The filter on GEZAEHLT stands outside the running sum, so a hidden step still counts towards
    // the balance. With +100 and -30 in January, an ignored +50 in February and -20 in March,
    // January shows 70 as total and balance, February is missing, and March shows -20 and a
    // balance of 100. An amount of 0 is neither income nor expense but keeps its step listed. The
    // step without a date still shows its total.
    return QStringLiteral(
               "SELECT JAHR, %1IIF(JAHR IS NULL, NULL, EINNAHMEN) EINNAHMEN, "
               "IIF(JAHR IS NULL, NULL, AUSGABEN) AUSGABEN, GESAMT, KONTOSTAND FROM (SELECT G.*, "
               "CAST(IIF(JAHR IS NULL, NULL, SUM(IIF(JAHR IS NULL, NULL, ALLE)) OVER (ORDER BY "
               "JAHR%3)) AS VQ_CURRENCY) KONTOSTAND FROM (SELECT CAST(EXTRACT(YEAR FROM DATUM) AS "
               "INTEGER) JAHR, %2"
               "CAST(SUM(IIF(IGNORIEREN=0 AND BETRAG>0, BETRAG, NULL)) AS VQ_CURRENCY) EINNAHMEN, "
               "CAST(SUM(IIF(IGNORIEREN=0 AND BETRAG<0, BETRAG, NULL)) AS VQ_CURRENCY) AUSGABEN, "
               "CAST(SUM(IIF(IGNORIEREN=0, BETRAG, NULL)) AS VQ_CURRENCY) GESAMT, "
               "COUNT(IIF(IGNORIEREN=0, 1, NULL)) GEZAEHLT, SUM(BETRAG) ALLE "
               "FROM VQ_QIVEA GROUP BY %5) G) W WHERE GEZAEHLT>0 ORDER BY JAHR DESC%4")
        .arg(monat, monatSpalte, monatOrdnung,
             jahresweise ? QString() : QStringLiteral(", MONAT DESC"),
             jahresweise ? QStringLiteral("1") : QStringLiteral("1, 2"));
}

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

    // The column is left out of account, so a row has one colour throughout.
    gr->model()->setContentStyle([this](int row, int) { return rowStyle(row); });
    EnsureCreated();
}

void Tam_qivStatistik_04::PARBeforeLaden()
{
    // The choices have to be in the combo before the kept one is read. Without a kept choice the
    // first item, by month, applies.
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
    // No query is run during an update; the grid is then left as it is.
    if (IsUpdating)
        return;
    QuyOpenSQL(dt, QivStatistik04Sql(Jahresweise()), false);
    // The generated columns say what they hold instead of their field names.
    for (const auto& [name, caption] :
         {std::pair{"JAHR", "Jahr"}, std::pair{"MONAT", "Monat"},
          std::pair{"EINNAHMEN", "Einnahmen"}, std::pair{"AUSGABEN", "Ausgaben"},
          std::pair{"GESAMT", "Gesamt"}, std::pair{"KONTOSTAND", "Kontostand"}})
        if (fb::Field* field = dt.findField(QLatin1String(name)))
            field->setDisplayLabel(QLatin1String(caption));
    DataSetModel* model = gr->model();
    // The balance gets no footer sum because it is already a running figure: adding up 70 and 100
    // would mean nothing.
    for (const char* name : {"EINNAHMEN", "AUSGABEN", "GESAMT"})
        QuyCxAddFooterSum(gr, model->columnOf(QLatin1String(name)));
}

void Tam_qivStatistik_04::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    // Without a current row the entry frame keeps the step it last showed.
    if (!dt.active() || dt.isEmpty())
        return;
    const fb::Field* monat = dt.findField(QStringLiteral("MONAT"));
    // Month 0 asks the frame for the whole year. It is passed when grouping by year, and also when
    // the set has no MONAT column.
    fr_EA->SetMonat(dt.fieldByName(QStringLiteral("JAHR")).asInteger(),
                    Jahresweise() || !monat ? 0 : monat->asInteger());
}

const TcxStyle* Tam_qivStatistik_04::rowStyle(int row) const
{
    // A row outside the data, or a set without GESAMT, gets the normal style. A total of exactly 0
    // counts as positive, and -0.01 is already negative.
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
    // The window comes from the holder, and the callback lets the main window release it there, so
    // that a later call can start with a new one.
    main->ShowChild(instance.Get(), [] { instance.Release(); });
}
