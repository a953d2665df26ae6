#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

class TQuyMemo;

// The parameters and results of one SEPA run, filled by its caller.
struct TSEPARecord
{
    QString Ausgabeverzeichnis;
    TDateTime Laufdatum; // replaced by the header's date before the file is written
    TDateTime Ausfuehrungsdatum;
    int SeqTp = 0; // 0 standard, 1 force first collections, 2 force recurring ones
    bool OhneBIC = false;
    int EinreicherId = 0;
    QString Bez;
    QString Bez2; // the evaluated position kinds, rebuilt by the run
    int KitaId = 0;
    int ZahlerId = 0;
    bool Testlauf = true;
    bool Lastschrift = true; // false: refunds by transfer
    TDateTime Von;
    TDateTime Bis;
    // Which position kinds are collected.
    bool Beitrag = true; // B, F, R, E
    bool Mahngebuehr = false;
    bool V = true;
    bool G = true;
    bool H = false;
    bool Z = true; // Z, C, D
    bool S = true;
    bool W = true;
    bool A = true;
    bool N = true;
    bool U = true;
    QString VZweckMaske1;
    QString VZweckMaske2;
    int FuerKunde = 0;   // 1: one payment per child with the child's mandate
    QString VZweckMaske; // as read back from the header
    int Kassenlauf = 0;
    TQuyMemo* Protokoll = nullptr;

    // Results.
    int DtaId = 0; // 0 after a test run, a rollback or an error
    Currency Summe;
    QString PosMaske;
    QString PosFilter;
    QString Zeitraum;
    QString AbsenderDTA;
    int Fehler = 0;
    bool OhneZahlerErlaubt = false;
};

// The defaults: a test run of direct debits over every kind but dunning fees and "H"; the
// output folder, the per-child mode, the stored purpose mask, the position mask and the flags of
// dunning fees and "H" are left as they are.
void InitSEPARecord(TSEPARecord& record);
