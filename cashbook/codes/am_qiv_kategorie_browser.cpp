/*
 * Builds the window that lists the categories, with a tab for the budgets of the current one, a
 * bar chart under them, and export and import as XML. The class fills in the hooks of
 * TqivCodeBrowser: filter queries, edit forms, print template and the extra tab. loadBudgets fills
 * dt_Budget for CurrentId(), and drawChart draws the budget the data set stands on, again whenever
 * the current row changes. New and edited budgets go through the one shared form, after which the
 * list is reloaded at the saved row. FillFilter has to run before FilterSQL, which reads the year
 * limits set there.
 */
#include "cashbook/codes/am_qiv_kategorie_browser.h"

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/db/sql_conditions.h"
#include "base/message_boxes.h"
#include "base/system_info.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"
#include "base/xml/xml_writer.h"
#include "cashbook/budget/am_qiv_budget_eingabe.h"
#include "cashbook/charts/charts.h"
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"
#include "cashbook/codes/dm_xml.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/export_folder.h"
#include "framework/panels/quy_browser_panel.h"
#include "framework/tools/tools_budget_bar.h"
#include "services/dm_par.h"
#include "services/resolvers/dm_get_qiv.h"
#include "services/tables/qiv_kat_rows.h"
#include "services/tools/tools_records.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

Tam_qivKategorieBrowser::Tam_qivKategorieBrowser(QWidget* owner)
    : TqivCodeBrowser({QStringLiteral("VQ_QIVKAT"), QStringLiteral("KAT_ID"),
                       QStringLiteral("Kategorie"), QStringLiteral("Kategorien")},
                      owner),
      dt_Budget(&Tr)
{
    setObjectName(QStringLiteral("am_qivKategorieBrowser"));
    dt_Budget.setObjectName(QStringLiteral("dt_Budget"));

    pc_Budget = new QWidget(pc);
    pc_Budget->setObjectName(QStringLiteral("pc_Budget"));
    auto* layout = new QVBoxLayout(pc_Budget);
    layout->setContentsMargins(0, 0, 0, 0);
    sp_Budget = new QSplitter(Qt::Vertical, pc_Budget);
    bp_Budget = new TQuyBrowserPanel(sp_Budget);
    bp_Budget->setObjectName(QStringLiteral("bp_Budget"));
    bp_Budget->SetDataSource(&dt_Budget);
    bp_Budget->SetOnNewClick([this](QObject*) {
        // An id of 0 means the user cancelled, and the list is then left as it is.
        const int id = am_qivBudgetEingabe()->NewBudget(CurrentId(), TDateTime());
        if (id != 0)
            reloadBudgetsAt(id);
    });
    bp_Budget->SetOnEditClick([this](QObject*) {
        // An id of 0 counts as no current budget, so the form is not opened.
        const int id = QuyIdOfSafe(&dt_Budget);
        if (id != 0 && am_qivBudgetEingabe()->EditBudget(id))
            reloadBudgetsAt(id);
    });
    bp_Budget->SetOnDeleteClick([this](QObject*) {
        if (QuyIdOfSafe(&dt_Budget) != 0)
            DeleteRecordConfirmed(Tr, dt_Budget);
    });
    pa_Chart = new QWidget(sp_Budget);
    pa_Chart->setObjectName(QStringLiteral("pa_Chart"));
    auto* chartLayout = new QVBoxLayout(pa_Chart);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    // This may be the call that loads the chart library; if loading fails, ChartModule() throws
    // and the window is not constructed.
    ch_Budget = ChartModule().NewBudgetChart(pa_Chart);
    ch_Budget->Widget()->setObjectName(QStringLiteral("ch_Budget"));
    chartLayout->addWidget(ch_Budget->Widget());
    layout->addWidget(sp_Budget);
    // Stays hidden until loadBudgets finds a budget to draw.
    pa_Chart->hide();
    pc->addTab(pc_Budget, QStringLiteral("Budget zur Kategorie"));
    // Column visibility, captions and formats are applied at each opening of the query, when its
    // fields exist.
    dt_Budget.afterOpen = [this](fb::AbstractDataSet& budgets) {
        // Keys mean nothing to the user.
        DataSetModel* model = bp_Budget->GetView()->model();
        for (const char* key : {"ID", "KAT_ID"})
            if (const int column = model->columnOf(QLatin1String(key)); column >= 0)
                model->setColumnVisible(column, false);
        SetBetragField(budgets.findField(QStringLiteral("BUDGET")), QStringLiteral("Budget"));
        SetDatumField(budgets.findField(QStringLiteral("VON")), QStringLiteral("von"));
        SetDatumField(budgets.findField(QStringLiteral("BIS")), QStringLiteral("bis"));
        SetBetragField(budgets.findField(QStringLiteral("IST")), QStringLiteral("Ist-Stand"));
        SetEinrichtungField(budgets.findField(QStringLiteral("KITA_ID")));
    };
    connect(&dt_Budget, &fb::AbstractDataSet::currentChanged, this,
            QuyGuard([this] { drawChart(); }));

    ax_Export = new QAction(QStringLiteral("Kategorien exportieren"), this);
    ax_Export->setObjectName(QStringLiteral("ax_Export"));
    ax_Import = new QAction(QStringLiteral("Kategorien importieren"), this);
    ax_Import->setObjectName(QStringLiteral("ax_Import"));
    addActions({ax_Export, ax_Import});
    tb->addActions({ax_Export, ax_Import});
    connect(ax_Export, &QAction::triggered, this, QuyGuard([this] { ax_ExportExecute(); }));
    connect(ax_Import, &QAction::triggered, this, QuyGuard([this] { ax_ImportExecute(); }));
    // Comes last because the hooks overridden here use bp_Budget, ax_Import and other members,
    // which must exist before one of them runs.
    EnsureCreated();
}

