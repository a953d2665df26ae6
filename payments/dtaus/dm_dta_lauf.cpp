/*
 * Carries a run from the open positions to committed bookings and a file. Execute brackets the
 * work: it opens the protocol, calls CollectPositions, commits or rolls back, and only then
 * settles the fate of the file. CollectPositions selects the payers, lets bookPayer book their
 * positions through a database procedure, and fills the purposes, the file, the protocol end and
 * the header row from what was booked. The steps share the transaction tr, and qu serves one
 * statement after another, so a result must be read out before the next one starts.
 */
#include "payments/dtaus/dm_dta_lauf.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_record_columns.h"
#include "base/errors.h"
#include "base/fb/database.h"
#include "base/fb/error.h"
#include "base/file_utils.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_charsets.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "payments/dtaus/dta_run_texts.h"
#include "payments/run_output_file.h"
#include "payments/run_purposes.h"
#include "services/cache/dm_fast.h"
#include "services/tables/dta_rows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <vector>

namespace {

// Not settled, in the period, paid by direct debit, of the institution when one is given and of
// a collected kind.
const QString OpenPositionFilter =
    QStringLiteral("X.SOLL IS DISTINCT FROM X.IST AND CAST(X.DATUM AS DATE) BETWEEN :VON AND :BIS "
                   "AND A.ZAHLART = 'L' AND (:KITA_ID = 0 OR L.KITA_ID = :KITA_ID) "
                   "AND POSITION(X.POSART, CAST(:MASKE AS VARCHAR(16))) > 0");

// One row per payer and institution: what the balance decides on.
struct PayerRow
{
    int ZAHLER_ID = 0;
    Currency SOLL;
    Currency IST;
};
constexpr RecordColumn<PayerRow> PayerColumns[] = {
    {"ZAHLER_ID", &PayerRow::ZAHLER_ID},
    {"SOLL", &PayerRow::SOLL},
    {"IST", &PayerRow::IST},
};

// One position to book; its three values become the parameters of booking_ that change from
// position to position.
struct PositionRow
{
    int ID = 0;
    int KOSTENST_ID = 0;
    QString KIND_KURZ;
};
constexpr RecordColumn<PositionRow> PositionColumns[] = {
    {"ID", &PositionRow::ID},
    {"KOSTENST_ID", &PositionRow::KOSTENST_ID},
    {"KIND_KURZ", &PositionRow::KIND_KURZ},
};

// A payer's total as a test run's protocol lists it.
struct TotalRow
{
    QString KURZ;
    Currency BETRAG;
};
constexpr RecordColumn<TotalRow> TotalColumns[] = {
    {"KURZ", &TotalRow::KURZ},
    {"BETRAG", &TotalRow::BETRAG},
};

} // namespace

// Starts from the full set of kinds and strikes out the letters of each flag that is off. With
// only Beitraege set, BMRFAEH remains. A and H belong to no flag and therefore stay in the mask
// even when every flag is off. The 16 letters just fill the VARCHAR(16) that OpenPositionFilter
// casts the mask to, so a further letter needs a wider cast.
QString DTAPositionMask(const TDTARecord& record)
{
    QString mask = QStringLiteral("BZSVGMRFWAEUCDNH");
    const std::pair<bool, const char*> flags[] = {
        {record.Beitraege, "BFMRE"},
        {record.V, "V"},
        {record.G, "G"},
        {record.Z, "ZCD"},
        {record.S, "SN"},
        {record.W, "W"},
        {record.U, "U"},
    };
    for (const auto& [collected, letters] : flags)
        if (!collected)
            for (const char* c = letters; *c; ++c)
                mask.remove(QLatin1Char(*c));
    return mask;
}

// The queries take the address of tr, which works because tr is declared before them in the class
// and is therefore constructed first.
TdmDTALauf::TdmDTALauf(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), qu(&tr), tacho(this), positions_(&tr), booking_(&tr)
{
    QuySetSQL(positions_, QStringLiteral("SELECT X.ID, K.KOSTENST_ID, C.KURZ AS KIND_KURZ "
                                         "FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                                         "JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID "
                                         "LEFT JOIN VQ_KITA K ON K.ID = L.KITA_ID "
                                         "LEFT JOIN VQ_KIND C ON C.ID = X.KIND_ID "
                                         "WHERE X.ZAHLER_ID = :ZAHLER_ID AND ") +
                              OpenPositionFilter +
                              QStringLiteral(" ORDER BY L.DATUM, X.POSART, X.ID"));
    QuySetSQL(booking_, QStringLiteral("SELECT ASUMME FROM VQ_DTAX_2009(:ADTA_ID, :ABEILISX_ID, "
                                       ":ADTAY_KOSTENST_ID, :ADTAX_BEZ, :AVZWECK1, :AVZWECK2, "
                                       ":ABEILISE_BELEG, :ABEILISE_BEZ)"));
}

