/*
 * Runs the list window for one code table, whose table name, entry column and nouns come from
 * art_. Loading refills the filter, BuildSQL sets the editing right and OpenData turns filter and
 * search into a statement for dt. A change of the current row reaches RecordChanged, which renames
 * the entries tab and refreshes the visible tab: the info page, the entries in dt_EA or a tab of a
 * derived class. New, edit and copy go through virtual methods that return an id or success, after
 * which LoadAndLocate reloads the list and returns to the row.
 */
#include "cashbook/codes/qiv_code_browser.h"

#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/text/string_join.h"
#include "base/ui/qt_edge.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/entries/qiv_ea_rows.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_panel.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/dm_recht.h"
#include "services/tools/tools_records.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kTagPersist = 99;
constexpr int kTagButtonPanel = 77;
constexpr int kRechtVerwalten = 1401;

} // namespace

TqivCodeBrowser::TqivCodeBrowser(const Art& art, QWidget* owner)
    : Td_cxBrowserY(owner), dt_EA(&Tr), art_(art)
{
    setWindowTitle(art_.plural);
    dt_EA.setObjectName(QStringLiteral("dt_EA"));

    auto* filter = new QHBoxLayout(pa_Filter);
    filter->setContentsMargins(2, 2, 2, 2);
    cb_Filter = new TQuyKeyComboBox(pa_Filter);
    cb_Filter->setObjectName(QStringLiteral("cb_Filter"));
    QuySetTag(cb_Filter, kTagPersist);
    filter->addWidget(cb_Filter, 1);
    // A new choice reloads the list; OpenData then reads the key from the box.
    connect(cb_Filter, &TQuyKeyComboBox::changed, this, QuyGuard([this] { Load(); }));

    pc_Code = new QWidget(pc);
    pc_Code->setObjectName(art_.table == QLatin1String("VQ_QIVKAT") ? QStringLiteral("pc_QIVKAT")
                                                                    : QStringLiteral("pc_QIVKST"));
    QuySetTag(pc_Code, kTagButtonPanel);
    auto* info = new QVBoxLayout(pc_Code);
    info->setContentsMargins(0, 0, 0, 0);
    rv_Info = new Tam_rvMinimal(
        pc_Code, [this] { buildInfoPage(); }, 80, 400, 0);
    rv_Info->setObjectName(QStringLiteral("rv_Info"));
    info->addWidget(rv_Info);
    pc->addTab(pc_Code, art_.noun);

    pc_EA = new QWidget(pc);
    pc_EA->setObjectName(QStringLiteral("pc_EA"));
    auto* ea = new QVBoxLayout(pc_EA);
    ea->setContentsMargins(0, 0, 0, 0);
    bp_EA = new TQuyBrowserPanel(pc_EA);
    bp_EA->setObjectName(QStringLiteral("bp_EA"));
    bp_EA->SetBrowserPanelModus(bp_RowSelect);
    bp_EA->SetDataSource(&dt_EA);
    bp_EA->SetOnEditClick([this](QObject*) { editEntry(); });
    ea->addWidget(bp_EA);
    pc->addTab(pc_EA, QStringLiteral("E/A zur ") + art_.noun);
    // Needed because a row change refreshes just the visible tab; a tab brought to the front may
    // still show an earlier row.
    connect(pc, &QTabWidget::currentChanged, this, QuyGuard([this] { refreshActiveTab(); }));

    ax_Listen = new QAction(QStringLiteral("Liste"), this);
    ax_Listen->setObjectName(QStringLiteral("ax_Listen"));
    ax_Listen->setToolTip(QStringLiteral("Eine Liste der angezeigten ") + art_.plural +
                          QStringLiteral(" drucken"));
    ax_EADrucken = new QAction(QStringLiteral("Drucken"), this);
    ax_EADrucken->setObjectName(QStringLiteral("ax_EADrucken"));
    addActions({ax_Listen, ax_EADrucken});
    tb->addAction(ax_Listen);
    bp_EA->AddPopupAction(ax_EADrucken);
    connect(ax_Listen, &QAction::triggered, this,
            QuyGuard([this] { ListenDruck()->DruckeListe(&dt, cb_Filter->currentText()); }));
    connect(ax_EADrucken, &QAction::triggered, this, QuyGuard([this] { printEntries(); }));

    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] {
                // An id of 0 means nothing was created, so the list is not reloaded. The focus
                // goes back to the grid either way, here and in the three handlers below.
                const int id = NewCode();
                if (id != 0)
                    LoadAndLocate(id);
                gr->view()->setFocus();
            }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] {
                const int id = CurrentId();
                if (id != 0 && EditCode(id))
                    LoadAndLocate(id);
                gr->view()->setFocus();
            }));
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] {
                const int id = CurrentId();
                // With no current row CopyCode is not called at all, and 0 stands for both "no
                // row" and "cancelled".
                const int copy = id != 0 ? CopyCode(id) : 0;
                if (copy != 0)
                    LoadAndLocate(copy);
                gr->view()->setFocus();
            }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] {
                if (CurrentId() != 0)
                    DeleteRecordConfirmed(Tr, dt);
                gr->view()->setFocus();
            }));
    defineFields();
}

