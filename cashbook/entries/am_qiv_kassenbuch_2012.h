#pragma once

#include "base/dates/date_time.h"
#include "base/db/sql_conditions.h"
#include "cashbook/entries/qiv_ea_filter.h"
#include "framework/browsers/cx_browser_y.h"
#include "framework/forms/am_frage_select.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class Tam_frZeitraum;
class Tam_QivEAFrame;
class Tam_QivEAFrameKAT;
class TQuyKeyComboBox;
class TRadioGroup;
struct TcxStyle;
class Tam_rvMinimal;
class Td_MDIMain;

// The cash-book window: the entries of one cash book or bank account for a period, with filters,
// a sort order, footer sums, an information page with period and account totals and detail tabs.
// Entries dated on or before the account's closing date are shown in the closing style and can
// no longer be changed one by one.
class Tam_qivKassenbuch_2012 : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_qivKassenbuch_2012(QWidget* owner = nullptr);
    ~Tam_qivKassenbuch_2012() override;

    // Shows the entries of the account.
    void ShowKonto(int id);

    int KontoID() const { return kontoId_; }
    bool Editierbar() const { return editierbar_; }
    TDateTime Kassenabschluss() const { return kassenabschluss_; }

    bool AutoColumns() override { return false; }
    void RecordChanged() override;
    void BuildSQL() override;
    void OpenData() override;
    int RecordCount() override;

protected:
    void ZymFormCreate() override;
    void ZymFormAfterCreate() override;
    void PARBeforeLaden() override;
    void PARLaden() override;
    void PARSpeichern() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFilterArea();
    void buildTabs();
    void buildActions();
    void connectPrints();
    void defineFields();
    const TcxStyle* rowStyle(int row) const;
    TQivEAFilter filter() const;
    void fillFilterCombos();
    void refreshDetailTab();
    void BuildInfoPage();
    void ZeitraumGeaendert();
    // The period frame's condition on the column with :VON and :BIS; empty without restriction.
    TQuySqlZeitraum zeitraumBedingung(const QString& column) const;
    int currentId() const;
    // Count and sums of the list's rows by one aggregate statement, for the footer and the status
    // bar while the list still reads its rows.
    void readSummen();
    // The same once the first rows are painted: on a big account the aggregate takes longer than
    // the rows. Until then the footer shows no sums.
    void readSummenAfterPaint();
    void customEvent(QEvent* event) override;
    // Reloads and returns to the entry.
    void loadAndLocate(int id);
    // Lists the account's open entries of the condition under the question and deletes them
    // when confirmed; the condition's values come as parameters.
    void deleteAfterQuestion(const QString& frage, const QString& columns, const QString& condition,
                             Tam_FrageSelect::Params params);

    void ax_DelExecute();
    void ax_ignorierenExecute();
    void ax_DelBelegExecute();
    void ax_DelSeitStichtagExecute();
    void ax_KassenabschlussExecute();
    void ax_DatensatzToClipboardExecute();
    void ax_UmbenennenExecute();
    void ax_MonatlichExecute();
    void ax_ExportFusionChartsExecute();

    // The account row.
    fb::DataSet dt2;

    // Filter area.
    QWidget* pa_Zeitraum;
    Tam_frZeitraum* frZeitraum;
    QGroupBox* gb_FilterKat;
    QGroupBox* gb_FilterKst;
    QGroupBox* gb_OrderBy;
    TQuyKeyComboBox* cb_FilterKat;
    TQuyKeyComboBox* cb_FilterKst;
    TQuyKeyComboBox* cb_OrderBy;
    QCheckBox* cb_NurOhneKatKst;
    QCheckBox* cb_NurEinnahmen;
    QCheckBox* cb_NurAusgaben;
    QCheckBox* cb_NurBetraegeUeber;
    QDoubleSpinBox* ed_BetragUeber;
    TRadioGroup* gb_Filter_NurIgnorierteEA;

    // Tabs.
    QWidget* ts_EA;
    QWidget* ts_Kategorie;
    QWidget* ts_Kostenstelle;
    QWidget* ts_Betrag;
    QLabel* lb_Kategorie;
    QLabel* lb_Kostenstelle;
    QLabel* lb_Betrag;
    Tam_QivEAFrameKAT* fr_Kategorie;
    Tam_QivEAFrame* fr_Kostenstelle;
    Tam_QivEAFrame* fr_Betrag;
    Tam_rvMinimal* rv_Info;

    QAction* ax_ignorieren;
    QAction* ax_DelBeleg;
    QAction* ax_DelSeitStichtag;
    QAction* ax_Eingabe12x;
    QAction* ax_Monatlich;
    QAction* ax_Kassenabschluss;
    QAction* ax_ImportUmsaetze;
    QAction* ax_ListeZeitraum;
    QAction* ax_ListeGefiltert;
    QAction* ax_BelegDrucken;
    QAction* ax_DatensatzToClipboard;
    QAction* ax_Umbenennen;
    QAction* ax_KategorieEdit;
    QAction* ax_KostenstelleEdit;
    QAction* ax_UmsaetzeKatDrucken;
    QAction* ax_UmsaetzeKstDrucken;
    QAction* ax_ExportFusionCharts;

    int kontoId_ = 0;
    QString kontoKurz_;
    int kontoBearbeiter_ = 0;
    QString kontoBearbeiterKurz_;
    QString kontoArtText_;
    QString standText_;
    bool istBankkonto_ = false;
    TDateTime kassenabschluss_;
    bool editierbar_ = false;
    QString zeitraumText_;
    struct ListenSummen
    {
        int anzahl = 0;
        Currency einnahmen;
        Currency ausgaben;
    } summen_;
    bool summenAusstehend_ = false;
};

// The one cash-book window, created on first use.
Tam_qivKassenbuch_2012* am_qivKassenbuch_2012();
// Frees the window; the next am_qivKassenbuch_2012() creates a new one.
void FreeAm_qivKassenbuch_2012();
// Shows the window as a child of the main window with the entries of the account.
void QuyShowKassenbuch(Td_MDIMain* main, int kontoId);
