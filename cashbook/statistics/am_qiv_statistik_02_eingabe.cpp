/*
 * Lets a user edit one statistic in a two-page wizard and stores it as a header row plus a tree of
 * lines. EditStatistik drives a run: Prepare loads or makes the header row, the modal wizard edits
 * it, and then either Save and a commit or a rollback ends it. Leaving the first page settles
 * Quelle and loads the item list and the tree, so nothing on the second page works before that
 * step. A drag from the list to the tree passes its item through DragKey and DragText, while
 * eventFilter judges the direction by the drag's format.
 */
#include "cashbook/statistics/am_qiv_statistik_02_eingabe.h"

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/import/qiv_statx_knoten.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_baum.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_list_box.h"
#include "framework/controls/zym_wizard.h"
#include "framework/controls/zym_wizard_page.h"
#include "framework/forms/am_eingabe_zym_edit.h"
#include "framework/forms/form_instance.h"
#include "framework/tools/tools_checks.h"
#include "services/tables/qiv_statx_rows.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

const QString kTabelle = QStringLiteral("VQ_QIVSTAT");

// The box gets its layout here, so the page builders can call layout()->addWidget on it without a
// null check.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    new QVBoxLayout(box);
    return box;
}

TQuyInstance<Tam_qivStatistik_02_Eingabe> instance;

} // namespace

Tam_qivStatistik_02_Eingabe::Tam_qivStatistik_02_Eingabe(QWidget* owner)
    : Td_FormFIBWizard(owner), dt_L(&Tr)
{
    setObjectName(QStringLiteral("am_qivStatistik_02_Eingabe"));
    setWindowTitle(QStringLiteral("Eigene Statistik einrichten"));
    dt_L.setObjectName(QStringLiteral("dt_L"));
    buildPage1();
    buildPage2();
    wz->BtnNext()->SetLast_Caption(QStringLiteral("Speichern"));
    wz->BtnNext()->SetLast_TAction(true);
    // The last button only ends the dialog with OK. Lines are written afterwards in EditStatistik,
    // once ShowModal has returned.
    wz->OnLastAction = [this](TZymWizard*) {
        SetModalResult(ModalResult::OK);
        close();
    };
    // Runs before each post of the header row, so the time and user are those of the latest post,
    // not just of the first one. The bare row that Prepare posts for a new statistic is stamped
    // this way too.
    dt->beforePost = [](fb::AbstractDataSet& row) {
        row.fieldByName(QStringLiteral("ERSTELLTAM")).setAsDateTime(QuyNow());
        row.fieldByName(QStringLiteral("ERSTELLTVON")).setAsInteger(Datenbank()->BearbeiterID);
    };
    resize(640, 480);
}

void Tam_qivStatistik_02_Eingabe::buildPage1()
{
    ts_Allgemein = new TZymWizardPage(wz);
    ts_Allgemein->setObjectName(QStringLiteral("ts_Allgemein"));
    auto* layout = new QVBoxLayout(ts_Allgemein);
    gb_Kurz = groupBox(ts_Allgemein, "gb_Kurz", QStringLiteral("Kurzname"));
    ed_Kurz = new TDBEdit(gb_Kurz);
    ed_Kurz->setObjectName(QStringLiteral("ed_Kurz"));
    ed_Kurz->SetDataField(QStringLiteral("KURZ"));
    gb_Bez = groupBox(ts_Allgemein, "gb_Bez", QStringLiteral("Bezeichnung"));
    ed_Bez = new TDBEdit(gb_Bez);
    ed_Bez->setObjectName(QStringLiteral("ed_Bez"));
    ed_Bez->SetDataField(QStringLiteral("BEZ"));
    gb_Quelle = groupBox(ts_Allgemein, "gb_Quelle",
                         QStringLiteral("Was soll in der Statistik ausgewertet werden?"));
    cb_Quelle = new TQuyDBKeyComboBox(gb_Quelle);
    cb_Quelle->setObjectName(QStringLiteral("cb_Quelle"));
    cb_Quelle->SetDataField(QStringLiteral("WOFUER"));
    for (TDBEdit* edit : {ed_Kurz, ed_Bez})
        edit->SetDataSource(dt);
    cb_Quelle->SetDataSource(dt);
    gb_Kurz->layout()->addWidget(ed_Kurz);
    gb_Bez->layout()->addWidget(ed_Bez);
    gb_Quelle->layout()->addWidget(cb_Quelle);
    for (QGroupBox* box : {gb_Kurz, gb_Bez, gb_Quelle})
        layout->addWidget(box);
    layout->addStretch(1);
    ts_Allgemein->OnChanging = [this](TZymWizardPage*, bool& allowChange) {
        page1Changing(allowChange);
    };
}