// Defaulted here and not in the header, because the unique_ptr needs the complete RunOutputFile to
// delete it and the header only declares that class.
TdmDTALauf::~TdmDTALauf() = default;

bool TdmDTALauf::Execute(TDTARecord& record)
{
    // Every payer's rows are read by the same statements.
    const fb::KeptStatements kept(tr.defaultDatabase());
    // The sum decides below whether the run is committed, so a value left in the record from an
    // earlier run must not survive.
    record.Summe = Currency();
    tacho.StartRun(QStringLiteral("DTA Lauf"), 99, false);
    bool collected = false;
    bool committed = false;
    try {
        protocol_.open(record.ProtokollDatei);
        collected = CollectPositions(record);
        protocol_.close();
        tacho.Finish(false);
        // Three conditions guard the commit: a test run, a run with a sum of zero and a run that
        // stopped early are all rolled back below. The flag is set after the commit, so a commit
        // that throws ends in the catch block and the file is discarded.
        if (!record.Testlauf && !record.Summe.isZero() && collected) {
            tr.commitRetaining();
            committed = true;
        }
    } catch (...) {
        protocol_.close();
        tacho.Finish(false);
        if (tr.active())
            tr.rollbackRetaining();
        // The run's id went with the rollback, so the record must not go on pointing to it.
        record.DTA_ID = 0;
        finishFile(false);
        protocol_.show(QStringLiteral("DTA-Lauf Protokoll"));
        throw;
    }

    if (!committed) {
        if (tr.active())
            tr.rollbackRetaining();
        record.DTA_ID = 0;
    }
    // Comes after the commit or rollback, so that the file gets its final name only for bookings
    // that are in the database. It stands outside the try block because committed bookings can no
    // longer be rolled back.
    finishFile(committed);
    if (record.Testlauf || !collected)
        protocol_.show(QStringLiteral("DTA-Lauf Protokoll"));
    else if (record.Summe.isZero())
        QuyInfoBox(QStringLiteral("Ein DTA Lauf war nicht erforderlich."));
    QFile::remove(record.ProtokollDatei);
    // True does not mean that something was booked: a run without open positions and a test run
    // return true as well.
    return collected;
}

