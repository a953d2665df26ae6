/*
 * Compares the entries of two periods in two lists that share their filters and order. A change of
 * a date button or combo ends in Reload, which has statement build a select for each side and
 * openSide run it. The flag laedt_ holds Reload back while beforeLaden fills the combos and sets
 * the dates, as each of those changes could otherwise start queries. ZymFormAfterCreate lowers the
 * flag and does the first load, so it has to come after the settings have been read.
 */
#include "cashbook/statistics/am_qiv_statistik_03.h"

#include "base/dates/calendar.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Marks what is kept between runs: kept() puts this tag on a widget and the constructor gives it
// to PAR as the one to include. A widget without it is not among the kept ones.
constexpr int kTagPersist = 99;
constexpr int kRechtAlleKonten = 1402;

// The order keys as the combo lists them; any other key orders as the first.
struct Ordnung
{
    int key;
    const char* text;
    const char* clause;
};
// The position sets the place in the combo, while the key is what the combo hands back, so income
// stands third with key 3 and expense fourth with key 2. Expenses are negative, hence ascending
// order lists -500 before -20 and both before 30. Each clause ends in E.ID, which gives entries
// alike in everything else a fixed order.
const Ordnung kOrdnungen[] = {
    {0, "Datum (neuester Eintrag zuerst)", " ORDER BY E.DATUM DESC,E.BELEG,E.KURZ,E.ID"},
    {1, "Datum (ältester Eintrag zuerst)", " ORDER BY E.DATUM ASC,E.BELEG,E.KURZ,E.ID"},
    {3, "Betrag (größte Einnahme zuerst)",
     " ORDER BY E.BETRAG DESC, E.DATUM DESC,E.BELEG,E.KURZ,E.ID"},
    {2, "Betrag (größte Ausgabe zuerst)",
     " ORDER BY E.BETRAG ASC, E.DATUM DESC,E.BELEG,E.KURZ,E.ID"},
};

QString orderClause(int key)
{
    for (const Ordnung& ordnung : kOrdnungen) {
        if (ordnung.key == key)
            return QString::fromUtf8(ordnung.clause);
    }
    return QString::fromUtf8(kOrdnungen[0].clause);
}

template <class T> T* kept(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    QuySetTag(widget, kTagPersist);
    return widget;
}

TQuyDatumButton* datumButton(QWidget* parent, const char* name)
{
    auto* button = kept(new TQuyDatumButton(parent), name);
    button->SetAnzeigeModus(quydbm_Monat);
    button->SetBBHeuteWidth(120);
    button->SetMenuVisible(true);
    return button;
}

TQuyBrowserCxPanel* listPanel(QWidget* parent, const char* name)
{
    auto* panel = new TQuyBrowserCxPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetBrowserPanelModus(bp_RowSelect);
    panel->SetColorGrid(parent->palette().color(QPalette::Button));
    return panel;
}

} // namespace

Tam_QivStatistik_03::Tam_QivStatistik_03(QWidget* owner) : Td_MDIChild(owner), dt_L(&Tr), dt_R(&Tr)
{
    setObjectName(QStringLiteral("am_QivStatistik_03"));
    setWindowTitle(QStringLiteral("Tessaro Vergleich von zwei Zeiträumen"));
    dt_L.setObjectName(QStringLiteral("dt_L"));
    dt_R.setObjectName(QStringLiteral("dt_R"));
    PAR->SetTagInclusive(kTagPersist);
    PAR->SetTagExclusive(0);
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { beforeLaden(); }));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    buildTopPanel();
    buildLists();
    // Must follow buildLists, because defineFields copies the pointer bp_L or bp_R into its
    // handler and both are unset before.
    defineFields(dt_L);
    defineFields(dt_R);
    // Comes last, as the creation steps use the combos, buttons and lists made above.
    EnsureCreated();
}

Tam_QivStatistik_03::~Tam_QivStatistik_03() = default;

