/*
 * Turns the open balance of a payer's items into one payment and settles the items with it.
 * BookPayment stores the filter values, sums SOLL and IST, inserts the payment row and hands the
 * amount to SpreadPayment, which walks the items while a running rest shrinks. payItem and payFee
 * work out an item's share through ApplyAmount and write it back. The filter fields are members
 * that must be set before bindFilter runs, and qu is closed after each use because the next step
 * gives it another statement.
 */
#include "payments/booking/dm_bezahlung.h"

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/instances.h"
#include "database/datenbank.h"
#include "services/tables/payment_rows.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {

// The open items of the payer, family and child up to the date, oldest first, so that the same
// data are always paid the same way.
const QString kFilter = QStringLiteral(
    " FROM VQ_BEILISX WHERE ZAHLER_ID = :ZAHLER_ID AND ELT_ID = :ELT_ID AND KIND_ID = :KIND_ID "
    "AND DATUM <= :BIS");

// What payItem reads afresh for one item: BEILIS_ID leads to the month's total, ELT_ID and KIND_ID
// go into the position row, SOLL and IST into ApplyAmount.
struct Row
{
    int BEILIS_ID = 0;
    int ELT_ID = 0;
    int KIND_ID = 0;
    Currency SOLL;
    Currency IST;
};

constexpr RecordColumn<Row> kRowColumns[] = {
    {"BEILIS_ID", &Row::BEILIS_ID}, {"ELT_ID", &Row::ELT_ID}, {"KIND_ID", &Row::KIND_ID},
    {"SOLL", &Row::SOLL},           {"IST", &Row::IST},
};

} // namespace

TdmBezahlung::TdmBezahlung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmBezahlung"));
}

// Serves both statements built on kFilter, as they carry the same four parameters; the SQL text
// has to be set first.
void TdmBezahlung::bindFilter(fb::Query& query) const
{
    QuySetParamIntValue(query, QStringLiteral("ZAHLER_ID"), zahlerId_);
    QuySetParamIntValue(query, QStringLiteral("ELT_ID"), eltId_);
    QuySetParamIntValue(query, QStringLiteral("KIND_ID"), kindId_);
    QuySetParamDate(query, QStringLiteral("BIS"), bis_);
}

Currency TdmBezahlung::BookPayment(fb::Transaction& transaction, int zahlerId, TDateTime bis,
                                   TDateTime datum, int eltId, int kindId, const QString& bez,
                                   const QString& beleg)
{
    qu.setTransaction(&transaction);
    quItems.setTransaction(&transaction);
    zahlerId_ = zahlerId;
    eltId_ = eltId;
    kindId_ = kindId;
    bis_ = bis;

    // COALESCE turns the NULL sums of an empty selection into 0, and an aggregate without GROUP BY
    // still returns one row, so the fields can be read without an eof test.
    QuySetSQL(qu, QStringLiteral("SELECT COALESCE(SUM(SOLL), 0), COALESCE(SUM(IST), 0)") + kFilter);
    bindFilter(qu);
    QuyExecQuery(qu);
    const Currency due = qu.field(0).asCurrency();
    const Currency paid = qu.field(1).asCurrency();
    qu.close();
    if (paid >= due)
        return {};

    // Over-paid items count against the open ones: with one item of 100 due and 0 paid and another
    // of 50 due and 70 paid, due is 150, paid is 70 and the amount is 80. From here on the amount
    // is above zero.
    const Currency amount = due - paid;
    PaymentRows rows(transaction);
    TZahlungseingang payment;
    payment.ELT_ID = eltId;
    payment.ZAHLER_ID = zahlerId;
    payment.KIND_ID = kindId;
    payment.DATUM = datum;
    payment.BETRAG = amount;
    payment.BEZ = bez;
    payment.BELEG = beleg;
    payment.ERFASSTVON = Datenbank()->BearbeiterID;
    payment.ERFASSTAM = QuySystemNow();
    // The payment row comes first because the position rows and the stored rest refer to it by
    // this id.
    const int beiliseId = rows.insertPayment(payment);
    SpreadPayment(rows, beiliseId, zahlerId, amount);
    return amount;
}

void TdmBezahlung::SpreadPayment(PaymentRows& rows, int beiliseId, int zahlerId, Currency amount)
{
    QuySetSQL(quItems, QStringLiteral("SELECT ID, POSART") + kFilter +
                           QStringLiteral(" ORDER BY DATUM, ID"));
    bindFilter(quItems);
    QuyExecQuery(quItems);
    // The list is read to its end and its query closed before any item is paid, because paying
    // updates the items.
    std::vector<Item> items;
    for (; !quItems.eof(); quItems.next())
        items.push_back({quItems.field(0).asInteger(), quItems.field(1).asString()});
    quItems.close();

    Currency rest = amount;
    for (const Item& item : items) {
        if (rest == Currency())
            break;
        if (item.POSART == QLatin1String("M"))
            payFee(rows, beiliseId, zahlerId, item, rest);
        else
            payItem(rows, beiliseId, item, rest);
    }
    // What no item took is kept with the payment, for instance when payItem or payFee found no row
    // and left the rest as it was.
    rows.setRest(beiliseId, rest);
}

