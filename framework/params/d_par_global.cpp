/*
 * Edits the program-wide settings and, on an optional page, dated integer settings by kind. Laden
 * copies each settings row into the control its name maps to; Speichern writes the prefixed
 * controls back and commits. On the history page the current tab gives historieArt_,
 * tc_ParHisChange reopens dtParHis for it and rebuilds the explanation, and the buttons change
 * rows through a separate dialog or a delete. Descendants add their kinds after this class's
 * ZymFormCreate, which clears the tabs and hides the page, and before Laden, which opens the first
 * kind.
 */
#include "framework/params/d_par_global.h"

#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "database/par_rows.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/quy_parameter.h"
#include "framework/models/data_set_model.h"
#include "framework/params/d_par_his_eingabe_int_wert.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"
#include "services/tools/tools_general.h"
#include "services/tools/tools_records.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Compared as text with the result of QuyDateToStr, so it has to be written in that function's
// format.
const QString FirstHistoryDay = QStringLiteral("01.01.1990");

QPushButton* panelButton(QWidget* panel, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setAutoDefault(false);
    panel->layout()->addWidget(button);
    return button;
}

} // namespace

Td_ParGlobal::Td_ParGlobal(QWidget* owner) : Td_ParForm(QStringLiteral("dParGlobal"), true, owner)
{
    dtParHis = new fb::DataSet(&Tr, this);
    dtParHis->setObjectName(QStringLiteral("dtParHis"));

    pc_ParHis = new QWidget(pc);
    pc_ParHis->setObjectName(QStringLiteral("pc_ParHis"));
    auto* page = new QHBoxLayout(pc_ParHis);
    pa_ParHis = new QWidget(pc_ParHis);
    pa_ParHis->setObjectName(QStringLiteral("pa_ParHis"));
    pa_ParHis->setFixedWidth(220);
    new QVBoxLayout(pa_ParHis);
    page->addWidget(pa_ParHis);
    auto* right = new QVBoxLayout;
    page->addLayout(right, 1);
    tc_ParHis = new QTabBar(pc_ParHis);
    tc_ParHis->setObjectName(QStringLiteral("tc_ParHis"));
    right->addWidget(tc_ParHis);
    bp_ParHis = new QWidget(pc_ParHis);
    bp_ParHis->setObjectName(QStringLiteral("bp_ParHis"));
    auto* panel = new QVBoxLayout(bp_ParHis);
    panel->setContentsMargins(0, 0, 0, 0);
    gr_ParHis = new QuyGrid(bp_ParHis);
    gr_ParHis->setObjectName(QStringLiteral("gr_ParHis"));
    panel->addWidget(gr_ParHis, 1);
    auto* buttons = new QWidget(bp_ParHis);
    new QHBoxLayout(buttons);
    panel->addWidget(buttons);
    connect(panelButton(buttons, QStringLiteral("bb_Neu"), QStringLiteral("Neu")),
            &QPushButton::clicked, this, QuyGuard([this] { bp_ParHisNewClick(); }));
    connect(panelButton(buttons, QStringLiteral("bb_Bearbeiten"), QStringLiteral("Bearbeiten")),
            &QPushButton::clicked, this, QuyGuard([this] { bp_ParHisEditClick(); }));
    connect(panelButton(buttons, QStringLiteral("bb_Loeschen"), QStringLiteral("Löschen")),
            &QPushButton::clicked, this, QuyGuard([this] { bp_ParHisDeleteClick(); }));
    right->addWidget(bp_ParHis, 1);
    pc->addTab(pc_ParHis, QStringLiteral("Historie"));
    connect(tc_ParHis, &QTabBar::currentChanged, this, QuyGuard([this] { tc_ParHisChange(); }));
}

Td_ParGlobal::~Td_ParGlobal()
{
    if (IsCreated())
        PAR->Speichern();
}

