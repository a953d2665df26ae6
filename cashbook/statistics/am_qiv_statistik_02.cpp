/*
 * Keeps the list of stored statistics and, for the current one, fills a table of entry sums with a
 * row per tree node and a column per period. OpenData loads the list; RecordChanged then loads the
 * statistic's nodes into the hidden tree `baum` and calls BuildGrid, which queries the sums into
 * `gvz` and shows them in `grz`. A change of period reruns BuildGrid alone, since the tree does
 * not depend on it. BuildGrid relies on `Heute` and on a tree that matches the current row, so
 * both have to be set first.
 */
#include "cashbook/statistics/am_qiv_statistik_02.h"

#include "base/dates/calendar.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/sql_conditions.h"
#include "base/file_messages.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_join.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/ui_shell.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/import/qiv_statx_knoten.h"
#include "cashbook/statistics/am_qiv_statistik_02_eingabe.h"
#include "database/datenbank.h"
#include "framework/browsers/grid_export.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_baum.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/gridprint/dm_fast_report.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/export_folder.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"
#include "services/tools/tools_records.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Without kRechtAnzeigen the table keeps its columns but gets no rows; without kRechtBearbeiten
// the actions for new, edit and delete disappear; without kRechtAlleKassen the sums are limited by
// KITA_ID.
constexpr int kRechtAnzeigen = 1403;
constexpr int kRechtBearbeiten = 1404;
constexpr int kRechtAlleKassen = 1402;
constexpr int kTagPersist = 99;

const QString kText = QStringLiteral("TEXT");
const QString kSumme = QStringLiteral("SUMME");
const QString kDurchschnitt = QStringLiteral("DURCHSCHNITT");

// Column name for the period at this index of sl_Zeitraum: P0 is the oldest period, and with 13
// months P12 is the latest.
QString periodField(int index)
{
    return QStringLiteral("P") + QString::number(index);
}

TQuyInstance<Tam_qivStatistik_02> instance;

} // namespace

Tam_qivStatistik_02::Tam_qivStatistik_02(QWidget* owner) : Td_cxBrowserY(owner), gvz(this)
{
    setObjectName(QStringLiteral("am_qivStatistik_02"));
    setWindowTitle(QStringLiteral("Tessaro Meine Statistiken "));
    BackMessage = QuyMsgAnfangStatistik;
    gvz.setObjectName(QStringLiteral("gvz"));
    gr->setDataSet(&dt);
    pa_FilterGrund->setVisible(false);
    buildStatistikPage();
    // Every opening of the list, a reload after saving too, shows the same columns.
    const fb::AbstractDataSet::Event listOpened = dt.afterOpen;
    // The handler that was already set is kept and runs first, so showColumns has the last word on
    // which columns are visible.
    dt.afterOpen = [this, listOpened](fb::AbstractDataSet& list) {
        if (listOpened)
            listOpened(list);
        showColumns();
    };

    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] { neu(); }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] { bearbeiten(); }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { loeschen(); }));
}

