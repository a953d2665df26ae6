/*
 * A browser window manages the print templates stored in the table VQ_DRUCKV, together with the
 * text and picture parts that belong to them. OpenData fills three datasets from that one table,
 * split by the column ART: the main list on top, and a tab each for texts and pictures. Scrolling
 * in a dataset refreshes the view beside it. The actions write through the shared query qu, commit
 * Tr and then call Load, so the lists show the new state. Imports, exports and the report designer
 * work on folders or a zip file through dmDruckV, with the folder and file choices kept in dmPAR.
 */
#include "printing/manage/am_druck_vorlagen.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/file_utils.h"
#include "base/message_boxes.h"
#include "base/program_folders.h"
#include "base/text/file_name_text.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "base/ui/ui_shell.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/am_eingabe_zym_edit.h"
#include "framework/forms/am_verzeichnis_eingabe.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "printing/manage/am_druck_vorlagen_eingabe.h"
#include "printing/manage/am_standard_druckvorlagen.h"
#include "printing/store/dm_druckv.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// BuildSQL checks this right and enables or disables the bulk and designer actions by it.
constexpr int kRechtDruckvorlagen = 903;
constexpr int kTagButtonPanel = 77;
// The presence of this file tells that a folder holds an export. markerIn finds it in any
// spelling, while ax_DesignerExportExecute writes it with exactly this one.
const QString kMarker = QStringLiteral("rd_Manu.dat");

// Creates an action that the owner deletes with itself and that is also in the owner's action
// list. The object name matters beyond lookup, because the designer buttons derive their own names
// from it. Without a category the property stays unset instead of being an empty text.
QAction* newAction(QWidget* owner, const char* name, const QString& caption,
                   const QString& category = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    if (!category.isEmpty())
        action->setProperty("category", category);
    owner->addAction(action);
    return action;
}

// The marker of an exported designer folder, found whatever the case of its name.
QString markerIn(const QString& folder)
{
    // The names are compared one by one because a direct lookup would depend on whether the file
    // system tells upper from lower case. The path returned carries the spelling found on disk; an
    // empty string means there is no marker.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.compare(kMarker, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(name);
    return QString();
}

// Shows the given fields of the grid's dataset with their captions and hides every other.
void showColumns(QuyGrid* grid, const QList<std::pair<QString, QString>>& shown)
{
    DataSetModel* model = grid->model();
    // Everything is hidden first, so a column that is new in the table stays invisible until it is
    // listed in the call.
    for (int column = 0; column < model->columnCount(); ++column)
        model->setColumnVisible(column, false);
    for (const auto& [field, caption] : shown) {
        const int column = model->columnOf(field);
        // A field that the dataset does not have is skipped, and the remaining ones are still
        // shown.
        if (column < 0)
            continue;
        model->field(column)->setDisplayLabel(caption);
        model->setColumnVisible(column, true);
    }
}

// Gives an empty string for a closed or empty dataset, so the callers can clear their display with
// the same call that fills it.
QString stringField(const fb::DataSet& dataSet, const QString& name)
{
    return dataSet.active() && !dataSet.isEmpty() ? dataSet.fieldByName(name).asString()
                                                  : QString();
}

// Returns 0 when there is no current record. The callers test for 0 before they edit, write or
// jump, so 0 must not be a real ID.
int currentId(const fb::DataSet& dataSet)
{
    return dataSet.active() && !dataSet.isEmpty()
               ? dataSet.fieldByName(QStringLiteral("ID")).asInteger()
               : 0;
}

// The local static is created on first use. am_DruckVorlagen and the release callback in
// ShowDruckVorlagen must both go through this function, so that they act on the same instance.
TQuyInstance<Tam_DruckVorlagen>& instance()
{
    static TQuyInstance<Tam_DruckVorlagen> browser;
    return browser;
}

} // namespace

Tam_DruckVorlagen::Tam_DruckVorlagen(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_DruckVorlagen"));
    setWindowTitle(QStringLiteral("Druckvorlagen"));
    SetSuchModus(1);
    gr->setDataSet(&dt);
    // The part lists share the transaction Tr that the write actions commit, so a reload after the
    // commit reads in the same transaction.
    dt_Texte.setTransaction(&Tr);
    dt_Bilder.setTransaction(&Tr);
    ax_Edit->setVisible(true);
    // The list is reloaded only if a record was current and the edit dialog returned true.
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] {
                if (const int id = currentId(dt); id != 0 && am_DruckVorlagenEingabe()->Execute(id))
                    Load();
            }));
    // The order counts: buildTemplateActions puts a button into the layout of pc_Daten and a menu
    // on gr_Texte, and both come from buildTabs. The filters must exist before the first OpenData,
    // which reads them.
    buildFilters();
    buildTabs();
    buildTemplateActions();
}

