#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QListWidget;
class QPushButton;
class TZymListeItem;

// "Anzeige einstellen" for a plain column list: the offered fields in two boxes, "verfügbare
// Felder" and "angezeigte Felder". Fields go right at the end of the shown ones in the order the
// user picks them, and back left at their place in the dataset's order. A double click or a drag
// moves the selected entries to the other box.
class TfmListeAuswahlFelder : public QDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;
        QString label;
    };

    explicit TfmListeAuswahlFelder(QWidget* parent = nullptr);

    // The offered fields in the dataset's order; those among shown start in the right box.
    void SetFields(const QList<Entry>& offered, const QStringList& shown);
    // The field names of the right box, in its order.
    QStringList ShownFields() const;

    QListWidget* SrcList;
    QListWidget* DstList;
    QAction* acPlus;
    QAction* acPlusAll;
    QAction* acMinus;
    QAction* acMinusAll;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;

    // Moves the selected entries of the box to the other box.
    void MoveSelected(QListWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addToDst(const QList<int>& offeredIndexes);
    void backToSrc(const QList<int>& offeredIndexes);
    QList<int> selectedIndexes(QListWidget* box) const;
    QList<int> allIndexes(QListWidget* box) const;
    // Focus to the box and the entry at the first formerly selected position selected.
    void reselect(QListWidget* box, int position);
    void updateActions();

    QList<Entry> offered_;
};

// The field chooser on the list; true (and VisibleFields changed) on OK.
bool EditListFields(TZymListeItem* item);
