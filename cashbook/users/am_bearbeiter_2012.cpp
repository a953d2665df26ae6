/*
 * Shows the users in a grid with two detail pages, one for personal data and one for rights, and
 * offers new, edit, copy and password actions. OpenData fills the dataset, the afterOpen handler
 * arranges its columns, and RecordChanged together with pcChange keeps the visible page in step
 * with the current row. The editing actions go through another form and then reload; the password
 * actions write through qu, commit on Tr and reload. An id of 0 stands for no current record
 * throughout.
 */
#include "cashbook/users/am_bearbeiter_2012.h"

#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/password_hash.h"
#include "base/ui/qt_edge.h"
#include "cashbook/users/am_bearbeiter_eingabe_2018.h"
#include "cashbook/users/fr_rechte_anzeige.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"
#include "services/resolvers/variables.h"
#include "services/user_passwords.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kTagButtonPanel = 77;

// One grid column: the dataset field and the heading shown for it, in UTF-8.
struct Column
{
    const char* name;
    const char* caption;
};

// The designed columns, in this order; every other field stays hidden.
const Column kColumns[] = {{"KURZ", "Bearbeiter"},
                           {"MITAKTIV", "aktiv"},
                           {"KITA_ID", "nur für Einrichtung"},
                           {"ROLLE_ID", "Benutzergruppe"},
                           {"TEL1", "Telefon"}};

} // namespace

Tam_Bearbeiter_2012::Tam_Bearbeiter_2012(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_Bearbeiter_2012"));
    setWindowTitle(QStringLiteral("Bearbeiter"));

    ax_PasswortEdit = new QAction(QStringLiteral("Passwort ändern"), this);
    ax_PasswortEdit->setObjectName(QStringLiteral("ax_PasswortEdit"));
    ax_PasswortDelAll = new QAction(QStringLiteral("Passworte aller Bediener löschen"), this);
    ax_PasswortDelAll->setObjectName(QStringLiteral("ax_PasswortDelAll"));
    ax_PasswortDelAll->setToolTip(QStringLiteral(
        "Die Bediener müssen bei der nächsten Anmeldung ihr Passwort neu eingeben."));
    tb->addAction(ax_PasswortDelAll);
    connect(ax_PasswortEdit, &QAction::triggered, this,
            QuyGuard([this] { ax_PasswortEditExecute(); }));
    connect(ax_PasswortDelAll, &QAction::triggered, this,
            QuyGuard([this] { ax_PasswortDelAllExecute(); }));
    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] { ax_NeuExecute(); }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] { ax_EditExecute(); }));
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] { ax_KopieExecute(); }));

    ts_Bearbeiter = new QWidget(pc);
    ts_Bearbeiter->setObjectName(QStringLiteral("ts_Bearbeiter"));
    QuySetTag(ts_Bearbeiter, kTagButtonPanel);
    auto* info = new QVBoxLayout(ts_Bearbeiter);
    info->setContentsMargins(0, 0, 0, 0);
    // rv_Info gets BuildInfoPage as its callback for the page content; pcChange asks it to
    // rebuild.
    rv_Info = new Tam_rvMinimal(
        ts_Bearbeiter, [this] { BuildInfoPage(); }, 0, 400, 120);
    rv_Info->setObjectName(QStringLiteral("rv_Info"));
    info->addWidget(rv_Info, 1);
    bb_PasswortAendern = new QPushButton(ax_PasswortEdit->text(), ts_Bearbeiter);
    bb_PasswortAendern->setObjectName(QStringLiteral("bb_PasswortAendern"));
    // The button only triggers the action, so both ways run the same guarded handler.
    connect(bb_PasswortAendern, &QPushButton::clicked, ax_PasswortEdit, &QAction::trigger);
    // A QPushButton does not follow a QAction by itself; this carries over the enabled state that
    // RecordChanged sets.
    connect(ax_PasswortEdit, &QAction::changed, bb_PasswortAendern,
            [this] { bb_PasswortAendern->setEnabled(ax_PasswortEdit->isEnabled()); });
    info->addWidget(bb_PasswortAendern, 0, Qt::AlignLeft);
    pc->addTab(ts_Bearbeiter, QStringLiteral("Bearbeiter"));

    ts_Rechte = new QWidget(pc);
    ts_Rechte->setObjectName(QStringLiteral("ts_Rechte"));
    auto* rechte = new QVBoxLayout(ts_Rechte);
    rechte->setContentsMargins(0, 0, 0, 0);
    frRechteAnzeige = new Tam_frRechteAnzeige(ts_Rechte);
    pc->addTab(ts_Rechte, QStringLiteral("Rechte des Bearbeiters"));
    // Connected only after both pages are built: adding a first tab to a QTabWidget already emits
    // currentChanged, and pcChange uses rv_Info and frRechteAnzeige.
    connect(pc, &QTabWidget::currentChanged, this, QuyGuard([this] { pcChange(); }));

    // The handler already installed is saved and called first, so this one extends it instead of
    // replacing it.
    const fb::AbstractDataSet::Event afterOpen = dt.afterOpen;
    dt.afterOpen = [this, afterOpen](fb::AbstractDataSet& dataSet) {
        if (afterOpen)
            afterOpen(dataSet);
        // The grid shows the name of the institution instead of its number; ROLLE_ID below gets
        // the same treatment. Only the displayed text changes, and asInteger still gives the id
        // used elsewhere in this form.
        if (fb::Field* kita = dataSet.fields().find(QStringLiteral("KITA_ID")))
            kita->setOnGetText(
                [](const fb::Field& field) { return dmFast()->GetKitaBez(field.asInteger()); });
        if (fb::Field* rolle = dataSet.fields().find(QStringLiteral("ROLLE_ID")))
            rolle->setOnGetText(
                [](const fb::Field& field) { return dmFast()->GetRolleKurz(field.asInteger()); });
        DataSetModel* model = gr->model();
        // Everything is hidden first, so a field that VQ_ADR delivers beyond kColumns does not
        // appear.
        for (int column = 0; column < model->columnCount(); ++column)
            model->setColumnVisible(column, false);
        QHeaderView* header = gr->view()->horizontalHeader();
        int position = 0;
        for (const Column& designed : kColumns) {
            const int column = model->columnOf(QLatin1String(designed.name));
            if (column < 0)
                continue;
            if (fb::Field* field = dataSet.fields().find(QLatin1String(designed.name)))
                field->setDisplayLabel(QString::fromUtf8(designed.caption));
            model->setColumnVisible(column, true);
            // moveSection expects visual positions, hence the conversion from the model's column.
            // The position advances only for columns that exist: if MITAKTIV were absent, KITA_ID
            // would move up to position 1, right after KURZ.
            header->moveSection(header->visualIndex(column), position++);
        }
        const int kurz = model->columnOf(QStringLiteral("KURZ"));
        if (kurz >= 0)
            gr->view()->setColumnWidth(kurz, 200);
    };
    // Stays last, so that whatever it sets off finds the actions, pages and afterOpen handler in
    // place.
    EnsureCreated();
}

