#pragma once

#include "base/fb/data_set.h"
#include "framework/forms/d_form_fib_wizard.h"

class QDropEvent;
class QGroupBox;
class TDBEdit;
class TQIVStatX_Knoten;
class TQuyBaum;
class TQuyDBKeyComboBox;
class TQuyKeyListBox;
class TZymWizardPage;

// "Eigene Statistik einrichten": a user statistic's name, description and source (categories or
// cost centres) on the first page, its line tree on the second, filled by dragging items from
// the list on the left into the tree and back out again, or with free headings. A new
// statistic's header row exists from the start inside the wizard's transaction, so that its
// lines can refer to it; cancelling rolls it back. Saving rewrites the lines in tree order,
// re-using the stored rows.
class Tam_qivStatistik_02_Eingabe : public Td_FormFIBWizard
{
    Q_OBJECT

public:
    explicit Tam_qivStatistik_02_Eingabe(QWidget* owner = nullptr);

    // True when saved.
    bool EditStatistik(int id);
    // The new statistic's id; 0 when cancelled.
    int NewStatistik();

    // The list item in the row is about to be dragged; true when it may be (an item, not a
    // blank key).
    bool bp_LMouseDown(int row);
    // The format of a list item's drag; any other drop on the list is a line of the tree.
    static QString ListItemMimeType();

protected:
    void ZymFormCreate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage1();
    void buildPage2();
    void Prepare();
    void page1Changing(bool& allowChange);
    // Adds a line for the item or heading at the selection's level or one below it.
    void addKnoten(int quelleId, const QString& text, bool unter);
    void neuerEintrag(bool unter);
    void Save();
    // The node's line at its level (a moved subtree's nodes keep no level of their own).
    void saveKnoten(TQIVStatX_Knoten* knoten, int ebene);
    void startListDrag();

    TZymWizardPage* ts_Allgemein;
    TZymWizardPage* ts_Baum;
    QGroupBox* gb_Kurz;
    TDBEdit* ed_Kurz;
    QGroupBox* gb_Bez;
    TDBEdit* ed_Bez;
    QGroupBox* gb_Quelle;
    TQuyDBKeyComboBox* cb_Quelle;
    QGroupBox* gb_Rechts;
    TQuyBaum* baum;
    QGroupBox* gb_Links;
    TQuyKeyListBox* bp_L;
    fb::DataSet dt_L;

    int StatistikId = 0;
    int Quelle = 0;
    int DragKey = 0;
    QString DragText;
};

// The wizard, created on first use.
Tam_qivStatistik_02_Eingabe* am_qivStatistik_02_Eingabe();
