// The DTAUS file of a run: filled from the payer totals, written under a working name beside its
// target and renamed only once the bookings are committed.

#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "payments/run_output_file.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"

#include <QFileInfo>
#include <vector>

namespace {

// One total of the run as the file needs it, with both purpose lines already resolved.
struct PayerTotal
{
    int ZAHLER_ID = 0;
    Currency BETRAG;
    QString VZWECK1;
    QString VZWECK2;
};
constexpr RecordColumn<PayerTotal> PayerTotalColumns[] = {
    {"ZAHLER_ID", &PayerTotal::ZAHLER_ID},
    {"BETRAG", &PayerTotal::BETRAG},
    {"VZWECK1", &PayerTotal::VZWECK1},
    {"VZWECK2", &PayerTotal::VZWECK2},
};

// The account holder, else the short name, else the name, else the id.
QString receiverName(TdmFast& fast, int payerId)
{
    // A name of blanks counts as missing, and the id as the last resort keeps the receiver from
    // being empty.
    for (const QString& name : {fast.GetAdresseKontoinhaber(payerId), fast.GetAdresseKurz(payerId),
                                fast.GetAdresseName(payerId)})
        if (!QuyIsBlank(name))
            return name;
    return QString::number(payerId);
}

} // namespace

// Builds the whole file in memory first and creates file_ only when the bytes are ready, so a
// faulty payment leaves no file behind. If opening or writing fails, file_ is already set, and
// finishFile discards it once the exception has reached Execute.
void TdmDTALauf::WriteDTAFile(const TDTARecord& record, const QString& fileName)
{
    try {
        TdmFast* fast = dmFast();
        fast->LoadAll();
        // dta is a member used by run after run; without the reset the payments of the previous
        // run could end up in this file.
        dta.Reset();
        const int sender = record.EinreicherID;
        dta.SetAbsender(QuyToDtaCharset(fast->GetAdresseKurz(sender)));
        dta.SetBLZ(QuyDigitsOnly(fast->GetAdresseBLZ(sender)));
        dta.SetKonto(QuyDigitsOnly(fast->GetAdresseKonto(sender)));
        dta.SetDatum(record.Datum);
        dta.SetWaehrung(1);
        dta.SetArt(record.Lastschrift ? 1 : 0);
        // The key goes into every payment of the file; the parameters can override the default for
        // debits and transfers separately.
        const QString key =
            record.Lastschrift
                ? dmPAR()->GetStr(QStringLiteral("DTAZAHLUNGSART_L"), QStringLiteral("05000"))
                : dmPAR()->GetStr(QStringLiteral("DTAZAHLUNGSART_U"), QStringLiteral("51000"));

        QuyExecSQL(qu,
                   QStringLiteral("SELECT ZAHLER_ID, BETRAG, VZWECK1, VZWECK2 FROM VQ_DTAY "
                                  "WHERE DTA_ID = :DTA_ID AND BETRAG <> 0 ORDER BY ZAHLER_ID, ID"),
                   {{"DTA_ID", record.DTA_ID}});
        for (const PayerTotal& total : loadRecords(qu, PayerTotalColumns)) {
            const QString name = receiverName(*fast, total.ZAHLER_ID);
            try {
                dta.AddZahlung(name, QuyDigitsOnly(fast->GetAdresseBLZ(total.ZAHLER_ID)),
                               total.BETRAG, QuyDigitsOnly(fast->GetAdresseKonto(total.ZAHLER_ID)),
                               total.VZWECK1, total.VZWECK2, key);
            } catch (const DTAFehler&) {
                // Names the payer and the purpose lines, which the outer message with its file
                // name does not know. Passing the error on ends the run, so one faulty payer keeps
                // the bookings of all payers from being committed.
                QuyInfoBox(QStringLiteral("Die Werte von Zahler ") + name + QLatin1Char('\r') +
                           total.VZWECK1 + QLatin1Char('\r') + total.VZWECK2 + QLatin1Char('\r') +
                           QStringLiteral("sind fehlerhaft."));
                throw;
            }
        }

        // Only the name without its directory is handed over; CollectPositions later stores
        // dta.FileName() in the header row.
        dta.SetFileName(QFileInfo(fileName).fileName());
        const QByteArray bytes = dta.FileBytes();
        file_ = std::make_unique<RunOutputFile>(fileName);
        file_->open();
        file_->write(bytes);
    } catch (const std::exception& error) {
        QuyInfoBox(QStringLiteral("Fehler beim Schreiben der DTA-Datei ") + fileName +
                   QLatin1Char('\r') + QuyExceptionText(error));
        throw;
    }
}

void TdmDTALauf::finishFile(bool committed)
{
    if (!file_)
        return;
    // Moving the object out empties the member first, so a second call does nothing and the object
    // is destroyed when this function ends, even through an exception.
    const std::unique_ptr<RunOutputFile> file = std::move(file_);
    if (!committed)
        file->discard();
    else
        file->commitOrTell(QStringLiteral("DTA-Datei"));
}
