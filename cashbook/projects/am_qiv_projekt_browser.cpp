/*
 * Lists the projects as an indented tree and shows, for the current row, a page of sums and the
 * entries belonging to it. OpenData reads the rows, the afterOpen handler dresses the columns, and
 * RecordChanged passes the current id to the entry frame and has the info page rebuilt. New, edit
 * and copy run through the project form and, like deletion, end with a reload. An id of 0 means no
 * current project throughout, and the actions that need one then do nothing. The info page and the
 * check before deletion share the query qu, which each closes when done.
 */
#include "cashbook/projects/am_qiv_projekt_browser.h"

#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "cashbook/projects/am_qiv_projekt_eingabe.h"
#include "cashbook/projects/am_qiv_projektblatt.h"
#include "database/field_display.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/tables/qiv_projekt_rows.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTagButtonPanel = 77;
// What the tab, the view's frame and its scroll bar take beside the page.
constexpr int kPageFrame = 40;

const QString kKurz = QStringLiteral("KURZ");

// Hidden in the grid but still needed in the dataset: EBENE drives the indentation, and OBER_ID
// and OBER_KURZ feed the info page.
const char* const kHiddenFields[] = {"ID",        "OBER_ID",    "BEM",   "OBER_KURZ",
                                     "ERFASSTAM", "ERFASSTVON", "EBENE", "LFDNR"};

} // namespace

Tam_qivProjektBrowser::Tam_qivProjektBrowser(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_qivProjektBrowser"));
    setWindowTitle(QStringLiteral("Qiv-Projekte"));
    pa_FilterGrund->setVisible(false);

    pc_Projekt = new QWidget(pc);
    pc_Projekt->setObjectName(QStringLiteral("pc_Projekt"));
    QuySetTag(pc_Projekt, kTagButtonPanel);
    auto* sheet = new QVBoxLayout(pc_Projekt);
    sheet->setContentsMargins(0, 0, 0, 0);

    pa_Projekt = new QWidget(pc_Projekt);
    pa_Projekt->setObjectName(QStringLiteral("pa_Projekt"));
    auto* top = new QVBoxLayout(pa_Projekt);
    top->setContentsMargins(0, 0, 0, 0);
    ax_DruckProjektblatt = new QAction(QStringLiteral("Druck Projektblatt"), this);
    ax_DruckProjektblatt->setObjectName(QStringLiteral("ax_DruckProjektblatt"));
    addAction(ax_DruckProjektblatt);
    auto* druck = new QPushButton(ax_DruckProjektblatt->text(), pa_Projekt);
    druck->setObjectName(QStringLiteral("bb_DruckProjektblatt"));
    // The button only triggers the action, so the print logic is connected once, to the action,
    // and serves both.
    connect(druck, &QPushButton::clicked, ax_DruckProjektblatt, &QAction::trigger);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(druck);
    buttons->addStretch();
    top->addLayout(buttons);
    // The page is filled by callback: buildInfoPage adds its lines while rv_Info builds itself, so
    // it is not called directly from here.
    rv_Info = new Tam_rvMinimal(
        pa_Projekt, [this] { buildInfoPage(); }, 200, 400, 0);
    rv_Info->setObjectName(QStringLiteral("rv_Info"));
    top->addWidget(rv_Info);
    sheet->addWidget(pa_Projekt);

    gb_EA = new QGroupBox(QStringLiteral("E/A zum Projekt"), pc_Projekt);
    gb_EA->setObjectName(QStringLiteral("gb_EA"));
    auto* ea = new QVBoxLayout(gb_EA);
    ea->setContentsMargins(2, 2, 2, 2);
    fr_EA = new Tam_QivEAFrame(gb_EA);
    fr_EA->setObjectName(QStringLiteral("fr_EA"));
    ea->addWidget(fr_EA);
    sheet->addWidget(gb_EA, 1);
    pc->addTab(pc_Projekt, QStringLiteral("Projekt"));
    // The page right-aligns the sums at its full width: the pane opens wide enough to show them.
    const int pageWidth = rv_Info->Width1() + rv_Info->Width2() + rv_Info->Width3();
    // The list keeps its present width, and only the pane beside it is sized from the page's three
    // columns plus the frame.
    Splitter1->setSizes({Splitter1->sizes().value(0), pageWidth + kPageFrame});

    // The form returns the id of the new project, or 0 if none was created; in that case the list
    // is not read again. The focus goes back to the grid either way.
    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] {
                const int id = am_qivProjektEingabe()->NewProjekt();
                if (id != 0)
                    loadAndLocate(id);
                gr->view()->setFocus();
            }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] {
                const int id = currentId();
                if (id != 0 && am_qivProjektEingabe()->EditProjekt(id))
                    loadAndLocate(id);
                gr->view()->setFocus();
            }));
    // Without a current row the form is not opened at all. After a successful copy the cursor goes
    // to the copy, not to the original.
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] {
                const int id = currentId();
                const int copy = id != 0 ? am_qivProjektEingabe()->CopyProjekt(id) : 0;
                if (copy != 0)
                    loadAndLocate(copy);
                gr->view()->setFocus();
            }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] {
                deleteProjekt();
                gr->view()->setFocus();
            }));
    connect(ax_DruckProjektblatt, &QAction::triggered, this, QuyGuard([this] {
                if (const int id = currentId(); id != 0)
                    am_qivProjektblatt()->DruckeProjektblatt(id);
            }));
    // Installed before the first opening, since afterOpen acts only on openings that follow it.
    defineFields();
    EnsureCreated();
}