void Tam_qivKategorieBrowser::FillFilter()
{
    // The limits follow the day of this call: run in 2030, they are 1 January to 31 December of
    // 2030 and of 2031.
    const int jahr = QuyYearOf(QuyToday());
    JahrVon = QuyEncodeDateChecked(1, 1, jahr);
    JahrBis = QuyEncodeDateChecked(31, 12, jahr);
    NaechstesJahrVon = QuyEncodeDateChecked(1, 1, jahr + 1);
    NaechstesJahrBis = QuyEncodeDateChecked(31, 12, jahr + 1);
    const QString mitBudget = QStringLiteral("Kategorien mit Budget im Jahr ");
    const QString mindestens =
        QStringLiteral(" mit Budget >= ") + QuyFormatN(MindestBudget) + QStringLiteral(" EUR");
    // FilterSQL depends on these keys: 1 and 3 mean this year, 2 and 4 next year, and 3 and 4 add
    // the minimum amount. A change of numbering has to be made in both places.
    cb_Filter->AddKeyInt(0, QStringLiteral("Alle Kategorien"));
    cb_Filter->AddKeyInt(1, mitBudget + QString::number(jahr));
    cb_Filter->AddKeyInt(2, mitBudget + QString::number(jahr + 1));
    cb_Filter->AddKeyInt(3, mitBudget + QString::number(jahr) + mindestens);
    cb_Filter->AddKeyInt(4, mitBudget + QString::number(jahr + 1) + mindestens);
    cb_Filter->AddKeyInt(5, QStringLiteral("Kategorien ohne Umsätze"));
}

