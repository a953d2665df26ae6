/*
 * Records payments and takes back those of a run. VQ_BEILISE holds the payment, VQ_BEILISEX its
 * positions, and VQ_BEILISX and VQ_MAHNG the items and fees that are paid. The payment is inserted
 * first because its id goes into the positions; the paid amounts and the rest are then set by
 * separate calls. To take back a payer's part of a run, the payments are removed or set to 0, the
 * items are lowered and the list total is computed again from them.
 */
#include "services/tables/payment_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "database/datenbank.h"

namespace {

// Texts are cut to their columns.
constexpr int BezWidth = 128;
constexpr int KurzWidth = 60;

// Serves items and fees alike, because both statements use the same parameter names. IST is
// replaced and not added to: when 20.00 is already paid and 30.00 comes in, the caller passes
// 50.00.
void setPaid(fb::Query& query, int id, Currency ist, TDateTime am, int von)
{
    QuySetParamIntValue(query, QStringLiteral("ID"), id);
    QuySetParamCurr(query, QStringLiteral("IST"), ist);
    QuySetParamDateTime(query, QStringLiteral("BEZ_AM"), am);
    QuySetParamInt(query, QStringLiteral("BEZ_VON"), von);
    QuyExecQuery(query);
}

} // namespace

// run_ gets no text here, since the methods that use it set their own statement on each call.
PaymentRows::PaymentRows(fb::Transaction& transaction)
    : payment_(&transaction), rest_(&transaction), position_(&transaction), itemPaid_(&transaction),
      feePaid_(&transaction), run_(&transaction)
{
    payment_.setSql(QStringLiteral(
        "INSERT INTO VQ_BEILISE (ID, ELT_ID, ZAHLER_ID, KIND_ID, DATUM, BETRAG, BEZ, BELEG, "
        "ERFASSTVON, ERFASSTAM) VALUES (:ID, :ELT_ID, :ZAHLER_ID, :KIND_ID, :DATUM, :BETRAG, :BEZ, "
        ":BELEG, :ERFASSTVON, :ERFASSTAM)"));
    rest_.setSql(QStringLiteral("UPDATE VQ_BEILISE SET REST = :REST WHERE ID = :ID"));
    position_.setSql(QStringLiteral(
        "INSERT INTO VQ_BEILISEX (ID, BEILISE_ID, BETRAG, POSART, BEILISX_ID, ELT_ID, KIND_ID) "
        "VALUES (:ID, :BEILISE_ID, :BETRAG, :POSART, :BEILISX_ID, :ELT_ID, :KIND_ID)"));
    itemPaid_.setSql(QStringLiteral(
        "UPDATE VQ_BEILISX SET IST = :IST, BEZ_AM = :BEZ_AM, BEZ_VON = :BEZ_VON WHERE ID = :ID"));
    feePaid_.setSql(QStringLiteral(
        "UPDATE VQ_MAHNG SET IST = :IST, BEZ_AM = :BEZ_AM, BEZ_VON = :BEZ_VON WHERE ID = :ID"));
}

// REST is not part of the INSERT and is filled by setRest. User and time come from the caller's
// record and are not taken from the current session.
int PaymentRows::insertPayment(const TZahlungseingang& p)
{
    const int id = Datenbank()->NextId(QStringLiteral("VQ_BEILISE"), 0);
    QuySetParamIntValue(payment_, QStringLiteral("ID"), id);
    QuySetParamIntValue(payment_, QStringLiteral("ELT_ID"), p.ELT_ID);
    QuySetParamIntValue(payment_, QStringLiteral("ZAHLER_ID"), p.ZAHLER_ID);
    // A child of 0 is stored as NULL, while ELT_ID and ZAHLER_ID are written as the numbers they
    // are.
    QuySetParamInt(payment_, QStringLiteral("KIND_ID"), p.KIND_ID);
    QuySetParamDateTime(payment_, QStringLiteral("DATUM"), p.DATUM);
    QuySetParamCurr(payment_, QStringLiteral("BETRAG"), p.BETRAG);
    QuySetParamStr(payment_, QStringLiteral("BEZ"), p.BEZ, BezWidth);
    QuySetParamStr(payment_, QStringLiteral("BELEG"), p.BELEG, KurzWidth);
    QuySetParamInt(payment_, QStringLiteral("ERFASSTVON"), p.ERFASSTVON);
    QuySetParamDateTime(payment_, QStringLiteral("ERFASSTAM"), p.ERFASSTAM);
    QuyExecQuery(payment_);
    return id;
}

void PaymentRows::setRest(int paymentId, Currency rest)
{
    QuySetParamIntValue(rest_, QStringLiteral("ID"), paymentId);
    QuySetParamCurr(rest_, QStringLiteral("REST"), rest);
    QuyExecQuery(rest_);
}

