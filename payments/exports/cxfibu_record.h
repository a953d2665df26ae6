#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>

// The run record: the run and the institution's CX-FiBu values (VQ_KITA_V 12001 to 12006).
struct TCXFiBuRecord
{
    QString Dir;
    TDateTime Bis;
    TDateTime Datum;
    int EinrichtungId = 0;
    int Variante = 0; // 1: one booking per run line on the child's account
    int DtaId = 0;
    int Firmennummer = 0;
    QString Belegnummer;
    int Kontonummer = 0;
    int Kostenstelle = 0;
    QString Kostentraeger;
};

// One booking: a person account, the amount and the booking text.
struct TCXFiBuBuchung
{
    QString Personenkonto;
    Currency Betrag;
    QString Buchungstext;
};

namespace cxfibu {

inline constexpr int RecordWidth = 368;

// The header record "10 " (debtor side) and the part record "11 " (revenue account, cost type,
// cost centre and cost unit). A value that does not fit its field raises the internal error
// naming it; a person account that is no number the conversion error.
QString HeaderRecord(const TCXFiBuRecord& r, const TCXFiBuBuchung& b);
QString PartRecord(const TCXFiBuRecord& r, const TCXFiBuBuchung& b);

} // namespace cxfibu
