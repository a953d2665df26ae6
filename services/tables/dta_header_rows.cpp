/*
 * Writes the header row of a run in two steps: insert creates it with what is known at the start,
 * and finish later adds the results to the same row. The results are not part of the INSERT, so a
 * run that stops in between leaves a header without them. The update finds its row by ID alone, so
 * the insert must come first and be visible to the same transaction; with an unknown id no row
 * changes.
 */
#include "services/tables/dta_header_rows.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"

namespace {

// Texts are cut to their columns: the evaluated kinds of a run with every kind outgrow BEZ2, and
// a long file name DATEINAME, which must not undo a run whose file is written.
constexpr int BezWidth = 128;
// Applies to DATEINAME and DISKETTE, so a file name of 75 characters is stored with 60. AUSGABEVON
// takes the wider limit.
constexpr int KurzWidth = 60;

} // namespace

DtaHeaderRows::DtaHeaderRows(fb::Transaction& transaction)
    : insert_(&transaction), finish_(&transaction)
{
    insert_.setSql(QStringLiteral(
        "INSERT INTO VQ_DTA (ID, DATUM, EINREICHER_ID, BEZ, BEZ2, STATUS, DTAART, VON, BIS, "
        "DTAFUER) VALUES (:ID, :DATUM, :EINREICHER_ID, :BEZ, :BEZ2, :STATUS, :DTAART, :VON, :BIS, "
        ":DTAFUER)"));
    finish_.setSql(QStringLiteral(
        "UPDATE VQ_DTA SET ERSTELLTAM = :ERSTELLTAM, ERSTELLTVON = :ERSTELLTVON, SUMME = :SUMME, "
        "CSATZANZ = :CSATZANZ, SUMKONTO = :SUMKONTO, SUMBLZ = :SUMBLZ, DATEINAME = :DATEINAME, "
        "DISKETTE = :DISKETTE, AUSGABEVON = :AUSGABEVON WHERE ID = :ID"));
}

void DtaHeaderRows::insert(const TDTAUSHeaderStart& header)
{
    // The id comes from the caller and is not drawn here; the same value has to be passed to
    // finish.
    QuySetParamIntValue(insert_, QStringLiteral("ID"), header.ID);
    QuySetParamDateTime(insert_, QStringLiteral("DATUM"), header.DATUM);
    QuySetParamInt(insert_, QStringLiteral("EINREICHER_ID"), header.EINREICHER_ID);
    QuySetParamStr(insert_, QStringLiteral("BEZ"), header.BEZ, BezWidth);
    QuySetParamStr(insert_, QStringLiteral("BEZ2"), header.BEZ2, BezWidth);
    QuySetParamStr(insert_, QStringLiteral("STATUS"), header.STATUS);
    QuySetParamStr(insert_, QStringLiteral("DTAART"), header.DTAART);
    QuySetParamDateTime(insert_, QStringLiteral("VON"), header.VON);
    QuySetParamDateTime(insert_, QStringLiteral("BIS"), header.BIS);
    QuySetParamIntValue(insert_, QStringLiteral("DTAFUER"), header.DTAFUER);
    QuyExecQuery(insert_);
}

void DtaHeaderRows::finish(int id, const TDTAUSHeaderResult& result)
{
    QuySetParamIntValue(finish_, QStringLiteral("ID"), id);
    QuySetParamDateTime(finish_, QStringLiteral("ERSTELLTAM"), result.ERSTELLTAM);
    QuySetParamInt(finish_, QStringLiteral("ERSTELLTVON"), result.ERSTELLTVON);
    QuySetParamCurr(finish_, QStringLiteral("SUMME"), result.SUMME);
    // The count and both control sums keep a 0 as a number, so a run without records is stored
    // with 0 and not with NULL.
    QuySetParamIntValue(finish_, QStringLiteral("CSATZANZ"), result.CSATZANZ);
    QuySetParamIntValue(finish_, QStringLiteral("SUMKONTO"), result.SUMKONTO);
    QuySetParamIntValue(finish_, QStringLiteral("SUMBLZ"), result.SUMBLZ);
    QuySetParamStr(finish_, QStringLiteral("DATEINAME"), result.DATEINAME, KurzWidth);
    QuySetParamStr(finish_, QStringLiteral("DISKETTE"), result.DISKETTE, KurzWidth);
    QuySetParamStr(finish_, QStringLiteral("AUSGABEVON"), result.AUSGABEVON, BezWidth);
    QuyExecQuery(finish_);
}
