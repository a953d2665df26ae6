/*
 * Shows the entries of one finance account in a grid with filters, sort orders, footer totals and
 * detail tabs, and starts the dialogs, prints, import and export that work on them. ShowKonto sets
 * the account, BuildSQL reads its master data and works out what may be edited, and OpenData turns
 * the filter controls into the statement that fills dt. The list is read in packets, so for a
 * partly read list the totals come from a second statement built from the same filter, run after
 * the grid has had its chance to paint. Moving to another row passes through RecordChanged, which
 * enables the actions and refreshes the visible detail tab. kontoId_, kassenabschluss_ and
 * editierbar_ are shared by nearly all of this, so BuildSQL has to run before a newly chosen
 * account is loaded.
 */
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"

#include "base/clipboard.h"
#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/db/sql_quotes.h"
#include "base/developer_flag.h"
#include "base/fb/query.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"
#include "cashbook/entries/am_qiv_ea_frame_kat.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/entries/qiv_ea_rows.h"
#include "cashbook/import/am_qiv_import_umsaetze.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/monthly/am_qiv_eingabe_monatlich.h"
#include "cashbook/monthly/am_qiv_kassenbuch_eingabe_12x.h"
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/statistics/am_fusion_charts_com.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_parts.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/models/data_set_model.h"
#include "framework/models/footer_model.h"
#include "framework/panels/export_folder.h"
#include "framework/reportpages/rv_minimal.h"
#include "framework/styles/grid_styles.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/resolvers/dm_get_qiv.h"
#include "services/tables/qiv_ea_rows.h"
#include "services/tools/tools_records.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kTagPersist = 99;
constexpr int kTagButtonPanel = 77;
// Makes the entries of any account editable and is also required for editing categories and cost
// centres. The right below covers only accounts whose BEARBEITER is the logged-in user; BuildSQL
// combines the two.
constexpr int kRechtAlleKonten = 1402;
constexpr int kRechtEigeneKonten = 1400;

QAction* newAction(QWidget* owner, const char* name, const QString& caption,
                   const QString& hint = {})
{
    QAction* action = QuyNewFormAction(owner, name, caption);
    // Without a hint of its own an action shows its caption as tool tip.
    action->setToolTip(hint.isEmpty() ? caption : hint);
    return action;
}

QGroupBox* filterGroup(QWidget* parent, const char* name, const QString& caption, QWidget* content)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    // The combo boxes are created without a parent; this hands their ownership to the group box.
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

// Names a filter control and gives it the common tag. Returning the same pointer type lets the
// call wrap a new expression directly in an assignment.
template <class T> T* tagged(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    QuySetTag(widget, kTagPersist);
    return widget;
}

// A detail tab: a line above the entry frame that the window puts into it.
template <class Frame>
Frame* detailTab(QTabWidget* pc, const char* name, const char* labelName, const char* frameName,
                 const QString& caption, QWidget*& tab, QLabel*& label)
{
    // Tab and label go back through the reference parameters, the frame as the return value,
    // because the window keeps a pointer to each of the three.
    tab = new QWidget(pc);
    tab->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(tab);
    label->setObjectName(QLatin1String(labelName));
    // The sums of a long name take a second line rather than being cut.
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* frame = new Frame(tab);
    frame->setObjectName(QLatin1String(frameName));
    pc->addTab(tab, caption);
    return frame;
}

} // namespace

// The tabs are built before the actions, because connectPrints adds its two print actions to the
// menus of fr_Kategorie and fr_Kostenstelle. EnsureCreated comes last, when the widgets, the
// actions and the handlers of dt are in place.
Tam_qivKassenbuch_2012::Tam_qivKassenbuch_2012(QWidget* owner) : Td_cxBrowserY(owner), dt2(&Tr)
{
    dt2.setObjectName(QStringLiteral("dt2"));
    setObjectName(QStringLiteral("am_qivKassenbuch_2012"));
    setWindowTitle(QStringLiteral("Kassenbuch"));
    buildFilterArea();
    buildTabs();
    buildActions();
    defineFields();
    EnsureCreated();
}

Tam_qivKassenbuch_2012::~Tam_qivKassenbuch_2012()
{
    // Detached first, so that no calculated field is worked out through this handler while the
    // window is being taken apart.
    dt.onCalcFields = nullptr;
}

