/*
 * Shows all address groups as checkable rows and keeps the ticks of one address in memory until
 * they are saved. Load lists every group unticked and then ticks those the address belongs to;
 * Save collects the ticked IDs and replaces the address's group rows with them. Rows posted by
 * Load don't set modified_, so Save can leave an unchanged address alone.
 */
#include "cashbook/frames/fr_adress_gruppen_eingabe.h"

#include "base/db/db_exec.h"
#include "base/db/db_records.h"
#include "base/fb/query.h"
#include "framework/browsers/quy_grid.h"
#include "framework/models/data_set_model.h"
#include "services/tables/adr_group_rows.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The TITEL_ID under which VQ_UNIVERS holds the address groups.
constexpr int TitelAdressgruppen = 26;

} // namespace

Tam_frAdressGruppenEingabe::Tam_frAdressGruppenEingabe(QWidget* parent) : TZymFrame(parent)
{
    setObjectName(QStringLiteral("frAdressGruppenEingabe"));
    mem_AdrGrp.setObjectName(QStringLiteral("mem_AdrGrp"));
    mem_AdrGrp.addField({.name = QStringLiteral("Select"),
                         .type = fb::FieldType::String,
                         .size = 1,
                         .displayLabel = QStringLiteral("Auswahl")});
    mem_AdrGrp.addField({.name = QStringLiteral("ADRGRP_ID"), .type = fb::FieldType::Integer});
    mem_AdrGrp.addField({.name = QStringLiteral("ADRGRP_KURZ"),
                         .type = fb::FieldType::String,
                         .size = 60,
                         .displayLabel = QStringLiteral("Adressgruppe")});
    mem_AdrGrp.addField({.name = QStringLiteral("ADRGRP_BEZ"),
                         .type = fb::FieldType::String,
                         .size = 128,
                         .displayLabel = QStringLiteral("Adressgruppenbezeichnung")});
    mem_AdrGrp.afterPost = [this](fb::AbstractDataSet&) {
        if (!building_)
            modified_ = true;
    };
    mem_AdrGrp.open();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(
        QStringLiteral("Jede Adresse kann einer oder mehreren Adressgruppen angehören."), this));
    gr = new QuyGrid(this);
    gr->setObjectName(QStringLiteral("gr"));
    gr->setDataSet(&mem_AdrGrp);
    DataSetModel* model = gr->model();
    // Hidden but needed: Load finds the rows to tick by this column and Save reads the IDs from
    // it.
    model->setColumnVisible(model->columnOf(QStringLiteral("ADRGRP_ID")), false);
    model->setColumnCheckable(model->columnOf(QStringLiteral("Select")), true);
    gr->view()->setColumnWidth(model->columnOf(QStringLiteral("ADRGRP_KURZ")), 120);
    layout->addWidget(gr, 1);
}

Tam_frAdressGruppenEingabe::~Tam_frAdressGruppenEingabe()
{
    // mem_AdrGrp is a member and is destroyed before QObject deletes the child widgets, so the
    // grid must let go of it first.
    gr->setDataSet(nullptr);
}

// Runs two statements on the caller's query and closes it, so the query must not hold a result the
// caller still needs.
void Tam_frAdressGruppenEingabe::Load(fb::Query& query, int adrId)
{
    building_ = true;
    mem_AdrGrp.disableControls();
    mem_AdrGrp.ReOpen();
    QuyExecSQL(query,
               QStringLiteral("SELECT * FROM VQ_UNIVERS WHERE TITEL_ID = :TITEL_ID ORDER BY KURZ"),
               {{"TITEL_ID", TitelAdressgruppen}});
    for (; !query.eof(); query.next()) {
        mem_AdrGrp.append();
        mem_AdrGrp.fieldByName(QStringLiteral("Select")).setAsString(QStringLiteral("N"));
        mem_AdrGrp.fieldByName(QStringLiteral("ADRGRP_ID"))
            .setAsInteger(query.fieldByName(QStringLiteral("ID")).asInteger());
        mem_AdrGrp.fieldByName(QStringLiteral("ADRGRP_KURZ"))
            .setAsString(query.fieldByName(QStringLiteral("KURZ")).asString());
        mem_AdrGrp.fieldByName(QStringLiteral("ADRGRP_BEZ"))
            .setAsString(query.fieldByName(QStringLiteral("BEZ")).asString());
        mem_AdrGrp.post();
    }
    QuyExecSQL(query, QStringLiteral("SELECT ADRGRP_ID FROM VQ_ADR_G WHERE ADR_ID = :ADR_ID"),
               {{"ADR_ID", adrId}});
    for (; !query.eof(); query.next()) {
        // A membership whose group is not in the list finds no row and is passed over.
        if (mem_AdrGrp.locate(QStringLiteral("ADRGRP_ID"),
                              query.fieldByName(QStringLiteral("ADRGRP_ID")).asInteger())) {
            mem_AdrGrp.edit();
            mem_AdrGrp.fieldByName(QStringLiteral("Select")).setAsString(QStringLiteral("J"));
            mem_AdrGrp.post();
        }
    }
    query.close();
    modified_ = false;
    building_ = false;
    mem_AdrGrp.first();
    mem_AdrGrp.enableControls();
}

void Tam_frAdressGruppenEingabe::Save(fb::Query& query, int adrId)
{
    // An ID of 0 means there is no address the rows could belong to.
    if (adrId == 0)
        return;
    // Must come before the test of modified_, since a tick still being edited sets the flag only
    // when it is posted.
    QuyPostIfEditing(mem_AdrGrp);
    if (!modified_)
        return;
    const int position = mem_AdrGrp.recNo();
    mem_AdrGrp.disableControls();
    QList<int> gruppen;
    for (mem_AdrGrp.first(); !mem_AdrGrp.eof(); mem_AdrGrp.next()) {
        if (mem_AdrGrp.fieldByName(QStringLiteral("Select")).asString() == QLatin1String("J"))
            gruppen << mem_AdrGrp.fieldByName(QStringLiteral("ADRGRP_ID")).asInteger();
    }
    // Works in the transaction of the given query, so that query must have one.
    AdrGroupRows(*query.transaction()).replace(adrId, gruppen);
    if (position >= 0 && position < mem_AdrGrp.recordCount())
        mem_AdrGrp.setRecNo(position);
    mem_AdrGrp.enableControls();
    // Stays set if replace raises, so the next Save tries again.
    modified_ = false;
}