void TqivCodeBrowser::defineFields()
{
    // The handler already set is kept by value and called first, since the assignment below
    // replaces it. Without this its field setup would be lost.
    const fb::AbstractDataSet::Event listOpened = dt.afterOpen;
    dt.afterOpen = [this, listOpened](fb::AbstractDataSet& list) {
        if (listOpened)
            listOpened(list);
        SetKurznameField(list.findField(QStringLiteral("KURZ")), QStringLiteral("Kurzname"), 30);
        SetBezeichnungField(list.findField(QStringLiteral("BEZ")), QStringLiteral("Bezeichnung"),
                            40);
        SetBearbeiterField(list.findField(QStringLiteral("ERFASSTVON")),
                           QStringLiteral("Erfasst von"));
        SetErstelltAmField(list.findField(QStringLiteral("ERFASSTAM")),
                           QStringLiteral("Erfasst am"));
        // Keys mean nothing to the user.
        for (const char* key : {"ID", "GUID"})
            if (const int column = gr->model()->columnOf(QLatin1String(key)); column >= 0)
                gr->model()->setColumnVisible(column, false);
    };
    dt_EA.afterOpen = [this](fb::AbstractDataSet& entries) {
        // The other fields are keys and internals that mean nothing to the user.
        QivShowColumns(bp_EA->GetView(), {"DATUM", "BETRAG", "KURZ", "QIV_KURZ"});
        SetDatumField(entries.findField(QStringLiteral("DATUM")), QStringLiteral("Datum"));
        SetBetragField(entries.findField(QStringLiteral("BETRAG")), QStringLiteral("Betrag"));
        SetKurznameField(entries.findField(QStringLiteral("KURZ")));
        SetKurznameField(entries.findField(QStringLiteral("QIV_KURZ")),
                         QStringLiteral("Wo erfasst"));
    };
}

void TqivCodeBrowser::ZymFormCreate()
{
    Td_cxBrowserY::ZymFormCreate();
    BackMessage = QuyMsgAnfangStatistik;
    for (QAction* action : {ax_Neu, ax_Edit, ax_Del, ax_Kopie})
        action->setVisible(true);
}

void TqivCodeBrowser::FillFilter()
{
    // OpenData handles key 5 itself and asks FilterSQL for the others. A derived class that adds
    // entries must answer their keys there, or they list all codes like key 0.
    cb_Filter->AddKeyInt(0, QStringLiteral("Alle ") + art_.plural);
    cb_Filter->AddKeyInt(5, art_.plural + QStringLiteral(" ohne Umsätze"));
}

void TqivCodeBrowser::PARBeforeLaden()
{
    Td_cxBrowserY::PARBeforeLaden();
    // FillFilter appends, so without the clearing a second load would show the entries twice. The
    // earlier choice is dropped, and the first entry is selected.
    cb_Filter->Clear();
    FillFilter();
    cb_Filter->SelectFirst();
}

void TqivCodeBrowser::BuildSQL()
{
    Td_cxBrowserY::BuildSQL();
    // Outside the suite the code tables are always editable.
    DarfVerwalten = !Datenbank()->SuiteModus || dmRecht()->CheckRecht(kRechtVerwalten, false);
    SetReadOnly(!DarfVerwalten);
}

void TqivCodeBrowser::OpenData()
{
    if (IsUpdating)
        return;
    QString sql;
    try {
        // The id is read before dt is reopened, because reopening loses the position; it is used
        // further down to return to the same row.
        const int id = QuyIdOfSafe(&dt);
        // A window set to a single record ignores the filter and the search text.
        if (SingleId != 0) {
            QuyOpenById(dt, art_.table, SingleId);
            return;
        }
        const QString search = SuchBedingung(QStringLiteral("K.KURZ"));
        const int key = cb_Filter->KeyAsInteger();
        if (key == 5) {
            // For cost centres without a search this gives SELECT * FROM VQ_QIVKST K WHERE NOT
            // EXISTS(SELECT * FROM VQ_QIVEA WHERE KST_ID=K.ID) ORDER BY K.KURZ,K.ID. The alias K
            // must stay, as the search condition is built on K.KURZ. K.ID as the second sort key
            // gives equal short names a fixed order.
            sql = QStringLiteral("SELECT * FROM ") + art_.table + QStringLiteral(" K  WHERE ") +
                  QuySqlAnd(QStringLiteral("NOT EXISTS(SELECT * FROM VQ_QIVEA WHERE ") +
                                art_.eaColumn + QStringLiteral("=K.ID)"),
                            search) +
                  QStringLiteral("  ORDER BY K.KURZ,K.ID");
        } else {
            // The search condition is handed over and not added afterwards, so an override has to
            // build it into its own statement. An empty result falls back to the full list.
            sql = FilterSQL(key, search);
            if (sql.isEmpty())
                sql = QStringLiteral("SELECT * FROM ") + art_.table + QStringLiteral(" K") +
                      (search.isEmpty() ? QString() : QStringLiteral(" WHERE ") + search) +
                      QStringLiteral("  ORDER BY K.KURZ,K.ID");
        }
        QuyOpenSQL(dt, sql, true);
        if (id != 0)
            QuyLocateId(&dt, id);
    } catch (const std::exception& error) {
        // The statement is reported together with the error and the exception goes on, so the
        // caller does not continue as if the list were open.
        QuyShowDbError(error, sql);
        throw;
    }
}