// Returns false only when WriteRunLog refuses the run. Without payers it returns true before the
// header row is inserted, which leaves Summe at zero. Errors are passed on to Execute, which does
// the rollback.
bool TdmDTALauf::CollectPositions(TDTARecord& record)
{
    try {
        // The module outlives a run, so a file object of an earlier run is dropped before the
        // protocol end asks whether there is one.
        file_.reset();
        record.DTA_ID = Datenbank()->NextId(QStringLiteral("VQ_DTA"), 1);
        if (!WriteRunLog(record))
            return false;
        // A period within one month is named once; one from 03/24 to 05/24 reads 03/24-05/24.
        periodText_ = QuyMMSlashYY(record.Von);
        if (QuyMMSlashYY(record.Bis) != periodText_)
            periodText_ += QLatin1Char('-') + QuyMMSlashYY(record.Bis);
        senderName_ = QuyToDtaCharset(dmFast()->GetAdresseKurz(record.EinreicherID));

        const QString mask = DTAPositionMask(record);
        QuyExecSQL(qu,
                   QStringLiteral("SELECT A.KURZ, X.ZAHLER_ID, L.KITA_ID, SUM(X.SOLL) AS SOLL, "
                                  "SUM(X.IST) AS IST FROM VQ_BEILISX X "
                                  "JOIN VQ_BEILIS L ON L.ID = X.BEILIS_ID "
                                  "JOIN VQ_ADR A ON A.ID = X.ZAHLER_ID WHERE ") +
                       OpenPositionFilter +
                       QStringLiteral(" GROUP BY A.KURZ, X.ZAHLER_ID, L.KITA_ID "
                                      "ORDER BY A.KURZ, X.ZAHLER_ID"),
                   {{"VON", record.Von.datePart()},
                    {"BIS", record.Bis.datePart()},
                    {"KITA_ID", record.KitaID},
                    {"MASKE", mask}});
        const std::vector<PayerRow> payers = loadRecords(qu, PayerColumns);
        if (payers.empty())
            return true;

        DtaRows header(tr);
        header.insert({.ID = record.DTA_ID,
                       .DATUM = record.Datum,
                       .STATUS = record.Testlauf ? QStringLiteral("T") : QStringLiteral("A"),
                       .VON = record.Von,
                       .BIS = record.Bis,
                       .DTAART = record.Lastschrift ? QStringLiteral("L") : QStringLiteral("U"),
                       .BEZ = record.Bez,
                       .BEZ2 = record.Bez2,
                       .EINREICHER_ID = record.EinreicherID,
                       .DTAFUER = record.DTAFuer});

        tacho.Start(QStringLiteral("Schritt 1 : Erfassen der Buchungen ") +
                        dmFast()->GetKitaBez(record.KitaID),
                    int(payers.size()));
        Currency sum;
        for (const PayerRow& payer : payers) {
            const Currency balance = payer.SOLL - payer.IST;
            // A debit run takes balances from zero upwards, a transfer run only negative ones: 120
            // due and 100 paid gives 20 and belongs to the debit run, 0 due and 30 paid gives -30
            // and belongs to the transfer run. A balance of zero still has unsettled positions
            // that offset each other, and the debit run books them.
            if (record.Lastschrift ? balance >= Currency() : balance < Currency())
                bookPayer(record, payer.ZAHLER_ID, mask, sum);
            // Skipped payers count too, because the progress was started with the number of all
            // payers.
            tacho.Step();
        }

        // Totals of zero get no payment in the file, so a run made up only of such totals writes
        // no file at all. The condition has to match the one in WriteDTAFile.
        QuyExecSQL(qu,
                   QStringLiteral("SELECT COUNT(*) FROM VQ_DTAY WHERE DTA_ID = :DTA_ID "
                                  "AND BETRAG <> 0"),
                   {{"DTA_ID", record.DTA_ID}});
        const bool payments = qu.field(0).asInteger() > 0;
        qu.close();
        if (payments) {
            // The purposes must be final before WriteDTAFile, which reads them back from VQ_DTAY.
            PurposeText(record);
            WriteDTAFile(record, targetFile(record));
        }
        writeProtocolEnd(record, sum, file_ ? file_->target() : QStringLiteral("(keine Datei)"));

        header.setErstellt(record.DTA_ID, record.ErstelltAm, record.Bearbeiter, sum);
        // dta is reset only in WriteDTAFile, so without payments it may still hold the figures of
        // an earlier run; zeros and an empty name are stored instead. Keeping the low 32 bits
        // turns a sum of 5000000000 into 705032704, and one of 3000000000 into a negative number.
        header.setDtausDatei(record.DTA_ID,
                             {.CSATZANZ = payments ? dta.RecordCount() : 0,
                              // The columns hold 32 bits; the sums keep their low ones.
                              .SUMKONTO = payments ? qint32(quint32(dta.KontoSumme())) : 0,
                              .SUMBLZ = payments ? qint32(quint32(dta.BLZSumme())) : 0,
                              .DATEINAME = payments ? dta.FileName() : QString(),
                              .DISKETTE = QuyVolumeLabel(QFileInfo(record.DTADatei).absolutePath()),
                              .AUSGABEVON = record.AusgabeVon});
        // Added only at the end, so the record shows a sum only after every step has succeeded.
        record.Summe += sum;
        return true;
    } catch (const fb::Error& error) {
        QuyShowDbError(error, QStringLiteral("TdmDTALauf.CollectPositions"));
        throw;
    }
}