void Tam_DruckVorlagen::buildFilters()
{
    cb_FilterArt = new TQuyKeyComboBox(pa_Filter);
    cb_FilterArt->setObjectName(QStringLiteral("cb_FilterArt"));
    cx_FilterFreigeben =
        new QCheckBox(QStringLiteral("nur freigegebene Vorlagen anzeigen"), pa_Filter);
    cx_FilterFreigeben->setObjectName(QStringLiteral("cx_FilterFreigeben"));
    auto* layout = new QHBoxLayout(pa_Filter);
    layout->addWidget(cb_FilterArt, 1);
    layout->addWidget(cx_FilterFreigeben);
    // Either filter reloads at once. The path restricts all three lists in normal mode, the check
    // box only the main list.
    connect(cb_FilterArt, &TQuyKeyComboBox::changed, this, QuyGuard([this] { Load(); }));
    connect(cx_FilterFreigeben, &QCheckBox::toggled, this, QuyGuard([this] { Load(); }));
}

void Tam_DruckVorlagen::buildTabs()
{
    pc_Daten = new QWidget;
    pc_Daten->setObjectName(QStringLiteral("pc_Daten"));
    QuySetTag(pc_Daten, kTagButtonPanel);
    me_Inhalt = new QPlainTextEdit(pc_Daten);
    me_Inhalt->setObjectName(QStringLiteral("me_Inhalt"));
    me_Inhalt->setReadOnly(true);
    me_Inhalt->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The lambda hands reportInhalt to the small report as the source of its lines; RecordChanged
    // later asks for the rebuild.
    rv_Vorlage = new Tam_rvMinimal(
        pc_Daten, [this] { reportInhalt(); }, 0, 200, 120);
    rv_Vorlage->setObjectName(QStringLiteral("rv_Vorlage"));
    auto* daten = new QVBoxLayout(pc_Daten);
    daten->addWidget(rv_Vorlage);
    daten->addWidget(me_Inhalt, 1);
    pc->addTab(pc_Daten, QStringLiteral("Druckvorlage"));

    // Builds one tab with a read-only grid above a detail widget. The grid pointer is passed by
    // reference, so the member is set inside the call and can be used only afterwards. The detail
    // widget comes without a parent and gets one when it is added to the splitter.
    const auto partTab = [this](const char* name, const QString& caption, fb::DataSet& dataSet,
                                QuyGrid*& grid, QWidget* detail) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(name));
        grid = new QuyGrid(page);
        grid->setDataSet(&dataSet);
        grid->setOptions({.editing = false,
                          .inserting = false,
                          .appending = false,
                          .deleting = false,
                          .confirmDelete = false,
                          .cancelOnExit = true});
        auto* layout = new QVBoxLayout(page);
        auto* splitter = new QSplitter(Qt::Vertical, page);
        splitter->addWidget(grid);
        splitter->addWidget(detail);
        layout->addWidget(splitter);
        pc->addTab(page, caption);
        return page;
    };
    me_Text = new QPlainTextEdit;
    me_Text->setObjectName(QStringLiteral("me_Text"));
    me_Text->setReadOnly(true);
    pc_Texte = partTab("pc_Texte", QStringLiteral("Texte"), dt_Texte, gr_Texte, me_Text);
    gr_Texte->setObjectName(QStringLiteral("gr_Texte"));
    im_Bild = new QLabel;
    im_Bild->setObjectName(QStringLiteral("im_Bild"));
    im_Bild->setAlignment(Qt::AlignCenter);
    pc_Bilder = partTab("pc_Bilder", QStringLiteral("Bilder"), dt_Bilder, gr_Bilder, im_Bild);
    gr_Bilder->setObjectName(QStringLiteral("gr_Bilder"));

    // Runs when the current text record changes. On an empty list stringField gives an empty
    // string, which clears the text of the previous record.
    dt_Texte.afterScroll = [this](fb::AbstractDataSet&) {
        me_Text->setPlainText(stringField(dt_Texte, QStringLiteral("INHALT")));
    };
    dt_Bilder.afterScroll = [this](fb::AbstractDataSet&) {
        // The pixmap starts out null and stays so for an empty list or for bytes that Qt cannot
        // read. Setting it anyway removes the previous picture from the label.
        QPixmap picture;
        if (dt_Bilder.active() && !dt_Bilder.isEmpty())
            picture.loadFromData(dt_Bilder.fieldByName(QStringLiteral("BITMAP")).asBytes());
        im_Bild->setPixmap(picture);
    };
}