void Tam_qivStatistik_02::buildStatistikPage()
{
    auto* page = new QWidget(pc);
    page->setObjectName(QStringLiteral("ts_Statistik"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    rg_Zeitraum = new TRadioGroup(page);
    rg_Zeitraum->setObjectName(QStringLiteral("rg_Zeitraum"));
    rg_Zeitraum->SetCaption(QStringLiteral("Zeitraum"));
    // The order of these items is the `art` that Zeitraeume uses as an index into its table, so a
    // new or moved item needs the same change there.
    rg_Zeitraum->SetItems({QStringLiteral("Alle Jahre"), QStringLiteral("2 Jahre"),
                           QStringLiteral("5 Jahre"), QStringLiteral("10 Jahre"),
                           QStringLiteral("13 Monate"), QStringLiteral("5 Quartale"),
                           QStringLiteral("4 Halbjahre")});
    rg_Zeitraum->SetColumns(7);
    rg_Zeitraum->SetItemIndex(0);
    QuySetTag(rg_Zeitraum, kTagPersist);
    // Set after SetItemIndex(0), so that first choice cannot start BuildGrid while `grz` does not
    // exist yet. Later, IsUpdating holds back the rebuild.
    rg_Zeitraum->OnClick = [this](TRadioGroup*) {
        if (!IsUpdating)
            BuildGrid();
    };
    layout->addWidget(rg_Zeitraum);

    auto* bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("tb_gvz"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ax_gvz_Drucken = new QAction(QStringLiteral("Drucken"), this);
    ax_gvz_Drucken->setObjectName(QStringLiteral("ax_gvz_Drucken"));
    ax_gvz_XLS = new QAction(QStringLiteral("XLS"), this);
    ax_gvz_XLS->setObjectName(QStringLiteral("ax_gvz_XLS"));
    ax_gvz_XLS->setToolTip(QStringLiteral("als xls-Datei ausgeben"));
    bar->addActions({ax_gvz_Drucken, ax_gvz_XLS});
    connect(ax_gvz_Drucken, &QAction::triggered, this,
            QuyGuard([this] { ax_gvz_DruckenExecute(); }));
    connect(ax_gvz_XLS, &QAction::triggered, this, QuyGuard([this] { ax_gvz_XLSExecute(); }));
    layout->addWidget(bar);

    grz = new QuyGrid(page);
    grz->setObjectName(QStringLiteral("grz"));
    layout->addWidget(grz, 1);
    // Never shown: the tree only holds the nodes of the current statistic for BuildGrid to walk.
    baum = new TQuyBaum(page);
    baum->setObjectName(QStringLiteral("baum"));
    baum->setVisible(false);
    pc->addTab(page, QStringLiteral("Statistik"));
}

// Takes the day once, before the base class continues, so that whatever it opens from there finds
// `Heute` set. The periods and the export file name both use this same day.
void Tam_qivStatistik_02::ZymFormAfterCreate()
{
    Heute = QuyToday();
    Td_cxBrowserY::ZymFormAfterCreate();
}

// Reads the rights again each time the statement is built; BuildGrid later uses DarfAnzeigen from
// here.
void Tam_qivStatistik_02::BuildSQL()
{
    Td_cxBrowserY::BuildSQL();
    DarfAnzeigen = dmRecht()->HasRecht(kRechtAnzeigen);
    DarfBearbeiten = dmRecht()->HasRecht(kRechtBearbeiten);
    for (QAction* action : {ax_Neu, ax_Edit, ax_Del}) {
        action->setEnabled(DarfBearbeiten);
        action->setVisible(DarfBearbeiten);
    }
    // A statistic is not copied.
    ax_Kopie->setVisible(false);
}

// A set SingleId wins over the search text, which is then ignored. Opening runs showColumns
// through afterOpen, so the columns are ready before RecordChanged fills the table.
void Tam_qivStatistik_02::OpenData()
{
    QString sql = QStringLiteral("SELECT * FROM VQ_QIVSTAT");
    if (SingleId != 0) {
        sql += QStringLiteral(" WHERE ID=") + QString::number(SingleId);
    } else if (!SuchText().isEmpty()) {
        // Always from the start of the name, whatever the search mode.
        sql += QStringLiteral(" WHERE UPPER(KURZ) STARTING WITH :QUY_SUCH ");
    }
    QuyOpenSQL(dt, sql + QStringLiteral(" ORDER BY KURZ"), true);
    // Opening makes the first row current without scrolling to it.
    RecordChanged();
}

// Hides every column and then shows three by name. The others stay in the data set, because ID,
// WOFUER and BEZ are still read from the current row.
void Tam_qivStatistik_02::showColumns()
{
    DataSetModel* model = gr->model();
    for (int column = 0; column < model->columnCount(); ++column)
        model->setColumnVisible(column, false);
    for (const char* name : {"KURZ", "ERSTELLTAM", "ERSTELLTVON"})
        model->setColumnVisible(model->columnOf(QLatin1String(name)), true);
    dt.fieldByName(QStringLiteral("KURZ")).setDisplayLabel(QStringLiteral("Statistik"));
    fb::Field& am = dt.fieldByName(QStringLiteral("ERSTELLTAM"));
    am.setDisplayLabel(QStringLiteral("Erstellt am"));
    am.setDisplayFormat(QStringLiteral("dd.mm.yyyy hh:nn"));
    fb::Field& von = dt.fieldByName(QStringLiteral("ERSTELLTVON"));
    von.setDisplayLabel(QStringLiteral("Erstellt von"));
    // The field holds a number; the short name is looked up only for display, so the stored value
    // stays unchanged.
    von.setOnGetText(
        [](const fb::Field& field) { return dmFast()->GetBearbeiterKurz(field.asInteger()); });
    gr->applyColumnVisibility();
}

// Returns 0 when the list is closed or empty. The callers take 0 as "no statistic", so none of
// them needs its own check before reading a field.
int Tam_qivStatistik_02::currentId() const
{
    return dt.active() && !dt.isEmpty() ? dt.fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

QString Tam_qivStatistik_02::currentText(const char* field) const
{
    return currentId() != 0 ? dt.fieldByName(QLatin1String(field)).asString() : QString();
}

void Tam_qivStatistik_02::RecordChanged()
{
    if (IsUpdating)
        return;
    // The tree has to be loaded before BuildGrid, which makes its rows from these nodes. With no
    // current row both numbers are 0.
    TdmQIV::LoadStatistikBaum(
        qu, baum, currentId() != 0 ? dt.fieldByName(QStringLiteral("WOFUER")).asInteger() : 0,
        currentId());
    BuildGrid();
}

// Returns the periods oldest first, ending with the last completed one, so the running month,
// quarter, half-year or year is left out. On 15 May 2024 the choice "5 Quartale" ends with January
// to March 2024 and starts with January to March 2023. `erstesJahr` counts only for `art` 0.
QList<Tam_qivStatistik_02::TZeitraum> Tam_qivStatistik_02::Zeitraeume(int art, TDateTime heute,
                                                                      int erstesJahr)
{
    struct Spanne
    {
        int n, m;
    };
    // Each pair is n periods of m months, in the order of the items in rg_Zeitraum. The 0 in the
    // first pair is a placeholder, as n is worked out from `erstesJahr` there.
    static const Spanne spannen[] = {{0, 12}, {2, 12}, {5, 12}, {10, 12}, {13, 1}, {5, 3}, {4, 6}};
    // An index outside the table, such as -1 for no choice, gives an empty list, and BuildGrid
    // then makes no period columns.
    if (art < 0 || art >= int(std::size(spannen)))
        return {};
    const int m = spannen[art].m;
    const int n = art == 0 ? heute.year() - erstesJahr + 1 : spannen[art].n;
    const TDateTime letzter = m == 1   ? QuyStartOfPrevMonth(heute)
                              : m == 3 ? QuyStartOfPrevQuarter(heute)
                              : m == 6 ? QuyStartOfPrevHalfYear(heute)
                                       : QuyStartOfPrevYear(heute);
    QList<TZeitraum> zeitraeume;
    for (int i = n - 1; i >= 0; --i) {
        const TDateTime von = QuyIncMonth(letzter, -i * m);
        // The last day of the period: the start of the next one less a day. From 1 January with m
        // = 3 this is 1 April less one, 31 March.
        const TDateTime bis = QuyIncMonth(von, m) - 1;
        const QString caption = m == 1   ? QuyMonthYearText(bis)
                                : m == 3 ? QuyQuarterText(QStringLiteral("/"), bis)
                                : m == 6 ? QuyHalfYearText(QStringLiteral(".HJ "), bis)
                                         : QString::number(bis.year());
        zeitraeume.append({von, bis, caption});
    }
    return zeitraeume;
}

// Rebuilds the table from scratch: periods, then columns, then a row for each node with figures,
// then the grid's layout. The columns depend on the chosen periods, so none can be kept from the
// previous run.
void Tam_qivStatistik_02::BuildGrid()
{
    int erstesJahr = Heute.year();
    if (rg_Zeitraum->ItemIndex() == 0) {
        QuyExecSQL(qu, QStringLiteral("SELECT MIN(E.DATUM) FROM VQ_QIVEA E"));
        // MIN over no entries still returns one row, holding NULL; the current year then stays as
        // the first year.
        if (!qu.eof() && !qu.field(0).isNull())
            erstesJahr = qu.field(0).asDateTime().year();
        qu.close();
    }
    sl_Zeitraum = Zeitraeume(rg_Zeitraum->ItemIndex(), Heute, erstesJahr);

    // The grid lets go of `gvz` before its fields are removed and gets it back only once the rows
    // are complete, so it never shows a half-built table.
    grz->setDataSet(nullptr);
    gvz.close();
    gvz.clearFields();
    gvz.addField({.name = kText,
                  .type = fb::FieldType::String,
                  .size = 128,
                  .displayLabel = currentText("BEZ")});
    const auto addCurrency = [this](const QString& name, const QString& label) {
        gvz.addField({.name = name, .type = fb::FieldType::Currency, .displayLabel = label});
    };
    for (int i = 0; i < sl_Zeitraum.size(); ++i)
        addCurrency(periodField(i), sl_Zeitraum.at(i).Caption);
    addCurrency(kSumme, QStringLiteral("Summe"));
    addCurrency(kDurchschnitt, QStringLiteral("Durchschnitt"));
    gvz.open();

    if (DarfAnzeigen && currentId() != 0) {
        // Empty means no limit. With AktKita 0 the condition is KITA_ID IS NULL, which also lets
        // through entries without a matching VQ_QIV row, because the LEFT JOIN fills K with NULL
        // for them.
        const QString kita =
            dmRecht()->HasRecht(kRechtAlleKassen)
                ? QString()
                : (Datenbank()->AktKita != 0
                       ? QStringLiteral("K.KITA_ID=") + QString::number(Datenbank()->AktKita)
                       : QStringLiteral("K.KITA_ID IS NULL"));
        baum->WalkNodes([&](TQuyBaumObj* object) {
            // The cast is unchecked, so `baum` may hold only TQIVStatX_Knoten objects. Nodes with
            // Ebene 0 get no row.
            auto* knoten = static_cast<TQIVStatX_Knoten*>(object);
            if (knoten->Ebene == 0)
                return;
            const QString filter = StatXKnotenFilter(knoten);
            Currency summe;
            bool hatZeile = false;
            // One query per node and period: 20 nodes over 13 months make 260 statements.
            for (int i = 0; i < sl_Zeitraum.size(); ++i) {
                const TQuySqlZeitraum zeitraum = QuySqlDateBetweenParams(
                    QStringLiteral("DATUM"), sl_Zeitraum.at(i).Von, sl_Zeitraum.at(i).Bis);
                const Currency wert = QuyQueryCurr(
                    qu,
                    QStringLiteral("SELECT SUM(E.BETRAG) FROM VQ_QIVEA E LEFT JOIN VQ_QIV K ON "
                                   "K.ID=E.QIV_ID WHERE ") +
                        QuySqlAnd(QuySqlAnd(zeitraum.bedingung, filter), kita),
                    {{"VON", zeitraum.von}, {"BIS", zeitraum.bis}});
                // A period that sums to zero leaves its cell unset. The row is appended only at
                // the first figure that is not zero, so a node without one gets no row at all.
                if (wert.isZero())
                    continue;
                if (!hatZeile) {
                    gvz.append();
                    gvz.fieldByName(kText).setAsString(knoten->Text());
                    hatZeile = true;
                }
                gvz.fieldByName(periodField(i)).setAsCurrency(wert);
                summe += wert;
            }
            if (!hatZeile)
                return;
            gvz.fieldByName(kSumme).setAsCurrency(summe);
            // The average is taken over all periods, including those without a figure: 300 in one
            // of 5 quarters gives 60. The divisor cannot be 0 here, because hatZeile becomes true
            // only inside the loop over the periods.
            gvz.fieldByName(kDurchschnitt).setAsCurrency(summe / qint64(sl_Zeitraum.size()));
            gvz.post();
        });
    }
    gvz.first();

    grz->setDataSet(&gvz);
    QuyCxSetBandedViewOptions(grz, true);
    grz->setBandCaption(currentText("KURZ") + u' ');
    DataSetModel* model = grz->model();
    const int text = model->columnOf(kText);
    grz->setColumnMinWidth(text, 160);
    // The text column's footer counts the rows; the period columns and Summe get a sum,
    // Durchschnitt gets neither.
    QuyCxAddFooterCount(grz, text);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (column == text)
            continue;
        model->setColumnHeaderAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        grz->setColumnMinWidth(column, 80);
        if (column != model->columnOf(kDurchschnitt))
            QuyCxAddFooterSum(grz, column);
    }
}

void Tam_qivStatistik_02::neu()
{
    // An id of 0 means that nothing was created, and the list stays as it is.
    if (const int id = am_qivStatistik_02_Eingabe()->NewStatistik())
        Reposition(id);
}

void Tam_qivStatistik_02::bearbeiten()
{
    const int id = currentId();
    if (id != 0 && am_qivStatistik_02_Eingabe()->EditStatistik(id))
        Reposition(id);
}

void Tam_qivStatistik_02::loeschen()
{
    if (currentId() == 0)
        return;
    // The lines go with the statistic.
    DeleteRecordConfirmed(Tr, dt);
    gr->view()->setFocus();
}

void Tam_qivStatistik_02::ax_gvz_DruckenExecute()
{
    dmFastReport()->PrintGrid(grz, currentText("KURZ"), 0);
}

// Suggests a name made of the statistic, year, month and day, and lets the user change it.
// Exporting waits for the dialog's yes, and opening waits for a successful export.
void Tam_qivStatistik_02::ax_gvz_XLSExecute()
{
    QString fileName =
        QuyExportFolder() +
        QuyToSafeName(currentText("KURZ") + u'_' + QString::number(Heute.year()) + u'_' +
                      QuyIntToStr2(Heute.month()) + u'_' + QuyIntToStr2(Heute.day())) +
        QStringLiteral(".xls");
    if (QuySaveFileDialog(QStringLiteral("speichern als XLS-Datei"), fileName,
                          QStringLiteral(".xls")) &&
        QuyCxExportXLS(fileName, grz))
        QuyStartFile(QuyXlsxFileName(fileName), true);
    gr->view()->setFocus();
}

Tam_qivStatistik_02* am_qivStatistik_02()
{
    return instance.Get();
}

// Shows the same single window that am_qivStatistik_02() returns. The callback handed to the main
// window releases that instance, so a pointer to it should not be kept for later use.
void QuyShowStatistik02(Td_MDIMain* main)
{
    main->ShowChild(instance.Get(), [] { instance.Release(); });
}