void Td_ParGlobal::ZymFormCreate()
{
    Td_ParForm::ZymFormCreate();
    pc->setTabVisible(pc->indexOf(pc_ParHis), false);
    while (tc_ParHis->count() > 0)
        tc_ParHis->removeTab(0);
    gr_ParHis->setDataSet(dtParHis);
    QuyCxSetViewOptions(gr_ParHis, true);
    erklaerung_ = new Tam_rvMinimal(
        pa_ParHis, [this] { buildErklaerung(); }, 0, 0, pa_ParHis->width() - 10);
    erklaerung_->setObjectName(QStringLiteral("rv_Erklaerung"));
    pa_ParHis->layout()->addWidget(erklaerung_);
    // Sets up the fields and columns after each opening, which happens again at every change of
    // tab. Fields are looked up with find, so one that is missing from the result is skipped.
    dtParHis->afterOpen = [this](fb::AbstractDataSet& data) {
        if (fb::Field* art = data.fields().find(QStringLiteral("ART"))) {
            SetEGEingabeArtField(art, QStringLiteral("Parameter"));
            art->setDisplayWidth(25);
            art->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (fb::Field* wert = data.fields().find(QStringLiteral("INTWERT"))) {
            wert->setDisplayLabel(QStringLiteral("Auswahl"));
            wert->setDisplayWidth(40);
            wert->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The number is shown as text when ART of the current row is 1 or 2; for another kind
            // the cell stays blank.
            wert->setOnGetText([&data](const fb::Field& field) {
                const int art = data.fieldByName(QStringLiteral("ART")).asInteger();
                return art == 1 || art == 2 ? EssengeldModusText(field.asInteger()) : QString();
            });
        }
        if (fb::Field* von = data.fields().find(QStringLiteral("VON")))
            SetDatumField(von, QStringLiteral("gilt ab"));
        for (const QString& hidden : {QStringLiteral("ID"), QStringLiteral("BIS")}) {
            const int column = gr_ParHis->model()->columnOf(hidden);
            if (column >= 0)
                gr_ParHis->model()->setColumnVisible(column, false);
        }
    };
    PAR->Laden();
}

// Adding the first tab to an empty QTabBar makes it current and emits currentChanged at once,
// before its data is set; tc_ParHisChange then finds no kind and closes dtParHis. The rows come
// with the explicit call in Laden. The entry dialog accepts only kinds 1 and 2.
void Td_ParGlobal::AddHistorieArt(int art)
{
    const int index = tc_ParHis->addTab(GetEGEingabeArtBez(art));
    tc_ParHis->setTabData(index, art);
    pc->setTabVisible(pc->indexOf(pc_ParHis), true);
}

void Td_ParGlobal::Laden()
{
    QuyOpenSQL(*dt_PAR, ParRows::SelectAllSql, false);
    InitControls();
    for (dt_PAR->first(); !dt_PAR->eof(); dt_PAR->next()) {
        apply(dt_PAR->fieldByName(QStringLiteral("NAME")).asString(),
              dt_PAR->fieldByName(QStringLiteral("WERT")).asString());
    }
    dt_PAR->close();
    if (tc_ParHis->count() > 0) {
        // setCurrentIndex emits nothing when tab 0 is already current, so tc_ParHisChange is also
        // called directly to have the rows read.
        tc_ParHis->setCurrentIndex(0);
        tc_ParHisChange();
    }
    AfterLaden();
}

// The full stored name is tried with ED_ first, then the name without this workstation's suffix
// with CLIENT_. A row of another workstation keeps its suffix: with the own suffix PC1,
// DRUCKER_PC2 looks for CLIENT_DRUCKER_PC2 and is ignored when there is no such control.
void Td_ParGlobal::apply(const QString& name, const QString& value)
{
    if (!ApplyTo(QStringLiteral("ED_") + name, value))
        ApplyTo(QStringLiteral("CLIENT_") + WithoutClientSuffix(name), value);
}

void Td_ParGlobal::Speichern()
{
    ParRows rows(Tr);
    for (QObject* control : PrefixedControls({QStringLiteral("ED_"), QStringLiteral("CLIENT_")}))
        rows.write(SettingName(control).toUpper(), ValueOf(control), ParRows::Unchanged::Write);
    AfterSpeichern();
    QuyCommitRetaining(&Tr);
    Datenbank()->PostDataChanged(0);
}

bool Td_ParGlobal::Initialisieren()
{
    Laden();
    show();
    close();
    QuyRollbackRetaining(&Tr);
    return true;
}

bool Td_ParGlobal::Bearbeiten()
{
    return bearbeiten(true);
}

bool Td_ParGlobal::BearbeitenLokal()
{
    return bearbeiten(false);
}

// Shared by both public variants; refresh decides only about PostRefresh, the caches are reloaded
// in either case. On "Abbruch" the rollback also takes back history changes still uncommitted on
// Tr.
bool Td_ParGlobal::bearbeiten(bool refresh)
{
    Laden();
    if (ShowModal() != ModalResult::OK) {
        QuyRollbackRetaining(&Tr);
        return false;
    }
    Speichern();
    dmFast()->LoadAll();
    dmRecht()->LoadRechte();
    if (refresh)
        Datenbank()->PostRefresh();
    return true;
}

void Td_ParGlobal::tc_ParHisChange()
{
    const int index = tc_ParHis->currentIndex();
    // currentIndex is -1 for a bar without tabs. Then, or while the tab has no data yet, the
    // QVariant is invalid, the kind becomes 0 and the list is closed.
    const QVariant art = index >= 0 ? tc_ParHis->tabData(index) : QVariant();
    if (art.isValid()) {
        historieArt_ = art.toInt();
        QuySetSelectSQL(*dtParHis, QStringLiteral("SELECT * FROM VQ_PARHIS WHERE ART = :ART "
                                                  "ORDER BY ART, VON"));
        dtParHis->param(QStringLiteral("ART")).setValue(fb::Value(historieArt_));
        QuyOpenTraced(*dtParHis);
    } else {
        historieArt_ = 0;
        dtParHis->close();
    }
    // Null until ZymFormCreate has built it, while the tab signal is connected from the
    // constructor on.
    if (erklaerung_)
        erklaerung_->Aufbauen();
}

void Td_ParGlobal::buildErklaerung()
{
    if (historieArt_ == 0)
        return;
    const QString bez = GetEGEingabeArtBez(historieArt_);
    erklaerung_->AddTitel(bez);
    erklaerung_->AddBreak();
    erklaerung_->AddText(
        QStringLiteral("Bitte legen Sie für den Parameter \"") + bez +
        QStringLiteral("\" fest, ab wann er gelten soll.\n\n"
                       "Eine rückwirkende Änderung von globalen Parametern ist im allgemeinen "
                       "nicht sinnvoll, da es zu unerwünschten Nebenwirkungen kommen kann.\n\n"
                       "Die erste Historie des Parameters beginnt immer am 01.01.1990. "));
}

// 0 is the dialog's answer for "Abbruch", so the list and its current row stay as they are.
// Otherwise the list is reopened to show the change, and the cursor is put on the stored row.
void Td_ParGlobal::reloadAndLocate(int id)
{
    if (id == 0)
        return;
    tc_ParHisChange();
    dtParHis->locate(QStringLiteral("ID"), fb::Value(id));
}

void Td_ParGlobal::bp_ParHisNewClick()
{
    // qu works on Tr like dtParHis, so a row written through it is visible to the reload without a
    // commit.
    reloadAndLocate(Td_ParHis_EingabeIntWert::Neu(*qu, historieArt_));
}

void Td_ParGlobal::bp_ParHisEditClick()
{
    if (!dtParHis->active() || dtParHis->isEmpty())
        return;
    // The row's ID is not passed: the dialog gets kind, start date and value, and the id it
    // returns decides which row is selected afterwards.
    reloadAndLocate(Td_ParHis_EingabeIntWert::Bearbeiten(
        *qu, historieArt_, dtParHis->fieldByName(QStringLiteral("VON")).asDateTime(),
        dtParHis->fieldByName(QStringLiteral("INTWERT")).asInteger()));
}

void Td_ParGlobal::bp_ParHisDeleteClick()
{
    if (!dtParHis->active() || dtParHis->isEmpty())
        return;
    // The time part is dropped so that the day alone decides: an entry from 01.01.1990 ends in the
    // message below, one from 01.08.2015 goes on to DeleteRecordConfirmed.
    const TDateTime von = dtParHis->fieldByName(QStringLiteral("VON")).asDateTime().datePart();
    if (QuyDateToStr(von) != FirstHistoryDay) {
        DeleteRecordConfirmed(Tr, *dtParHis);
        return;
    }
    QuyInfoBox(QStringLiteral("Der Parameter zum ") + QuyDateToStr(von) +
               QStringLiteral(" darf nicht gelöscht werden."));
}
