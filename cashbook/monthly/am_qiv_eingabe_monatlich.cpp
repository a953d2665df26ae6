/*
 * Lets the user correct the short text and the monthly figure of an account's entries in a period.
 * The rows are copied from the query into a memory table, edited there in the grid, and written
 * back only after OK, so a cancelled dialog has changed nothing in the database. The closing date
 * and the edit right are fetched once while loading; both the edit hook and the saving loop test
 * against them.
 */
#include "cashbook/monthly/am_qiv_eingabe_monatlich.h"

#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "cashbook/import/dm_qiv.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_database.h"
#include "framework/forms/form_instance.h"
#include "framework/models/data_set_model.h"
#include "services/dm_recht.h"
#include "services/tables/qiv_ea_rows.h"

#include <QTableView>

namespace {

constexpr int kKurzLaenge = 60;
// Index of MONATLICH in the order of the Add...Field calls in load: ID 0, DATUM 1, KURZ 2, BETRAG
// 3, MONATLICH 4. ID counts although it is hidden, so a field added before it shifts this number.
constexpr int kSpalteMonatlich = 4;

} // namespace

Tam_QivEingabeMonatlich::Tam_QivEingabeMonatlich(QWidget* owner) : Td_cxMemBrowserEingabe(owner)
{
    setObjectName(QStringLiteral("am_QivEingabeMonatlich"));
}

bool Tam_QivEingabeMonatlich::Execute(int kontoId, TDateTime von, TDateTime bis)
{
    setWindowTitle(QStringLiteral("Monatliche E/A für Zeitraum "));
    Tr.setDefaultDatabase(QuyFormDatabase());
    load(kontoId, von, bis);
    if (ShowModal() != ModalResult::OK) {
        QuyRollbackRetaining(&Tr);
        return false;
    }
    save();
    // Reached only when save went through; an exception there skips the commit.
    QuyCommitRetaining(&Tr);
    return true;
}

void Tam_QivEingabeMonatlich::load(int kontoId, TDateTime von, TDateTime bis)
{
    kassenabschluss_ = dmQIV()->GetKassenabschluss(kontoId);
    editierbar_ = dmRecht()->CheckKassenbuch(kontoId, false);
    Init();
    AddIntegerField(QStringLiteral("ID"), QStringLiteral("ID"), 6);
    AddDateTimeField(QStringLiteral("DATUM"), QStringLiteral("Datum"), 10);
    AddStringField(QStringLiteral("KURZ"), kKurzLaenge, 30, QStringLiteral("Kurzname"));
    AddCurrencyField(QStringLiteral("BETRAG"), QStringLiteral("Betrag"), 10);
    AddIntegerField(QStringLiteral("MONATLICH"), QStringLiteral("Monatlich"), 8);
    SetEnterErsteSpalte(kSpalteMonatlich);
    SetEnterLetzteSpalte(kSpalteMonatlich);
    mem.close();
    mem.open();
    // Both ends of the period belong to it; times are cut off the bounds, so 1 to 31 March is
    // asked for by whole days.
    QuyExecSQL(qu,
               QStringLiteral("SELECT E.ID, E.DATUM, E.KURZ, E.BETRAG, E.MONATLICH FROM VQ_QIVEA E "
                              "WHERE E.QIV_ID = :QIV_ID AND E.DATUM BETWEEN :VON AND :BIS "
                              "ORDER BY E.DATUM, E.KURZ, E.ID"),
               {{"QIV_ID", kontoId}, {"VON", von.datePart()}, {"BIS", bis.datePart()}});
    // Copied by name: these five names must exist in the query and in the memory table.
    for (; !qu.eof(); qu.next()) {
        mem.append();
        for (const char* name : {"ID", "DATUM", "KURZ", "BETRAG", "MONATLICH"})
            mem.fieldByName(QLatin1String(name))
                .setValue(qu.fieldByName(QLatin1String(name)).value());
        mem.post();
    }
    qu.close();
    DataSetModel* model = gr->model();
    model->setColumnVisible(model->columnOf(QStringLiteral("ID")), false);
    for (const char* name : {"DATUM", "BETRAG"})
        SetColumnReadOnly(model->columnOf(QLatin1String(name)), true);
    if (!editierbar_) {
        for (const char* name : {"KURZ", "MONATLICH"})
            SetColumnReadOnly(model->columnOf(QLatin1String(name)), true);
    }
    // Closed entries cannot be changed one by one.
    mem.beforeEdit = [this](fb::AbstractDataSet& row) {
        // The closing day itself is closed: with a closing date of 31 March an entry of 31 March
        // is refused and one of 1 April can be edited.
        if (!editierbar_ ||
            row.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart() <= kassenabschluss_)
            throw QuyAbort();
    };
    mem.first();
    // Without rows this index is invalid and no cell becomes current.
    gr->view()->setCurrentIndex(gr->view()->model()->index(0, kSpalteMonatlich));
}

void Tam_QivEingabeMonatlich::save()
{
    // A cell still being edited when OK is pressed is posted first, or its new value would be
    // missing from the loop below.
    QuyPostIfEditing(mem);
    if (!editierbar_)
        return;
    QivEARows rows(*qu.transaction());
    // Writes every open row, changed or not, through the query's transaction. The date test
    // repeats the one in the edit hook, so closed rows are not even written back unchanged.
    for (mem.first(); !mem.eof(); mem.next()) {
        if (mem.fieldByName(QStringLiteral("DATUM")).asDateTime().datePart() <= kassenabschluss_)
            continue;
        rows.setKurzMonatlich(mem.fieldByName(QStringLiteral("ID")).asInteger(),
                              mem.fieldByName(QStringLiteral("KURZ")).asString(),
                              mem.fieldByName(QStringLiteral("MONATLICH")).asInteger());
    }
}

Tam_QivEingabeMonatlich* am_QivEingabeMonatlich()
{
    static TQuyInstance<Tam_QivEingabeMonatlich> instance;
    return instance.Get();
}
