#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// The parameters and results of one DTAUS run. The caller fills the parameters and reads the run
// id and the sum afterwards.
struct TDTARecord
{
    TDateTime ErstelltAm;
    int Bearbeiter = 0;
    // The header's date, the file's date and the date in the booking texts.
    TDateTime Datum;
    QString Bez;
    // The evaluated kinds, rebuilt by the run.
    QString Bez2;
    // The full path of the file to write.
    QString DTADatei;
    TDateTime Von;
    TDateTime Bis;
    // True: collect positive balances (kind "L"); false: pay out negative ones (kind "U").
    bool Lastschrift = true;
    QString ProtokollDatei;
    // Result: the amount booked.
    Currency Summe;
    bool Testlauf = false;
    bool BankverbindungPruefen = false;
    QString AusgabeVon;
    // Result: the new run's id; 0 after a rollback.
    int DTA_ID = 0;
    QString VZweck1;
    QString VZweck2;
    // 0 for all institutions.
    int KitaID = 0;
    // Handed to the bank-detail check, which does not use it.
    bool Flag = false;
    // 0 all institutions to the central account, 1 this institution to it, 2 all institutions to
    // their own accounts, 3 this institution to its own account.
    int DTAFuer = 0;
    // The address id of the submitting party.
    int EinreicherID = 0;
    // Which position kinds are collected.
    bool Beitraege = true;
    bool V = true;
    bool G = true;
    bool Z = true;
    bool S = true;
    bool W = true;
    bool U = true;
};

// The position kinds the run collects: "BZSVGMRFWAEUCDNH" without the letters of a cleared flag
// (fees B, F, M, R, E; Z also C and D; S also N). A and H are always collected.
QString DTAPositionMask(const TDTARecord& record);