// Works in three steps: create the actions, connect them, then place them in the toolbar, the
// filter panel and the menus. The first step must stay first, since connecting or placing needs
// the finished objects.
void Tam_DruckVorlagen::buildTemplateActions()
{
    const QString schreibschutz = QStringLiteral("Schreibschutz");
    const QString freigabe = QStringLiteral("Freigabe");
    const QString designer = QStringLiteral("Reportdesigner");
    ax_ImportVerzeichnis = newAction(this, "ax_ImportVerzeichnis",
                                     QStringLiteral("Import der Druckvorlagen  aus Verzeichnis"));
    ax_VerwendeteVariablen =
        newAction(this, "ax_VerwendeteVariablen", QStringLiteral("Verwendete Variablen"));
    ax_LoeschenAlle =
        newAction(this, "ax_LoeschenAlle", QStringLiteral("Löschen aller Druckvorlagen"));
    ax_Vorschau = newAction(this, "ax_Vorschau", QStringLiteral("Vorschau"));
    ax_TextSchreibschutz = newAction(this, "ax_TextSchreibschutz",
                                     QStringLiteral("Schreibschutz ein/aus"), schreibschutz);
    ax_TextLoeschen = newAction(this, "ax_TextLoeschen", QStringLiteral("Löschen"));
    ax_SchreibschutzAlleSetzen =
        newAction(this, "ax_SchreibschutzAlleSetzen",
                  QStringLiteral("Schreibschutz für alle Druckvorlagen setzen"), schreibschutz);
    ax_SchreibschutzAlleEntfernen =
        newAction(this, "ax_SchreibschutzAlleEntfernen",
                  QStringLiteral("Schreibschutz für alle Druckvorlagen entfernen"), schreibschutz);
    ax_ExportVerzeichnis = newAction(this, "ax_ExportVerzeichnis",
                                     QStringLiteral("Export der Druckvorlagen"), schreibschutz);
    ax_FreigebenAlle = newAction(this, "ax_FreigebenAlle",
                                 QStringLiteral("Alle Druckvorlagen freigeben"), freigabe);
    ax_SperrenAlle =
        newAction(this, "ax_SperrenAlle", QStringLiteral("Alle Druckvorlagen sperren"), freigabe);
    ax_FreigebenBeginnend =
        newAction(this, "ax_FreigebenBeginnend",
                  QStringLiteral("Alle Druckvorlagen beginnend mit \"...\" freigeben"), freigabe);
    ax_SperrenBeginnend =
        newAction(this, "ax_SperrenBeginnend",
                  QStringLiteral("Alle Druckvorlagen beginnend mit \"...\" sperren"), freigabe);
    ax_ExportZip = newAction(this, "ax_ExportZip",
                             QStringLiteral("Export der Druckvorlagen als Zip-Datei"), freigabe);
    ax_Standarddruckvorlagen = newAction(this, "ax_Standarddruckvorlagen",
                                         QStringLiteral("Standarddruckvorlagen"), freigabe);
    ax_Standarddruckvorlagen->setToolTip(
        QStringLiteral("Standarddruckvorlagen für Verträge festlegen"));
    ax_Expertenansicht =
        newAction(this, "ax_Expertenansicht", QStringLiteral("Expertenansicht"), freigabe);
    ax_Expertenansicht->setToolTip(
        QStringLiteral("hier können einzelne Dateien zu den Druckvorlagen gelöscht werden"));
    ax_ImportZip = newAction(this, "ax_ImportZip",
                             QStringLiteral("Import der Druckvorlagen aus Zip-Datei"), freigabe);
    ax_DesignerImport =
        newAction(this, "ax_DesignerImport", QStringLiteral("Import Druckvorlagen"), designer);
    ax_Reportdesigner =
        newAction(this, "ax_Reportdesigner", QStringLiteral("Reportdesigner"), designer);
    ax_DesignerExport =
        newAction(this, "ax_DesignerExport", QStringLiteral("Export Druckvorlagen"), designer);

    connect(ax_ImportVerzeichnis, &QAction::triggered, this,
            QuyGuard([this] { ax_ImportVerzeichnisExecute(); }));
    connect(ax_ImportZip, &QAction::triggered, this, QuyGuard([this] { ax_ImportZipExecute(); }));
    connect(ax_ExportVerzeichnis, &QAction::triggered, this,
            QuyGuard([this] { ax_ExportVerzeichnisExecute(); }));
    connect(ax_ExportZip, &QAction::triggered, this, QuyGuard([this] { ax_ExportZipExecute(); }));
    connect(ax_VerwendeteVariablen, &QAction::triggered, this,
            QuyGuard([this] { ax_VerwendeteVariablenExecute(); }));
    connect(ax_Vorschau, &QAction::triggered, this, QuyGuard([this] { ax_VorschauExecute(); }));
    connect(ax_TextSchreibschutz, &QAction::triggered, this,
            QuyGuard([this] { ax_TextSchreibschutzExecute(); }));
    connect(ax_TextLoeschen, &QAction::triggered, this,
            QuyGuard([this] { ax_TextLoeschenExecute(); }));
    connect(ax_DesignerExport, &QAction::triggered, this,
            QuyGuard([this] { ax_DesignerExportExecute(); }));
    connect(ax_Reportdesigner, &QAction::triggered, this,
            QuyGuard([this] { ax_ReportdesignerExecute(); }));
    connect(ax_DesignerImport, &QAction::triggered, this,
            QuyGuard([this] { ax_DesignerImportExecute(); }));
    connect(ax_Standarddruckvorlagen, &QAction::triggered, this,
            QuyGuard([] { am_StandardDruckvorlagen()->Bearbeiten(Datenbank()->BearbeiterID); }));
    connect(ax_Expertenansicht, &QAction::triggered, this,
            QuyGuard([] { Datenbank()->PostJump(44, 0); }));
    // The condition spares write-protected records. With a path chosen, the statement becomes
    // DELETE FROM VQ_DRUCKV WHERE READONLY = 'N' AND PFAD = :PFAD.
    connect(ax_LoeschenAlle, &QAction::triggered, this, QuyGuard([this] {
                updateAll(QStringLiteral("Wollen Sie alle Druckvorlagen ") + pathPart() +
                              QStringLiteral("löschen?"),
                          QStringLiteral("DELETE FROM VQ_DRUCKV"),
                          QStringLiteral("READONLY = 'N'"));
            }));
    // This helper is a local variable that is gone when an action fires. The connections below
    // therefore capture it by value; the copy holds nothing but the this pointer.
    const auto readOnlyForAll = [this](bool on) {
        updateAll(QStringLiteral("Wollen Sie für alle Druckvorlagen ") + pathPart() +
                      (on ? QStringLiteral(" den Schreibschutz setzen?")
                          : QStringLiteral(" den Schreibschutz entfernen?")),
                  QStringLiteral("UPDATE VQ_DRUCKV SET READONLY = '%1'").arg(QuyBoolToJN(on)));
    };
    connect(ax_SchreibschutzAlleSetzen, &QAction::triggered, this,
            QuyGuard([readOnlyForAll] { readOnlyForAll(true); }));
    connect(ax_SchreibschutzAlleEntfernen, &QAction::triggered, this,
            QuyGuard([readOnlyForAll] { readOnlyForAll(false); }));
    // Built like readOnlyForAll, but it sets the release flag that the check box filter in
    // OpenData compares with 'J'.
    const auto releaseAll = [this](bool on) {
        updateAll(QStringLiteral("Wollen Sie alle Druckvorlagen ") + pathPart() +
                      (on ? QStringLiteral(" freigeben?") : QStringLiteral(" sperren?")),
                  QStringLiteral("UPDATE VQ_DRUCKV SET FREIGEGEBEN = '%1'").arg(QuyBoolToJN(on)));
    };
    connect(ax_FreigebenAlle, &QAction::triggered, this,
            QuyGuard([releaseAll] { releaseAll(true); }));
    connect(ax_SperrenAlle, &QAction::triggered, this,
            QuyGuard([releaseAll] { releaseAll(false); }));
    connect(ax_FreigebenBeginnend, &QAction::triggered, this,
            QuyGuard([this] { setByPrefix(true); }));
    connect(ax_SperrenBeginnend, &QAction::triggered, this,
            QuyGuard([this] { setByPrefix(false); }));

    tb->addActions({ax_ImportVerzeichnis, ax_VerwendeteVariablen, ax_Standarddruckvorlagen,
                    ax_Expertenansicht, ax_ExportZip, ax_ImportZip});
    auto* designerButtons = new QHBoxLayout(pa_FilterRechts);
    for (QAction* action : {ax_DesignerImport, ax_Reportdesigner, ax_DesignerExport}) {
        auto* button = new QToolButton(pa_FilterRechts);
        // Cuts off the three characters of the prefix: ax_DesignerImport gives the button name
        // bb_DesignerImport.
        button->setObjectName(QStringLiteral("bb_") + action->objectName().mid(3));
        button->setDefaultAction(action);
        designerButtons->addWidget(button);
    }
    // The new entries go before the entry that was first until now, and a separator divides the
    // two groups. If the menu is still empty, value(0) gives null, and Qt then appends the entries
    // instead.
    QAction* first = pugr->actions().value(0);
    pugr->insertActions(
        first, {ax_LoeschenAlle, ax_SchreibschutzAlleEntfernen, ax_SchreibschutzAlleSetzen});
    pugr->insertSeparator(first);
    pugr->insertActions(
        first, {ax_FreigebenAlle, ax_SperrenAlle, ax_FreigebenBeginnend, ax_SperrenBeginnend});

    auto* vorschau = new QPushButton(ax_Vorschau->text(), pc_Daten);
    vorschau->setObjectName(QStringLiteral("bb_Vorschau"));
    // The button triggers the action instead of calling the handler, so a disabled action also
    // blocks the button's click.
    connect(vorschau, &QPushButton::clicked, ax_Vorschau, &QAction::trigger);
    // The cast relies on buildTabs having given pc_Daten a QVBoxLayout; another layout type there
    // would break this line. Index 0 puts the button above the report, and the left alignment
    // keeps it from being stretched over the full width.
    static_cast<QVBoxLayout*>(pc_Daten->layout())->insertWidget(0, vorschau, 0, Qt::AlignLeft);

    pu_Texte = new QMenu(gr_Texte);
    pu_Texte->setObjectName(QStringLiteral("pu_Texte"));
    pu_Texte->addActions({ax_TextSchreibschutz, ax_TextLoeschen});
    gr_Texte->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gr_Texte->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scroll area Qt reports the position in coordinates of the viewport, not of the
        // view, so the mapping must start from the viewport or the menu would be shifted by the
        // header.
        pu_Texte->popup(gr_Texte->view()->viewport()->mapToGlobal(at));
    });
}

