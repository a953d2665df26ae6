/*
 * Shows the catalogue of rights in a read-only grid and ticks those held by one user or one role.
 * ShowBearbeiter and ShowRolle remember what is shown, build the caption and pass fill the
 * statement that yields the granted right ids. LoadData repeats the last choice from the
 * remembered values; before any choice that is role 0, so nothing is ticked.
 */
#include "cashbook/users/fr_rechte_anzeige.h"

#include "base/db/db_exec.h"
#include "base/rights_table.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "framework/panels/quy_browser_cx_panel.h"
#include "services/dm_par.h"

namespace {

constexpr int RechtLittlebird = 704;

} // namespace

Tam_frRechteAnzeige::Tam_frRechteAnzeige(QWidget* sheet) : Td_FrameBrowserCxPanel(sheet)
{
    setObjectName(QStringLiteral("frRechteAnzeige"));
    mr.setObjectName(QStringLiteral("mr"));
    mr.addField({.name = QStringLiteral("ID"), .type = fb::FieldType::Integer});
    mr.addField({.name = QStringLiteral("KURZ"),
                 .type = fb::FieldType::String,
                 .size = 60,
                 .displayLabel = QStringLiteral("Recht")});
    mr.addField({.name = QStringLiteral("Ja"), .type = fb::FieldType::Boolean});
    bp->SetDataSource(&mr);
    bp->SetQuyReadOnly(true);
    // The ID column has to exist in the table because fill locates rows by it, but the user need
    // not see it. It can be hidden only once the grid has created its columns.
    bp->OnAfterCreateAllItems = [this](QObject*) {
        const int id = bp->GetView()->model()->columnOf(QStringLiteral("ID"));
        if (id >= 0)
            bp->GetView()->model()->setColumnVisible(id, false);
    };
}

Tam_frRechteAnzeige::~Tam_frRechteAnzeige()
{
    // mr is a member of this class and is destroyed before the base class part, so the grid must
    // let go of it first.
    bp->SetDataSource(nullptr);
}

void Tam_frRechteAnzeige::ShowBearbeiter(int bearbeiterId)
{
    bearbeiterId_ = bearbeiterId;
    rolleId_ = 0;
    zeigtBearbeiter_ = true;
    QuyExecSQL(qu, QStringLiteral("SELECT KURZ FROM VQ_ADR WHERE ID = :ID"),
               {{"ID", bearbeiterId}});
    caption_ = QStringLiteral("Bearbeiter ") +
               (qu.eof() ? QString() : qu.fieldByName(QStringLiteral("KURZ")).asString());
    qu.close();
    fill(QStringLiteral("SELECT RECHT_ID FROM VQ_RECHTE R WHERE R.BEARBEITER_ID = :ID "
                        "ORDER BY R.RECHT_ID"),
         bearbeiterId);
}

void Tam_frRechteAnzeige::ShowRolle(int rolleId)
{
    rolleId_ = rolleId;
    bearbeiterId_ = 0;
    zeigtBearbeiter_ = false;
    if (rolleId == 0) {
        caption_.clear();
        // With an empty statement fill lists the catalogue and skips the query.
        fill(QString(), 0);
        return;
    }
    QuyExecSQL(qu, QStringLiteral("SELECT KURZ FROM VQ_ROLLE WHERE ID = :ID"), {{"ID", rolleId}});
    caption_ = QStringLiteral("Benutzergruppe ") +
               (qu.eof() ? QString() : qu.fieldByName(QStringLiteral("KURZ")).asString());
    qu.close();
    fill(QStringLiteral("SELECT RECHT_ID FROM VQ_ROLLEX X WHERE X.ROLLE_ID = :ID "
                        "ORDER BY X.RECHT_ID"),
         rolleId);
}

void Tam_frRechteAnzeige::fill(const QString& sql, int id)
{
    // The grid is detached while the table is rebuilt and reattached at the end, so it does not
    // follow each appended or changed row.
    bp->SetDataSource(nullptr);
    mr.close();
    mr.open();
    const bool littlebird = dmPAR()->GetBool(QStringLiteral("LITTLEBIRDWIZARD"), false);
    for (const TRecht_Record& recht : Rechte()) {
        // Right 704 is listed only when the parameter LITTLEBIRDWIZARD is set.
        if (recht.id == RechtLittlebird && !littlebird)
            continue;
        mr.append();
        mr.fieldByName(QStringLiteral("ID")).setAsInteger(recht.id);
        mr.fieldByName(QStringLiteral("KURZ")).setAsString(recht.caption);
        mr.fieldByName(QStringLiteral("Ja")).setValue(false);
        mr.post();
    }
    if (!sql.isEmpty()) {
        QuyExecSQL(qu, sql, {{"ID", id}});
        for (; !qu.eof(); qu.next()) {
            // A granted id without a row is passed over, for instance 704 when it was left out
            // above.
            if (mr.locate(QStringLiteral("ID"), fb::Value(qu.field(0).asInteger()))) {
                mr.edit();
                mr.fieldByName(QStringLiteral("Ja")).setValue(true);
                mr.post();
            }
        }
        qu.close();
        if (Tr.active())
            Tr.commit();
    }
    mr.first();
    bp->SetDataSource(&mr);
}

void Tam_frRechteAnzeige::LoadData()
{
    Td_FrameBrowserCxPanel::LoadData();
    if (zeigtBearbeiter_)
        ShowBearbeiter(bearbeiterId_);
    else
        ShowRolle(rolleId_);
}