// The base step runs first, so the back message and the visibility of the four actions set here
// have the last word.
void Tam_qivProjektBrowser::ZymFormCreate()
{
    Td_cxBrowserY::ZymFormCreate();
    BackMessage = QuyMsgAnfangStatistik;
    for (QAction* action : {ax_Neu, ax_Edit, ax_Del, ax_Kopie})
        action->setVisible(true);
}

void Tam_qivProjektBrowser::defineFields()
{
    // The handler already present is kept and called first; assigning without it would drop what
    // the base class does after opening.
    const fb::AbstractDataSet::Event listOpened = dt.afterOpen;
    dt.afterOpen = [this, listOpened](fb::AbstractDataSet& list) {
        if (listOpened)
            listOpened(list);
        if (fb::Field* kurz = list.findField(kKurz)) {
            SetKurznameField(kurz, QStringLiteral("Projektname"), 40);
            // Each level of the tree one dash more in front of the name.
            kurz->setOnGetText([](const fb::Field& field) {
                // Changes the displayed text only: an EBENE of 2 puts "--" in front of the name,
                // while asString still gives the bare name that the info page and the messages
                // use. The level is read from the row the field currently stands on, and a result
                // without EBENE counts as level 0.
                const fb::Field* ebene = field.dataSet()->findField(QStringLiteral("EBENE"));
                const int level = ebene ? ebene->asInteger() : 0;
                return QuyJoin(QuyRepeatChar(u'-', level), field.asString(), QStringLiteral(" "));
            });
        }
        SetBezeichnungField(list.findField(QStringLiteral("BEZ")),
                            QStringLiteral("Projektbezeichnung"), 50);
        DataSetModel* model = gr->model();
        // Columns are looked up by name on each opening, and a field missing from the result is
        // skipped.
        for (const char* name : kHiddenFields)
            if (const int column = model->columnOf(QLatin1String(name)); column >= 0)
                model->setColumnVisible(column, false);
    };
}

void Tam_qivProjektBrowser::OpenData()
{
    if (IsUpdating)
        return;
    QString sql = QStringLiteral("SELECT * FROM VQ_VIEW_QIVPROJEKT_RX(NULL,NULL,NULL) P");
    // Remembered before the dataset is reopened, because the new result starts without the old
    // position. It is used at the end to return to the same project.
    const int id = QuyIdOfSafe(&dt);
    // A single requested project takes precedence over the search text, and with one row at most
    // the ordering is not needed.
    if (SingleId != 0) {
        sql += QStringLiteral(" WHERE P.ID = ") + QString::number(SingleId);
    } else {
        const QString search = SuchBedingung(QStringLiteral("P.KURZ"));
        if (!search.isEmpty())
            sql += QStringLiteral(" WHERE ") + search;
        // LFDNR carries the tree order, so sorting by name here would tear sub-projects away from
        // their parents.
        sql += QStringLiteral("  ORDER BY P.LFDNR,P.ID");
    }
    QuyOpenSQLShown(dt, sql, true);
    if (id != 0)
        QuyLocateId(&dt, id);
}

int Tam_qivProjektBrowser::currentId() const
{
    return QuyIdOfSafe(&dt);
}