QString Tam_DruckVorlagen::DesignerFolder()
{
    // The call needs a variable for this flag, but its value is not used here.
    // ax_DesignerExportExecute appends a file name directly to the folder, so the folder must end
    // with a separator.
    bool created = false;
    return Datenbank()->GetReportDesignerDir(created);
}

// Runs before the parameters are loaded and again in BuildSQL, so the list of paths is renewed
// with each build. An entry that is still selected after the refill is left alone.
void Tam_DruckVorlagen::fillPfade()
{
    dmDruckV()->FillPfadComboBox(cb_FilterArt);
    // Without a chosen path the list shows "Alle Pfade".
    if (cb_FilterArt->currentIndex() < 0)
        cb_FilterArt->SetKey(QString());
}

// An empty key stands for no restriction; OpenData and updateAll then leave the PFAD condition
// out.
QString Tam_DruckVorlagen::pathKey() const
{
    return cb_FilterArt->Key();
}

// Words the path for the confirmation questions. It takes the visible text and not the key, so the
// unrestricted choice is named too: "Verträge" gives a line break, " für Verträge" and another
// line break.
QString Tam_DruckVorlagen::pathPart() const
{
    const QString text = cb_FilterArt->currentText();
    return text.isEmpty() ? QString() : QStringLiteral("\r für ") + text + u'\r';
}

