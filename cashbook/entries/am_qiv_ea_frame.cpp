/*
 * Turns a selection into a query over the cash-book entries and shows the rows in a grid with
 * totals. The setters store the selection, set the title and call LoadData, which takes its text
 * from selectSql, opens the data set and emits recordChanged. art_ decides which of the stored
 * values count, so values left over from an earlier selection have no effect. The menu actions
 * work on the current entry and load the list again after a change, returning to the entry where
 * it still exists.
 */
#include "cashbook/entries/am_qiv_ea_frame.h"

#include "base/busy_cursor.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/text/number_format.h"
#include "base/ui/qt_edge.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/entries/qiv_ea_rows.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "database/datenbank.h"
#include "database/field_display.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_parts.h"
#include "framework/models/data_set_model.h"
#include "framework/styles/grid_styles.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"
#include "services/tables/qiv_ea_rows.h"
#include "services/tools/tools_records.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

namespace {

// The accounts of the current institution; all without institution when none is chosen.
QString kitaBedingung()
{
    // Comparing with 0 would never match a null column, so accounts without an institution need IS
    // NULL. With AktKita 3 the text is B.KITA_ID = 3.
    const int kita = Datenbank()->AktKita;
    return kita != 0 ? QStringLiteral("B.KITA_ID = ") + QString::number(kita)
                     : QStringLiteral("B.KITA_ID IS NULL");
}

const QString kOrder = QStringLiteral(" ORDER BY E.DATUM DESC, E.KURZ");
// The join makes the account's columns available to conditions as B, while the result holds entry
// columns only. An entry without a matching account has a null B.KITA_ID: a comparison with a
// number drops it, IS NULL keeps it.
const QString kSelect =
    QStringLiteral("SELECT E.* FROM VQ_QIVEA E LEFT JOIN VQ_QIV B ON B.ID = E.QIV_ID");

} // namespace

Tam_QivEAFrame::Tam_QivEAFrame(QWidget* parent) : Td_FrameCxGridPanel(parent, false, true)
{
    setObjectName(QStringLiteral("am_QivEAFrame"));
    // The procedure of project entries returns rows of VQ_QIVEA too.
    dt.updateTable = QStringLiteral("VQ_QIVEA");
    QuyCxSetViewOptions(gr, true);
    gr->setDataSet(&dt);
    QivAddEAFields(dt);
    // The field is looked up on each call, so a data set without IGNORIEREN simply gives normal
    // rows.
    gr->model()->setContentStyle([this](int row, int) -> const TcxStyle* {
        const fb::Field* ignorieren = dt.findField(QStringLiteral("IGNORIEREN"));
        if (ignorieren && dt.valueAt(row, ignorieren->index()).toInt() != 0)
            return d_cxStyle()->cxStyle_QivIgnorieren;
        return d_cxStyle()->cxStyle_Normal;
    });
    // A move to another row goes out under the same signal as a new load, so a listener such as
    // the budget display needs one connection only.
    connect(&dt, &fb::AbstractDataSet::currentChanged, this,
            QuyGuard([this] { Q_EMIT recordChanged(); }));

    ax_Edit = QuyNewFormAction(this, "ax_Edit", QStringLiteral("E/A Bearbeiten"));
    ax_Del = QuyNewFormAction(this, "ax_Del", QStringLiteral("Datensatz löschen"));
    ax_ignorieren = QuyNewFormAction(this, "ax_ignorieren",
                                     QStringLiteral("Ignorieren für den Datensatz ein/aus"));
    ax_ListeDrucken = QuyNewFormAction(this, "ax_ListeDrucken", QStringLiteral("Liste drucken"));
    // The actions go ahead of those already in the menu. On an empty menu value(0) is null, and Qt
    // then appends them.
    QAction* first = pu->actions().value(0);
    pu->insertActions(first, {ax_Edit, ax_Del, ax_ignorieren, ax_ListeDrucken});
    pu->insertSeparator(first);
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] { ax_EditExecute(); }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { ax_DelExecute(); }));
    connect(ax_ignorieren, &QAction::triggered, this, QuyGuard([this] { ax_ignorierenExecute(); }));
    connect(ax_ListeDrucken, &QAction::triggered, this,
            QuyGuard([this] { ax_ListeDruckenExecute(); }));
}

// The grid belongs to the base class and outlives this part of the object. Its style callback
// captures this, so the callbacks are taken off before the base destructor runs.
Tam_QivEAFrame::~Tam_QivEAFrame()
{
    dt.onCalcFields = nullptr;
    gr->model()->setContentStyle({});
}