void PaymentRows::insertPosition(int paymentId, Currency betrag, const QString& posArt, int paidId,
                                 int eltId, int kindId)
{
    QuySetParamIntValue(position_, QStringLiteral("ID"),
                        Datenbank()->NextId(QStringLiteral("VQ_BEILISEX"), 0));
    QuySetParamIntValue(position_, QStringLiteral("BEILISE_ID"), paymentId);
    QuySetParamCurr(position_, QStringLiteral("BETRAG"), betrag);
    QuySetParamStr(position_, QStringLiteral("POSART"), posArt);
    // Ids of 0 become NULL in this and the next two columns, so a position can leave any of them
    // open.
    QuySetParamInt(position_, QStringLiteral("BEILISX_ID"), paidId);
    QuySetParamInt(position_, QStringLiteral("ELT_ID"), eltId);
    QuySetParamInt(position_, QStringLiteral("KIND_ID"), kindId);
    QuyExecQuery(position_);
}

void PaymentRows::setItemPaid(int itemId, Currency ist, TDateTime am, int von)
{
    setPaid(itemPaid_, itemId, ist, am, von);
}

void PaymentRows::setFeePaid(int feeId, Currency ist, TDateTime am, int von)
{
    setPaid(feePaid_, feeId, ist, am, von);
}

void PaymentRows::setRunDate(int dtaId, TDateTime datum)
{
    // A separate query on the same transaction, so that payment_ keeps its INSERT. The update
    // covers the payments of all payers in the run.
    fb::Query query(payment_.transaction());
    QuyExecSQL(query, QStringLiteral("UPDATE VQ_BEILISE SET DATUM = :DATUM WHERE DTA_ID = :ID"),
               {{"DATUM", datum}, {"ID", dtaId}});
}

void PaymentRows::removeRunPayments(int dtaId, int zahlerId)
{
    QuyExecSQL(run_,
               QStringLiteral("DELETE FROM VQ_BEILISE WHERE DTA_ID = :DTA_ID AND ZAHLER_ID = "
                              ":ZAHLER_ID"),
               {{"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
}

void PaymentRows::clearRunPayments(int dtaId, int zahlerId, const QString& bez)
{
    // The positions are reached through the ids of their payments, as the run and payer are looked
    // up in VQ_BEILISE. The rows stay and only their amounts become 0.
    QuyExecSQL(run_,
               QStringLiteral("UPDATE VQ_BEILISEX SET BETRAG = 0 WHERE BEILISE_ID IN (SELECT ID "
                              "FROM VQ_BEILISE WHERE DTA_ID = :DTA_ID AND ZAHLER_ID = :ZAHLER_ID)"),
               {{"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
    // The new text replaces the old one on each payment of this payer in the run. It is cut here
    // with left because the value goes directly into the parameter list.
    QuyExecSQL(run_,
               QStringLiteral("UPDATE VQ_BEILISE SET BETRAG = 0, BEZ = :BEZ WHERE DTA_ID = :DTA_ID "
                              "AND ZAHLER_ID = :ZAHLER_ID"),
               {{"BEZ", bez.left(BezWidth)}, {"DTA_ID", dtaId}, {"ZAHLER_ID", zahlerId}});
}

void PaymentRows::lowerItemPaid(int itemId, Currency amount)
{
    // COALESCE makes a missing IST count as 0; otherwise NULL minus an amount would stay NULL. An
    // IST of 50.00 lowered by 20.00 gives 30.00, and there is no floor at 0. BEZ_AM and BEZ_VON
    // keep their values.
    QuyExecSQL(run_,
               QStringLiteral("UPDATE VQ_BEILISX SET IST = COALESCE(IST, 0) - :BETRAG WHERE ID = "
                              ":ID"),
               {{"BETRAG", amount}, {"ID", itemId}});
}

// Call this after the items have been changed, because the total is summed from their current IST.
void PaymentRows::syncListPaid(int beilisId)
{
    // SUM skips items without IST, and COALESCE gives 0 for a list without items. The last
    // condition avoids a needless write: items of 30.00 and NULL add up to 30.00, so a list that
    // already has 30.00 is not touched, while a BEZAHLT of NULL counts as different and is filled.
    QuyExecSQL(run_,
               QStringLiteral("UPDATE VQ_BEILIS L SET BEZAHLT = (SELECT COALESCE(SUM(X.IST), 0) "
                              "FROM VQ_BEILISX X WHERE X.BEILIS_ID = L.ID) WHERE L.ID = :ID AND "
                              "L.BEZAHLT IS DISTINCT FROM (SELECT COALESCE(SUM(X.IST), 0) FROM "
                              "VQ_BEILISX X WHERE X.BEILIS_ID = L.ID)"),
               {{"ID", beilisId}});
}