void Tam_DruckVorlagen::PARBeforeLaden()
{
    Td_cxBrowserY::PARBeforeLaden();
    // The remembered prefix is dropped here, so the next prompt of setByPrefix starts empty.
    Freigabeanfang.clear();
    fillPfade();
}

void Tam_DruckVorlagen::PARLaden()
{
    Td_cxBrowserY::PARLaden();
    // The designer buttons stay whole.
    const QList<QToolButton*> buttons = pa_FilterRechts->findChildren<QToolButton*>();
    // The width calculation takes the first and the last button, which an empty list does not
    // have.
    if (buttons.isEmpty())
        return;
    // The distance left of the first button is added again as a margin on the right. With the
    // first button at 9 and the last one ending at 300, the panel needs 309.
    const int needed = buttons.last()->geometry().right() + buttons.first()->x();
    QList<int> sizes = SplitterFilter->sizes();
    // value(1) gives 0 if there is no second pane, and the size check then stops the change. With
    // sizes 700 and 200 and a need of 309, the left pane gives up 109 and the result is 591 and
    // 309, so the sum stays 900.
    if (sizes.value(1) < needed && sizes.size() == 2) {
        sizes[0] -= needed - sizes[1];
        sizes[1] = needed;
        SplitterFilter->setSizes(sizes);
    }
}

void Tam_DruckVorlagen::BuildSQL()
{
    Td_cxBrowserY::BuildSQL();
    fillPfade();
    // The right is asked again on each build, so the actions follow a change of rights without a
    // new window. The statements themselves are put together in OpenData.
    const bool verwalten = dmRecht()->HasRecht(kRechtDruckvorlagen);
    for (QAction* action :
         {ax_DesignerExport, ax_DesignerImport, ax_Reportdesigner, ax_LoeschenAlle,
          ax_SchreibschutzAlleSetzen, ax_SchreibschutzAlleEntfernen, ax_FreigebenAlle,
          ax_SperrenAlle, ax_FreigebenBeginnend, ax_SperrenBeginnend})
        action->setEnabled(verwalten);
}

