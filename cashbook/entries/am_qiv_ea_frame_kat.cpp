/*
 * Shows a budget chart below the entry list that follows the current entry. The recordChanged
 * signal of the base frame drives showBudget, which takes category and date from the current row
 * and looks up the matching budget. With a current entry either the chart or the text line is
 * visible, without one neither.
 */
#include "cashbook/entries/am_qiv_ea_frame_kat.h"

#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/ui/qt_edge.h"
#include "cashbook/budget/am_qiv_budget_eingabe.h"
#include "cashbook/charts/charts.h"
#include "framework/forms/form_parts.h"
#include "framework/tools/tools_budget_bar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

Tam_QivEAFrameKAT::Tam_QivEAFrameKAT(QWidget* parent) : Tam_QivEAFrame(parent)
{
    setObjectName(QStringLiteral("am_QivEAFrameKAT"));
    pa_Budget = new QWidget(this);
    pa_Budget->setObjectName(QStringLiteral("pa_Budget"));
    auto* budget = new QVBoxLayout(pa_Budget);
    budget->setContentsMargins(0, 0, 0, 0);
    lb_Budget = new QLabel(pa_Budget);
    lb_Budget->setObjectName(QStringLiteral("lb_Budget"));
    budget->addWidget(lb_Budget);
    ch_Budget = ChartModule().NewBudgetChart(pa_Budget);
    QWidget* chart = ch_Budget->Widget();
    chart->setObjectName(QStringLiteral("ch_Budget"));
    chart->setMinimumHeight(120);
    budget->addWidget(chart);
    // Below the grid, above the export bar.
    auto* frame = static_cast<QVBoxLayout*>(layout());
    // Inserting at the position of pa_Bottom pushes that bar down. The base frame's layout must be
    // a QVBoxLayout for this.
    frame->insertWidget(frame->indexOf(pa_Bottom), pa_Budget);

    ax_BudgetBearbeiten =
        QuyNewFormAction(this, "ax_BudgetBearbeiten", QStringLiteral("Budget bearbeiten"));
    pu->insertAction(pu->actions().value(0), ax_BudgetBearbeiten);
    connect(ax_BudgetBearbeiten, &QAction::triggered, this, QuyGuard([this] {
                if (CurrentId() == 0)
                    return;
                am_qivBudgetEingabe()->NewBudget(
                    dt.fieldByName(QStringLiteral("KAT_ID")).asInteger(),
                    dt.fieldByName(QStringLiteral("DATUM")).asDateTime());
                // Entering a budget does not change the current entry, so no signal arrives and
                // the chart is renewed by hand.
                showBudget();
            }));
    connect(this, &Tam_QivEAFrame::recordChanged, this, QuyGuard([this] { showBudget(); }));
    showBudget();
}

void Tam_QivEAFrameKAT::showBudget()
{
    // Bars of the previous entry must not remain when the new one has no budget.
    ch_Budget->SetBalken({});
    if (CurrentId() == 0) {
        lb_Budget->hide();
        ch_Budget->Widget()->hide();
        return;
    }
    const int katId = dt.fieldByName(QStringLiteral("KAT_ID")).asInteger();
    // Budget periods count in whole days. With its time, an entry of 31 March 14:30 would lie
    // after a BIS of 31 March and miss its budget.
    const TDateTime datum = dt.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart();
    bool found = false;
    if (katId != 0) {
        // A budget without an end stays open.
        QuySetSQL(qu, QStringLiteral(
                          "SELECT B.BUDGET, (SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.KAT_ID = "
                          "B.KAT_ID AND E.DATUM >= B.VON AND (B.BIS IS NULL OR E.DATUM <= B.BIS)) "
                          "AS IST FROM VQ_QIVUDGET B WHERE B.KAT_ID = :KAT_ID AND B.VON <= :DATUM "
                          "AND (B.BIS IS NULL OR B.BIS >= :DATUM) ORDER BY B.VON DESC, B.ID"));
        QuySetParamInt(qu, QStringLiteral("KAT_ID"), katId);
        QuySetParamDate(qu, QStringLiteral("DATUM"), datum);
        QuyExecQuery(qu);
        // Only the first row is read, so of overlapping budgets the one that began last wins: with
        // budgets from 1 January and 1 March, an entry of 10 April takes the one from March. Equal
        // starts go to the lower id.
        found = !qu.eof();
        if (found)
            ch_Budget->SetBalken(BudgetBalken(qu.field(1).asCurrency(), qu.field(0).asCurrency()));
        qu.close();
    }
    ch_Budget->Widget()->setVisible(found);
    lb_Budget->setVisible(!found);
    lb_Budget->setText(found ? QString()
                             : QStringLiteral("Kein Budget für ") + QuyDateToStr(datum) +
                                   QStringLiteral(" verfügbar."));
}
