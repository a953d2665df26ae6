#pragma once

#include "base/dates/date_time.h"

#include <QString>

// The SEPA character sets and the texts of payment purposes and mandates.
//
// Identifier set: ' ( ) + , - . / 0-9 : ? A-Z a-z (no blank). Text set: the same plus the blank.

bool IsSEPAIdentifierChar(QChar c);
bool IsSEPATextChar(QChar c);
// At most 35 characters, all from the identifier set; the empty text passes.
bool IsValidMandateId(const QString& mandateId);
// Every character outside the identifier set as "-", cut to 35 characters: always a valid
// mandate identifier.
QString SEPAMandateReference(const QString& text);
// Umlauts as two letters, "ß" as "sz", every other character outside the text set as one
// blank; neither trimmed nor shortened.
QString SEPAText(const QString& text);
// "mm/yy" of the first date, then "-" and "mm/yy" of the second when it differs; a zero date
// gives no part and no "-".
QString SEPAPeriodText(TDateTime first, TDateTime second);
