/*
 * Books a returned debit of one payer in an export run, either from the dialog or directly through
 * BookReturn. Load must come first, since it sets the run, payer and child that ReverseDebit works
 * on and fills in the amount and its description. ReverseDebit checks the input, takes back the
 * payments, adds the fee and updates the fee lists, but does not end the transaction. Its two
 * callers, BookReturn and ZymFormCloseQuery, commit afterwards or roll back when an exception
 * passes through.
 */
#include "payments/returns/am_dta_rueckbuchung.h"

#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/zym_edit.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/quy_parameter.h"
#include "framework/tools/tools_checks.h"
#include "services/fees/meal_money.h"
#include "services/tables/dta_rows.h"
#include "services/tables/payment_rows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The values kept between uses.
constexpr int kKeptTag = 99;
// The fee text and the description share the fee position's text column.
constexpr int kPositionTextWidth = 128;

const QString kBetragCaption = QStringLiteral("Der folgende Wert soll zurückgebucht werden");

// Names the object and hands it back with its own type, so that creating, naming and assigning fit
// in one expression.
template <class T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace

Tam_DTARueckbuchung::Tam_DTARueckbuchung(QWidget* owner) : Td_FormFIB(owner)
{
    setWindowTitle(QStringLiteral("Rückbuchung"));
    auto* layout = new QVBoxLayout(ClientArea());

    gb_Betrag = named(new QGroupBox(kBetragCaption, ClientArea()), "gb_Betrag");
    auto* betrag = new QFormLayout(gb_Betrag);
    ed_Betrag = named(new TZymEdit(gb_Betrag), "ed_Betrag");
    ed_Betrag->SetDataType(zymdtCurrency);
    ed_Betrag->SetDecimals(2);
    // The amount is the payer's total from the run and cannot be edited; the description below it
    // can.
    ed_Betrag->setReadOnly(true);
    ed_BezBetrag = named(new QLineEdit(gb_Betrag), "ed_BezBetrag");
    betrag->addRow(ed_Betrag);
    betrag->addRow(ed_BezBetrag);
    layout->addWidget(gb_Betrag);

    gb_Gebuehr = named(
        new QGroupBox(QStringLiteral("Es fällt die folgende Bearbeitungsgebühr an"), ClientArea()),
        "gb_Gebuehr");
    auto* gebuehr = new QFormLayout(gb_Gebuehr);
    ed_Gebuehr = named(new TZymEdit(gb_Gebuehr), "ed_Gebuehr");
    ed_Gebuehr->SetDataType(zymdtCurrency);
    ed_Gebuehr->SetDecimals(2);
    ed_BezGebuehr =
        named(new QLineEdit(QStringLiteral("Bearbeitungsgebühr"), gb_Gebuehr), "ed_BezGebuehr");
    gebuehr->addRow(ed_Gebuehr);
    gebuehr->addRow(ed_BezGebuehr);
    layout->addWidget(gb_Gebuehr);

    gb_Datum = named(new QGroupBox(QStringLiteral("Die Rückbuchung soll auf den folgenden Monat "
                                                  "gebucht werden"),
                                   ClientArea()),
                     "gb_Datum");
    auto* datum = new QVBoxLayout(gb_Datum);
    bb_Datum = named(new TQuyDatumButton(gb_Datum), "bb_Datum");
    bb_Datum->SetAnzeigeModus(quydbm_Monat);
    datum->addWidget(bb_Datum);
    layout->addWidget(gb_Datum);

    cx_DTAEintragDelete =
        named(new QCheckBox(QStringLiteral("Die Position aus dem Lauf entfernen"), ClientArea()),
              "cx_DTAEintragDelete");
    cx_DTAEintragDelete->setChecked(true);
    layout->addWidget(cx_DTAEintragDelete);
    layout->addStretch();

    // Only the inputs that do not depend on the payer are tagged as kept. The amount and its
    // description come from Load each time.
    for (QObject* kept :
         std::initializer_list<QObject*>{ed_Gebuehr, ed_BezGebuehr, bb_Datum, cx_DTAEintragDelete})
        QuySetTag(kept, kKeptTag);
    PAR->SetTagInclusive(kKeptTag);
    connect(PAR, &TQuyParameter::beforeLaden, this, [this] { PARBeforeLaden(); });
}

