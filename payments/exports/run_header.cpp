/*
 * Fills a run header in memory with an id drawn for VQ_DTA; the row is not written here, so
 * storing it is left to the caller.
 */
#include "payments/exports/run_header.h"

#include "database/datenbank.h"

TDtaKopf NewRunHeader(const TDateTime& datum, const QString& bez, const TDateTime& erstelltAm,
                      int erstelltVon, bool testRun)
{
    TDtaKopf kopf;
    kopf.ID = Datenbank()->NextId(QStringLiteral("VQ_DTA"), 1);
    kopf.DATUM = datum;
    kopf.BEZ = bez;
    kopf.ERSTELLTAM = erstelltAm;
    kopf.ERSTELLTVON = erstelltVon;
    kopf.STATUS = testRun ? QStringLiteral("T") : QStringLiteral("A");
    return kopf;
}
