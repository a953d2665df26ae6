#pragma once

#include "base/dates/date_time.h"

#include <QString>

// One mail of a serial e-mail run: the print form fills it for each recipient; the run adds the
// PDF it carries, whether it went out before and, after a failed check or send, why it did not
// go out.
struct TSerienMailRecord
{
    TDateTime Datum; // date of the document: year and "yyyy_mm_dd" of the archive name
    int KindID = 0;  // the child the mail is about; 0: none
    int AdrID = 0;   // the recipient's address
    QString EmpfaengerName;
    quint8 MailArt = 0; // VQ_MAIL.ART: 0 mailing list, 1 statements
    QString Betreff;
    QString Inhalt;
    int KitaID = 0; // VQ_MAIL.NURFUERKITA_ID
    QString EmpfaengerEmail;
    QString BCC;
    QString PDFDatei;
    QString NameZusatz;
    QString AbsenderEmail;
    QString AbsenderName;
    int AbsenderID = 0;
    TDateTime GesendetAm; // when the same mail went out before; 0: never
    QString Meldung;
    QString ListeBetreff; // subject and body of the VQ_MAIL row of the run
    QString ListeInhalt;
    QString ArchivUnterordner;
    QString NameAnfang;
    bool Archivieren = false; // keep the PDF in the archive and log the mail
    QString ArchivPfad;
    // 0: to the recipient (and the blind copy); 2: to the blind-copy address alone; any other
    // way sends nothing.
    quint8 Versandart = 0;
};