void Tam_qivKassenbuch_2012::buildFilterArea()
{
    auto* area = new QHBoxLayout(pa_Filter);
    area->setContentsMargins(2, 2, 2, 2);

    pa_Zeitraum = new QWidget(pa_Filter);
    pa_Zeitraum->setObjectName(QStringLiteral("pa_Zeitraum"));
    frZeitraum = new Tam_frZeitraum(pa_Zeitraum, [this](TQuyDatumButton*) { ZeitraumGeaendert(); });
    frZeitraum->setObjectName(QStringLiteral("frZeitraum"));
    area->addWidget(pa_Zeitraum);

    auto* combos = new QVBoxLayout;
    cb_FilterKat = tagged(new TQuyKeyComboBox, "cb_FilterKat");
    cb_FilterKst = tagged(new TQuyKeyComboBox, "cb_FilterKst");
    cb_OrderBy = tagged(new TQuyKeyComboBox, "cb_OrderBy");
    gb_FilterKat =
        filterGroup(pa_Filter, "gb_FilterKat", QStringLiteral("Kategorien"), cb_FilterKat);
    gb_FilterKst =
        filterGroup(pa_Filter, "gb_FilterKst", QStringLiteral("Kostenstellen"), cb_FilterKst);
    gb_OrderBy = filterGroup(pa_Filter, "gb_OrderBy", QStringLiteral("geordnet nach"), cb_OrderBy);
    for (QGroupBox* box : {gb_FilterKat, gb_FilterKst, gb_OrderBy})
        combos->addWidget(box);
    area->addLayout(combos, 1);
    // A new choice in any of the three boxes reloads the list. ShowKonto holds this back through
    // IsUpdating while BuildSQL refills two of them.
    for (TQuyKeyComboBox* combo : {cb_FilterKat, cb_FilterKst, cb_OrderBy})
        connect(combo, &TQuyKeyComboBox::changed, this, QuyGuard([this] { Load(); }));

    auto* checks = new QVBoxLayout;
    cb_NurOhneKatKst =
        tagged(new QCheckBox(QStringLiteral("nur ohne Kostenstelle und/oder Kategorie"), pa_Filter),
               "cb_NurOhneKatKst");
    cb_NurEinnahmen =
        tagged(new QCheckBox(QStringLiteral("nur Einnahmen"), pa_Filter), "cb_NurEinnahmen");
    cb_NurAusgaben =
        tagged(new QCheckBox(QStringLiteral("nur Ausgaben"), pa_Filter), "cb_NurAusgaben");
    cb_NurBetraegeUeber =
        tagged(new QCheckBox(QStringLiteral("nur Beträge >="), pa_Filter), "cb_NurBetraegeUeber");
    ed_BetragUeber = tagged(new QDoubleSpinBox(pa_Filter), "ed_BetragUeber");
    ed_BetragUeber->setDecimals(2);
    ed_BetragUeber->setRange(0, 999999999.99);
    // Set before the signals are connected below, so the starting value triggers no load.
    ed_BetragUeber->setValue(50.00);
    auto* betrag = new QHBoxLayout;
    betrag->addWidget(cb_NurBetraegeUeber);
    betrag->addWidget(ed_BetragUeber);
    for (QCheckBox* check : {cb_NurOhneKatKst, cb_NurEinnahmen, cb_NurAusgaben})
        checks->addWidget(check);
    checks->addLayout(betrag);
    area->addLayout(checks);
    for (QCheckBox* check :
         {cb_NurOhneKatKst, cb_NurEinnahmen, cb_NurAusgaben, cb_NurBetraegeUeber})
        connect(check, &QCheckBox::toggled, this, QuyGuard([this] { Load(); }));
    // The amount has no effect while its check box is off, so changing it reloads only when the
    // box is checked. Checking the box later loads with the amount entered by then.
    connect(ed_BetragUeber, &QDoubleSpinBox::valueChanged, this, QuyGuard([this] {
                if (cb_NurBetraegeUeber->isChecked())
                    Load();
            }));
    connect(ed_BetragUeber, &QDoubleSpinBox::editingFinished, this, QuyGuard([this] {
                if (cb_NurBetraegeUeber->isChecked())
                    Load();
            }));

    gb_Filter_NurIgnorierteEA = new TRadioGroup(pa_Filter);
    gb_Filter_NurIgnorierteEA->setObjectName(QStringLiteral("gb_Filter_NurIgnorierteEA"));
    // The order of the items must match the values of TQivEAFilter::Ignorierte, because filter()
    // casts the item index 0 to 2 straight to that enum.
    gb_Filter_NurIgnorierteEA->SetItems({QStringLiteral("alle E/A"),
                                         QStringLiteral("nur ignorierte"),
                                         QStringLiteral("ohne ignorierte")});
    // Chosen before OnClick is assigned, so that building the window does not start a load.
    gb_Filter_NurIgnorierteEA->SetItemIndex(TQivEAFilter::OhneIgnorierte);
    for (int i = 0; i < 3; ++i) {
        QRadioButton* button = gb_Filter_NurIgnorierteEA->Button(i);
        // Each button needs a name of its own next to the common tag; the index gives the endings
        // _0, _1 and _2.
        button->setObjectName(QStringLiteral("gb_Filter_NurIgnorierteEA_%1").arg(i));
        QuySetTag(button, kTagPersist);
    }
    gb_Filter_NurIgnorierteEA->OnClick = [this](TRadioGroup*) { Load(); };
    area->addWidget(gb_Filter_NurIgnorierteEA);
}

void Tam_qivKassenbuch_2012::buildTabs()
{
    ts_EA = new QWidget(pc);
    ts_EA->setObjectName(QStringLiteral("ts_EA"));
    QuySetTag(ts_EA, kTagButtonPanel);
    auto* info = new QVBoxLayout(ts_EA);
    info->setContentsMargins(0, 0, 0, 0);
    rv_Info = new Tam_rvMinimal(
        ts_EA, [this] { BuildInfoPage(); }, 0, 400, 80);
    rv_Info->setObjectName(QStringLiteral("rv_Info"));
    info->addWidget(rv_Info);
    pc->addTab(ts_EA, QStringLiteral("E/A"));

    fr_Kategorie = detailTab<Tam_QivEAFrameKAT>(pc, "ts_Kategorie", "lb_Kategorie", "fr_Kategorie",
                                                QStringLiteral("Alle Umsätze der Kategorie"),
                                                ts_Kategorie, lb_Kategorie);
    fr_Kostenstelle = detailTab<Tam_QivEAFrame>(
        pc, "ts_Kostenstelle", "lb_Kostenstelle", "fr_Kostenstelle",
        QStringLiteral("Alle Umsätze der Kostenstelle"), ts_Kostenstelle, lb_Kostenstelle);
    fr_Betrag = detailTab<Tam_QivEAFrame>(pc, "ts_Betrag", "lb_Betrag", "fr_Betrag",
                                          QStringLiteral("Alle Umsätze mit gleichem Betrag"),
                                          ts_Betrag, lb_Betrag);
    // Connected after all tabs are added: adding a tab can already emit currentChanged, and
    // refreshDetailTab needs every tab, label and frame to exist.
    connect(pc, &QTabWidget::currentChanged, this, QuyGuard([this] { refreshDetailTab(); }));
}

