#include "cashbook/entries/qiv_beleg_vergabe.h"

#include "base/db/db_exec.h"
#include "base/fb/error.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "services/dm_par.h"
#include "services/qiv_voucher_numbers.h"

#include <QThread>

namespace {

// The settings row that serialises the drawers of the numbering across all accounts.
const QString kSperrName = QStringLiteral("QIV_BELEGNUMMERN_SPERRE");
constexpr int kVersuche = 5;
constexpr int kWartezeitMs = 200;

bool isLockConflict(const fb::Error& error)
{
    const auto* server = dynamic_cast<const fb::ServerError*>(&error);
    if (!server)
        return false;
    constexpr int lockConflict = 335544345;
    constexpr int deadlock = 335544336;
    constexpr int concurrentTransaction = 335544878;
    return server->errorCode() == lockConflict || server->errorCode() == deadlock ||
           server->secondaryCode() == concurrentTransaction;
}

void lockScope(fb::Query& query, int mode, int kontoId)
{
    if (mode == 2) {
        QuyExecSQL(query, QStringLiteral("SELECT ID FROM VQ_QIV WHERE ID = :ID WITH LOCK"),
                   {{"ID", kontoId}});
    } else {
        // Creates the row on first use.
        dmPAR()->GetStr(kSperrName, QString());
        QuyExecSQL(query, QStringLiteral("SELECT ID FROM VQ_PAR WHERE NAME = :NAME WITH LOCK"),
                   {{"NAME", kSperrName}});
    }
    query.close();
}

} // namespace

QivBelegGesperrt::QivBelegGesperrt()
    : QuyException(QStringLiteral(
          "Die Belegnummer kann gerade nicht vergeben werden, weil an einem anderen Arbeitsplatz "
          "gebucht wird. Bitte in einem Moment noch einmal speichern."))
{
}

QString QivDrawBelegNummer(fb::Transaction& transaction, int mode, int format, int kontoId,
                           TDateTime datum)
{
    fb::Query query(&transaction);
    for (int versuch = 1;; ++versuch) {
        try {
            lockScope(query, mode, kontoId);
            break;
        } catch (const fb::Error& error) {
            if (!isLockConflict(error))
                throw;
            if (versuch == kVersuche)
                throw QivBelegGesperrt();
            QThread::msleep(kWartezeitMs);
        }
    }
    QString beleg;
    voucher_numbers::NewQivBelegNummer(query, mode, format, kontoId, datum, beleg);
    return beleg;
}