void Tam_qivStatistik_02_Eingabe::buildPage2()
{
    ts_Baum = new TZymWizardPage(wz);
    ts_Baum->setObjectName(QStringLiteral("ts_Baum"));
    auto* layout = new QHBoxLayout(ts_Baum);
    gb_Links =
        groupBox(ts_Baum, "gb_Links", QStringLiteral("gewünschte Einträge nach rechts ziehen"));
    bp_L = new TQuyKeyListBox(gb_Links);
    bp_L->setObjectName(QStringLiteral("bp_L"));
    bp_L->setAcceptDrops(true);
    bp_L->installEventFilter(this);
    bp_L->viewport()->installEventFilter(this);
    gb_Links->layout()->addWidget(bp_L);
    gb_Rechts =
        groupBox(ts_Baum, "gb_Rechts", QStringLiteral("unerwünschte Einträge nach links ziehen"));
    baum = new TQuyBaum(gb_Rechts);
    baum->setObjectName(QStringLiteral("baum"));
    baum->installEventFilter(this);
    baum->viewport()->installEventFilter(this);
    gb_Rechts->layout()->addWidget(baum);
    layout->addWidget(gb_Links, 1);
    layout->addWidget(gb_Rechts, 1);

    baum->OnNeuerEintrag = [this](TQuyBaum*) { neuerEintrag(false); };
    baum->OnNeuerUnterEintrag = [this](TQuyBaum*) { neuerEintrag(true); };
    baum->OnEintragDelete = [](TQuyBaum*, TQuyBaumObj*, bool) { return true; };
    // The cast needs each node of the tree to be a TQIVStatX_Knoten. addKnoten makes no other
    // kind, and any new way of filling this tree must keep to that.
    baum->OnKnotenSpeichern = [this](TQuyBaum*, int level, TQuyBaumObj* knoten) {
        saveKnoten(static_cast<TQIVStatX_Knoten*>(knoten), level);
    };
}

void Tam_qivStatistik_02_Eingabe::ZymFormCreate()
{
    cb_Quelle->Clear();
    cb_Quelle->AddKey(QString(), QStringLiteral("[nicht zugeordnet]"));
    cb_Quelle->AddKeyInt(QivStatQuelleKategorie, QStringLiteral("Statistik aus Kategorien"));
    cb_Quelle->AddKeyInt(QivStatQuelleKostenstelle, QStringLiteral("Statistik aus Kostenstellen"));
    Td_FormFIBWizard::ZymFormCreate();
}

bool Tam_qivStatistik_02_Eingabe::EditStatistik(int id)
{
    EnsureCreated();
    StatistikId = id;
    Prepare();
    // The window is used again for later calls and may still stand on the second page. Starting on
    // the first makes the user pass page1Changing again, which refills the tree and the list that
    // Prepare has just emptied.
    wz->SetActivePage(ts_Allgemein);
    if (ShowModal() != ModalResult::OK) {
        // An edit still open is dropped first, then the rollback takes back what was already
        // posted, such as the fields posted on leaving the first page. Save has not run at this
        // point, so no line has been touched.
        QuyCancelIfEditing(*dt);
        QuyRollbackRetaining(&Tr);
        return false;
    }
    // Lines are written before the commit, so that header and lines become visible to others
    // together.
    Save();
    QuyCommitRetaining(&Tr);
    return true;
}

int Tam_qivStatistik_02_Eingabe::NewStatistik()
{
    // Id 0 is expected to match no row, which makes Prepare create one and put its real id into
    // StatistikId. The member therefore has to be read after EditStatistik has returned, as it is
    // here.
    return EditStatistik(0) ? StatistikId : 0;
}

