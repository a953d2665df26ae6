#pragma once

#include <QString>

// One mail of a serial e-mail run: who gets it, what it says, the PDF it carries, how it goes
// out, and after the send the message of a failure.
struct TSerienMailRecord
{
    QString EmailAdresse;
    QString Betreff;
    QString BCC;
    QString AbsenderName;
    QString AbsenderAdresse;
    QString Text;
    QString PdfDatei;
    // 0: to the address; 2: to the blind-copy address alone; other ways send nothing.
    int Versandart = 0;
    QString Meldung;
};