void Tam_QivStatistik_03::buildTopPanel()
{
    auto* top = new QWidget(ClientArea());
    top->setObjectName(QStringLiteral("pa_Top"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 4);

    bb_L = datumButton(top, "bb_L");
    bb_R = datumButton(top, "bb_R");
    cb_OrderBy = kept(new TQuyKeyComboBox(top), "cb_OrderBy");
    cb_FilterQiv = kept(new TQuyKeyComboBox(top), "cb_FilterQiv");
    cb_FilterKst = kept(new TQuyKeyComboBox(top), "cb_FilterKst");
    cb_FilterKat = kept(new TQuyKeyComboBox(top), "cb_FilterKat");

    // The filters in two equal columns between the buttons, each combo under its caption.
    auto* filters = new QGridLayout;
    const auto place = [top, filters](TQuyKeyComboBox* combo, const QString& caption, int line,
                                      int column) {
        filters->addWidget(new QLabel(caption, top), line * 2, column);
        filters->addWidget(combo, line * 2 + 1, column);
    };
    place(cb_OrderBy, QStringLiteral("geordnet nach"), 0, 0);
    place(cb_FilterQiv, QStringLiteral("Finanzkonto"), 1, 0);
    place(cb_FilterKst, QStringLiteral("Kostenstellen"), 0, 1);
    place(cb_FilterKat, QStringLiteral("Kategorien"), 1, 1);
    filters->setColumnStretch(0, 1);
    filters->setColumnStretch(1, 1);

    row->addWidget(bb_L, 0, Qt::AlignTop);
    row->addLayout(filters, 1);
    row->addWidget(bb_R, 0, Qt::AlignTop);
    ClientArea()->layout()->addWidget(top);

    // Both sides are opened again even when only one date has changed, since all controls share
    // the same Reload.
    for (TQuyDatumButton* button : {bb_L, bb_R})
        button->OnDatumChanged = [this](TDateTime&) { Reload(); };
    for (TQuyKeyComboBox* combo : {cb_OrderBy, cb_FilterQiv, cb_FilterKst, cb_FilterKat})
        connect(combo, &TQuyKeyComboBox::changed, this, QuyGuard([this] { Reload(); }));
}

void Tam_QivStatistik_03::buildLists()
{
    auto* lists = new QWidget(ClientArea());
    lists->setObjectName(QStringLiteral("pa_Lists"));
    auto* row = new QHBoxLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* leftPanel = new QWidget(lists);
    leftPanel->setObjectName(QStringLiteral("pa_Left"));
    auto* left = new QVBoxLayout(leftPanel);
    left->setContentsMargins(0, 0, 0, 0);
    bp_L = listPanel(leftPanel, "bp_L");
    left->addWidget(bp_L);

    auto* client = new QWidget(lists);
    client->setObjectName(QStringLiteral("pa_Client"));
    auto* right = new QVBoxLayout(client);
    right->setContentsMargins(0, 0, 0, 0);
    bp_R = listPanel(client, "bp_R");
    right->addWidget(bp_R);

    // Both halves of the window's width.
    row->addWidget(leftPanel, 1);
    row->addWidget(client, 1);
    ClientArea()->layout()->addWidget(lists);
    // The stretch gives the lists all the height the top panel does not need. The cast holds
    // because the constructor gave the client area a QVBoxLayout.
    static_cast<QVBoxLayout*>(ClientArea()->layout())->setStretchFactor(lists, 1);

    bp_L->SetDataSource(&dt_L);
    bp_R->SetDataSource(&dt_R);
}

void Tam_QivStatistik_03::defineFields(fb::DataSet& dataSet)
{
    // Set as a handler and not done once, so that captions and formats are applied again whenever
    // Reload opens the set.
    dataSet.afterOpen = [](fb::AbstractDataSet& opened) {
        SetDatumField(opened.findField(QStringLiteral("DATUM")), QStringLiteral("Datum"));
        SetKurznameField(opened.findField(QStringLiteral("KURZ")));
        SetBetragField(opened.findField(QStringLiteral("BETRAG")), QStringLiteral("Betrag"));
    };
    // The side is told by the address of the set: dt_L belongs to bp_L, and anything else is taken
    // for the right side.
    TQuyBrowserCxPanel* panel = &dataSet == &dt_L ? bp_L : bp_R;
    panel->OnAfterCreateAllItems = [panel](QObject*) {
        DataSetModel* model = panel->GetView()->model();
        // ID is part of the select but of no use to the reader, so its column is hidden. The model
        // only notes this; the view has to apply it afterwards.
        model->setColumnVisible(model->columnOf(QStringLiteral("ID")), false);
        panel->GetView()->applyColumnVisibility();
    };
}

void Tam_QivStatistik_03::ZymFormCreate()
{
    Td_MDIChild::ZymFormCreate();
    BackMessage = QuyMsgAnfangStatistik;
    // A transaction that already has a database keeps it. If there is no form database either,
    // nothing is connected here.
    if (!Tr.defaultDatabase() && QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), kTagPersist);
    laedt_ = true;
}

// Runs before the kept settings are read, so the values set here are defaults that stored ones may
// replace. The combos need their choices by then, or a stored key would have no item to select.
void Tam_QivStatistik_03::beforeLaden()
{
    laedt_ = true;
    const TDateTime heute = QuyToday();
    bb_L->SetDatum(heute);
    bb_R->SetDatum(QuyIncMonth(heute, -12));

    TQuyKeyComboTarget qiv(*cb_FilterQiv);
    TQuyKeyComboTarget kat(*cb_FilterKat);
    TQuyKeyComboTarget kst(*cb_FilterKst);
    dmFast()->FillFinanzkontoFilterComboBox(&qiv);
    dmFast()->FillKategorieFilterComboBox(&kat);
    dmFast()->FillKostenstelleFilterComboBox(&kst);
    for (TQuyKeyComboBox* combo : {cb_FilterQiv, cb_FilterKat, cb_FilterKst})
        combo->SelectFirst();

    cb_OrderBy->Clear();
    for (const Ordnung& ordnung : kOrdnungen)
        cb_OrderBy->AddKeyInt(ordnung.key, QString::fromUtf8(ordnung.text));
    cb_OrderBy->SelectFirst();
}