void Tam_qivStatistik_02_Eingabe::Prepare()
{
    QuyCancelIfEditing(*dt);
    // The test is whether a row was found, not whether the id is 0: an id whose row no longer
    // exists also leads to a new header under a new id. After the post the set is reopened by that
    // id, so that dt stands on the stored row.
    if (QuyOpenById(*dt, kTabelle, StatistikId) == 0) {
        dt->append();
        StatistikId = Datenbank()->NextId(kTabelle, 0);
        dt->fieldByName(QStringLiteral("ID")).setAsInteger(StatistikId);
        dt->post();
        QuyOpenById(*dt, kTabelle, StatistikId);
    }
    // Both stay empty until the first page is left, because their contents depend on the source
    // chosen there.
    baum->Clear();
    bp_L->Clear();
}

void Tam_qivStatistik_02_Eingabe::page1Changing(bool& allowChange)
{
    // Posting first lets the checks below read what the row really holds. The change is refused
    // from the outset, so an early return or an exception keeps the user on this page.
    QuyPostIfEditing(*dt);
    allowChange = false;
    // A true from CheckFieldFilled means that the field did not pass. The chain stops at the first
    // such field, so the ones after it are not looked at until it is filled.
    if (CheckFieldFilled(dt->fieldByName(QStringLiteral("KURZ")), gb_Kurz->title(), ed_Kurz) ||
        CheckFieldFilled(dt->fieldByName(QStringLiteral("BEZ")), gb_Bez->title(), ed_Bez) ||
        CheckFieldFilled(dt->fieldByName(QStringLiteral("WOFUER")), gb_Quelle->title(), cb_Quelle))
        return;
    allowChange = true;
    Quelle = dt->fieldByName(QStringLiteral("WOFUER")).asInteger();
    const bool kategorien = Quelle == QivStatQuelleKategorie;
    // Any source other than categories reads the cost centres, so a third source would need a
    // branch of its own. The rows are copied into the list box as id and short name, after which
    // the query can be closed.
    QuyOpenSQL(dt_L,
               kategorien ? QStringLiteral("SELECT ID,KURZ FROM VQ_QIVKAT ORDER BY KURZ,ID")
                          : QStringLiteral("SELECT ID,KURZ FROM VQ_QIVKST ORDER BY KURZ,ID"),
               true);
    bp_L->Clear();
    for (dt_L.first(); !dt_L.eof(); dt_L.next())
        bp_L->AddKeyInt(dt_L.fieldByName(QStringLiteral("ID")).asInteger(),
                        dt_L.fieldByName(QStringLiteral("KURZ")).asString());
    dt_L.close();
    TdmQIV::LoadStatistikBaum(*qu, baum, Quelle, StatistikId);
    // A tree without lines gets one heading named after the statistic. It gives the first dropped
    // item a line to go below.
    if (baum->Count() == 0)
        addKnoten(0, dt->fieldByName(QStringLiteral("KURZ")).asString(), false);
}

// A quelleId of 0 marks a free heading, any other value is the id of the category or cost centre.
// Quelle is taken from the member, so page1Changing must have set it. The tree takes over the
// node.
void Tam_qivStatistik_02_Eingabe::addKnoten(int quelleId, const QString& text, bool unter)
{
    auto knoten = std::make_unique<TQIVStatX_Knoten>();
    knoten->SetText(text);
    knoten->Quelle = Quelle;
    knoten->QuelleId = quelleId;
    if (unter)
        baum->AddUnterEintrag(std::move(knoten));
    else
        baum->AddEintrag(std::move(knoten));
}

void Tam_qivStatistik_02_Eingabe::neuerEintrag(bool unter)
{
    QString text;
    if (am_EingabeZymEdit()->Execute(unter ? QStringLiteral("Neuer Untereintrag")
                                           : QStringLiteral("Neuer Eintrag"),
                                     text, 0))
        addKnoten(0, text, unter);
}

QString Tam_qivStatistik_02_Eingabe::ListItemMimeType()
{
    return QStringLiteral("application/x-vt-statistik-eintrag");
}

bool Tam_qivStatistik_02_Eingabe::bp_LMouseDown(int row)
{
    const QListWidgetItem* item = bp_L->item(row);
    // A press below the last line comes with row -1, for which item() gives null and the key
    // becomes 0. A blank key also turns into 0, while a key of "42" gives 42 and allows the drag.
    DragKey = item ? bp_L->KeyList().value(row).toInt() : 0;
    DragText = item ? item->text() : QString();
    return DragKey != 0;
}