void Tam_qivKassenbuch_2012::buildActions()
{
    ax_ImportUmsaetze = newAction(this, "ax_ImportUmsaetze", QStringLiteral("Umsätze importieren"));
    ax_ListeZeitraum =
        newAction(this, "ax_ListeZeitraum", QStringLiteral("Zeitraum Liste drucken"));
    ax_ListeGefiltert =
        newAction(this, "ax_ListeGefiltert", QStringLiteral("gefilterte Liste drucken"));
    ax_BelegDrucken = newAction(this, "ax_BelegDrucken", QStringLiteral("Beleg drucken"));
    ax_Kassenabschluss = newAction(this, "ax_Kassenabschluss", QStringLiteral("Kassenabschluss"),
                                   QStringLiteral("Kassenabschluss zum Stichtag"));
    ax_Monatlich = newAction(this, "ax_Monatlich", QStringLiteral("Monatlich"),
                             QStringLiteral("Monatliche Kosten festlegen"));
    ax_Umbenennen = newAction(this, "ax_Umbenennen", QStringLiteral("Umbenennen"));
    ax_DatensatzToClipboard =
        newAction(this, "ax_DatensatzToClipboard",
                  QStringLiteral("Datensatz in die Zwischenablage exportieren"));
    ax_Eingabe12x = newAction(this, "ax_Eingabe12x",
                              QStringLiteral("Einen Betrag für ein Jahr monatlich eintragen"));
    ax_ExportFusionCharts = newAction(
        this, "ax_ExportFusionCharts", QStringLiteral("Export für FusionCharts"),
        QStringLiteral("Es wird eine XML-Datei zur Ansteuerung von FusionCharts erzeugt"));
    ax_DelBeleg =
        newAction(this, "ax_DelBeleg", QStringLiteral("Alle Umsätze mit diesem Beleg löschen"));
    ax_DelSeitStichtag =
        newAction(this, "ax_DelSeitStichtag", QStringLiteral("Alle Umsätze seit Stichtag löschen"));
    ax_ignorieren =
        newAction(this, "ax_ignorieren", QStringLiteral("Ignorieren für den Datensatz ein/aus"));
    ax_KategorieEdit = newAction(this, "ax_KategorieEdit", QStringLiteral("Kategorie bearbeiten"));
    ax_KostenstelleEdit =
        newAction(this, "ax_KostenstelleEdit", QStringLiteral("Kostenstelle bearbeiten"));
    ax_UmsaetzeKatDrucken = newAction(this, "ax_UmsaetzeKatDrucken", QStringLiteral("Drucken"));
    ax_UmsaetzeKstDrucken = newAction(this, "ax_UmsaetzeKstDrucken", QStringLiteral("Drucken"));

    tb->addActions({ax_ImportUmsaetze, ax_ListeZeitraum, ax_ListeGefiltert, ax_BelegDrucken,
                    ax_Kassenabschluss, ax_Monatlich});
    // For an empty menu value(0) gives null, and inserting before null appends. Each insert goes
    // directly in front of the old first entry, so the menu reads: the four general actions, a
    // separator, the two delete actions with the ignore switch, then the entries that were there
    // before.
    QAction* first = pugr->actions().value(0);
    pugr->insertActions(
        first, {ax_Umbenennen, ax_DatensatzToClipboard, ax_Eingabe12x, ax_ExportFusionCharts});
    pugr->insertSeparator(first);
    pugr->insertActions(first, {ax_DelBeleg, ax_DelSeitStichtag, ax_ignorieren});

    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { ax_DelExecute(); }));
    // An id of 0 means there is no new entry to show, and the list stays as it is. Any other id
    // reloads the list and puts the cursor on that entry.
    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] {
                if (const int id = am_qivKassenbuchEingabe()->NewEntry(kontoId_))
                    loadAndLocate(id);
            }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] {
                const int id = currentId();
                if (id != 0 && am_qivKassenbuchEingabe()->EditEntry(id))
                    loadAndLocate(id);
            }));
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] {
                const int id = currentId();
                // Without a current entry the expression is 0 and the dialog is not opened at all.
                // After copying, the cursor goes to the copy, not to the original.
                if (const int copy = id != 0 ? am_qivKassenbuchEingabe()->CopyEntry(id) : 0)
                    loadAndLocate(copy);
            }));
    connect(ax_ignorieren, &QAction::triggered, this, QuyGuard([this] { ax_ignorierenExecute(); }));
    connect(ax_DelBeleg, &QAction::triggered, this, QuyGuard([this] { ax_DelBelegExecute(); }));
    connect(ax_DelSeitStichtag, &QAction::triggered, this,
            QuyGuard([this] { ax_DelSeitStichtagExecute(); }));
    connect(ax_Kassenabschluss, &QAction::triggered, this,
            QuyGuard([this] { ax_KassenabschlussExecute(); }));
    connect(ax_DatensatzToClipboard, &QAction::triggered, this,
            QuyGuard([this] { ax_DatensatzToClipboardExecute(); }));
    connect(ax_Umbenennen, &QAction::triggered, this, QuyGuard([this] { ax_UmbenennenExecute(); }));
    // currentId() is tested first so that KAT_ID is read only when there is a current row. The
    // category's name may appear in the tabs and the info page, hence the refresh after a change.
    connect(ax_KategorieEdit, &QAction::triggered, this, QuyGuard([this] {
                if (currentId() != 0 && am_qivKategorieEingabe()->EditKategorie(
                                            dt.fieldByName(QStringLiteral("KAT_ID")).asInteger()))
                    Refresh();
            }));
    connect(ax_KostenstelleEdit, &QAction::triggered, this, QuyGuard([this] {
                if (currentId() != 0 && am_qivKostenstellenEingabe()->EditKostenstelle(
                                            dt.fieldByName(QStringLiteral("KST_ID")).asInteger()))
                    Refresh();
            }));
    connect(ax_Eingabe12x, &QAction::triggered, this, QuyGuard([this] {
                if (am_qivKassenbuchEingabe12x()->Execute(kontoId_))
                    Load();
            }));
    connect(ax_Monatlich, &QAction::triggered, this, QuyGuard([this] { ax_MonatlichExecute(); }));
    connect(ax_ExportFusionCharts, &QAction::triggered, this,
            QuyGuard([this] { ax_ExportFusionChartsExecute(); }));
    connect(ax_ImportUmsaetze, &QAction::triggered, this, QuyGuard([this] {
                if (am_QIVImportUmsaetze()->Execute(kontoId_))
                    Load();
            }));
    connectPrints();
}

