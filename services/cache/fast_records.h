#pragma once

#include "base/dates/date_time.h"

#include <QChar>
#include <QString>

// The records that the lookup cache keeps and hands out. Objects of the key lists stay valid
// until the next load; the value records are handed out as copies.

struct TKitaObj
{
    int ID = 0;
    QString KURZ;
    int TRAEGER_ID = 0;
    QString TraegerKurz; // the carrier's short name, empty when unknown
    int BEITABORT = 0;
    int KOSTENST_ID = 0;
    int BV_KOMMUNE = 0;
    int MAXKINDER = 0;
    int PLAETZE_V = 0;
    int PLAETZE_N = 0;
    int PLAETZE_G = 0;
    int PLAETZE_EK = 0;
    int PLAETZE_B3 = 0;
    int PLAETZE_B2 = 0;
    int PLAETZE_U = 0;
    int PLAETZE_K = 0;
    int PLAETZE_H = 0;
    int ADR_ID = 0;
    int MICOSLAUF = 0;
};

struct TTraegerObj
{
    int ID = 0;
    QString KURZ;
};

struct TBearbObj
{
    int ID = 0;
    QString KURZ;
    QString EMAIL;
    bool Aktiv = false;
};

struct TZahlerObj
{
    int ID = 0;
    QString KURZ;
    QString ZAHLART;
};

struct TGruppeObj
{
    int ID = 0;
    QString GRUPPE;
    QString Anzeige;
    int KITA_ID = 0;
    int FARBE = 0;
};

struct TStatusObj
{
    int ID = 0;
    int TITEL_ID = 0;
    QString STATUS;
    QString BEZ;
};

struct TKalStaObj
{
    int ID = 0;
    QString STATUS;
    QString ART;
    QString KURZ;
    int FARBE = 0;
    bool AUSWERTEN = false;
};

struct TQIVKatObj
{
    int ID = 0;
    QString KURZ;
};
using TQIVKstObj = TQIVKatObj;

struct TCalcTObj
{
    int ID = 0;
    QString BEZ;
    QString ART;
};

struct TBeitragObj
{
    int ID = 0;
    QString ART;
    QString BEZ;
    QString BETREUUNG;
    int ORT_ID = 0;
    QString OrtBez; // the code-table description of ORT_ID
    int MB_PLATZART = 0;
    int STA_ESSEN = 0;
};

struct TAdressRecord
{
    int ID = 0;
    QChar ART; // the null character when empty
    QString KURZ;
    QString NAM;
    QString VOR;
    QString ZAHLART;
    QString AN1;
    QString AN2;
    QString AN3;
    QString STR;
    QString ORT;
    QString PLZ;
    QString TEL1;
    QString BLZ;
    QString KONTO;
    QString BVAKTENZ;
    QString KONTOINHABER;
};

struct TElternRecord
{
    int ID = 0;
    QString Zahlart1;
    QString Name1;
    QString Zahlart2;
    QString Name2;
    int EB1ID = 0;
    int EB2ID = 0;
};

struct TKindRecord
{
    int ID = 0;
    int ELT_ID = 0;
    TDateTime GEB;
    QString KURZ;
    int KITA_ID = 0;
    int GRP_ID = 0;
    QString VOR;
    QString NAM;
    QString BVAKTENZ;
};

struct TStammRecord
{
    int ID = 0;
    QString KURZ;
    QString BLZ;
    QString KONTO;
    QString EMAIL;
};