void Tam_qivStatistik_02_Eingabe::startListDrag()
{
    auto* mime = new QMimeData;
    mime->setData(ListItemMimeType(), QByteArray::number(DragKey));
    auto* drag = new QDrag(bp_L);
    drag->setMimeData(mime);
    // exec runs until the button is released, so the drop on the tree is handled inside this call.
    // The tree reads DragKey and DragText, and the format in the mime data merely tells it that
    // the drag came from the list. Qt disposes of the drag object and its data.
    drag->exec(Qt::CopyAction);
}

// Exceptions must not travel through Qt's event dispatch, so they are shown here and the event
// counts as handled.
bool Tam_qivStatistik_02_Eingabe::eventFilter(QObject* watched, QEvent* event)
try {
    const QEvent::Type type = event->type();
    // Drags reach the list's or the tree's view port, or the control when that refuses drops.
    if (watched == bp_L || watched == bp_L->viewport()) {
        // Only the view port is considered, since indexAt expects its coordinates. When a drag was
        // started the press is swallowed, so the list itself does not react to it.
        if (type == QEvent::MouseButtonPress && watched == bp_L->viewport()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                bp_LMouseDown(bp_L->indexAt(mouse->position().toPoint()).row())) {
                startListDrag();
                return true;
            }
        } else if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            // Only a line of the tree may come back: it leaves the statistic.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            drag->setAccepted(!drag->mimeData()->hasFormat(ListItemMimeType()));
            return true;
        } else if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasFormat(ListItemMimeType()))
                baum->DeleteSelected();
            // A drag source in Qt may take an accepted move as leave to remove the item itself.
            // The selected line has already been deleted here, so the drop is reported as ignored.
            drop->ignore();
            return true;
        }
    } else if ((watched == baum || watched == baum->viewport()) &&
               (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        // Enter and move events derive from QDropEvent in Qt, so one cast serves all three types.
        // Without the list's format the drag is not ours, and it goes on to the default handling.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasFormat(ListItemMimeType()))
            return Td_FormFIBWizard::eventFilter(watched, event);
        if (type != QEvent::Drop) {
            drag->setAccepted(DragKey != 0);
        } else if (DragKey != 0) {
            // Dropped on free space there is no target, and the current selection decides the
            // place instead. An item dropped on a line of level 0 lands at level 1 below it;
            // dropped on a line of level 1 it is added beside it, at level 1 as well.
            if (QTreeWidgetItem* target = baum->itemAt(drag->position().toPoint()))
                baum->setCurrentItem(target);
            // A line on the top level is never shown: an item dropped there goes below it.
            const TQuyBaumObj* selected = baum->SelectedObj();
            addKnoten(DragKey, DragText, selected && selected->Ebene == 0);
            // Clearing the key makes a drop count once, since a second drop event without a new
            // press then adds nothing.
            DragKey = 0;
            drag->acceptProposedAction();
        }
        return true;
    }
    return Td_FormFIBWizard::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Tam_qivStatistik_02_Eingabe::Save()
{
    QuyPostIfEditing(*dt);
    QivStatXRows zeilen(*qu->transaction(), StatistikId);
    // The order matters: stored lines are marked, the tree writes its nodes over them through
    // saveKnoten, and what is still marked goes. With five stored lines and three nodes, three are
    // overwritten and two removed; with seven nodes, five are overwritten and two made.
    zeilen.markStale();
    baum->RefreshNodes();
    zeilen.removeStale();
}

void Tam_qivStatistik_02_Eingabe::saveKnoten(TQIVStatX_Knoten* knoten, int ebene)
{
    // A stale line of the statistic is overwritten before a new one is made.
    QivStatXRows(*qu->transaction(), StatistikId)
        .write({.text = knoten->Text(),
                .quelle = Quelle,
                .quelleId = knoten->QuelleId,
                .vaterId = knoten->VaterId,
                .lfdNr = knoten->LfdNr,
                .ebene = ebene});
}

Tam_qivStatistik_02_Eingabe* am_qivStatistik_02_Eingabe()
{
    return instance.Get();
}