// Any art other than Kostenstelle and Kategorie is stored as Projekt: SetArt(Betrag, 7) lists
// project 7. Unlike SetBetrag and SetMonat, this loads again even when the selection is unchanged.
void Tam_QivEAFrame::SetArt(int art, int id)
{
    art_ = art;
    id_ = id;
    QString text;
    QString titel;
    switch (art) {
    case Kostenstelle:
        text = dmFast()->GetKostenstelleKurz(id);
        titel = QStringLiteral("E/A für Kostenstelle ");
        break;
    case Kategorie:
        text = dmFast()->GetKategorieKurz(id);
        titel = QStringLiteral("E/A für Katergorie ");
        break;
    default:
        art_ = Projekt;
        // Only the project's name needs a query here. An id without a row leaves the name empty,
        // but the list is loaded all the same.
        if (id != 0) {
            QuySetSQL(qu, QStringLiteral("SELECT KURZ FROM VQ_QIVPROJEKT WHERE ID=:ID"));
            QuySetParamInt(qu, QStringLiteral("ID"), id);
            QuyExecQuery(qu);
            text = qu.eof() ? QString() : qu.field(0).asString();
            qu.close();
        }
        titel = QStringLiteral("E/A für Projekt ");
        break;
    }
    setTitel(titel + text);
    LoadData();
}

void Tam_QivEAFrame::SetBetrag(Currency betrag)
{
    // geladen_ belongs to the test so that the same amount is tried again after a failed load.
    if (art_ == Betrag && betrag_ == betrag && geladen_)
        return;
    art_ = Betrag;
    betrag_ = betrag;
    setTitel(QStringLiteral("E/A für gleichen Betrag ") + QStringLiteral(" = ") +
             QuyFormatN(betrag));
    LoadData();
}

void Tam_QivEAFrame::SetMonat(int jahr, int monat)
{
    // Month 0 is a selection of its own: SetMonat(2024, 0) after SetMonat(2024, 5) loads the whole
    // year.
    if (art_ == Monat && jahr_ == jahr && monat_ == monat && geladen_)
        return;
    art_ = Monat;
    jahr_ = jahr;
    monat_ = monat;
    setTitel(QStringLiteral("E/A für Monat ") + QStringLiteral(" Monat ") + QString::number(monat) +
             u'/' + QString::number(jahr));
    LoadData();
}

void Tam_QivEAFrame::SetBedingung(const QString& condition, const QString& title, TDateTime von,
                                  TDateTime bis)
{
    art_ = Bedingung;
    bedingung_ = condition;
    bedingungVon_ = von;
    bedingungBis_ = bis;
    setTitel(QStringLiteral("E/A ") + title);
    LoadData();
}

void Tam_QivEAFrame::setTitel(const QString& text)
{
    setWindowTitle(text);
}

QString Tam_QivEAFrame::GetPrintTitle()
{
    return Titel();
}

int Tam_QivEAFrame::CurrentId() const
{
    return QuyIdOfSafe(&dt);
}

QString Tam_QivEAFrame::selectSql() const
{
    // The parameter names used here must match the list that LoadData passes.
    switch (art_) {
    case Kostenstelle:
        return kSelect + QStringLiteral(" WHERE ") + kitaBedingung() +
               QStringLiteral(" AND E.KST_ID = :ID") + kOrder;
    case Kategorie:
        return kSelect + QStringLiteral(" WHERE ") + kitaBedingung() +
               QStringLiteral(" AND E.KAT_ID = :ID") + kOrder;
    case Projekt:
        // The procedure's rows get the alias E as well, so kitaBedingung and kOrder fit without
        // change.
        return QStringLiteral("SELECT E.* FROM VQ_VIEW_QIVPROJEKT_EA(:ID, NULL, NULL) E "
                              "LEFT JOIN VQ_QIV B ON B.ID = E.QIV_ID WHERE ") +
               kitaBedingung() + kOrder;
    case Betrag:
        return kSelect + QStringLiteral(" WHERE ") + kitaBedingung() +
               QStringLiteral(" AND E.BETRAG = :BETRAG") + kOrder;
    case Monat:
        // The upper bound is exclusive, so an entry on the last day counts whatever its time of
        // day.
        return kSelect + QStringLiteral(" WHERE ") + kitaBedingung() +
               QStringLiteral(" AND E.DATUM >= :VON AND E.DATUM < :BIS") + kOrder;
    default:
        // Without a condition there is no WHERE, and the entries of all institutions are listed.
        // Bedingung is also the initial value of art_, so LoadData called before any setter ends
        // up here.
        return kSelect +
               (bedingung_.trimmed().isEmpty() ? QString()
                                               : QStringLiteral(" WHERE ") + bedingung_) +
               kOrder;
    }
}