void Tam_qivKassenbuch_2012::connectPrints()
{
    connect(ax_ListeZeitraum, &QAction::triggered, this, QuyGuard([this] {
                // With no period chosen, empty dates are passed in place of the bounds of the
                // period control.
                const bool ohne = frZeitraum->IsOhneZeitraum();
                am_qivKassenbuchVorlage()->PrintKonto(
                    kontoId_, windowTitle(), cb_FilterKst->KeyAsInteger(),
                    cb_FilterKat->KeyAsInteger(), ohne ? TDateTime() : frZeitraum->GetVon(),
                    ohne ? TDateTime() : frZeitraum->GetBis());
            }));
    connect(ax_ListeGefiltert, &QAction::triggered, this, QuyGuard([this] {
                // The print gets the grid view itself and the position of its ID column, so it
                // starts from what the filters have left in the grid, unlike the period list
                // above, which is given account, filters and dates.
                am_qivKassenbuchListe()->PrintGrid(gr->view(),
                                                   gr->model()->columnOf(QStringLiteral("ID")),
                                                   kontoId_, windowTitle());
            }));
    connect(ax_BelegDrucken, &QAction::triggered, this, QuyGuard([this] {
                if (const int id = currentId(); id != 0)
                    am_qivEABelegVorlage()->PrintBeleg(id);
            }));
    // Every entry of the current entry's category or cost centre, over all accounts.
    const auto umsaetze = [this](const char* field, QWidget* tab) {
        // Gives 0 both when there is no current row and when the entry has no category or cost
        // centre; nothing is printed then.
        const int id =
            dt.active() && !dt.isEmpty() ? dt.fieldByName(QLatin1String(field)).asInteger() : 0;
        if (id == 0)
            return;
        // The statement has no account and no period condition, so the filters of this window do
        // not narrow it. The heading is the tab's present text, which RecordChanged sets to the
        // short name of the current category or cost centre.
        am_qivKassenbuchVorlage()->PrintSQL(
            QStringLiteral(
                "SELECT * FROM VQ_QIVEA WHERE %1 = %2 ORDER BY DATUM DESC, BELEG, KURZ, ID")
                .arg(QLatin1String(field))
                .arg(id),
            pc->tabText(pc->indexOf(tab)));
    };
    fr_Kategorie->pu->addAction(ax_UmsaetzeKatDrucken);
    fr_Kostenstelle->pu->addAction(ax_UmsaetzeKstDrucken);
    // The slot holds its own copy of the lambda, because the local one ends when connectPrints
    // returns.
    connect(ax_UmsaetzeKatDrucken, &QAction::triggered, this,
            QuyGuard([this, umsaetze] { umsaetze("KAT_ID", ts_Kategorie); }));
    connect(ax_UmsaetzeKstDrucken, &QAction::triggered, this,
            QuyGuard([this, umsaetze] { umsaetze("KST_ID", ts_Kostenstelle); }));
}

void Tam_qivKassenbuch_2012::defineFields()
{
    gr->setDataSet(&dt);
    // Reading in packets is what leaves canFetchMore true after an open, and with it the need for
    // the separate sums in readSummen.
    dt.fetchPacket = kQivEAListePaket;
    // The list read date by date comes from a block whose columns name no table.
    dt.updateTable = QStringLiteral("VQ_QIVEA");
    QivAddEAFields(dt);
    // Feeds the footer from summen_. No value is given while the sums are still outstanding, so
    // that figures of the previous list are not shown for the new one, nor for items other than
    // the count and the two amount columns.
    gr->footer()->setTotals([this](const FooterModel::Item& item) -> std::optional<Currency> {
        if (summenAusstehend_)
            return std::nullopt;
        if (item.kind == FooterModel::Kind::Count)
            return Currency(summen_.anzahl);
        if (item.kind != FooterModel::Kind::Sum)
            return std::nullopt;
        // The column is recognised by its field name, not its position, so the order of the
        // columns does not matter.
        const fb::Field* field = gr->model()->field(item.column);
        if (field && field->name() == QLatin1String("_Einnahme"))
            return summen_.einnahmen;
        if (field && field->name() == QLatin1String("_Ausgabe"))
            return summen_.ausgaben;
        return std::nullopt;
    });
    // A row deleted, added or changed in the grid changes the sums of the rows not yet read.
    for (auto signal : {&fb::AbstractDataSet::rowRemoved, &fb::AbstractDataSet::rowInserted,
                        &fb::AbstractDataSet::rowChanged})
        connect(&dt, signal, this, QuyGuard([this] {
            // Only a partly read list needs the statement again. For example, after deleting one
            // of 500 rows read out of 5000, the total has to be fetched from the database, since
            // the other 4500 rows are not here.
            if (dt.canFetchMore())
                readSummen();
        }));
    gr->model()->setContentStyle([this](int row, int) { return rowStyle(row); });
    // Keeps the handler that was already set and runs it first, so the labels, formats and widths
    // below are applied on top of its work.
    const fb::AbstractDataSet::Event afterOpen = dt.afterOpen;
    dt.afterOpen = [this, afterOpen](fb::AbstractDataSet& dataSet) {
        if (afterOpen)
            afterOpen(dataSet);
        QivShowColumns(gr, {"IGNORIEREN", "DATUM", "_Einnahme", "_Ausgabe", "KURZ", "BELEG"});
        DataSetModel* model = gr->model();
        if (fb::Field* field = dt.findField(QStringLiteral("IGNORIEREN"))) {
            field->setDisplayLabel(QStringLiteral("I"));
            field->setDisplayWidth(1);
        }
        if (fb::Field* field = dt.findField(QStringLiteral("BETRAG"))) {
            SetBetragFormat(field);
            field->setDisplayLabel(QStringLiteral("Betrag"));
        }
        SetDatumField(dt.findField(QStringLiteral("DATUM")), QStringLiteral("Datum"));
        SetKurznameField(dt.findField(QStringLiteral("KURZ")), QStringLiteral("Kurzbezeichnung"));
        if (fb::Field* field = dt.findField(QStringLiteral("BELEG")))
            field->setDisplayLabel(QStringLiteral("Beleg"));
        SetEinnahmenField(dt.findField(QStringLiteral("_Einnahme")));
        SetAusgabenField(dt.findField(QStringLiteral("_Ausgabe")));
        dt.findField(QStringLiteral("_Einnahme"))->setDisplayLabel(QStringLiteral("Einnahme"));
        dt.findField(QStringLiteral("_Ausgabe"))->setDisplayLabel(QStringLiteral("Ausgabe"));
        // This handler runs at every open. Without the test each reload would add the count and
        // the two sums to the footer once more.
        if (gr->footer()->rowCount() == 0 || !gr->footerVisible()) {
            QuyCxAddFooterCount(gr, model->columnOf(QStringLiteral("DATUM")));
            QuyCxAddFooterSum(gr, model->columnOf(QStringLiteral("_Einnahme")));
            QuyCxAddFooterSum(gr, model->columnOf(QStringLiteral("_Ausgabe")));
        }
    };
}

