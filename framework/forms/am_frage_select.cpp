/*
 * Shows the rows of a select statement in a grid and asks whether to go on. Execute binds the
 * parameters, opens the data set, which triggers dtAfterOpen for the counts, and then runs the
 * dialog. It deletes nothing itself: the caller acts on the result.
 */
#include "framework/forms/am_frage_select.h"

#include "base/db/db_exec.h"
#include "base/text/number_format.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_instance.h"
#include "framework/models/data_set_model.h"

#include <QAction>
#include <QGroupBox>
#include <QVBoxLayout>

Tam_FrageSelect::Tam_FrageSelect(QWidget* owner) : Td_FormFIB(owner)
{
    auto* layout = new QVBoxLayout(ClientArea());
    bp = new QGroupBox(ClientArea());
    bp->setObjectName(QStringLiteral("bp"));
    layout->addWidget(bp);
    auto* panelLayout = new QVBoxLayout(bp);
    gr = new QuyGrid(bp);
    gr->setObjectName(QStringLiteral("gr"));
    panelLayout->addWidget(gr);
    gr->setDataSet(dt);
    QuyCxSetViewOptions(gr, true);
    gr->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Set before the first Execute, so that each opening of the data set refreshes the footer and
    // the title.
    dt->afterOpen = [this](fb::AbstractDataSet&) { dtAfterOpen(); };
    resize(520, 360);
}

bool Tam_FrageSelect::Execute(const QString& caption, const QString& selectStatement,
                              const Params& params)
{
    setWindowTitle(caption);
    ax_OK->setText(QStringLiteral("Löschen"));
    // The statement comes before the values, because the parameters are looked up by the names it
    // contains.
    QuySetSelectSQL(*dt, selectStatement);
    for (const auto& [name, value] : params)
        dt->param(name).setValue(value);
    QuyOpenTraced(*dt);
    const bool ok = ShowModal() == ModalResult::OK;
    // Closed on OK and on cancel alike, so the reused dialog does not hold on to the rows.
    dt->close();
    return ok;
}

void Tam_FrageSelect::dtAfterOpen()
{
    for (int column = 0; column < gr->model()->columnCount(); ++column) {
        // The count goes under the first visible column, as a footer on a hidden one would not be
        // seen.
        if (!gr->view()->isColumnHidden(column)) {
            QuyCxAddFooterCount(gr, column);
            break;
        }
    }
    bp->setTitle(
        QuyCountText(dt->recordCount(), QStringLiteral("Datensatz"), QStringLiteral("Datensätze")) +
        QStringLiteral(" ausgewählt."));
}

Tam_FrageSelect* am_FrageSelect()
{
    static TQuyInstance<Tam_FrageSelect> instance;
    return instance.Get();
}
