// The head of the DTAUS run protocol and the checks that may stop the run before it books.

#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/errors.h"
#include "base/file_utils.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "payments/dtaus/dta_run_texts.h"
#include "services/cache/dm_fast.h"

#include <vector>

namespace {

// A payer whose bank details the check finds faulty.
struct BankFault
{
    // Both fields are filled by column name from the view's result, so they have to match the
    // aliases in the SELECT of CheckBankDetails.
    QString AZAHLER_KURZ;
    QString AFEHLER;
};
constexpr RecordColumn<BankFault> BankFaultColumns[] = {
    {"AZAHLER_KURZ", &BankFault::AZAHLER_KURZ},
    {"AFEHLER", &BankFault::AFEHLER},
};

// Returns the sentence for values 0 to 3 and an empty text for others, which WriteRunLog takes as
// nothing to log. Only 1 and 3 put the institution's name into the sentence.
QString bookingTargetText(int dtaFuer, const QString& kita)
{
    switch (dtaFuer) {
    case 0:
        return QStringLiteral("Alle Einrichtungen werden auf das Konto der Zentrale gebucht.");
    case 1:
        return QStringLiteral("Die Einrichtung ") + kita +
               QStringLiteral(" wird auf das Konto der Zentrale gebucht.");
    case 2:
        return QStringLiteral("Alle Einrichtungen werden auf ihr eigenes Konto gebucht.");
    case 3:
        return QStringLiteral("Die Einrichtung ") + kita +
               QStringLiteral(" wird auf ihr eigenes Konto gebucht.");
    default:
        return QString();
    }
}

} // namespace

// Writes the head first and checks afterwards, so a stopped run still shows its parameters in the
// protocol. Faulty bank details end in false, a file that cannot be written in an exception; only
// true lets the caller go on booking.
bool TdmDTALauf::WriteRunLog(TDTARecord& record)
{
    TdmFast* fast = dmFast();
    log(DTADoubleRule());
    if (record.Testlauf) {
        log(QStringLiteral("# ") + QuyCenterChar(QStringLiteral(" T E S T L A U F ohne Buchungen "),
                                                 72, QLatin1Char('#')));
        log(DTADoubleRule());
    }
    log(QStringLiteral("# DTA-Lauf vom ") + QuyDateTimeToStr(record.Datum));
    log(QStringLiteral("# Zeitraum von ") + QuyDateToStr(record.Von) + QStringLiteral(" bis ") +
        QuyDateToStr(record.Bis));
    log(record.Lastschrift ? QStringLiteral("# Lastschriften werden gebucht. ")
                           : QStringLiteral("# Erstattungen werden gebucht. "));
    // The target line depends on a setting, not on DTAFuer alone; without the setting the protocol
    // says nothing about the account.
    if (fast->Par().DTANURFUER1KITA) {
        const QString target = bookingTargetText(record.DTAFuer, fast->GetKitaBez(record.KitaID));
        if (!target.isEmpty())
            log(QStringLiteral("# ") + target);
    }

    const TFastSettings& s = fast->Par();
    // Pairs each flag with the caption from the settings. The order here is also the order of the
    // protocol lines and of the names in Bez2.
    const std::pair<bool, QString> kinds[] = {
        {record.V, s.BV_BEZ_VERPFLEGUNG}, {record.G, s.BV_BEZ_GETRAENKEGELD},
        {record.Z, s.BV_BEZ_ZUSBETR},     {record.S, s.BV_BEZ_SONSTKOST},
        {record.W, s.BV_BEZ_WEITEREV},    {record.U, s.BV_BEZ_SCHULGELD},
    };
    QStringList evaluated;
    if (record.Beitraege) {
        log(QStringLiteral("# Beiträge werden ausgewertet."));
        evaluated << QStringLiteral("Beitrag");
    }
    for (const auto& [set, caption] : kinds) {
        if (!set)
            continue;
        log(QStringLiteral("# ") + caption + QStringLiteral(" wird ausgewertet."));
        evaluated << caption;
    }
    // Assigned, not appended, so text from an earlier run disappears. With fees and V set it reads
    // "Beitrag, " followed by the caption of V; with no flag set it is empty.
    record.Bez2 = evaluated.join(QStringLiteral(", "));
    log(QStringLiteral("# Absender des DTA-Laufs: ") + fast->GetAdresseKurz(record.EinreicherID));

    // The check runs only when it was asked for, because the left operand is tested first. By then
    // CheckBankDetails has logged the single faults, so just the closing block is added here.
    if (record.BankverbindungPruefen && CheckBankDetails(record.EinreicherID, record.KitaID) > 0) {
        log(DTADoubleRule());
        log(QStringLiteral("# ") +
            QuyCenterChar(QStringLiteral(" Der Lauf wurde NICHT durchgeführt."), 72,
                          QLatin1Char('#')));
        log(DTADoubleRule());
        return false;
    }

    // A folder that cannot take the file ends the run as any failure to write it does.
    const QString file = targetFile(record);
    // Tested before anything is booked, so that a run does not book amounts for which no file can
    // be written.
    const FileCheck writable = QuyCheckWriteFile(file);
    if (!writable.ok()) {
        log(QStringLiteral("# Kein Schreibrecht zum Erzeugen von  ") + file + QStringLiteral(". "));
        QuyInfoBox(QStringLiteral("Fehler beim Schreiben der DTA-Datei ") + file +
                   QLatin1Char('\r') + writable.reason());
        throw QuyException(writable.reason());
    }
    return true;
}

// Returns the number of problems, 0 if there are none, and logs one line for each. The sender
// comes first, then the payers.
int TdmDTALauf::CheckBankDetails(int einreicherId, int kitaId)
{
    TdmFast* fast = dmFast();
    int problems = 0;
    const std::pair<QString, const char*> sender[] = {
        {fast->GetAdresseKurz(einreicherId), "einen Kurznamen"},
        {fast->GetAdresseBLZ(einreicherId), "eine Bankleitzahl"},
        {fast->GetAdresseKonto(einreicherId), "eine Kontonummer"},
    };
    for (const auto& [value, what] : sender) {
        if (!QuyIsBlank(value))
            continue;
        log(QStringLiteral("# Bitte geben Sie für den Absender %1 ein.").arg(QLatin1String(what)));
        ++problems;
    }
    // Without complete sender details the payers are not queried at all, so their faults show up
    // only in the next attempt.
    if (problems > 0)
        return problems;

    QuyExecSQL(qu,
               QStringLiteral("SELECT AZAHLER_KURZ, AFEHLER FROM VQ_CHECK_BANKVD(0, :AKITA_ID)"),
               {{"AKITA_ID", kitaId}});
    const std::vector<BankFault> faults = loadRecords(qu, BankFaultColumns);
    tacho.Start(QStringLiteral("Überprüfung der Bankverbindungen der Zahler "), int(faults.size()));
    if (!faults.empty())
        log(QStringLiteral("# Bitte kontrollieren Sie die Bankverbindung "));
    for (const BankFault& fault : faults) {
        log(QStringLiteral("# ") + fault.AZAHLER_KURZ + QLatin1Char(' ') + fault.AFEHLER);
        tacho.Step();
    }
    // The sender's count is 0 at this point because of the return above, so the result equals the
    // number of faulty payers.
    return problems + int(faults.size());
}
