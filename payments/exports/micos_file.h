#pragma once

#include "payments/exports/micos_record.h"

#include <QString>

// The records of the MICOS transfer file "BV2MICOS.TXT": fixed-width text lines (without their
// line end) of a header, the payers' addresses and the bookings of their totals. A value that
// does not fit its field raises an internal error of the run module naming the field.
namespace micos {

QString ZahlerName(const TMicosZahler& z);
// Only the digits, zero-padded to the width; more digits raise the error naming the payer's
// person account and the caption.
QString DigitField(const QString& value, int width, const QString& caption,
                   const QString& personenkonto);
// Blanks of the width when the value has no digit.
QString DigitFieldOrBlank(const QString& value, int width, const QString& caption,
                          const QString& personenkonto);

QString Header(const TMicosLaufKopf& kopf);
// IBAN and BIC (334 characters) or bank code and account (307), as the run's variant says.
QString AddressIban(const TMicosLaufKopf& kopf, const TMicosZahler& z);
QString AddressBlz(const TMicosLaufKopf& kopf, const TMicosZahler& z);
// 184 characters, 240 with the second purpose.
QString Booking(const TMicosLaufKopf& kopf, const TMicosZahler& z, const TMicosSumme& summe);

} // namespace micos