// Picks the style in order of precedence: an ignored entry looks ignored even if it also lies in
// the closed period. Otherwise the date decides: with a closing date of 31 March, an entry dated
// 31 March gets the closed style and one dated 1 April the normal style.
const TcxStyle* Tam_qivKassenbuch_2012::rowStyle(int row) const
{
    const fb::Field* ignorieren = dt.findField(QStringLiteral("IGNORIEREN"));
    const fb::Field* datum = dt.findField(QStringLiteral("DATUM"));
    if (!ignorieren || !datum)
        return nullptr;
    // Read by row and field index, not through the current record, because the grid paints many
    // rows while the cursor stays on one.
    if (dt.valueAt(row, ignorieren->index()).toInt() != 0)
        return d_cxStyle()->cxStyle_QivIgnorieren;
    const TDateTime tag = dt.valueAt(row, datum->index()).toDateTime();
    return tag > kassenabschluss_ ? d_cxStyle()->cxStyle_Normal
                                  : d_cxStyle()->cxStyle_QivKAbschluss;
}

void Tam_qivKassenbuch_2012::ZymFormCreate()
{
    Td_cxBrowserY::ZymFormCreate();
    BackMessage = QuyMsgAnfangStatistik;
    // These five actions are not created in buildActions but come from the base class; this window
    // makes use of all of them.
    for (QAction* action : {ax_Edit, ax_Neu, ax_Del, ax_Kopie, ax_Umbenennen})
        action->setVisible(true);
    ax_ExportFusionCharts->setVisible(QuyIsMeinComputer());
}

void Tam_qivKassenbuch_2012::ZymFormAfterCreate()
{
    Td_cxBrowserY::ZymFormAfterCreate();
    SetFilterHandlers(gr->model()->columnOf(QStringLiteral("DATUM")));
}

// Sets the starting period and fills the combo boxes, so that the saved settings find their keys
// in the lists and can replace these defaults.
void Tam_qivKassenbuch_2012::PARBeforeLaden()
{
    Td_cxBrowserY::PARBeforeLaden();
    frZeitraum->SetZeitraum(3, QuyToday());
    fillFilterCombos();
    cb_OrderBy->Clear();
    // The key, not the position, is what OpenData passes to QivEAListeSql. The last two lines are
    // deliberately out of sequence: choosing the third line passes 3, the fourth passes 2. A new
    // order therefore needs a key that the SQL builder knows.
    cb_OrderBy->AddKeyInt(0, QStringLiteral("Datum (neuester Eintrag zuerst)"));
    cb_OrderBy->AddKeyInt(1, QStringLiteral("Datum (ältester Eintrag zuerst)"));
    cb_OrderBy->AddKeyInt(3, QStringLiteral("Betrag (größte Einnahme zuerst)"));
    cb_OrderBy->AddKeyInt(2, QStringLiteral("Betrag (größte Ausgabe zuerst)"));
    cb_OrderBy->SelectFirst();
}

void Tam_qivKassenbuch_2012::PARLaden()
{
    Td_cxBrowserY::PARLaden();
    frZeitraum->LoadSettings(*PAR, frZeitraum->objectName());
    // Loading the settings may have replaced the period, so the kept button text is read again.
    zeitraumText_ = frZeitraum->GetButtonText();
}

void Tam_qivKassenbuch_2012::PARSpeichern()
{
    Td_cxBrowserY::PARSpeichern();
    // The object name is the key of the stored period and must be the same here and in PARLaden.
    // Renaming frZeitraum would leave a saved period unread.
    frZeitraum->SaveSettings(*PAR, frZeitraum->objectName());
}

// The whole body is a function try block, because Qt does not support exceptions passing through
// its event handling; they are reported here.
void Tam_qivKassenbuch_2012::resizeEvent(QResizeEvent* event)
try {
    Td_cxBrowserY::resizeEvent(event);
    const int gruppen = gb_FilterKat->sizeHint().height() + gb_FilterKst->sizeHint().height() +
                        gb_OrderBy->sizeHint().height();
    // The filter area is as high as the taller of its two columns plus 8 pixels. With a period
    // panel of 90 and three groups of 40 each, the groups win: 120 + 8 = 128.
    pa_FilterGrund->setFixedHeight(std::max(pa_Zeitraum->sizeHint().height(), gruppen) + 8);
} catch (...) {
    QuyShowCaught();
}

void Tam_qivKassenbuch_2012::fillFilterCombos()
{
    TQuyKeyComboTarget kat(*cb_FilterKat);
    TQuyKeyComboTarget kst(*cb_FilterKst);
    // The chosen keys are read before the boxes are refilled and set again afterwards, so that
    // switching accounts or loading anew keeps the user's category and cost centre filter.
    const QString katKey = cb_FilterKat->Key();
    const QString kstKey = cb_FilterKst->Key();
    dmFast()->FillKategorieFilterComboBox(&kat);
    dmFast()->FillKostenstelleFilterComboBox(&kst);
    cb_FilterKat->SetKey(katKey);
    cb_FilterKst->SetKey(kstKey);
}