bool TdmBezahlung::payItem(PaymentRows& rows, int beiliseId, const Item& item, Currency& rest)
{
    QuySetSQL(qu, QStringLiteral("SELECT BEILIS_ID, ELT_ID, KIND_ID, SOLL, IST FROM VQ_BEILISX "
                                 "WHERE ID = :ID"));
    QuySetParamIntValue(qu, QStringLiteral("ID"), item.ID);
    QuyExecQuery(qu);
    if (qu.eof()) {
        qu.close();
        return false;
    }
    Row row;
    loadRecord(qu, kRowColumns, row);
    qu.close();
    const Applied applied = ApplyAmount(row.SOLL, row.IST, rest);
    rows.setItemPaid(item.ID, applied.NewIst, QuySystemNow(), Datenbank()->BearbeiterID);
    // The procedure raises the month's paid total; selected, so that it runs.
    QuySetSQL(qu, QStringLiteral("SELECT * FROM VQ_BEILIS_ADD(:BEILIS_ID, :BETRAG)"));
    QuySetParamIntValue(qu, QStringLiteral("BEILIS_ID"), row.BEILIS_ID);
    QuySetParamCurr(qu, QStringLiteral("BETRAG"), applied.Amount);
    QuyExecQuery(qu);
    qu.close();
    // An item that took nothing gets no position row, since there is no amount to record.
    if (applied.Amount != Currency())
        rows.insertPosition(beiliseId, applied.Amount, item.POSART, item.ID, row.ELT_ID,
                            row.KIND_ID);
    return true;
}

// Works like payItem, but on VQ_MAHNG and without a month's total to raise; its position row
// carries 0 for family and child.
bool TdmBezahlung::payFee(PaymentRows& rows, int beiliseId, int zahlerId, const Item& item,
                          Currency& rest)
{
    // Fee items and dunning fees take their ids from different generators: only a fee of the
    // same payer is the one the item stands for.
    QuySetSQL(qu, QStringLiteral("SELECT SOLL, IST FROM VQ_MAHNG WHERE ID = :ID AND ZAHLER_ID = "
                                 ":ZAHLER_ID"));
    QuySetParamIntValue(qu, QStringLiteral("ID"), item.ID);
    QuySetParamIntValue(qu, QStringLiteral("ZAHLER_ID"), zahlerId);
    QuyExecQuery(qu);
    if (qu.eof()) {
        qu.close();
        return false;
    }
    const Currency soll = qu.field(0).asCurrency();
    const Currency ist = qu.field(1).asCurrency();
    qu.close();
    const Applied applied = ApplyAmount(soll, ist, rest);
    rows.setFeePaid(item.ID, applied.NewIst, QuySystemNow(), Datenbank()->BearbeiterID);
    if (applied.Amount != Currency())
        rows.insertPosition(beiliseId, applied.Amount, item.POSART, item.ID, 0, 0);
    return true;
}

// In each branch the applied amount plus the rest left over equals the rest handed in, so no money
// is lost between items.
TdmBezahlung::Applied TdmBezahlung::ApplyAmount(Currency soll, Currency ist, Currency& rest)
{
    // The rule table, one row per branch; the first row that matches decides.
    const Currency zero;
    const Currency open = soll - ist;
    // The arguments are computed before the body runs, so a branch can still use the old rest in
    // them.
    const auto take = [&rest](Currency newIst, Currency applied, Currency restAfter) {
        rest = restAfter;
        return Applied{newIst, applied};
    };
    if (rest >= zero) {
        if (open == zero || rest == zero)
            return take(ist, zero, rest);
        if (open == rest)
            return take(soll, open, zero);
        // Without this branch the last one would apply a negative open amount and let the rest
        // grow.
        if (open < zero) // an over-paid item
            return take(ist, zero, rest);
        // With 100 due and 40 paid, a rest of 25 raises the paid value to 65 and is used up; a
        // rest of 80 gives 60, fills the item to 100 and leaves 20.
        if (rest < open)
            return take(ist + rest, rest, zero);
        return take(ist + open, open, rest - open);
    }
    if (rest == soll)
        return take(rest, rest, zero);
    if (ist <= zero)
        return take(ist, zero, rest);
    if (ist + rest == zero)
        return take(zero, rest, zero);
    // With 30 paid, a rest of -50 can take back only those 30: the paid value becomes 0, the
    // amount -30 and the rest -20. With 50 paid, a rest of -20 leaves 30 paid and is used up.
    if (ist + rest < zero)
        return take(zero, -ist, ist + rest);
    return take(ist + rest, rest, zero);
}

// The application object owns the module, and the QPointer turns null when it is deleted, so no
// dangling pointer is kept.
TdmBezahlung* dmBezahlung()
{
    static QPointer<TdmBezahlung> instance;
    return QuyModuleInstance(instance,
                             [] { return new TdmBezahlung(QCoreApplication::instance()); });
}
