#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// The parameters of a MICOS run, given by the caller.
struct TMicosRecord
{
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    int LaufartId = 0; // the run kind; its institutions have it as MICOSLAUF
    TDateTime Datum;
    int Firma = 0;
    int Abstimmkreis = 0;
    int Gegenkonto = 0;
    QString SteuerKey;
    int BelegNum = 0;
    TDateTime BelegDat;
    QString TextKey;
    QString Bez;
    TDateTime Bis; // fee lists and items up to this day are settled
    bool MitBarzahler = false;
    bool MitUeberweiser = false;
    bool MitLastschrift = false;
    int MicosFuerKunde = 0; // 0: bank code and account, 1: IBAN and BIC
};

// What the MICOS file takes of the run header.
struct TMicosLaufKopf
{
    QString BEZ;
    TDateTime DATUM;
    QString FIRMA;
    QString ABSTIMMKR;
    QString GEGENKONTO;
    QString STEUERKEY;
    QString TEXTKEY;
    TDateTime BELEGDAT;
    QString BELEGNUM;
    int MICOS_FUERKUNDE = 0;
};

// What the MICOS file takes of a payer's address.
struct TMicosZahler
{
    int ID = 0;
    QString KURZ;
    QString NAM;
    QString VOR;
    QString STR;
    QString PLZ;
    QString ORT;
    QString TEL1;
    QString FAX;
    QString ZAHLART;
    QString BLZ;
    QString KONTO;
    QString BIC;
    QString IBAN;
    QString BVAKTENZ;
    QString BVMELDUNG;
};

// A payer's total of the run, with the short name of its cost centre.
struct TMicosSumme
{
    int ZAHLER_ID = 0;
    Currency BETRAG;
    QString VZWECK2;
    QString KOSTENSTELLE;
};