void Tam_DTARueckbuchung::PARBeforeLaden()
{
    // Preset ahead of the load of the kept values, so it serves as the fee as long as none has
    // been kept.
    ed_Gebuehr->SetAsCurrency(*Currency::fromPlainText(QStringLiteral("4.50")));
}

bool Tam_DTARueckbuchung::Load(int runId, int zahlerId)
{
    // The amount is the payer's total in the run, while the child is taken from the first line
    // only. A total without any line is not found; a line whose position no longer exists still
    // is, because that join is a left one.
    QuyExecSQL(*qu,
               QStringLiteral("SELECT FIRST 1 P.KIND_ID, P.ELT_ID, Y.BETRAG, Y.VZWECK1, Y.VZWECK2 "
                              "FROM VQ_DTAY Y JOIN VQ_DTAX X ON X.DTA_ID = Y.DTA_ID AND "
                              "X.ZAHLER_ID = Y.ZAHLER_ID LEFT JOIN VQ_BEILISX P ON P.ID = "
                              "X.BEILISX_ID WHERE Y.DTA_ID = :DTA_ID AND Y.ZAHLER_ID = :ZAHLER_ID "
                              "ORDER BY Y.ID, X.ID"),
               {{"DTA_ID", runId}, {"ZAHLER_ID", zahlerId}});
    const bool found = !qu->eof();
    // When nothing is found, the members and inputs keep what an earlier call left in them.
    if (found) {
        runId_ = runId;
        zahlerId_ = zahlerId;
        kindId_ = qu->field(0).asInteger();
        eltId_ = qu->field(1).asInteger();
        ed_Betrag->SetAsCurrency(qu->field(2).asCurrency());
        // Empty purposes are skipped so that no separator is left dangling: "A" and "B" give "A -
        // B", "A" alone stays "A".
        QStringList zweck;
        for (const int column : {3, 4})
            if (const QString text = qu->field(column).asString(); !text.isEmpty())
                zweck << text;
        ed_BezBetrag->setText(zweck.join(QStringLiteral(" - ")));
    }
    qu->close();
    return found;
}

bool Tam_DTARueckbuchung::BookReturn(int runId, int zahlerId)
{
    if (!Load(runId, zahlerId))
        return false;
    try {
        // Works with the fee, fee text, month and check box as they stand on the form; only the
        // amount and its description were set by Load.
        ReverseDebit();
    } catch (...) {
        // A failure halfway could leave payments taken back without the fee or the updated lists,
        // so everything since the last commit is undone.
        QuyRollbackRetaining(&Tr);
        throw;
    }
    EndTransaction(fb::Transaction::EndAction::CommitRetaining);
    return true;
}

int Tam_DTARueckbuchung::feeList() const
{
    // The list must carry exactly the start date of the chosen month; 0 tells the caller that the
    // child has none.
    QuyExecSQL(*qu,
               QStringLiteral("SELECT ID FROM VQ_BEILIS WHERE KIND_ID = :KIND_ID AND DATUM = "
                              ":DATUM"),
               {{"KIND_ID", kindId_}, {"DATUM", bb_Datum->Von()}});
    const int id = qu->eof() ? 0 : qu->field(0).asInteger();
    qu->close();
    return id;
}