int TqivCodeBrowser::CurrentId() const
{
    return QuyIdOfSafe(&dt);
}

void TqivCodeBrowser::LoadAndLocate(int id)
{
    // Load reopens the list, so the row has to be looked up again by its id; a list that is not
    // open afterwards is left alone.
    Load();
    if (id != 0 && dt.active())
        QuyLocateId(&dt, id);
}

QString TqivCodeBrowser::KitaBedingung(const QString& alias)
{
    const int kita = Datenbank()->AktKita;
    // NULL can't be matched with "=", so no current institution needs its own form. With AktKita 7
    // and alias K the result is K.KITA_ID=7, with 0 it is K.KITA_ID IS NULL.
    return kita != 0 ? alias + QStringLiteral(".KITA_ID=") + QString::number(kita)
                     : alias + QStringLiteral(".KITA_ID IS NULL");
}

void TqivCodeBrowser::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    // On an empty list no field is read and the caption ends after the noun. With a cost centre
    // "Büro" it reads "Umsätze zur Kostenstelle Büro"; printEntries uses the same text as its
    // title.
    const QString kurz =
        CurrentId() != 0 ? dt.fieldByName(QStringLiteral("KURZ")).asString() : QString();
    pc->setTabText(pc->indexOf(pc_EA), QStringLiteral("Umsätze zur ") + art_.noun + u' ' + kurz);
    refreshActiveTab();
}

void TqivCodeBrowser::refreshActiveTab()
{
    // Refreshing just the visible tab spares the entries query while the user moves through the
    // codes with another tab in front.
    QWidget* tab = pc->currentWidget();
    if (tab == pc_Code)
        rv_Info->Aufbauen();
    else if (tab == pc_EA)
        loadEntries();
    else
        RefreshTab(tab);
}

void TqivCodeBrowser::loadEntries()
{
    // Without a current row the id is 0 and the query still runs, so the entries of the previous
    // code do not stay on display.
    const int id = CurrentId();
    const QString sql =
        QStringLiteral("SELECT E.ID,E.QIV_ID,E.ZAHLER_ID,E.") + art_.eaColumn +
        QStringLiteral(",E.BELEG,E.BETRAG,E.KURZ,E.BEZ,E.DATUM,E.ERFASSTVON,E.ERFASSTAM,E.BEM,"
                       "K.KURZ AS QIV_KURZ FROM VQ_QIVEA E LEFT JOIN VQ_QIV K ON K.ID=E.QIV_ID "
                       "WHERE ") +
        QuySqlAnd(QStringLiteral("E.") + art_.eaColumn + QStringLiteral(" = ") +
                      QString::number(id),
                  KitaBedingung(QStringLiteral("K"))) +
        QStringLiteral(" ORDER BY E.DATUM DESC,E.ID");
    QuyOpenSQLShown(dt_EA, sql, true);
    bp_EA->SetCaption(UmsatzText(id));
}

void TqivCodeBrowser::editEntry()
{
    const int entry = QuyIdOfSafe(&dt_EA);
    // CurrentId() is evaluated before LoadAndLocate reloads the list, so the same code is current
    // afterwards.
    if (entry != 0 && am_qivKassenbuchEingabe()->EditEntry(entry))
        LoadAndLocate(CurrentId());
}

void TqivCodeBrowser::printEntries()
{
    const int id = CurrentId();
    if (id == 0)
        return;
    am_qivKassenbuchVorlage()->PrintSQL(
        QStringLiteral("SELECT * FROM VQ_QIVEA WHERE ") + art_.eaColumn + QStringLiteral(" = ") +
            QString::number(id) + QStringLiteral(" ORDER BY DATUM DESC,KURZ,ID"),
        pc->tabText(pc->indexOf(pc_EA)));
}

void TqivCodeBrowser::buildInfoPage()
{
    if (CurrentId() == 0) {
        rv_Info->AddText(QStringLiteral("Es ist keine ") +
                         (art_.noun == QLatin1String("Kategorie")
                              ? QStringLiteral("Kategorie")
                              : QStringLiteral("Kostenstellen")) +
                         QStringLiteral(" ausgewählt."));
        return;
    }
    rv_Info->AddUeberschrift(dt.fieldByName(QStringLiteral("KURZ")).asString(),
                             dt.fieldByName(QStringLiteral("BEZ")).asString());
}