void Tam_DruckVorlagen::OpenData()
{
    // The ID must be read before the dataset gets its new statement, because reopening loses the
    // position. It is used at the end to return to the same record.
    const int id = currentId(dt);
    const QString path = pathKey();
    const QString pathCondition = path.isEmpty() ? QString() : QStringLiteral(" AND PFAD = :PFAD");
    // A set SingleId shows just that record: kind, path, search and release filter are ignored for
    // the main list. The part lists below still follow the path.
    if (SingleId != 0) {
        QuySetSelectSQL(dt, QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE ID = :ID"));
        dt.param(QStringLiteral("ID")).setAsInteger(SingleId);
    } else {
        // Each filter adds its own AND part. With a path and the check box set, but no search,
        // this gives WHERE ART = 'V' AND PFAD = :PFAD AND FREIGEGEBEN = 'J', followed by the
        // order.
        QString sql = QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE ART = 'V'") + pathCondition;
        if (const QString such = SuchBedingung(QStringLiteral("BEZDATEI")); !such.isEmpty())
            sql += QStringLiteral(" AND ") + such;
        if (cx_FilterFreigeben->isChecked())
            sql += QStringLiteral(" AND FREIGEGEBEN = 'J'");
        QuySetSelectSQL(dt, sql + QStringLiteral(" ORDER BY ART, BEZDATEI"));
        // The parameter exists only if pathCondition put it into the statement, so both depend on
        // the same copy of the path.
        if (!path.isEmpty())
            QuySetParamStr(dt, QStringLiteral("PFAD"), path);
    }
    QuyOpenTraced(dt);
    showColumns(gr, {{QStringLiteral("FREIGEGEBEN"), QStringLiteral("Freigabe")},
                     {QStringLiteral("BEZDATEI"), QStringLiteral("Bezeichnung der Vorlage")},
                     {QStringLiteral("READONLY"), QStringLiteral("Schreibschutz")}});

    // Opens one part list for the given kinds. Search text and release filter do not apply here,
    // so parts stay listed even if the main list is narrowed by them. For pictures with a path the
    // condition reads WHERE ART IN ('B') AND PFAD = :PFAD.
    const auto openParts = [&](fb::DataSet& dataSet, QuyGrid* grid, const QString& arten,
                               const QString& order) {
        QuySetSelectSQL(dataSet, QStringLiteral("SELECT * FROM VQ_DRUCKV WHERE ART IN (") + arten +
                                     u')' + pathCondition + QStringLiteral(" ORDER BY ") + order);
        if (!path.isEmpty())
            QuySetParamStr(dataSet, QStringLiteral("PFAD"), path);
        QuyOpenTraced(dataSet);
        showColumns(grid, {{QStringLiteral("BEZDATEI"), QStringLiteral("Datei")},
                           {QStringLiteral("BEZPFAD"), QStringLiteral("verwendet in Druckvorlage")},
                           {QStringLiteral("READONLY"), QStringLiteral("RO")}});
    };
    openParts(dt_Texte, gr_Texte, QStringLiteral("'T', 'P'"), QStringLiteral("ART, DATEINAME"));
    openParts(dt_Bilder, gr_Bilder, QStringLiteral("'B'"), QStringLiteral("ART, BEZDATEI"));

    // If the record was deleted or no longer passes the filters, there is nothing to find; with 0
    // there was no record before.
    if (id != 0)
        dt.locate(QStringLiteral("ID"), fb::Value(id));
    if (gr->isVisible())
        gr->view()->setFocus();
}

// Refreshes only the first tab. The text and picture tabs depend on their own datasets and follow
// those through afterScroll.
void Tam_DruckVorlagen::RecordChanged()
{
    Td_cxBrowserY::RecordChanged();
    me_Inhalt->setPlainText(stringField(dt, QStringLiteral("INHALT")));
    rv_Vorlage->Aufbauen();
}

void Tam_DruckVorlagen::reportInhalt()
{
    // Without a record no lines are added, so the report shows no empty captions.
    if (!dt.active() || dt.isEmpty())
        return;
    rv_Vorlage->AddTitel(stringField(dt, QStringLiteral("BEZDATEI")));
    rv_Vorlage->AddZeile(QStringLiteral("Druckvorlage für:"),
                         stringField(dt, QStringLiteral("BEZPFAD")));
    rv_Vorlage->AddZeile(QStringLiteral("Dateiname:"),
                         stringField(dt, QStringLiteral("DATEINAME")));
    rv_Vorlage->AddZeile(QStringLiteral("Freigegeben:"),
                         QuyStrToJaNein(stringField(dt, QStringLiteral("FREIGEGEBEN"))));
    rv_Vorlage->AddZeile(QStringLiteral("Schreibschutz:"),
                         QuyStrToJaNein(stringField(dt, QStringLiteral("READONLY"))));
}

// Runs one statement over the whole table, narrowed by the optional condition, the chosen path and
// the optional prefix. It has no condition on ART, so text and picture rows are included, and the
// search text and the release check box play no part.
void Tam_DruckVorlagen::updateAll(const QString& confirmation, const QString& statement,
                                  const QString& condition, const QString& prefix)
{
    // An empty confirmation means that no question is asked; setByPrefix uses this because the
    // user has already confirmed its input dialog.
    if (!confirmation.isEmpty() && !QuyConfirm(confirmation))
        return;
    QStringList conditions;
    if (!condition.isEmpty())
        conditions << condition;
    if (!pathKey().isEmpty())
        conditions << QStringLiteral("PFAD = :PFAD");
    // STARTING WITH takes the prefix literally, so % and _ are ordinary characters here, unlike
    // with LIKE.
    if (!prefix.isEmpty())
        conditions << QStringLiteral("BEZDATEI STARTING WITH :ANFANG");
    // If no condition was collected, WHERE is left out as well and the statement reaches all rows.
    // Release with the prefix "Miet" and no path ends in WHERE BEZDATEI STARTING WITH :ANFANG.
    QuySetSQL(qu, statement +
                      (conditions.isEmpty()
                           ? QString()
                           : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))));
    // These tests must match the ones above, since a parameter can be set only if the statement
    // contains it.
    if (!pathKey().isEmpty())
        QuySetParamStr(qu, QStringLiteral("PFAD"), pathKey());
    if (!prefix.isEmpty())
        QuySetParamStr(qu, QStringLiteral("ANFANG"), prefix);
    QuyExecQuery(qu);
    Tr.commitRetaining();
    Load();
}

