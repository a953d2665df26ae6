/*
 * Resets a run record by carrying the kept fields into a fresh default record, which then replaces
 * it.
 */
#include "payments/sepa/sepa_record.h"

void InitSEPARecord(TSEPARecord& record)
{
    TSEPARecord fresh;
    fresh.Ausgabeverzeichnis = record.Ausgabeverzeichnis;
    fresh.FuerKunde = record.FuerKunde;
    fresh.VZweckMaske = record.VZweckMaske;
    fresh.PosMaske = record.PosMaske;
    fresh.Mahngebuehr = record.Mahngebuehr;
    fresh.H = record.H;
    record = fresh;
}
