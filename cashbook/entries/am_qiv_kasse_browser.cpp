/*
 * Lists the accounts of VQ_QIV and shows a page with details and balance for the current one.
 * OpenData builds the query from the search text and the institution, then showColumns picks and
 * labels the columns. RecordChanged has the page rebuilt, for which the page calls inhalt back.
 * New, edit and copy hand over to the input form and move the list to the id that was saved.
 */
#include "cashbook/entries/am_qiv_kasse_browser.h"

#include "base/currency.h"
#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/text/number_format.h"
#include "base/ui/qt_edge.h"
#include "cashbook/entries/am_qiv_kasse_eingabe.h"
#include "database/datenbank.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "framework/models/data_set_model.h"
#include "framework/reportpages/rv_minimal.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "services/tools/tools_records.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRechtAlleKassenbuecher = 1402;
// The input form has a constant of the same name and value for filling its choice of ART. The two
// must agree, or this page would name an account's kind differently from the form.
constexpr int kStatusFinanzkontoArt = 63;

TQuyInstance<Tam_qivKasseBrowser>& instance()
{
    // The holder is constructed on the first call. Access and release both go through it, so they
    // work on the same browser.
    static TQuyInstance<Tam_qivKasseBrowser> browser;
    return browser;
}

} // namespace

Tam_qivKasseBrowser::Tam_qivKasseBrowser(QWidget* owner) : Td_cxBrowserY(owner)
{
    setObjectName(QStringLiteral("am_qivKasseBrowser"));
    setWindowTitle(QStringLiteral("Kasse & Bank (Finanzkonten)"));
    BackMessage = QuyMsgAnfangStatistik;
    gr->setDataSet(&dt);
    pa_FilterGrund->setVisible(false);

    auto* ts_Finanzkonto = new QWidget(pc);
    ts_Finanzkonto->setObjectName(QStringLiteral("ts_Finanzkonto"));
    auto* layout = new QVBoxLayout(ts_Finanzkonto);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page gets its content by calling inhalt. It is a child of the tab, so it goes together
    // with the browser that the callback captures.
    rv_ = new Tam_rvMinimal(
        ts_Finanzkonto, [this] { inhalt(); }, 0, 400, 100);
    layout->addWidget(rv_);
    pc->addTab(ts_Finanzkonto, QStringLiteral("Finanzkonto"));

    // These actions are inherited, so they are only made visible and connected here.
    for (QAction* edit : {ax_Neu, ax_Edit, ax_Kopie, ax_Del})
        edit->setVisible(true);
    connect(ax_Neu, &QAction::triggered, this, QuyGuard([this] { neu(); }));
    connect(ax_Edit, &QAction::triggered, this, QuyGuard([this] { bearbeiten(); }));
    connect(ax_Kopie, &QAction::triggered, this, QuyGuard([this] { kopie(); }));
    connect(ax_Del, &QAction::triggered, this, QuyGuard([this] { loeschen(); }));
}

void Tam_qivKasseBrowser::OpenData()
{
    QStringList conditions;
    const QString suche = SuchBedingung(QStringLiteral("KURZ"));
    if (!suche.isEmpty())
        conditions.append(suche);
    // The list is narrowed to the institution only when both hold: the flag HatKassenMitKita is
    // set and the user lacks the right to all cash books.
    if (dmFast()->HasRows(TFastRowFlag::HatKassenMitKita) &&
        !dmRecht()->HasRecht(kRechtAlleKassenbuecher)) {
        // With AktKita 5 and no search text the query becomes SELECT * FROM VQ_QIV WHERE KITA_ID=5
        // ORDER BY KURZ.
        const int kita = Datenbank()->AktKita;
        conditions.append(kita != 0 ? QStringLiteral("KITA_ID=") + QString::number(kita)
                                    : QStringLiteral("KITA_ID IS NULL"));
    }
    QString sql = QStringLiteral("SELECT * FROM VQ_QIV");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QuyOpenSQL(dt, sql + QStringLiteral(" ORDER BY KURZ"), true);
    // AutoColumns answers false, so the columns are set up here on each opening. It must follow
    // the opening, as the labels are put on the fields of the open data set.
    showColumns();
}