// Asks for the beginning of the template names and releases or locks the matching ones. The chosen
// path is named in the caption, because updateAll applies it as well.
void Tam_DruckVorlagen::setByPrefix(bool release)
{
    QString caption = release ? QStringLiteral("Freigabe aller Druckvorlagen ")
                              : QStringLiteral("Sperren aller Druckvorlagen ");
    if (const QString text = cb_FilterArt->currentText(); !text.isEmpty())
        caption += QStringLiteral("für \"") + text + u'"';
    caption += QStringLiteral(" beginnend mit");
    QString prefix = Freigabeanfang;
    if (!am_EingabeZymEdit()->Execute(caption, prefix, 400))
        return;
    // Stored only after the dialog was confirmed, so a cancelled input leaves the old prefix.
    // Release and lock share it, and a lock can take back the last release without typing.
    Freigabeanfang = prefix;
    updateAll(QString(),
              QStringLiteral("UPDATE VQ_DRUCKV SET FREIGEGEBEN = '%1'").arg(QuyBoolToJN(release)),
              QString(), prefix);
}

// The cache in dmFast is loaded before the list, so that whatever Load triggers already finds the
// imported templates there.
void Tam_DruckVorlagen::reloadCacheAndList()
{
    dmFast()->LoadAll();
    Load();
}

void Tam_DruckVorlagen::ax_ImportVerzeichnisExecute()
{
    QString folder = dmFast()->GetDruckvorlagenPfad();
    // The start folder is searched in steps: the configured path, then Druckvorlagen below the
    // program, then the data path. The last one is offered without a test.
    if (!QFileInfo(folder).isDir())
        folder = ProgramFolder() + QStringLiteral("Druckvorlagen/");
    if (!QFileInfo(folder).isDir())
        folder = Datenbank()->DatenPfad;
    if (!am_VerzeichnisEingabe()->Execute(QStringLiteral("Importpfad wählen:"), folder,
                                          QStringLiteral("Importieren")))
        return;
    folder = QuyIncludeBackslash(folder);
    // The folder is remembered only if the import reports more than zero. The reload after it runs
    // in either case.
    if (dmDruckV()->ImportDir(folder, true) > 0)
        dmPAR()->SetStr(QStringLiteral("DRUCKV_IMPORTPFAD"), folder);
    reloadCacheAndList();
}

void Tam_DruckVorlagen::ax_ImportZipExecute()
{
    // Import and export keep their zip file under separate keys, so choosing one does not move the
    // other. Until something is stored, both suggest Druckvorlagen.zip in the data path.
    QString file = dmPAR()->GetStr(QStringLiteral("DRUCKV_IMPORTZIP"),
                                   Datenbank()->DatenPfad + QStringLiteral("Druckvorlagen.zip"));
    if (!QuyOpenFileDialog(QStringLiteral("Importdatei wählen:"), file, QStringLiteral(".zip")))
        return;
    if (dmDruckV()->ImportZip(file, true))
        dmPAR()->SetStr(QStringLiteral("DRUCKV_IMPORTZIP"), file);
    reloadCacheAndList();
}

void Tam_DruckVorlagen::ax_ExportVerzeichnisExecute()
{
    QString folder = dmFast()->GetDruckvorlagenExportPfad();
    if (!am_VerzeichnisEingabe()->Execute(QStringLiteral("Exportpfad wählen:"), folder,
                                          QStringLiteral("Exportieren")))
        return;
    folder = QuyIncludeBackslash(folder);
    // Only the success message depends on the result; the chosen folder is kept as the next
    // suggestion either way.
    if (dmDruckV()->ExportDir(folder, 1, true))
        reportExport(folder);
    dmPAR()->SetStr(QStringLiteral("DRUCKV_EXPORTPFAD"), folder);
    dmFast()->LoadAll();
}

void Tam_DruckVorlagen::ax_ExportZipExecute()
{
    QString file = dmPAR()->GetStr(QStringLiteral("DRUCKV_EXPORTZIP"),
                                   Datenbank()->DatenPfad + QStringLiteral("Druckvorlagen.zip"));
    if (!QuySaveFileDialog(QStringLiteral("Exportdatei wählen:"), file, QStringLiteral(".zip")))
        return;
    dmDruckV()->ExportZip(file, true);
    dmPAR()->SetStr(QStringLiteral("DRUCKV_EXPORTZIP"), file);
    dmFast()->LoadAll();
}

void Tam_DruckVorlagen::ax_VerwendeteVariablenExecute()
{
    QStringList names;
    // The search is limited to the chosen path. If it finds no names, no window opens.
    dmDruckV()->UsedVariables(&names, pathKey());
    if (!names.isEmpty())
        d_FormSL()->ShowList(names, ax_VerwendeteVariablen->text());
}

