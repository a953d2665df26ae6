#pragma once

#include "framework/browsers/cx_browser_y.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class Td_MDIMain;
class TQuyKeyComboBox;
class Tam_rvMinimal;

// The administrator's list of the print templates: filtered by path, release and search text,
// with their text parts and pictures, the mass changes of release and read-only flags, import
// and export of folders and archives, and the hand-over to the separate report designer.
// Changes that touch every template need right 903 ("Druckvorlagen verwalten").
class Tam_DruckVorlagen : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_DruckVorlagen(QWidget* owner = nullptr);

    void OpenData() override;
    void BuildSQL() override;
    void RecordChanged() override;

    // The folder the templates are handed to the report designer in.
    static QString DesignerFolder();

protected:
    void PARBeforeLaden() override;
    void PARLaden() override;

private:
    void buildFilters();
    void buildTabs();
    void buildTemplateActions();
    void reportInhalt();
    void fillPfade();
    QString pathKey() const;
    // " für <path>" between line breaks when the path combo shows a text.
    QString pathPart() const;
    // Runs the update over every row of the chosen path (all rows without one), after the
    // confirmation; the extra condition and its parameters narrow it further.
    void updateAll(const QString& confirmation, const QString& assignment,
                   const QString& condition = {}, const QString& prefix = {});
    void setByPrefix(bool release);
    void reloadCacheAndList();

    void ax_ImportVerzeichnisExecute();
    void ax_ImportZipExecute();
    void ax_ExportVerzeichnisExecute();
    void ax_ExportZipExecute();
    void ax_VerwendeteVariablenExecute();
    void ax_VorschauExecute();
    void ax_TextSchreibschutzExecute();
    void ax_TextLoeschenExecute();
    void ax_DesignerExportExecute();
    void ax_ReportdesignerExecute();
    void ax_DesignerImportExecute();
    // Tells where an export went.
    static void reportExport(const QString& folder);

    TQuyKeyComboBox* cb_FilterArt;
    QCheckBox* cx_FilterFreigeben;
    QWidget* pc_Daten;
    QWidget* pc_Texte;
    QWidget* pc_Bilder;
    QPlainTextEdit* me_Inhalt;
    Tam_rvMinimal* rv_Vorlage;
    fb::DataSet dt_Texte;
    fb::DataSet dt_Bilder;
    QuyGrid* gr_Texte;
    QuyGrid* gr_Bilder;
    QPlainTextEdit* me_Text;
    QLabel* im_Bild;
    QMenu* pu_Texte;

    QAction* ax_ImportVerzeichnis;
    QAction* ax_VerwendeteVariablen;
    QAction* ax_LoeschenAlle;
    QAction* ax_Vorschau;
    QAction* ax_TextSchreibschutz;
    QAction* ax_TextLoeschen;
    QAction* ax_SchreibschutzAlleSetzen;
    QAction* ax_SchreibschutzAlleEntfernen;
    QAction* ax_ExportVerzeichnis;
    QAction* ax_FreigebenAlle;
    QAction* ax_SperrenAlle;
    QAction* ax_FreigebenBeginnend;
    QAction* ax_SperrenBeginnend;
    QAction* ax_ExportZip;
    QAction* ax_Standarddruckvorlagen;
    QAction* ax_Expertenansicht;
    QAction* ax_ImportZip;
    QAction* ax_DesignerImport;
    QAction* ax_Reportdesigner;
    QAction* ax_DesignerExport;

    QString Freigabeanfang;
};

Tam_DruckVorlagen* am_DruckVorlagen();
// Opens the list as a child of the main window; a second call shows the same window.
void ShowDruckVorlagen(Td_MDIMain& main);