bool Tam_DTARueckbuchung::ReverseDebit()
{
    const int beilisId = feeList();
    // All checks stand before the first write, so a return of false leaves nothing to undo.
    if (beilisId == 0) {
        QuyInfoBox(QStringLiteral("Für diesen Monat kann keine Rückbuchung erfolgen."));
        return false;
    }
    // Rounded first, so that an amount below half a cent counts as zero and is refused.
    if (ed_Betrag->GetAsCurrency().rounded(2) <= Currency()) {
        QuyInfoBox(QStringLiteral("Der Betrag muss > 0 sein."));
        ed_Betrag->setFocus();
        return false;
    }
    // The fee position's text is the fee text, a blank and the description.
    const int descriptionWidth =
        qMax(1, kPositionTextWidth - int(ed_BezGebuehr->text().size()) - 1);
    // A true result means the description was rejected.
    if (CheckEditFilled(kBetragCaption, ed_BezBetrag, descriptionWidth))
        return false;

    PaymentRows payments(Tr);
    DtaxRows lines(Tr);
    DtayRows totals(Tr);
    // Either the payer's payments, lines and total leave the run, or they stay in it: the payments
    // are then cleared with a dated note, each line's amount is taken off what its item counts as
    // paid, and the total is stamped with the time of the return.
    if (cx_DTAEintragDelete->isChecked()) {
        payments.removeRunPayments(runId_, zahlerId_);
        lines.removePayer(runId_, zahlerId_);
        totals.removePayer(runId_, zahlerId_);
    } else {
        payments.clearRunPayments(
            runId_, zahlerId_, QStringLiteral("Rückbuchung vom ") + QuyDateToStr(QuySystemDate()));
        for (const TDtaxZeile& line : lines.payerLines(runId_, zahlerId_))
            payments.lowerItemPaid(line.BEILISX_ID, line.BETRAG);
        totals.setRueckbuchung(runId_, zahlerId_, QuyNow());
    }

    // A fee of zero or less books no position.
    const Currency gebuehr = ed_Gebuehr->GetAsCurrency();
    if (gebuehr > Currency())
        InsertBeiLisY(beilisId, kindId_,
                      ed_BezGebuehr->text() + QLatin1Char(' ') + ed_BezBetrag->text(), gebuehr,
                      bb_Datum->Von());

    // Several lines can belong to one fee list, so the ids are collected without duplicates: lines
    // on lists 5, 5 and 7 update 5 and 7 once each. Lines with list id 0 are passed over. This has
    // to follow the changes to the payments.
    QList<int> touched;
    for (const TDtaxZeile& line : lines.payerLines(runId_, zahlerId_))
        if (line.BEILIS_ID != 0 && !touched.contains(line.BEILIS_ID))
            touched << line.BEILIS_ID;
    for (const int list : touched)
        payments.syncListPaid(list);
    return true;
}

int Tam_DTARueckbuchung::InsertBeiLisY(int beilisId, int kindId, const QString& text,
                                       Currency betrag, TDateTime datum)
{
    // The position is written by child and date, without the list id; that id serves only the
    // query below, which looks for the kind, sub-kind and source just written. The result is 0
    // when no row matches.
    dmPreiseOT()->WritePosition(*qu, kindId, 0, text, QStringLiteral("H"), 0, QStringLiteral("S"),
                                betrag, datum);
    QuyExecSQL(*qu,
               QStringLiteral("SELECT ID FROM VQ_BEILISY WHERE BEILIS_ID = :BEILIS_ID AND POSART = "
                              "'S' AND UPOSART = 0 AND QUELLE = 'H'"),
               {{"BEILIS_ID", beilisId}});
    const int id = qu->eof() ? 0 : qu->field(0).asInteger();
    qu->close();
    return id;
}

bool Tam_DTARueckbuchung::ZymFormCloseQuery()
{
    // Closing by any way other than OK drops the changes and lets the form go.
    if (GetModalResult() != ModalResult::OK) {
        CancelChanges();
        return true;
    }
    try {
        // Input that was refused keeps the form open, so the user can correct it and try again.
        if (!ReverseDebit())
            return false;
    } catch (...) {
        QuyRollbackRetaining(&Tr);
        throw;
    }
    EndTransaction(fb::Transaction::EndAction::CommitRetaining);
    return true;
}

Tam_DTARueckbuchung* am_DTARueckbuchung()
{
    // The form is reached through one static holder, created on the first call.
    static TQuyInstance<Tam_DTARueckbuchung> instance;
    return instance.Get();
}