void Tam_QivStatistik_03::ZymFormAfterCreate()
{
    Td_MDIChild::ZymFormAfterCreate();
    // The flag must fall before the call, because Reload returns at once while it is set.
    laedt_ = false;
    Reload();
}

// Collects only the conditions that apply and joins them with AND, leaving out WHERE when there
// are none. Without right 1402, with AktKita 3 and a category chosen, the result has the period,
// Y.KITA_ID=:KITA_ID and KAT_ID=:KAT_ID. Parameter names must match those bound in openSide.
QString Tam_QivStatistik_03::statement(const TQuyDatumButton& button) const
{
    QStringList conditions;
    if (const QString periode = button.GetSQLBedingungParams(QStringLiteral("DATUM")).bedingung;
        !periode.isEmpty())
        conditions.append(periode);
    // Without the right the list is confined to accounts of the current AktKita, or to accounts
    // with no KITA_ID when that is 0. Because of the LEFT JOIN, an entry that has no account row
    // also passes the IS NULL test.
    if (!dmRecht()->HasRecht(kRechtAlleKonten))
        conditions.append(Datenbank()->AktKita != 0 ? QStringLiteral("Y.KITA_ID=:KITA_ID")
                                                    : QStringLiteral("Y.KITA_ID IS NULL"));
    // Key 0 stands for no restriction, in this filter and the two after it.
    if (cb_FilterQiv->KeyAsInteger() != 0)
        conditions.append(QStringLiteral("QIV_ID=:QIV_ID"));
    if (cb_FilterKat->KeyAsInteger() != 0)
        conditions.append(QStringLiteral("KAT_ID=:KAT_ID"));
    if (cb_FilterKst->KeyAsInteger() != 0)
        conditions.append(QStringLiteral("KST_ID=:KST_ID"));
    QString sql = QStringLiteral(
        "SELECT E.ID,E.KURZ,E.BETRAG,E.DATUM FROM VQ_QIVEA E  LEFT JOIN VQ_QIV Y ON Y.ID=E.QIV_ID");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QLatin1Char(' ') + orderClause(cb_OrderBy->KeyAsInteger());
}

void Tam_QivStatistik_03::openSide(fb::DataSet& dataSet, TQuyBrowserCxPanel& panel,
                                   const TQuyDatumButton& button)
{
    const QString sql = statement(button);
    // Asked with the same field name as in statement, so that the two bounds belong to the
    // condition built there.
    const TQuySqlZeitraum zeitraum = button.GetSQLBedingungParams(QStringLiteral("DATUM"));
    const auto open = [&](fb::DataSet& target) {
        // The full set of values is passed each time, although the statement names only those its
        // filters need. This relies on QuyOpenSQL putting up with names that do not occur.
        QuyOpenSQL(target, sql,
                   {{"VON", zeitraum.von},
                    {"BIS", zeitraum.bis},
                    {"KITA_ID", Datenbank()->AktKita},
                    {"QIV_ID", cb_FilterQiv->KeyAsInteger()},
                    {"KAT_ID", cb_FilterKat->KeyAsInteger()},
                    {"KST_ID", cb_FilterKst->KeyAsInteger()}});
    };
    // Reopening closes the list first; a statement that fails must leave the shown rows alone,
    // so it runs once on a scratch set before the list is touched.
    fb::DataSet probe(&Tr);
    // Each side is therefore read twice, and one Reload opens four sets in all.
    open(probe);
    open(dataSet);
    // The footers name their columns by field, so they are added once the set is open.
    panel.AddFooterCount(QStringLiteral("DATUM"));
    panel.AddFooterSum(QStringLiteral("BETRAG"));
}

void Tam_QivStatistik_03::Reload()
{
    if (laedt_)
        return;
    openSide(dt_L, *bp_L, *bb_L);
    openSide(dt_R, *bp_R, *bb_R);
}

namespace {
TQuyInstance<Tam_QivStatistik_03> instance;
}

Tam_QivStatistik_03* am_QivStatistik_03()
{
    return instance.Get();
}

void QuyShowStatistik03(Td_MDIMain* main)
{
    // The callback releases the holder when the main window calls it, so that a window given up is
    // not handed out again.
    main->ShowChild(instance.Get(), [] { instance.Release(); });
}
