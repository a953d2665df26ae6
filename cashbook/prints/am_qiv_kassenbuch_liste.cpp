/*
 * Prints a given set of entries whose ids come from a table, in two walks over that table.
 * BeforePrintRun walks it once to build totals and balances, then NextRecord walks it again row by
 * row while the report prints. Both load the current entry through loadCurrent and share the
 * figures in s_. PrintIds puts the table into a quiet state for the run and restores it
 * afterwards, also after an exception.
 */
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"

#include "framework/forms/form_instance.h"

#include <QProgressBar>
#include <QTableView>

namespace {

const QString kPfad = QStringLiteral("Qiv_Umsätze");

} // namespace

Tam_qivKassenbuchListe::Tam_qivKassenbuchListe(QWidget* owner) : TQivUmsatzDruck(owner)
{
    setObjectName(QStringLiteral("am_qivKassenbuchListe"));
    setWindowTitle(QStringLiteral("Tessaro Umsätze drucken"));
}

bool Tam_qivKassenbuchListe::PrintGrid(QTableView* view, int idColumn, int accountId,
                                       const QString& title)
{
    CollectSelectedIDs(view, idColumn);
    return PrintIds(&mid, mid.recordCount(), accountId, title);
}

bool Tam_qivKassenbuchListe::PrintIds(fb::AbstractDataSet* idTable, int count, int accountId,
                                      const QString& title)
{
    SetExportVisible(true);
    if (!idTable || count <= 0)
        return false;
    ids_ = idTable;
    s_ = {};
    // The caller's count, not the table's, decides in NextRecord where the list ends.
    s_.Anzahl = count;
    KontoID = accountId;
    Titel = title;

    // The grid must neither follow nor react while the print walks its rows.
    auto* dataSet = dynamic_cast<fb::DataSet*>(idTable);
    fb::AbstractDataSet::Event afterScroll;
    // The swap leaves the data set with an empty handler and keeps the real one here until restore
    // puts it back.
    if (dataSet)
        std::swap(afterScroll, dataSet->afterScroll);
    idTable->disableControls();
    const bool hadRow = idTable->active() && !idTable->isEmpty();
    const fb::Value current =
        hadRow ? idTable->fieldByName(QStringLiteral("ID")).value() : fb::Value();
    // The order matters: the row is found again while the controls are still disabled and the
    // handler is still detached, so the jump back triggers neither.
    const auto restore = [&] {
        if (hadRow && idTable->active())
            idTable->locate(QStringLiteral("ID"), current);
        idTable->enableControls();
        if (dataSet)
            dataSet->afterScroll = std::move(afterScroll);
        ids_ = nullptr;
    };
    bool result = false;
    try {
        result = ExecuteSimple(kPfad, QString());
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return result;
}

void Tam_qivKassenbuchListe::loadCurrent()
{
    s_.Stand = s_.Stand + LoadEntry(ids_->fieldByName(QStringLiteral("ID")).asInteger());
}

void Tam_qivKassenbuchListe::BeforePrintRun()
{
    TQivUmsatzDruck::BeforePrintRun();
    // The count comes from PrintIds and has to outlive the reset; all other figures start from
    // zero, so a repeated run doesn't add to the previous one.
    const int anzahl = s_.Anzahl;
    s_ = {};
    s_.Anzahl = anzahl;
    if (!ids_)
        return;
    for (ids_->first(); !ids_->eof(); ids_->next()) {
        loadCurrent();
        // An id without an entry adds nothing to the totals.
        if (dt_QIVEA.isEmpty())
            continue;
        AddToTotals(dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency(),
                    dt_QIVEA.fieldByName(QStringLiteral("DATUM")).asDateTime());
    }
    // Has to follow the loop, since s_.Von was reset above and is only known once the dates have
    // been through AddToTotals. Without an account the opening balance stays 0.
    if (KontoID != 0)
        s_.Anfangssaldo = KontoSumme(QStringLiteral(" AND DATUM < :VON"), s_.Von, {});
    // Expenses carry their minus sign, hence the plain sum: 100 opening, 50 income and -30
    // expenses give 120, and 20 for the period.
    s_.Endsaldo = s_.Anfangssaldo + s_.SummeEinnahmen + s_.SummeAusgaben;
    s_.VonBisSaldo = s_.Endsaldo - s_.Anfangssaldo;
    // loadCurrent has already added the amounts to Stand in the loop above; without this reset the
    // printed running balance would count them twice.
    s_.Stand = s_.Anfangssaldo;
}

void Tam_qivKassenbuchListe::NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende,
                                        bool first)
{
    TQivUmsatzDruck::NextRecord(writer, kennung, ende, first);
    if (!QivIsEntryLoop(kennung) || !ids_)
        return;
    if (first) {
        ids_->first();
        s_.Zaehler = 1;
        tacho->setMaximum(s_.Anzahl);
    } else {
        ids_->next();
        ++s_.Zaehler;
    }
    loadCurrent();
    ende = s_.Zaehler >= s_.Anzahl;
}

Tam_qivKassenbuchListe* am_qivKassenbuchListe()
{
    static TQuyInstance<Tam_qivKassenbuchListe> instance;
    return instance.Get();
}