QString Tam_qivKategorieBrowser::FilterSQL(int key, const QString& search)
{
    // Only keys 1 to 4 have a query here; for others, including 0 and 5 from the list, the result
    // is empty.
    if (key < 1 || key > 4)
        return {};
    const bool diesesJahr = key == 1 || key == 3;
    // A budget counts when its period overlaps the year, not only when it lies within it: one from
    // October to March belongs to both years.
    QString where = QuySqlPeriodsOverlap(QStringLiteral("B.VON"), QStringLiteral("B.BIS"),
                                         diesesJahr ? JahrVon : NaechstesJahrVon,
                                         diesesJahr ? JahrBis : NaechstesJahrBis);
    // The amount is compared without its sign, so with a limit of 5000 a budget of -6000 passes
    // just as 6000 does.
    if (key >= 3)
        where = QuySqlAnd(where, QuySqlAbsAtLeast(QStringLiteral("B.BUDGET"), MindestBudget));
    // The query starts from the budgets, so a category with two matching budgets appears in two
    // rows, each with its own amount.
    return QStringLiteral("SELECT K.ID,K.KURZ,B.BUDGET,K.BEZ,K.ERFASSTVON,K.ERFASSTAM FROM "
                          "VQ_QIVUDGET B LEFT JOIN VQ_QIVKAT K ON K.ID = B.KAT_ID WHERE ") +
           QuySqlAnd(where, search) + QStringLiteral(" ORDER BY B.BUDGET,K.KURZ,K.ID");
}

void Tam_qivKategorieBrowser::BuildSQL()
{
    TqivCodeBrowser::BuildSQL();
    // Without DarfVerwalten the budgets can only be read and the import is disabled; the export
    // action is not touched.
    bp_Budget->SetQuyReadOnly(!DarfVerwalten);
    ax_Import->setEnabled(DarfVerwalten);
}

int Tam_qivKategorieBrowser::NewCode()
{
    // Both proposals are empty, so the form suggests neither a short code nor a name.
    return am_qivKategorieEingabe()->NewKategorie({}, {});
}

bool Tam_qivKategorieBrowser::EditCode(int id)
{
    return am_qivKategorieEingabe()->EditKategorie(id);
}

int Tam_qivKategorieBrowser::CopyCode(int id)
{
    return am_qivKategorieEingabe()->CopyKategorie(id);
}

QString Tam_qivKategorieBrowser::UmsatzText(int id)
{
    return dmGetQIV()->GetKategorieUmsatzText(id);
}

TQivCodeListeDruck* Tam_qivKategorieBrowser::ListenDruck()
{
    return am_qivKategorienVorlage();
}

void Tam_qivKategorieBrowser::RefreshTab(QWidget* tab)
{
    // Other tabs do not cost a budget query.
    if (tab == pc_Budget)
        loadBudgets();
}

void Tam_qivKategorieBrowser::loadBudgets()
{
    // IST adds up the category's entries from VON to BIS, with both limits included: 100 and 250
    // inside the period give 350, and an entry dated the day after BIS is left out. A budget
    // without entries gets NULL, not 0. The newest period comes first, and the id fixes the order
    // of budgets that start on the same day.
    const QString sql =
        QStringLiteral("SELECT B.ID,B.KAT_ID,B.VON,B.BIS,B.BUDGET,B.KITA_ID, (SELECT "
                       "SUM(E.BETRAG)  FROM VQ_QIVEA E  WHERE E.KAT_ID=B.KAT_ID  AND E.DATUM "
                       "BETWEEN B.VON AND B.BIS) AS IST FROM VQ_QIVUDGET B WHERE ") +
        QuySqlAnd(QStringLiteral("B.KAT_ID=") + QString::number(CurrentId()),
                  KitaBedingung(QStringLiteral("B"))) +
        QStringLiteral(" ORDER BY B.VON DESC,B.ID");
    QuyOpenSQLShown(dt_Budget, sql, true);
    pa_Chart->setVisible(!dt_Budget.isEmpty());
    // Called here besides the currentChanged handler, so that the chart is also brought up to date
    // when the query returns no rows.
    drawChart();
}

void Tam_qivKategorieBrowser::reloadBudgetsAt(int budgetId)
{
    loadBudgets();
    // The row is sought by its id, since a changed start date may have moved it within the sorted
    // list.
    QuyLocateId(&dt_Budget, budgetId);
}

void Tam_qivKategorieBrowser::drawChart()
{
    // Emptied first, so that the bars of the previous budget do not remain when there is no
    // current one.
    ch_Budget->SetBalken({});
    if (QuyIdOfSafe(&dt_Budget) == 0)
        return;
    ch_Budget->SetBalken(
        BudgetBalken(dt_Budget.fieldByName(QStringLiteral("IST")).asCurrency(),
                     dt_Budget.fieldByName(QStringLiteral("BUDGET")).asCurrency()));
}

