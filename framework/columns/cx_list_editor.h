#pragma once

#include <QDialog>
#include <QMap>

class QPushButton;
class TcxListeItem;
class TcxListenContainer;
class TZymCheckTreeNode;
class TZymCheckTreeView;

// "Anzeige einstellen" as a check tree: the layout's groups and items, and the grid's band with
// its offered columns. A band offering fewer than two columns stands for its column itself.
// "&Vorgabe" puts the designed state back and closes as confirmed; "Speichern" takes the checks.
class TfmCxListenEditor : public QDialog
{
    Q_OBJECT

public:
    TfmCxListenEditor(TcxListenContainer* container, TcxListeItem* item, QWidget* parent = nullptr);

    TZymCheckTreeView* tvSpalten;
    QPushButton* bb_Vorgabe;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;

private:
    void fillLayout(QWidget* group, TZymCheckTreeNode* parent);
    void fillBand();
    void save();

    TcxListenContainer* container_;
    TcxListeItem* item_;
    QMap<TZymCheckTreeNode*, QWidget*> layoutNodes_;
};

// The check-tree editor on the list; true when confirmed.
bool EditCxList(TcxListenContainer* container, TcxListeItem* item);