void Tam_qivKasseBrowser::showColumns()
{
    DataSetModel* model = gr->model();
    const bool mitKita = Datenbank()->AktKita != 0;
    // The query brings every column of the table. Hiding all of them first means that a column
    // added to the table later stays out of sight until it is shown here by name.
    for (int column = 0; column < model->columnCount(); ++column)
        model->setColumnVisible(column, false);
    const auto show = [model](const QString& name) {
        const int column = model->columnOf(name);
        model->setColumnVisible(column, true);
        return column;
    };
    model->setColumnWidth(show(QStringLiteral("ART")), 1);
    show(QStringLiteral("KURZ"));
    show(QStringLiteral("BEARBEITER"));
    const int kita = model->columnOf(QStringLiteral("KITA_ID"));
    model->setColumnVisible(kita, mitKita);
    model->setColumnWidth(kita, 30);

    dt.fieldByName(QStringLiteral("ART")).setDisplayLabel(QStringLiteral("B/K"));
    dt.fieldByName(QStringLiteral("KURZ")).setDisplayLabel(QStringLiteral("Kurzbezeichnung"));
    fb::Field& bearbeiter = dt.fieldByName(QStringLiteral("BEARBEITER"));
    bearbeiter.setDisplayLabel(QStringLiteral("Bearbeiter"));
    // The field's value stays the id, which inhalt reads as a number; only the text on display is
    // replaced by the short name.
    bearbeiter.setOnGetText(
        [](const fb::Field& field) { return dmFast()->GetBearbeiterKurz(field.asInteger()); });
    fb::Field& einrichtung = dt.fieldByName(QStringLiteral("KITA_ID"));
    einrichtung.setDisplayLabel(QStringLiteral("Einrichtung"));
    // An account without an institution shows an empty cell instead of looking up a name for null.
    einrichtung.setOnGetText([](const fb::Field& field) {
        return field.isNull() ? QString() : dmFast()->GetKitaBez(field.asInteger());
    });
    gr->applyColumnVisibility();
}

void Tam_qivKasseBrowser::RecordChanged()
{
    rv_->Aufbauen();
}