int Tam_qivKategorieBrowser::ExportKategorien(const QString& fileName)
{
    fb::Query& query = qu;
    // Missing GUIDs are stored before the query below reads them. The commit makes them permanent
    // even if writing the file fails later, and as a retaining commit it keeps the transaction
    // usable for the data sets open on it.
    QivKatRows(Tr).giveMissingGuids();
    QuyCommitRetaining(&Tr);

    TZymXMLFile file(QStringLiteral("EXPORT_VQ_QIVKAT"));
    TZymXmlElement* element = file.Add(file.Root(), QStringLiteral("VQ_QIVKAT"));
    QuySetSQL(query, QStringLiteral("SELECT KURZ,BEZ,GUID FROM VQ_QIVKAT ORDER BY ID"));
    int count = 0;
    // count advances together with the row, so it equals the number of KAT elements. With no
    // categories the loop is skipped, and the file gets an empty VQ_QIVKAT element and the result
    // is 0.
    for (query.execute(); !query.eof(); query.next(), ++count) {
        TZymXmlElement* kat = file.Add(element, QStringLiteral("KAT"));
        // The three fields are those of the SELECT, and their column names become the attribute
        // names; another column in the query needs this bound raised too. Blanks at both ends of a
        // value are cut.
        for (int i = 0; i < 3; ++i)
            kat->SetAttr(query.field(i).name(), query.field(i).asString().trimmed());
    }
    query.close();
    TZymXMLFileWriter(&file).SaveToFile(fileName, {}, true, {}, {});
    return count;
}

void Tam_qivKategorieBrowser::ax_ExportExecute()
{
    // An empty list on screen ends the command, but its filter does not limit the export: the
    // query in ExportKategorien has no condition.
    if (!dt.active() || dt.isEmpty())
        return;
    const TDateTime heute = QuyToday();
    // Month and day are padded to two digits, so the names sort by date: 5 March 2030 gives
    // Export_QIV_Kategorien_2030_03_05.xml.
    QString fileName = QuyExportFolder() + QStringLiteral("Export_QIV_Kategorien_") +
                       QStringLiteral("%1_%2_%3")
                           .arg(QuyYearOf(heute))
                           .arg(QuyMonthOf(heute), 2, 10, QLatin1Char('0'))
                           .arg(QuyDayOf(heute), 2, 10, QLatin1Char('0')) +
                       QStringLiteral(".xml");
    // fileName goes in as the proposal and afterwards holds the file to write.
    if (!QuySaveFileDialog(QStringLiteral("Kategorien exportieren"), fileName,
                           QStringLiteral("*.xml")))
        return;
    QuyInfoBox(QString::number(ExportKategorien(fileName)) +
               QStringLiteral(" Kategorien exportiert."));
}

void Tam_qivKategorieBrowser::ax_ImportExecute()
{
    // A true result ends the import before a file is asked for.
    if (dmPAR()->CheckDatensicherung())
        return;
    QString fileName = QuyExportFolder() + QStringLiteral("Export_QIV_Kategorien_.xml");
    // The mask fits the names that the export proposes. The order of the conditions matters: the
    // import runs only after a file was chosen, and the list is loaded again only when the import
    // reports success.
    if (QuyOpenFileDialogMasks(QStringLiteral("Kategorien importieren"), fileName,
                               {QStringLiteral("Export_QIV_Kategorien_*.xml")}) &&
        dmXML()->ImportKategorien(fileName))
        Load();
}

namespace {
// Kept at file scope, so that the callback given to ShowChild releases the same instance that was
// shown.
TQuyInstance<Tam_qivKategorieBrowser> instance;
}

void QuyShowKategorien(Td_MDIMain* main)
{
    main->ShowChild(instance.Get(), [] { instance.Release(); });
    // Runs at each call, so choosing the command while the window is already open refreshes it.
    instance.Get()->Refresh();
}
