/*
 * Shows the rows of VQ_BLZ in a browser list, with an info page for the current row. The two combo
 * boxes hold only keys; OpenData turns them and the type-ahead text into one SELECT, and a choice
 * in either box asks for a new load. New and edit leave the saving to the bank-code dialog and
 * reload the list only when something was saved. Deleting happens here, in the form's own
 * transaction, after a check that no address uses the code. One shared instance serves the whole
 * program.
 */
#include "cashbook/banks/am_blz.h"

#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "cashbook/banks/am_blz_eingabe.h"
#include "database/dm_delete.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/cache/dm_fast.h"
#include "services/dm_adr.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kTagPersist = 99;
constexpr int kTagButtonPanel = 77;

// The new box is appended to the layout of area, so area must already have one.
TQuyKeyComboBox* filterCombo(QWidget* area, const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption, area);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* combo = new TQuyKeyComboBox(box);
    combo->setObjectName(QLatin1String(name));
    QuySetTag(combo, kTagPersist);
    layout->addWidget(combo);
    area->layout()->addWidget(box);
    return combo;
}

} // namespace

Tam_BLZ::Tam_BLZ(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_BLZ"));
    setWindowTitle(QStringLiteral("Bankleitzahlen"));

    // Gives pa_Filter its layout, which filterCombo relies on, so this comes before the two calls.
    auto* area = new QHBoxLayout(pa_Filter);
    area->setContentsMargins(2, 2, 2, 2);
    cb_Filter = filterCombo(pa_Filter, "cb_Filter", QStringLiteral("Filter"));
    cb_OrderBy = filterCombo(pa_Filter, "cb_OrderBy", QStringLiteral("Sortierung"));
    area->addStretch(1);
    // Qt sends activated only when the user picks an entry, so filling the boxes in PARBeforeLaden
    // does not start a load through this connection.
    for (TQuyKeyComboBox* combo : {cb_Filter, cb_OrderBy})
        connect(combo, &QComboBox::activated, this, QuyGuard([this] { cb_FilterChange(); }));

    ts_BLZ = new QWidget(pc);
    ts_BLZ->setObjectName(QStringLiteral("ts_BLZ"));
    QuySetTag(ts_BLZ, kTagButtonPanel);
    auto* info = new QVBoxLayout(ts_BLZ);
    info->setContentsMargins(0, 0, 0, 0);
    rv_Info = new Tam_rvMinimal(
        ts_BLZ, [this] { BuildInfoPage(); }, 0, 200, 200);
    rv_Info->setObjectName(QStringLiteral("rv_Info"));
    info->addWidget(rv_Info);
    pc->addTab(ts_BLZ, QStringLiteral("Bankleitzahl"));

    // The handler already set is kept and called first; replacing it outright would drop what the
    // base class does after opening. The lambda holds its own copy, since dt.afterOpen is
    // overwritten on the next line.
    const fb::AbstractDataSet::Event afterOpen = dt.afterOpen;
    dt.afterOpen = [this, afterOpen](fb::AbstractDataSet& dataSet) {
        if (afterOpen)
            afterOpen(dataSet);
        if (fb::Field* kurz = dataSet.fields().find(QStringLiteral("KURZ")))
            kurz->setDisplayLabel(QStringLiteral("Bankname"));
        if (fb::Field* blz = dataSet.fields().find(QStringLiteral("BLZ")))
            blz->setDisplayLabel(QStringLiteral("Bankleitzahl"));
        // The column is hidden only in the grid. The field stays in the data set, where the row's
        // id is needed to edit, delete and find it again.
        const int id = gr->model()->columnOf(QStringLiteral("ID"));
        if (id >= 0)
            gr->model()->setColumnVisible(id, false);
    };
    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] { ax_NeuExecute(); }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] { ax_EditExecute(); }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { ax_DelExecute(); }));
    EnsureCreated();
}

void Tam_BLZ::ZymFormCreate()
{
    Td_cxBrowserY::ZymFormCreate();
    for (QAction* action : {ax_Neu, ax_Edit, ax_Del})
        action->setVisible(true);
}

void Tam_BLZ::PARBeforeLaden()
{
    Td_cxBrowserY::PARBeforeLaden();
    // Emptied first, so that a second call does not double the entries. The keys are what OpenData
    // evaluates, not the positions: the second entry has key 2 and the third key 1. Selecting the
    // first gives all codes, ordered by code.
    cb_Filter->Clear();
    cb_Filter->AddKeyInt(0, QStringLiteral("Alle BLZ"));
    cb_Filter->AddKeyInt(2, QStringLiteral("Verwendete BLZ"));
    cb_Filter->AddKeyInt(1, QStringLiteral("Nicht verwendete BLZ"));
    cb_Filter->SelectFirst();
    cb_OrderBy->Clear();
    cb_OrderBy->AddKeyInt(0, QStringLiteral("geordnet nach BLZ"));
    cb_OrderBy->AddKeyInt(1, QStringLiteral("geordnet nach Bankname"));
    cb_OrderBy->SelectFirst();
}