void Tam_qivKasseBrowser::inhalt()
{
    // Everything below reads the current row, so a closed or empty list ends here with a notice.
    if (!dt.active() || dt.isEmpty()) {
        rv_->AddText(QStringLiteral("Es ist kein Konto ausgewählt."));
        return;
    }
    const auto text = [this](const char* name) {
        return dt.fieldByName(QString::fromLatin1(name)).asString();
    };
    const int id = dt.fieldByName(QStringLiteral("ID")).asInteger();
    const int kitaId = dt.fieldByName(QStringLiteral("KITA_ID")).asInteger();
    // Only the value B counts as a bank account. Any other ART gets the label of a cash balance
    // and no block of bank details.
    const bool bank = text("ART") == QStringLiteral("B");
    rv_->AddUeberschrift(dmFast()->GetStatusBez(kStatusFinanzkontoArt, text("ART")), text("KURZ"));
    rv_->AddZeile(
        QStringLiteral("Bearbeiter: "),
        dmFast()->GetBearbeiterKurz(dt.fieldByName(QStringLiteral("BEARBEITER")).asInteger()));
    if (dt.fieldByName(QStringLiteral("IMPORTENABLED")).asInteger() == 1)
        rv_->AddZeile(QString(),
                      QStringLiteral("Das Konto ist für den Datenimport freigeschaltet."));
    if (kitaId > 0)
        rv_->AddZeile(QStringLiteral("Nur für Einrichtung: "), dmFast()->GetKitaBez(kitaId));

    // The balance is added up from the entries each time, ignored ones included, and dated by the
    // latest of them: 100.00 on 3 May and -30.00 on 8 May give 70.00 as of 8 May. An aggregate
    // query returns one row even for an account without entries, so no test for the end is needed;
    // both columns are null then.
    QuyExecSQL(qu, QStringLiteral("SELECT SUM(BETRAG) AS BETRAG, MAX(DATUM) AS DATUM FROM "
                                  "VQ_QIVEA WHERE QIV_ID=") +
                       QString::number(id));
    const Currency stand = qu.fieldByName(QStringLiteral("BETRAG")).asCurrency();
    const fb::Field& datum = qu.fieldByName(QStringLiteral("DATUM"));
    // datum refers to a field of qu, so its text is made before the query is closed.
    const QString vom = datum.isNull() ? QString() : QuyDateToStr(datum.asDateTime());
    qu.close();
    TQuyrvTabelle* table = rv_->AddZeileWertFett(
        bank ? QStringLiteral("Kontostand") : QStringLiteral("Kassenstand"), QuyFormatN(stand));
    rv_->AddZellenText(table, 0, 1, QStringLiteral("vom ") + vom, 0);
    if (kitaId > 0)
        rv_->AddZeile(QStringLiteral("Einrichtung"), dmFast()->GetKitaBez(kitaId));
    rv_->AddBreak();
    if (bank) {
        rv_->AddZeile(QStringLiteral("Bank: "), dmFast()->GetBankKurz(text("BLZ")));
        rv_->AddZeile(QStringLiteral("Bankleitzahl: "), text("BLZ"));
        rv_->AddZeile(QStringLiteral("Bankkonto: "), text("BKONTO"));
        rv_->AddZeile(QStringLiteral("IBAN: "), text("IBAN"));
        rv_->AddZeile(QStringLiteral("Kontoinhaber: "), text("KONTOINHABER"));
        rv_->AddBreak();
    }
}

void Tam_qivKasseBrowser::neu()
{
    // The form answers 0 when it was left without saving, and the list then stays where it is.
    if (const int id = am_qivKasseEingabe()->NewKonto())
        Reposition(id);
}

void Tam_qivKasseBrowser::bearbeiten()
{
    if (!dt.active() || dt.isEmpty())
        return;
    const int id = dt.fieldByName(QStringLiteral("ID")).asInteger();
    // Editing keeps the id, so the row is found again even when a new KURZ moves it to another
    // place in the order.
    if (am_qivKasseEingabe()->EditKonto(id))
        Reposition(id);
}

void Tam_qivKasseBrowser::kopie()
{
    if (!dt.active() || dt.isEmpty())
        return;
    // The answer is the id of the copy, so the list moves to the new account and not to its
    // source.
    if (const int id =
            am_qivKasseEingabe()->CopyKonto(dt.fieldByName(QStringLiteral("ID")).asInteger()))
        Reposition(id);
}

void Tam_qivKasseBrowser::loeschen()
{
    if (!dt.active() || dt.isEmpty())
        return;
    const int id = dt.fieldByName(QStringLiteral("ID")).asInteger();
    // The entries go with the account, so deleting one with entries is a bulk change.
    const bool mitBuchungen =
        QuyQueryCountWhere(qu, QStringLiteral("VQ_QIVEA"),
                           QStringLiteral("WHERE QIV_ID=") + QString::number(id)) > 0;
    // The two checks answer in opposite ways: false from CheckKassenbuch stops the deletion, and
    // so does true from CheckDatensicherung. An account without entries skips both and goes
    // straight to the question.
    if (mitBuchungen && (!dmRecht()->CheckKassenbuch(id, true) || dmPAR()->CheckDatensicherung()))
        return;
    // The deleted id can no longer be found, so Reposition gets 0 for no particular row.
    if (DeleteRecordConfirmed(Tr, dt))
        Reposition(0);
}

Tam_qivKasseBrowser* am_qivKasseBrowser()
{
    return instance().Get();
}

void ReleaseQivKasseBrowser()
{
    instance().Release();
}
