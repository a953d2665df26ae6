#pragma once

#include "framework/browsers/cx_browser_y.h"

class QWidget;
class TQuyBrowserPanel;
class TQuyKeyComboBox;
class Tam_rvMinimal;
class TQivCodeListeDruck;

// The list window shared by the cash book's two code tables: the codes with a filter, an info
// page, the entries of the current code in a tab and new, edit, copy and delete through the
// table's input form. The category window adds its budgets and the export.
class TqivCodeBrowser : public Td_cxBrowserY
{
    Q_OBJECT

public:
    // The table, the entry column pointing to it, the singular and plural nouns.
    struct Art
    {
        QString table;
        QString eaColumn;
        QString noun;
        QString plural;
    };

    TqivCodeBrowser(const Art& art, QWidget* owner = nullptr);

    bool DarfVerwalten = false;

    void RecordChanged() override;
    void BuildSQL() override;
    void OpenData() override;

protected:
    // The input form's operations.
    virtual int NewCode() = 0;
    virtual bool EditCode(int id) = 0;
    virtual int CopyCode(int id) = 0;
    virtual QString UmsatzText(int id) = 0;
    // The print form of "Liste".
    virtual TQivCodeListeDruck* ListenDruck() = 0;
    // The statement of a filter key other than 0 and 5; empty for none.
    virtual QString FilterSQL(int key, const QString& search)
    {
        Q_UNUSED(key);
        Q_UNUSED(search);
        return {};
    }
    // Refreshes a tab this class does not know.
    virtual void RefreshTab(QWidget* tab) { Q_UNUSED(tab); }
    // The filter entries; this class adds 0 and 5.
    virtual void FillFilter();

    void ZymFormCreate() override;
    void PARBeforeLaden() override;

    int CurrentId() const;
    void LoadAndLocate(int id);
    // "K.KITA_ID=<n>" with a current institution, else "K.KITA_ID IS NULL", for the alias.
    static QString KitaBedingung(const QString& alias);

    TQuyKeyComboBox* cb_Filter;
    QWidget* pc_Code;
    QWidget* pc_EA;
    TQuyBrowserPanel* bp_EA;
    fb::DataSet dt_EA;
    Tam_rvMinimal* rv_Info;
    QAction* ax_Listen;
    QAction* ax_EADrucken;

private:
    void buildInfoPage();
    void refreshActiveTab();
    void loadEntries();
    void defineFields();
    void editEntry();
    void printEntries();

    Art art_;
};
