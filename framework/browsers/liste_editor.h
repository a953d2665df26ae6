#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class TZymCheckTreeNode;
class TZymCheckTreeView;
class TZymMemTable;

// "Anzeige einstellen": which tab sheets of a list window are shown. The table holds one row
// per sheet (Name, Visible, Konfigurierbar); the first sheet is always shown and never listed.
// Checking a sheet shows it at once; "Speichern" writes the choice into the table, "Abbrechen"
// and "Vorgabe" restore the sheets from it.
class Tam_ListeEditor : public QDialog
{
    Q_OBJECT

public:
    explicit Tam_ListeEditor(QWidget* parent = nullptr);

    // Fills the tree; false when the page control or the table is missing.
    bool Prepare(QTabWidget* pages, TZymMemTable* table);
    // Prepare, then shows the dialog modally; true after "Speichern".
    bool Execute(QTabWidget* pages, TZymMemTable* table);
    // Sheets and check marks back to the table's values.
    void Restore();

    TZymCheckTreeView* tvSpalten;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QPushButton* bb_Vorgabe;

private:
    void save();
    // The sheets below the toggled node follow its check at once.
    void changeCheck(TZymCheckTreeNode* node);
    // The configurable row of the sheet, positioned; false when there is none.
    bool locate(QWidget* sheet) const;

    QTabWidget* pages_ = nullptr;
    TZymMemTable* table_ = nullptr;
};

// Runs the editor on the page control and the tab table; true when the user saved.
bool ShowTabEditor(QTabWidget* pages, TZymMemTable* table);