void Tam_QivEAFrame::LoadData()
{
    // With nothing chosen the list is closed instead of queried. The signal still goes out, so
    // that displays tied to the current entry can clear themselves.
    if ((art_ == Kostenstelle || art_ == Kategorie || art_ == Projekt) && id_ == 0) {
        dt.close();
        geladen_ = false;
        Q_EMIT recordChanged();
        return;
    }
    const QString sql = selectSql();
    // The month (or the whole year without one) as bounds on the bare date column; no year
    // leaves an empty range.
    const QDate von = jahr_ > 0 ? QDate(jahr_, monat_ != 0 ? monat_ : 1, 1) : QDate(2000, 1, 1);
    // SetMonat(2024, 12) gives 2024-12-01 up to 2025-01-01, SetMonat(2024, 0) gives 2024-01-01 up
    // to 2025-01-01, and year 0 gives 2000-01-01 for both bounds.
    const QDate bis = jahr_ <= 0 ? von : monat_ != 0 ? von.addMonths(1) : von.addYears(1);
    const bool bedingung = art_ == Bedingung;
    QuyHourglass busy;
    try {
        QuyOpenSQL(dt, sql,
                   {{"ID", id_},
                    {"BETRAG", betrag_},
                    {"VON", bedingung ? bedingungVon_ : TDateTime::fromQDate(von)},
                    {"BIS", bedingung ? bedingungBis_ : TDateTime::fromQDate(bis)}});
    } catch (const std::exception& error) {
        // Clearing the flag lets the same amount or month be asked for again. The exception goes
        // on to the caller, so recordChanged is not emitted for a failed load.
        geladen_ = false;
        QuyShowDbError(error, sql);
        throw;
    }
    geladen_ = true;
    Q_EMIT recordChanged();
}

void Tam_QivEAFrame::dtAfterOpen()
{
    Td_FrameCxGridPanel::dtAfterOpen();
    QivShowColumns(gr, {"DATUM", "_Einnahme", "_Ausgabe", "KURZ", "BELEG", "BEZ"});
    SetDatumField(dt.findField(QStringLiteral("DATUM")), QStringLiteral("Datum"));
    SetEinnahmenField(dt.findField(QStringLiteral("_Einnahme")));
    SetAusgabenField(dt.findField(QStringLiteral("_Ausgabe")));
    SetKurznameField(dt.findField(QStringLiteral("KURZ")), QStringLiteral("Kurzbezeichnung"));
    if (fb::Field* field = dt.findField(QStringLiteral("BELEG")))
        field->setDisplayLabel(QStringLiteral("Beleg"));
    SetBezeichnungField(dt.findField(QStringLiteral("BEZ")), QStringLiteral("Bezeichnung"), 40);
    // The same grid is opened many times, so the totals are added only while the footer has no
    // rows or is hidden.
    if (gr->footer()->rowCount() == 0 || !gr->footerVisible()) {
        DataSetModel* model = gr->model();
        QuyCxAddFooterCount(gr, model->columnOf(QStringLiteral("DATUM")));
        QuyCxAddFooterSum(gr, model->columnOf(QStringLiteral("_Einnahme")));
        QuyCxAddFooterSum(gr, model->columnOf(QStringLiteral("_Ausgabe")));
    }
}

void Tam_QivEAFrame::loadAndLocate(int id)
{
    LoadData();
    if (id != 0 && dt.active())
        QuyLocateId(&dt, id);
}

void Tam_QivEAFrame::ax_EditExecute()
{
    const int id = CurrentId();
    if (id == 0 || !dmRecht()->CheckKassenbuchEintrag(id, true))
        return;
    if (am_qivKassenbuchEingabe()->EditEntry(id))
        loadAndLocate(id);
}

void Tam_QivEAFrame::ax_DelExecute()
{
    const int id = CurrentId();
    if (id == 0 || !dmRecht()->CheckKassenbuchEintrag(id, true))
        return;
    // The deleted entry cannot be returned to, hence a plain load.
    if (DeleteRecordConfirmed(Tr, dt))
        LoadData();
}

void Tam_QivEAFrame::ax_ignorierenExecute()
{
    const int id = CurrentId();
    if (id == 0 || !dmRecht()->CheckKassenbuchEintrag(id, true))
        return;
    // The change is committed before the list is read again, so that the row comes back with its
    // new state. Retaining keeps Tr usable for the next action.
    QivEARows(Tr).toggleIgnorieren(id);
    QuyCommitRetaining(&Tr);
    loadAndLocate(id);
}

void Tam_QivEAFrame::ax_ListeDruckenExecute()
{
    if (!dt.active())
        return;
    // The account's balance belongs on the print only when every row is of that one account.
    const fb::Field* konto = dt.findField(QStringLiteral("QIV_ID"));
    // -1 means no row seen yet, 0 means no single account. Accounts 4, 4, 4 give 4; accounts 4, 7
    // give 0 and end the loop, as does a row without an account. An empty list stays at -1, which
    // the call below turns into 0.
    int kontoId = -1;
    for (int row = 0; konto && row < dt.recordCount() && kontoId != 0; ++row) {
        const int id = dt.valueAt(row, konto->index()).toInt();
        kontoId = kontoId == -1 || kontoId == id ? id : 0;
    }
    am_qivKassenbuchListe()->PrintGrid(gr->view(), gr->model()->columnOf(QStringLiteral("ID")),
                                       std::max(kontoId, 0), Titel());
}