void Tam_Bearbeiter_2012::ZymFormCreate()
{
    // The base class goes first, so the visibility set here has the last word.
    Td_cxBrowserY::ZymFormCreate();
    pa_FilterGrund->hide();
    // No way to delete a user is defined, so "Löschen" stays hidden.
    for (QAction* action : {ax_Neu, ax_Edit, ax_Kopie})
        action->setVisible(true);
}

int Tam_Bearbeiter_2012::currentId() const
{
    return QuyIdOfSafe(&dt);
}

void Tam_Bearbeiter_2012::OpenData()
{
    if (IsUpdating)
        return;
    // Remembered before the query is reopened, because that loses the current row; it is looked up
    // again at the end.
    const int id = currentId();
    // A single requested record is fetched by id alone, without the ART filter or the type-ahead
    // text.
    if (SingleId != 0) {
        QuyOpenSQL(dt, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID = :ID"), {{"ID", SingleId}});
        return;
    }
    // The type-ahead text (upper case) is bound as a parameter, never written into the statement.
    QString sql = QStringLiteral("SELECT * FROM VQ_ADR WHERE ART = 'B'");
    // Matches the beginning of KURZ regardless of case: "ME" finds "Meier" but not "Ahlmeier".
    if (!SuchText().isEmpty())
        sql += QStringLiteral(" AND UPPER(KURZ) STARTING WITH :QUY_SUCH");
    QuySetSelectSQL(dt, sql + QStringLiteral(" ORDER BY KURZ"));
    QuyOpenTraced(dt);
    if (id != 0)
        QuyLocateId(&dt, id);
}

void Tam_Bearbeiter_2012::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    // Without a current record there is no one whose password could be changed; the button on the
    // page follows through the changed signal.
    ax_PasswortEdit->setEnabled(currentId() != 0);
    pcChange();
}

void Tam_Bearbeiter_2012::pcChange()
{
    // Only the visible page is refreshed. The other one catches up when its tab is chosen, since
    // currentChanged leads here too.
    if (pc->currentWidget() == ts_Bearbeiter) {
        rv_Info->Aufbauen();
        return;
    }
    if (pc->currentWidget() != ts_Rechte)
        return;
    const int id = currentId();
    // The field is read only with a current record; otherwise the role counts as 0.
    const int rolle = id != 0 ? dt.fieldByName(QStringLiteral("ROLLE_ID")).asInteger() : 0;
    // A user without role works with his own rights only where individual rights are in use.
    if (id != 0 && rolle == 0 && dmFast()->HasRows(TFastRowFlag::HatRechteOhneRolle))
        frRechteAnzeige->ShowBearbeiter(id);
    else
        frRechteAnzeige->ShowRolle(rolle);
}

