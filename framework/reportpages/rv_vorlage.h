#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "framework/controls/zym_box.h"
#include "framework/reportpages/rv_grundlage.h"

class TQuyrvModul;

// The report page that reads the database itself: its own transaction with a dataset and a
// query on the program's connection, links posted through the database module, and page
// modules that the user hides and reorders per role in "Ansicht anpassen". Init runs once; the
// module list is emptied there, so a page adds its modules after it.
class Tam_rvVorlage : public Tam_rvGrundlage
{
    Q_OBJECT

public:
    explicit Tam_rvVorlage(QWidget* parent = nullptr);
    ~Tam_rvVorlage() override;

    void Init() override;
    void BuildModules() override;
    void Jump(int id) override;

    // Takes the module into the module list, which owns it.
    void AddModul(TQuyrvModul* modul);
    TObjectListBox* sl_Module() const { return sl_Module_; }
    QAction* ax_Design() const { return ax_Design_; }

    // Opens "Ansicht anpassen" at the page's top-left corner; OK stores the modules' order and
    // visibility for the user's role, Cancel reloads what is stored.
    void ax_DesignExecute();

protected:
    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::DataSet dt;
    fb::Query qu;

    // Binds the transaction to the program's connection when it has none.
    void trBeforeStart();

private:
    void storeModules(int rolle);
    void reloadModules(int rolle);

    TObjectListBox* sl_Module_;
    QAction* ax_Design_;
};