// Delivers the condition text together with its two bounds. filter() uses the text and OpenData
// binds the bounds, so both must ask for the same column.
TQuySqlZeitraum Tam_qivKassenbuch_2012::zeitraumBedingung(const QString& column) const
{
    return frZeitraum->GetSQLBedingungParams(column);
}

void Tam_qivKassenbuch_2012::ZeitraumGeaendert()
{
    zeitraumText_ = frZeitraum->GetButtonText();
    Load();
    gr->view()->setFocus();
}

// IsUpdating is set while BuildSQL refills the combo boxes: a changed signal from them would
// otherwise open the list half-way through the switch. The inner block matters, because the guard
// must have reset the flag before Load, or OpenData would return without reading. The guard also
// resets it when BuildSQL throws.
void Tam_qivKassenbuch_2012::ShowKonto(int id)
{
    kontoId_ = id;
    IsUpdating = true;
    {
        const auto done = qScopeGuard([this] { IsUpdating = false; });
        BuildSQL();
    }
    Load();
}

void Tam_qivKassenbuch_2012::BuildSQL()
{
    Td_cxBrowserY::BuildSQL();
    // Read before anything else runs: the lookups below may process events.
    fb::DataSet& konto = dt2;
    QuyOpenById(konto, QStringLiteral("VQ_QIV"), kontoId_);
    // An unknown account leaves the text fields empty, the BEARBEITER at 0 and the closing date
    // unset, so nothing of the previous account remains.
    const bool gefunden = konto.active() && !konto.eof();
    const QString art = gefunden ? QuyFieldText(konto, QStringLiteral("ART")) : QString();
    kontoKurz_ = gefunden ? QuyFieldText(konto, QStringLiteral("KURZ")) : QString();
    kontoBearbeiter_ = gefunden ? konto.fieldByName(QStringLiteral("BEARBEITER")).asInteger() : 0;
    // Reduced to the date, because entries are closed by whole days.
    kassenabschluss_ = gefunden
                           ? konto.fieldByName(QStringLiteral("KABSCHLUSS")).asDateTime().datePart()
                           : TDateTime();
    konto.close();
    kontoBearbeiterKurz_ = dmFast()->GetBearbeiterKurz(kontoBearbeiter_);
    kontoArtText_ = dmGetQIV()->GetArtBez(art);
    standText_ = dmGetQIV()->GetStandBez(art);
    istBankkonto_ = art == QLatin1String("B");

    TdmRecht* recht = dmRecht();
    // Holders of the first right may edit every account, holders of the second only their own.
    // With only the second right, user 7 can edit an account whose BEARBEITER is 7, while one with
    // BEARBEITER 8 opens read-only.
    editierbar_ =
        recht->HasRecht(kRechtAlleKonten) ||
        (recht->HasRecht(kRechtEigeneKonten) && kontoBearbeiter_ == Datenbank()->BearbeiterID);
    SetReadOnly(!editierbar_);

    // Emptied before IsImportEnabled is asked and the info page is built, so that neither works
    // with values kept from an earlier account.
    dmGetQIV()->ResetCache();
    // The import is offered only for bank accounts that have it enabled; for cash books the action
    // is hidden, not just disabled.
    ax_ImportUmsaetze->setVisible(istBankkonto_ && kontoId_ != 0 &&
                                  dmGetQIV()->IsImportEnabled(kontoId_));
    ax_ImportUmsaetze->setEnabled(editierbar_);
    for (QAction* action : {ax_DelSeitStichtag, ax_DelBeleg, ax_Eingabe12x})
        action->setEnabled(editierbar_);
    // Categories and cost centres are used across accounts, so the right to edit only one's own
    // accounts is not enough to change them.
    const bool alleKonten = recht->HasRecht(kRechtAlleKonten);
    ax_KostenstelleEdit->setEnabled(alleKonten);
    ax_KategorieEdit->setEnabled(alleKonten);

    fillFilterCombos();
    // Built at the end, after the account's data and the edit right have been set above.
    rv_Info->Aufbauen();
}

// The one place where the controls become a filter. Both the list and the statement for its sums
// are built from it, so a new criterion added here reaches both and the footer keeps matching the
// rows.
TQivEAFilter Tam_qivKassenbuch_2012::filter() const
{
    TQivEAFilter f;
    f.kontoId = kontoId_;
    f.suche = QivEASuche([this](const QString& column) { return SuchBedingung(column); });
    // Only the text of the condition goes into the filter. The dates themselves are bound as VON
    // and BIS when the statement runs.
    f.zeitraum = zeitraumBedingung(QStringLiteral("DATUM")).bedingung;
    f.nurOhneKatKst = cb_NurOhneKatKst->isChecked();
    f.katId = cb_FilterKat->KeyAsInteger();
    f.kstId = cb_FilterKst->KeyAsInteger();
    f.nurEinnahmen = cb_NurEinnahmen->isChecked();
    f.nurAusgaben = cb_NurAusgaben->isChecked();
    f.nurBetraegeAb = cb_NurBetraegeUeber->isChecked();
    f.betragAb = Currency::fromDouble(ed_BetragUeber->value());
    const int ignorierte = gb_Filter_NurIgnorierteEA->ItemIndex();
    // An index outside 0 to 2, such as -1 when no button is chosen, falls back to leaving out
    // ignored entries, which is also the starting choice.
    f.ignorierte = ignorierte >= 0 && ignorierte <= 2 ? TQivEAFilter::Ignorierte(ignorierte)
                                                      : TQivEAFilter::OhneIgnorierte;
    return f;
}

