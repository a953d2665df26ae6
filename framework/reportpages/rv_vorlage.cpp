/*
 * Gives a report page its own transaction and a list of modules that are built by position. The
 * constructor tries to bind the transaction, Init empties the list, and the modules added
 * afterwards are run by BuildModules. The design dialog works on the page's modules; its result is
 * then either written to the database for the user's role or replaced by the stored rows.
 */
#include "framework/reportpages/rv_vorlage.h"

#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/text/string_numbers.h"
#include "base/ui/qt_edge.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_transaction.h"
#include "framework/reportpages/rv_design.h"
#include "framework/reportpages/rv_minimal.h"
#include "framework/reportpages/rv_modul.h"
#include "services/dm_recht.h"
#include "services/tables/rv_module_rows.h"

#include <QAction>
#include <QTextBrowser>

Tam_rvVorlage::Tam_rvVorlage(QWidget* parent)
    : Tam_rvGrundlage(parent), dt(&Tr), qu(&Tr), sl_Module_(new TObjectListBox(this)),
      ax_Design_(new QAction(QStringLiteral("Ansicht anpassen"), this))
{
    dt.setObjectName(QStringLiteral("dt"));
    qu.setObjectName(QStringLiteral("qu"));
    sl_Module_->setObjectName(QStringLiteral("sl_Module"));
    ax_Design_->setObjectName(QStringLiteral("ax_Design"));
    ax_Design_->setProperty("category", QStringLiteral("Vorlage"));
    connect(ax_Design_, &QAction::triggered, this, QuyGuard([this] { ax_DesignExecute(); }));
    // The popup menu of the page offers every action of the frame that is visible.
    rv()->addAction(ax_Design_);
    trBeforeStart();
}

Tam_rvVorlage::~Tam_rvVorlage()
{
    QuyFreeDataObjectsOn(this, &Tr);
}

void Tam_rvVorlage::trBeforeStart()
{
    // A transaction that already has a database is left as it is, so repeated calls do no harm.
    // Without a form database it stays unbound and a later call can try again.
    if (!Tr.defaultDatabase() && QuyFormDatabase())
        QuySetDatabaseAndTransaction(this, &Tr, QuyFormDatabase(), 99);
}

void Tam_rvVorlage::Init()
{
    Tam_rvGrundlage::Init();
    sl_Module_->Clear();
    ax_Design_->setVisible(false);
    Initialisiert = true;
}

void Tam_rvVorlage::AddModul(TQuyrvModul* modul)
{
    sl_Module_->Add(modul);
}

void Tam_rvVorlage::BuildModules()
{
    // Positions must lie between 0 and count - 1 for a module to be built. With modules A, B and C
    // at positions 2, 0 and 1, the passes build B, then C, then A; modules sharing a position run
    // in list order. The count is read once, so a build routine must not shorten the list.
    const int count = sl_Module_->Count();
    for (int position = 0; position < count; ++position) {
        for (int i = 0; i < count; ++i) {
            auto* modul = static_cast<TQuyrvModul*>(sl_Module_->Items(i));
            if (modul->Position == position && modul->Sichtbar && modul->Build)
                modul->Build();
        }
    }
}

void Tam_rvVorlage::Jump(int id)
{
    QuyrvDispatchJump(*sl_Jump(), id, [](int type, int index) {
        // Without a database module the jump is dropped.
        if (Datenbank())
            Datenbank()->PostJump(quint8(type), index);
    });
}

void Tam_rvVorlage::ax_DesignExecute()
{
    // Binds a page that was created before the connection existed.
    trBeforeStart();
    // Read once before the dialog, so storing and reloading use the same role.
    const int rolle = dmRecht()->GetRolleID();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    if (am_rvDesign()->Anzeigen(this, corner.x(), corner.y()))
        storeModules(rolle);
    else
        reloadModules(rolle);
}

void Tam_rvVorlage::storeModules(int rolle)
{
    for (int i = 0; i < sl_Module_->Count(); ++i) {
        const auto* modul = static_cast<const TQuyrvModul*>(sl_Module_->Items(i));
        RvModuleRows(Tr).setPlace(modul->ModulID, modul->Quelle, rolle, modul->Sichtbar,
                                  modul->Position);
    }
    // Stands after the loop so that one commit covers the rows of the whole list; an exception in
    // the loop skips it.
    QuyCommitRetaining(&Tr);
}

void Tam_rvVorlage::reloadModules(int rolle)
{
    for (int i = 0; i < sl_Module_->Count(); ++i) {
        auto* modul = static_cast<TQuyrvModul*>(sl_Module_->Items(i));
        QString sql =
            QStringLiteral("SELECT * FROM VQ_RVMODULE WHERE MODUL_ID=%1").arg(modul->ModulID);
        // Role 0 adds no role condition. For module 12 and role 3 the text ends in "WHERE
        // MODUL_ID=12 AND ROLLE_ID=3".
        if (rolle != 0)
            sql += QStringLiteral(" AND ROLLE_ID=%1").arg(rolle);
        QuyOpenSQL(dt, sql, true);
        // A module without a stored row keeps its current position and visibility.
        if (!dt.isEmpty()) {
            modul->Position = dt.fieldByName(QStringLiteral("FOLGE")).asInteger();
            modul->Sichtbar = QuyStrToBool(dt.fieldByName(QStringLiteral("SICHTBAR")).asString());
        }
    }
    dt.close();
}