void Tam_BLZ::OpenData()
{
    if (IsUpdating)
        return;
    // The type-ahead text (upper case) is bound as a parameter, never written into the statement.
    QStringList conditions;
    // Each condition is collected on its own and joined with AND later. Typed text together with
    // key 2 gives "WHERE UPPER(KURZ) STARTING WITH :QUY_SUCH AND EXISTS(...)"; with neither, the
    // WHERE is left out.
    if (!SuchText().isEmpty())
        conditions << QStringLiteral("UPPER(KURZ) STARTING WITH :QUY_SUCH");
    switch (cb_Filter->KeyAsInteger()) {
    case 1:
        conditions << QStringLiteral("NOT EXISTS(SELECT * FROM VQ_ADR A WHERE A.BLZ=B.BLZ)");
        break;
    case 2:
        conditions << QStringLiteral("EXISTS(SELECT * FROM VQ_ADR A WHERE A.BLZ=B.BLZ)");
        break;
    default:
        break;
    }
    QString sql = QStringLiteral("SELECT * FROM VQ_BLZ B ");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") +
           (cb_OrderBy->KeyAsInteger() == 1 ? QStringLiteral("KURZ") : QStringLiteral("BLZ"));
    // The current id must be read before the statement is replaced and reopened, as the position
    // is lost then. 0 means there was no current row to return to.
    const int id = QuyIdOfSafe(&dt);
    QuySetSelectSQL(dt, sql);
    QuyOpenTraced(dt);
    if (id != 0)
        QuyLocateId(&dt, id);
}

void Tam_BLZ::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    rv_Info->Aufbauen();
}

void Tam_BLZ::BuildInfoPage()
{
    // Without a current row the page gets no lines.
    if (QuyIdOfSafe(&dt) == 0)
        return;
    rv_Info->AddZeile(QStringLiteral("BLZ"), dt.fieldByName(QStringLiteral("BLZ")).asString());
    rv_Info->AddZeile(QStringLiteral("Bankname"),
                      dt.fieldByName(QStringLiteral("KURZ")).asString());
}

void Tam_BLZ::cb_FilterChange()
{
    Load();
    gr->view()->setFocus();
}

// Reloads and then moves to the given row; 0 leaves the position to Load. A row that the filter in
// force excludes is not in the result and cannot be found.
void Tam_BLZ::reloadAt(int id)
{
    Load();
    if (id != 0 && dt.active())
        QuyLocateId(&dt, id);
    gr->view()->setFocus();
}

void Tam_BLZ::ax_NeuExecute()
{
    // New() gives 0 when the dialog was cancelled; the list then stays as it is.
    const int id = am_BLZEingabe()->New();
    if (id != 0)
        reloadAt(id);
}

void Tam_BLZ::ax_EditExecute()
{
    const int id = QuyIdOfSafe(&dt);
    if (id != 0 && am_BLZEingabe()->EditById(id))
        reloadAt(id);
}

void Tam_BLZ::ax_DelExecute()
{
    const int id = QuyIdOfSafe(&dt);
    if (id == 0)
        return;
    // Addresses refer to a bank by its code and not by the id, so the usage is counted with the
    // code.
    const QString blz = dt.fieldByName(QStringLiteral("BLZ")).asString();
    const int benutzt = dmAdr()->CountAdrWithBLZ(blz);
    if (benutzt > 0) {
        QuyInfoBox(QStringLiteral("Die Bankleitzahl wird ") + QString::number(benutzt) +
                   QStringLiteral(" mal benutzt\rund darf deshalb nicht gelöscht werden."));
        return;
    }
    if (!QuyConfirm(QStringLiteral("Wollen Sie die BLZ ") + blz + QStringLiteral(" - ") +
                    dt.fieldByName(QStringLiteral("KURZ")).asString() +
                    QStringLiteral(" löschen?")))
        return;
    // The commit comes before the cache is loaded again; otherwise a read in another transaction
    // would still find the deleted row. There is no row left to return to, hence reloadAt(0).
    dmDelete()->DeleteBLZ(Tr, id);
    QuyCommitRetaining(&Tr);
    dmFast()->LoadAll();
    reloadAt(0);
}

namespace {
// Stands at file level because am_BLZ() and FreeAm_BLZ() must work on the same instance.
TQuyInstance<Tam_BLZ> instance;
}

Tam_BLZ* am_BLZ()
{
    return instance.Get();
}

void FreeAm_BLZ()
{
    instance.Release();
}

void QuyShowBLZ(Td_MDIMain* main)
{
    // The release function goes along with the form, so the main window needs to know nothing
    // about how the instance is held.
    main->ShowChild(am_BLZ(), FreeAm_BLZ);
    am_BLZ()->Load();
}