void Tam_qivKassenbuch_2012::OpenData()
{
    // ShowKonto calls Load itself once the switch is complete, so nothing is lost by returning
    // here.
    if (IsUpdating)
        return;
    if (kontoId_ == 0) {
        dt.close();
        setWindowTitle(QStringLiteral("Kein Finanzkonto gefunden"));
        return;
    }
    const QString sql = QivEAListeSql(filter(), cb_OrderBy->KeyAsInteger());
    const TQuySqlZeitraum zeitraum = zeitraumBedingung(QStringLiteral("DATUM"));
    // Taken before the list is opened again, because opening loses the position. The cursor
    // returns to the same entry below, provided it still matches the filter; 0 means there was no
    // current row.
    const int id = QuyIdOfSafe(&dt);
    QuyOpenSQLShown(dt, sql, {{"VON", zeitraum.von}, {"BIS", zeitraum.bis}});
    readSummenAfterPaint();
    if (id != 0)
        QuyLocateId(&dt, id);
    QString caption = kontoKurz_;
    if (!frZeitraum->IsOhneZeitraum())
        caption += u' ' + QuyDateToStr(frZeitraum->GetVon()) + QStringLiteral(" - ") +
                   QuyDateToStr(frZeitraum->GetBis());
    // The title, with its period, is also handed to the prints as heading and proposed as the file
    // name of the FusionCharts export.
    setWindowTitle(caption);
}

namespace {

// Qt hands out this number once per program run, so the event cannot be mistaken for another
// custom event registered the same way.
const QEvent::Type SummenEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

// Lets the rows appear before the possibly slow sum statement runs. Meanwhile the footer has no
// values, and the posted event later leads through customEvent to readSummen.
void Tam_qivKassenbuch_2012::readSummenAfterPaint()
{
    // A list read to its end sums its rows itself, without a statement.
    if (!dt.active() || !dt.canFetchMore()) {
        readSummen();
        return;
    }
    // Only one event is under way at a time. If the user changes three filters before it is
    // delivered, the sums are still read once, with the filter as it stands then.
    if (!summenAusstehend_) {
        summenAusstehend_ = true;
        gr->footer()->refreshTotals();
        // Behind the grid's repaint request, which has the same low priority.
        QCoreApplication::postEvent(this, new QEvent(SummenEvent), Qt::LowEventPriority);
    }
}

void Tam_qivKassenbuch_2012::customEvent(QEvent* event)
{
    if (event->type() != SummenEvent) {
        Td_cxBrowserY::customEvent(event);
        return;
    }
    // readSummen may have run in the meantime, for instance after a row was changed, and has then
    // cleared the flag; the late event has nothing left to do.
    if (summenAusstehend_)
        QuyAtEdge([this] { readSummen(); });
}

void Tam_qivKassenbuch_2012::readSummen()
{
    // Cleared before the refresh below, because the footer's totals function gives no values as
    // long as it is set. It also makes an event still in the queue harmless.
    summenAusstehend_ = false;
    summen_ = {};
    // Tested again here, since the list may have been read to its end between posting the event
    // and its arrival.
    if (dt.active() && dt.canFetchMore()) {
        fb::Query query(&Tr);
        query.setSql(QuyConvertQuotes(QivEASummenSql(filter())));
        // The bounds are copied from the open list rather than from the period control, so the
        // sums use the very dates with which the rows were read.
        for (int i = 0; i < dt.params().count(); ++i)
            query.param(dt.params().at(i).name()).setValue(dt.params().at(i).value());
        query.execute();
        // The order is fixed by the sum statement: number of entries, income, expenses.
        summen_ = {query.field(0).asInteger(), query.field(1).asCurrency(),
                   query.field(2).asCurrency()};
    }
    gr->footer()->refreshTotals();
    UpdateRecordCount();
}

// For a partly read list the number comes from the sum statement: with 500 of 5000 rows read this
// returns 5000. While the sums are outstanding, or once all rows are here, the base class does the
// counting.
int Tam_qivKassenbuch_2012::RecordCount()
{
    return dt.active() && dt.canFetchMore() && !summenAusstehend_ ? summen_.anzahl
                                                                  : Td_cxBrowserY::RecordCount();
}

int Tam_qivKassenbuch_2012::currentId() const
{
    // An id of 0 means no current entry; the actions test for it before they read fields of dt or
    // open a dialog.
    return QuyIdOfSafe(&dt);
}

void Tam_qivKassenbuch_2012::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    const bool hatEintrag = dt.active() && !dt.isEmpty();
    const int katId = hatEintrag ? dt.fieldByName(QStringLiteral("KAT_ID")).asInteger() : 0;
    const int kstId = hatEintrag ? dt.fieldByName(QStringLiteral("KST_ID")).asInteger() : 0;
    // Cut to ten characters to keep the tabs narrow: "Verwaltungskosten" becomes "Verwaltung". The
    // full tab text is also the heading of the matching print.
    pc->setTabText(pc->indexOf(ts_Kategorie), QStringLiteral("Alle Umsätze für Kategorie ") +
                                                  dmFast()->GetKategorieKurz(katId).left(10));
    pc->setTabText(pc->indexOf(ts_Kostenstelle), QStringLiteral("Alle Umsätze für Kostenstelle ") +
                                                     dmFast()->GetKostenstelleKurz(kstId).left(10));
    // An entry is open only if it is dated after the closing date. With a closing date of 31
    // December, an entry of that day can be neither edited nor deleted, one of 1 January can. The
    // date alone is compared, without a time of day.
    const bool offen =
        hatEintrag &&
        dt.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart() > kassenabschluss_;
    ax_Edit->setEnabled(editierbar_ && offen);
    ax_Del->setEnabled(editierbar_ && offen);
    refreshDetailTab();
}

