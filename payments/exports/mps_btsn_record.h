#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// What one BTSN record says of a run line.
struct TBTSNZeile
{
    QString Gemeindenummer; // VQ_KITA_V 15300 of the line's institution
    QString Personenkonto;  // "KK" and eight digits
    QString Abgabeart;      // the levy type of the line's kind
    TDateTime Datum;        // the position's month
    Currency Betrag;
    TDateTime FaelligAm; // the run's due date
    QString Bez;         // the line's text
    QString PosArtBez;   // the caption of the line's kind
    QString KitaBez;     // the institution's display name
};

namespace btsn {

inline constexpr int RecordWidth = 1280;

// The 1280-character record of the municipal cash system; an account that is not ten characters
// or a record of another width raises the internal error naming both lengths.
QString Record(const TBTSNZeile& zeile);
// The amount field: the absolute amount in cents in eleven digits and its sign.
QString Amount(Currency betrag);

} // namespace btsn