void Tam_DruckVorlagen::ax_VorschauExecute()
{
    const int id = currentId(dt);
    // The path name decides which preview is opened, after trimming and without regard to case: "
    // verträge " leads to jump 18. Another path, or no current record, ends in the message.
    const QString path = stringField(dt, QStringLiteral("BEZPFAD")).trimmed();
    if (id != 0 && path.compare(QStringLiteral("Verträge"), Qt::CaseInsensitive) == 0)
        Datenbank()->PostJump(18, id);
    else if (id != 0 &&
             path.compare(QStringLiteral("Offene_Forderungen"), Qt::CaseInsensitive) == 0)
        Datenbank()->PostJump(19, id);
    else
        QuyInfoBox(QStringLiteral("Für diese Formularart ist keine Vorschau verfügbar."));
}

void Tam_DruckVorlagen::ax_TextSchreibschutzExecute()
{
    const int id = currentId(dt_Texte);
    if (id == 0)
        return;
    // Switches the flag by the value in the loaded list. Anything other than J, an empty field
    // included, counts as unprotected and is switched on.
    const bool on = stringField(dt_Texte, QStringLiteral("READONLY")) != u"J";
    QuySetSQL(qu, QStringLiteral("UPDATE VQ_DRUCKV SET READONLY = :READONLY WHERE ID = :ID"));
    QuySetParamStr(qu, QStringLiteral("READONLY"), QuyBoolToJN(on));
    qu.param(QStringLiteral("ID")).setAsInteger(id);
    QuyExecQuery(qu);
    // The commit comes before Load, so the change is already permanent when the lists are read
    // again.
    Tr.commitRetaining();
    Load();
}

void Tam_DruckVorlagen::ax_TextLoeschenExecute()
{
    // Takes the record from the text list, not from the main list, and deletes just this one row
    // by its ID.
    const int id = currentId(dt_Texte);
    if (id == 0 ||
        !QuyConfirm(QStringLiteral("Wollen Sie den Text löschen,\rum ihn erneut importieren zu "
                                   "können?")))
        return;
    QuySetSQL(qu, QStringLiteral("DELETE FROM VQ_DRUCKV WHERE ID = :ID"));
    qu.param(QStringLiteral("ID")).setAsInteger(id);
    QuyExecQuery(qu);
    Tr.commitRetaining();
    Load();
}

void Tam_DruckVorlagen::ax_DesignerExportExecute()
{
    const QString folder = DesignerFolder();
    // A marker in the target means an earlier export that may have been edited since, so
    // overwriting needs a confirmation. Without a marker the export starts at once.
    if (!markerIn(folder).isEmpty() &&
        !QuyConfirm(QStringLiteral("Die Druckvorlagen wurden bereits exportiert.\rEin erneuter "
                                   "Export überschreibt bereits gemachte Änderungen.\rTrotzdem "
                                   "exportieren?")))
        return;
    // Carries the marker from the template folder over to the designer folder, where
    // ax_ReportdesignerExecute looks for it. If the source has none, nothing is copied.
    if (const QString marker = markerIn(dmFast()->GetDruckvorlagenPfad()); !marker.isEmpty())
        QuyCopyFileKeepDate(marker, folder + kMarker);
    if (dmDruckV()->ExportDir(folder, 0, true))
        reportExport(folder);
}

void Tam_DruckVorlagen::reportExport(const QString& folder)
{
    QuyInfoBox(QStringLiteral("Die Druckvorlagen wurden nach\r") + folder +
               QStringLiteral("\rexportiert."));
}

void Tam_DruckVorlagen::ax_ReportdesignerExecute()
{
    const QString folder = DesignerFolder();
    // The designer is started only on a folder with the marker, so the user has to export first.
    if (markerIn(folder).isEmpty()) {
        QuyInfoBox(QStringLiteral("Bitte exportieren Sie zuerst die Druckvorlagen."));
        return;
    }
    // The folder is handed over as part of a single argument, and the program folder is passed
    // along as well.
    QuyDateiStarten(ProgramFolder() + QStringLiteral("Vaxo_Reportdesigner"),
                    {QStringLiteral("/Reportpfad=") + folder}, ProgramFolder(), true);
}

void Tam_DruckVorlagen::ax_DesignerImportExecute()
{
    // Brings the designer's folder back into the table; the cache and the lists are then renewed
    // as after the other imports.
    dmDruckV()->ImportDir(DesignerFolder(), true);
    reloadCacheAndList();
}

Tam_DruckVorlagen* am_DruckVorlagen()
{
    return instance().Get();
}

void ShowDruckVorlagen(Td_MDIMain& main)
{
    // The window gets a callback that releases the shared instance, so the holder does not keep
    // pointing to a window that the main window has given up.
    main.ShowChild(am_DruckVorlagen(), [] { instance().Release(); });
}