void Tam_Bearbeiter_2012::BuildInfoPage()
{
    const int id = currentId();
    // Without a record no lines are added. The field reads below rely on this check.
    if (id == 0)
        return;
    const auto text = [this](const char* field) {
        return dt.fieldByName(QLatin1String(field)).asString();
    };
    rv_Info->AddTitel(QStringLiteral("Bearbeiter ") + text("KURZ"));
    // Unlike the other values, this one is not a field of the current row but is looked up through
    // qu. The restriction lines appear only when their id is not 0.
    const int traeger = GetAdrVInt(qu, id, kAdrVTraeger);
    if (traeger != 0)
        rv_Info->AddZeile(QStringLiteral("nur für Einrichtungen des Trägers"),
                          dmFast()->GetTraegerKurz(traeger));
    const int kita = dt.fieldByName(QStringLiteral("KITA_ID")).asInteger();
    if (kita != 0)
        rv_Info->AddZeile(QStringLiteral("nur für Einrichtung"), dmFast()->GetKitaBez(kita));
    const int rolle = dt.fieldByName(QStringLiteral("ROLLE_ID")).asInteger();
    if (rolle != 0)
        rv_Info->AddZeile(QStringLiteral("Rechte aus Benutzergruppe"),
                          dmFast()->GetRolleKurz(rolle));
    rv_Info->AddBreak();
    rv_Info->AddZeile(QStringLiteral("Name"), text("NAM"));
    rv_Info->AddZeile(QStringLiteral("Vorname"), text("VOR"));
    const fb::Field& geb = dt.fieldByName(QStringLiteral("GEB"));
    // An unset birthday gives an empty line instead of a formatted null date.
    rv_Info->AddZeile(QStringLiteral("Geburtstag"),
                      geb.isNull() ? QString() : QuyDateToStr(geb.asDateTime()));
    rv_Info->AddBreak();
    rv_Info->AddZeile(QStringLiteral("Telefon"), text("TEL1"));
    rv_Info->AddZeile(QStringLiteral("Fax"), text("FAX"));
    rv_Info->AddZeile(QStringLiteral("Handy"), text("HANDY"));
    const QString mail = text("EMAIL");
    // A link is offered only when there is an address; otherwise the line stays, but empty.
    if (mail.isEmpty())
        rv_Info->AddZeile(QStringLiteral("E-Mail"), mail);
    else
        rv_Info->AddLink(QStringLiteral("E-Mail"), mail, 0, 14);
    rv_Info->AddBreak();
    rv_Info->AddZeile(QStringLiteral("Unterschrift"), text("UNTERSCHR"));
    rv_Info->AddZeile(QStringLiteral("Signum"), text("SIGNUM"));
}

// Reloads the list and then moves to the given record. OpenData by itself returns to the row that
// was current before, which is the wrong one after a new or copied user. With 0 the position that
// Load left is kept.
void Tam_Bearbeiter_2012::reloadAt(int id)
{
    Load();
    if (id != 0)
        QuyLocateId(&dt, id);
}

void Tam_Bearbeiter_2012::ax_NeuExecute()
{
    const int id = am_BearbeiterEingabe_2018()->New();
    reloadAt(id);
}

void Tam_Bearbeiter_2012::ax_EditExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    // The result is not examined; the list is reloaded on the same user in either case.
    am_BearbeiterEingabe_2018()->Edit(id, dt.fieldByName(QStringLiteral("KURZ")).asString());
    reloadAt(id);
}

void Tam_Bearbeiter_2012::ax_KopieExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    reloadAt(am_BearbeiterEingabe_2018()->Copy(id));
}

void Tam_Bearbeiter_2012::ax_PasswortEditExecute()
{
    const int id = currentId();
    if (id == 0)
        return;
    // The administrator sets a password without knowing the old one.
    const qint32 stored = dmRecht()->Admin ? HashString(QString())
                                           : dt.fieldByName(QStringLiteral("PASSWORT")).asInteger();
    qint32 neu = 0;
    // When the hook returns false, nothing is stored. Otherwise neu holds the hash to write.
    if (!TdmRecht::PasswortAendernHook(stored, neu))
        return;
    // Store, commit, reload, in this order. The reload matters for the next change, because a user
    // who is no administrator is checked against the PASSWORT value in dt, which would still be
    // the old one.
    QuyStoreBearbeiterPasswort(qu, id, neu);
    QuyCommitRetaining(&Tr);
    Load();
}

void Tam_Bearbeiter_2012::ax_PasswortDelAllExecute()
{
    // The question comes before any write, since the deletion covers all users and is committed
    // right after it.
    if (!QuyAskYesNo(QStringLiteral("Wollen Sie die Passworte aller Bediener löschen?")))
        return;
    QuyClearBearbeiterPasswoerter(qu);
    // Commits the deletion but keeps the transaction open for the further use of Tr.
    QuyCommitRetaining(&Tr);
    Load();
}

namespace {
// Shared by the two functions below, so that the accessor and the release work on the same window.
TQuyInstance<Tam_Bearbeiter_2012> instance;
}

Tam_Bearbeiter_2012* am_Bearbeiter_2012()
{
    return instance.Get();
}

void FreeAm_Bearbeiter_2012()
{
    instance.Release();
}

void QuyShowBearbeiter(Td_MDIMain* main)
{
    // The release function goes along with the window, so the main window has the means to free
    // it. The data is loaded only after the window has been handed over.
    main->ShowChild(am_Bearbeiter_2012(), FreeAm_Bearbeiter_2012);
    am_Bearbeiter_2012()->Load();
}
