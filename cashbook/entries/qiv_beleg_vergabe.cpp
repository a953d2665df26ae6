#include "cashbook/entries/qiv_beleg_vergabe.h"

#include "base/db/db_exec.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "services/dm_par.h"
#include "services/qiv_voucher_numbers.h"

namespace {

// The settings row that serialises the drawers of the numbering across all accounts.
const QString kSperrName = QStringLiteral("QIV_BELEGNUMMERN_SPERRE");

// Runs the locking select; a lock the transaction could not get within its lock timeout is
// told to the user.
void lockRow(fb::Query& query, const QString& sql, QuySqlParams params)
{
    try {
        QuyExecSQL(query, sql, params);
    } catch (const fb::ServerError& error) {
        if (!error.isLockConflict())
            throw;
        throw QivBelegGesperrt();
    }
}

} // namespace

QivBelegGesperrt::QivBelegGesperrt()
    : QuyException(QStringLiteral(
          "Die Belegnummer kann gerade nicht vergeben werden, weil an einem anderen Arbeitsplatz "
          "gebucht wird. Bitte in einem Moment noch einmal speichern."))
{
}

TDateTime QivLockKonto(fb::Transaction& transaction, int kontoId)
{
    fb::Query query(&transaction);
    lockRow(query, QStringLiteral("SELECT KABSCHLUSS FROM VQ_QIV WHERE ID = :ID WITH LOCK"),
            {{"ID", kontoId}});
    const TDateTime abschluss =
        query.eof() || query.field(0).isNull() ? TDateTime() : query.field(0).asDateTime();
    query.close();
    return abschluss;
}

QString QivDrawBelegNummer(fb::Transaction& transaction, int mode, int format, int kontoId,
                           TDateTime datum)
{
    fb::Query query(&transaction);
    if (mode == 2) {
        QivLockKonto(transaction, kontoId);
    } else {
        // Creates the row on first use.
        dmPAR()->GetStr(kSperrName, QString());
        lockRow(query, QStringLiteral("SELECT ID FROM VQ_PAR WHERE NAME = :NAME WITH LOCK"),
                {{"NAME", kSperrName}});
        query.close();
    }
    QString beleg;
    voucher_numbers::NewQivBelegNummer(query, mode, format, kontoId, datum, beleg);
    return beleg;
}