// Refreshes only the tab in view, which saves the queries of the others on every move through the
// list. They catch up when the user switches to them, through currentChanged.
void Tam_qivKassenbuch_2012::refreshDetailTab()
{
    QWidget* tab = pc->currentWidget();
    if (tab == ts_EA) {
        rv_Info->Aufbauen();
        return;
    }
    const bool hatEintrag = currentId() != 0;
    if (tab == ts_Kategorie) {
        // An id of 0 is passed on when there is no entry, so the line and the frame do not keep
        // the category of an earlier row.
        const int id = hatEintrag ? dt.fieldByName(QStringLiteral("KAT_ID")).asInteger() : 0;
        lb_Kategorie->setText(dmGetQIV()->GetKategorieUmsatzText(id));
        fr_Kategorie->SetArt(Tam_QivEAFrame::Kategorie, id);
    } else if (tab == ts_Kostenstelle) {
        const int id = hatEintrag ? dt.fieldByName(QStringLiteral("KST_ID")).asInteger() : 0;
        lb_Kostenstelle->setText(dmGetQIV()->GetKostenstelleUmsatzText(id));
        fr_Kostenstelle->SetArt(Tam_QivEAFrame::Kostenstelle, id);
    } else if (tab == ts_Betrag && hatEintrag) {
        // The amount is set first, because the title is then taken from the frame.
        fr_Betrag->SetBetrag(dt.fieldByName(QStringLiteral("BETRAG")).asCurrency());
        lb_Betrag->setText(fr_Betrag->Titel());
    }
}

// Load returns to the entry that was current before; the second search then moves to the wanted
// one. An entry the filters exclude is not in the list: a new entry dated outside the chosen
// period is saved but does not appear.
void Tam_qivKassenbuch_2012::loadAndLocate(int id)
{
    Load();
    if (id != 0 && dt.active())
        QuyLocateId(&dt, id);
    gr->view()->setFocus();
}

void Tam_qivKassenbuch_2012::ax_ExportFusionChartsExecute()
{
    const QString setting = QStringLiteral("FC_XML_KASSENBUCH");
    // Proposes the file name used last time. If there is none, it is made from the window title,
    // which has to be turned into a valid file name first.
    QString fileName = dmPAR()->GetLocalStr(
        setting, QuyExportFolder() + QuyToSafeName(windowTitle()) + QStringLiteral(".xml"));
    if (!QuySaveFileDialog(QStringLiteral("Export für FusionCharts"), fileName,
                           QStringLiteral(".xml")))
        return;
    // Remembered only after the dialog was confirmed, so cancelling keeps the earlier name.
    dmPAR()->SetLocalStr(setting, fileName);
    TQuy_FusionCharts options;
    options.FileName = fileName;
    options.Caption = windowTitle();
    options.XAxisName = QStringLiteral("Kategorien");
    options.YAxisName = QStringLiteral("Euro");
    options.ShowNames = 1;
    options.DecimalPrecision = 2;
    options.FormatNumberScale = 0;
    options.NameField = QStringLiteral("KURZ");
    options.ValueField = QStringLiteral("BETRAG");
    const int id = currentId();
    // Writing walks through all rows of dt, so the grid is detached to keep it from following. The
    // guard attaches it again and returns to the remembered entry, also when writing throws.
    dt.disableControls();
    const auto restore = qScopeGuard([this, id] {
        dt.enableControls();
        QuyLocateId(&dt, id);
    });
    Tam_FusionChartsCom::WriteDataSet(dt, options);
}

void Tam_qivKassenbuch_2012::ax_DelExecute()
{
    if (!dt.active() || dt.isEmpty())
        return;
    // Whether the entry may be deleted at all is decided in RecordChanged, which enables ax_Del.
    // The sums of a partly read list follow through the rowRemoved signal of dt.
    DeleteRecordConfirmed(Tr, dt);
    gr->view()->setFocus();
}

void Tam_qivKassenbuch_2012::ax_ignorierenExecute()
{
    const int id = currentId();
    if (id == 0 || !dmRecht()->CheckKassenbuchEintrag(id, true))
        return;
    // The switch is written to the table directly, not through dt, so the list must be loaded
    // again to show it. With "ohne ignorierte" chosen, an entry just marked as ignored drops out
    // of the list.
    QivEARows(Tr).toggleIgnorieren(id);
    // Committing with the context retained makes the change visible to others while Tr stays
    // active for this window.
    QuyCommitRetaining(&Tr);
    loadAndLocate(id);
}

void Tam_qivKassenbuch_2012::ax_DatensatzToClipboardExecute()
{
    if (currentId() == 0)
        return;
    QuyRecordToClipboard(&dt);
    messageSink().beep();
}

void Tam_qivKassenbuch_2012::ax_MonatlichExecute()
{
    // A month or a quarter is taken as shown; any other period means the current month.
    const TQuyDatumButtonModus modus = frZeitraum->GetAnzeigeModus();
    // A shown first quarter is passed on as 1 January to 31 March. With a whole year shown and
    // today being 15 May, it is 1 to 31 May.
    const bool zeitraum = modus == quydbm_Monat || modus == quydbm_Quartal;
    const TDateTime von = zeitraum ? frZeitraum->GetVon() : QuyStartOfMonth(QuyToday());
    const TDateTime bis = zeitraum ? frZeitraum->GetBis() : QuyEndOfMonth(QuyToday());
    if (am_QivEingabeMonatlich()->Execute(kontoId_, von, bis))
        Load();
}

void Tam_qivKassenbuch_2012::ax_UmbenennenExecute()
{
    if (dmQIV()->SetKurzFromKategorie())
        Load();
}

namespace {
// Holds the single window of this kind. After a release the next Get has to provide a new one, so
// callers should fetch it through am_qivKassenbuch_2012() and not keep the pointer.
TQuyInstance<Tam_qivKassenbuch_2012> instance;
}

Tam_qivKassenbuch_2012* am_qivKassenbuch_2012()
{
    return instance.Get();
}

void FreeAm_qivKassenbuch_2012()
{
    instance.Release();
}

// The way in from the main window. Calls with accounts 3 and then 5 use the same window while it
// exists, which ends up showing account 5. The release function goes along so that the main window
// can give the instance up.
void QuyShowKassenbuch(Td_MDIMain* main, int kontoId)
{
    main->ShowChild(am_qivKassenbuch_2012(), FreeAm_qivKassenbuch_2012);
    am_qivKassenbuch_2012()->ShowKonto(kontoId);
}