// Locating has to follow the reload, since a new or copied project is not among the old rows. If
// the list is not open afterwards, the position is left alone.
void Tam_qivProjektBrowser::loadAndLocate(int id)
{
    Load();
    if (id != 0 && dt.active())
        QuyLocateId(&dt, id);
}

// Id 0 is passed on as well, so the entry frame does not keep showing the previous project when
// the list becomes empty.
void Tam_qivProjektBrowser::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    fr_EA->SetArt(Tam_QivEAFrame::Projekt, currentId());
    rv_Info->Aufbauen();
}

void Tam_qivProjektBrowser::buildInfoPage()
{
    const int id = currentId();
    if (id == 0)
        return;
    rv_Info->AddZeileWertFett(QStringLiteral("Projekt"), dt.fieldByName(kKurz).asString());
    rv_Info->AddZeile(QString(), dt.fieldByName(QStringLiteral("BEZ")).asString());
    // A main project has no parent id, which reads as 0, and so gets no "gehört zu" line.
    if (dt.fieldByName(QStringLiteral("OBER_ID")).asInteger() != 0)
        rv_Info->AddZeile(QStringLiteral("gehört zu"),
                          dt.fieldByName(QStringLiteral("OBER_KURZ")).asString());
    rv_Info->AddBreak();
    // The project's own entries; those of its sub-projects are listed below, not summed here.
    qu.close();
    // Balance, income and expenses come from one statement. The inner E hides the outer one, so
    // the sub-selects do not depend on the outer row and the statement needs no GROUP BY. Being an
    // aggregate, it returns one row even for a project without entries.
    qu.setSql(QStringLiteral(
        "SELECT SUM(BETRAG), (SELECT SUM(BETRAG) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = :ID AND "
        "BETRAG > 0), (SELECT SUM(BETRAG) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = :ID AND "
        "BETRAG < 0) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = :ID"));
    qu.param(QStringLiteral("ID")).setAsInteger(id);
    qu.execute();
    const Currency saldo = qu.field(0).asCurrency();
    const Currency einnahmen = qu.field(1).asCurrency();
    const Currency ausgaben = qu.field(2).asCurrency();
    qu.close();
    rv_Info->AddZeileStil(QStringLiteral("Einnahmen"), QuyFormatN(einnahmen), 0);
    // The expense sum is negative and is shown without its sign: entries of 500 and -120 print
    // 500, 120 and a balance of 380.
    rv_Info->AddZeileStil(QStringLiteral("Ausgaben"), QuyFormatN(-ausgaben), 0);
    rv_Info->AddZeileStil(QStringLiteral("Saldo"), QuyFormatN(saldo), 0);
}

void Tam_qivProjektBrowser::deleteProjekt()
{
    const int id = currentId();
    if (id == 0)
        return;
    qu.close();
    // Sub-projects are asked from the table and not looked up in the grid, which may be narrowed
    // by a search or to a single project and so not show them.
    qu.setSql(QStringLiteral("SELECT KURZ FROM VQ_QIVPROJEKT WHERE OBER_ID = :ID ORDER BY KURZ"));
    qu.param(QStringLiteral("ID")).setAsInteger(id);
    qu.execute();
    QStringList unterprojekte;
    for (; !qu.eof(); qu.next())
        unterprojekte << qu.field(0).asString();
    qu.close();
    if (!unterprojekte.isEmpty()) {
        QuyInfoBox(QStringLiteral("Das Projekt ") + dt.fieldByName(kKurz).asString() +
                   QStringLiteral(" kann nicht gelöscht werden, solange es Unterprojekte "
                                  "hat:\r\r") +
                   unterprojekte.join(u'\r'));
        return;
    }
    // Asked only after the sub-project check, so nobody confirms a deletion that is then refused.
    if (!QuyAskYesNo(QStringLiteral("Soll der Datensatz gelöscht werden ?")))
        return;
    // The list comes from a procedure and cannot delete its rows; the entries keep theirs.
    QivProjektRows(Tr).remove(id);
    // Makes the deletion permanent while keeping the transaction's context open, so the list and
    // queries on it can go on. The reload then removes the row from the grid.
    Tr.commitRetaining();
    Load();
}

namespace {
TQuyInstance<Tam_qivProjektBrowser> instance;
}

void QuyShowProjekte(Td_MDIMain* main)
{
    // The callback handed over releases the shared instance. The refresh comes after showing, so a
    // window that was already open gets current rows too.
    main->ShowChild(instance.Get(), [] { instance.Release(); });
    instance.Get()->Refresh();
}