// Books the open positions of one payer one by one and adds what the procedure returns to the sum.
void TdmDTALauf::bookPayer(const TDTARecord& record, int payerId, const QString& positionMask,
                           Currency& sum)
{
    QuySetParamIntValue(positions_, QStringLiteral("ZAHLER_ID"), payerId);
    QuySetParamDate(positions_, QStringLiteral("VON"), record.Von);
    QuySetParamDate(positions_, QStringLiteral("BIS"), record.Bis);
    QuySetParamIntValue(positions_, QStringLiteral("KITA_ID"), record.KitaID);
    QuySetParamStr(positions_, QStringLiteral("MASKE"), positionMask);
    QuyExecQuery(positions_);
    // Loaded completely before the first booking, because the selection depends on SOLL and IST,
    // which bookings may change.
    const std::vector<PositionRow> positions = loadRecords(positions_, PositionColumns);

    // These parameters are the same for all positions of the payer and stay bound through the
    // loop; only three are set anew for each position.
    QuySetParamIntValue(booking_, QStringLiteral("ADTA_ID"), record.DTA_ID);
    QuySetParamStr(booking_, QStringLiteral("AVZWECK1"), resolvePurpose(record.VZweck1, record));
    QuySetParamStr(booking_, QStringLiteral("AVZWECK2"), resolvePurpose(record.VZweck2, record));
    QuySetParamStr(booking_, QStringLiteral("ABEILISE_BELEG"),
                   QStringLiteral("DTA ") + QuyIntToStr4(record.DTA_ID));
    QuySetParamStr(booking_, QStringLiteral("ABEILISE_BEZ"),
                   QStringLiteral("DTA ") + QuyDateToStr(record.Datum));
    for (const PositionRow& position : positions) {
        QuySetParamIntValue(booking_, QStringLiteral("ABEILISX_ID"), position.ID);
        QuySetParamIntValue(booking_, QStringLiteral("ADTAY_KOSTENST_ID"), position.KOSTENST_ID);
        QuySetParamStr(booking_, QStringLiteral("ADTAX_BEZ"), position.KIND_KURZ, 128);
        QuyExecQuery(booking_);
        sum += booking_.field(0).asCurrency();
        booking_.close();
    }
}

void TdmDTALauf::PurposeText(const TDTARecord& record)
{
    ResolvePersonPurposes(qu, record.DTA_ID, record.VZweck1, record.VZweck2);
}

// Fills in the placeholders that are the same for the whole run and cuts the line to 30
// characters. For institution 7 and the period 03/24, "BEITRAG MM/JJ KITANR" becomes "BEITRAG
// 03/24 7"; without an institution KITANR vanishes. Person placeholders pass through unchanged, as
// they depend on the payer.
QString TdmDTALauf::resolvePurpose(const QString& mask, const TDTARecord& record) const
{
    QString text = QuyReplaceAll(mask, QStringLiteral("MM/JJ"), periodText_);
    text = QuyReplaceAll(text, QStringLiteral("BEZ"), senderName_);
    text = QuyReplaceAll(text, QStringLiteral("KITANR"),
                         record.KitaID != 0 ? QString::number(record.KitaID) : QString());
    return text.left(30);
}

// When DTAFuer is 2, the institution's id goes before the suffix, so that files of different
// institutions do not share a name: dta.txt becomes dta_7.txt for institution 7. Only the last dot
// starts the suffix, so a.b.txt becomes a.b_7.txt.
QString TdmDTALauf::targetFile(const TDTARecord& record) const
{
    if (record.DTAFuer != 2)
        return record.DTADatei;
    const QFileInfo info(record.DTADatei);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('_') +
                               QString::number(record.KitaID) + suffix);
}

void TdmDTALauf::writeProtocolEnd(const TDTARecord& record, Currency sum, const QString& fileText)
{
    log(QStringLiteral("# Dateiname ") + fileText);
    log(DTASingleRule());
    log(QStringLiteral("# Summe = ") + QuyFormatN(sum));
    log(DTADoubleRule());
    if (!record.Testlauf)
        return;
    // A test run's totals exist only until Execute rolls back, so they have to be listed here,
    // while the transaction still holds them.
    QuyExecSQL(qu,
               QStringLiteral("SELECT A.KURZ, Y.BETRAG FROM VQ_DTAY Y "
                              "JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID "
                              "WHERE Y.DTA_ID = :DTA_ID ORDER BY Y.ZAHLER_ID, Y.ID"),
               {{"DTA_ID", record.DTA_ID}});
    for (const TotalRow& total : loadRecords(qu, TotalColumns))
        log(QuyFieldLeft(total.KURZ, 40, QLatin1Char(' ')) + QLatin1Char(' ') +
            QuyFormatN(total.BETRAG));
}

void TdmDTALauf::log(const QString& line)
{
    protocol_.line(line);
}

TdmDTALauf* dmDTALauf()
{
    static QPointer<TdmDTALauf> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmDTALauf(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
