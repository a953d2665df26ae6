/*
 * Builds the text records of a MICOS run from structs the caller has filled; no file or database
 * is touched here. Each record is joined from left to right out of fixed-width pieces, so a piece
 * of the wrong width would shift those after it. Number fields go through DigitField, which raises
 * an error on overflow, and the address and booking records are measured again as a whole by
 * checkLength. Both address variants share addressStart, and ZahlerName supplies the payer's name
 * to addresses and bookings alike.
 */
#include "payments/exports/micos_file.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

namespace micos {
namespace {

const QString kModul = QStringLiteral("dm_MicosLauf");

QString field(const QString& text, int width)
{
    return QuyFieldLeft(text, width, u' ');
}

QString blanks(int width)
{
    return QString(width, u' ');
}

void checkLength(const QString& record, qsizetype soll)
{
    if (record.size() != soll)
        QuyRaiseInternalError(
            kModul,
            QStringLiteral("Falsche Länge (Soll=%1)<>(Ist=%2)").arg(soll).arg(record.size()));
}

// Positions 1 to 266 of both address variants.
QString addressStart(const TMicosLaufKopf& kopf, const TMicosZahler& z)
{
    const QString& pk = z.BVAKTENZ;
    // The widths add up to 266: 30 up to the person account, then 30, 60, 30, 11, 5, 56, 13, 15,
    // 15 and one last letter. Abstimmkreis is five zeros here, while Booking takes it from the run
    // header.
    return DigitField(kopf.FIRMA, 4, QStringLiteral("Firmennummer"), pk) + QuyYYYYMMDD(kopf.DATUM) +
           DigitField(QStringLiteral("0"), 5, QStringLiteral("Abstimmkreis"), pk) +
           QStringLiteral("Konten") + DigitField(pk, 7, QStringLiteral("Personenkonto"), pk) +
           field(ZahlerName(z), 30) + blanks(60) + field(z.STR, 30) + blanks(11) + field(z.PLZ, 5) +
           field(z.ORT, 56) + blanks(13) + field(z.TEL1, 15) + field(z.FAX, 15) +
           (z.ZAHLART == u"L" ? u'J' : u'N');
}

} // namespace

QString ZahlerName(const TMicosZahler& z)
{
    // A name of blanks counts as missing; KURZ then stands in and VOR is not used.
    return z.NAM.trimmed().isEmpty() ? z.KURZ : QuyConcatComma(z.NAM, z.VOR);
}

QString DigitField(const QString& value, int width, const QString& caption,
                   const QString& personenkonto)
{
    const QString digits = QuyDigitsOnly(value);
    // rightJustified pads but does not cut, so a value with too many digits keeps its length and
    // fails the check below. For width 7, "12-34" becomes "0001234", and a value without digits
    // becomes seven zeros.
    const QString result = digits.rightJustified(width, u'0');
    if (result.size() != width)
        QuyRaiseInternalError(kModul, QStringLiteral("Fehler bei Personenkonto ") + personenkonto +
                                          u'\r' + caption + u' ' + digits);
    return result;
}

QString DigitFieldOrBlank(const QString& value, int width, const QString& caption,
                          const QString& personenkonto)
{
    return QuyDigitsOnly(value).isEmpty() ? blanks(width)
                                          : DigitField(value, width, caption, personenkonto);
}

QString Header(const TMicosLaufKopf& kopf)
{
    return QStringLiteral("00000000") + field(kopf.BEZ + u' ' + QuyDateToStr(kopf.DATUM), 36);
}

QString AddressIban(const TMicosLaufKopf& kopf, const TMicosZahler& z)
{
    const QString record =
        addressStart(kopf, z) + field(z.BIC, 11) + field(z.IBAN, 34) + blanks(8) +
        DigitField(z.BVAKTENZ, 15, QStringLiteral("Lieferantenkontonummer"), z.BVAKTENZ);
    checkLength(record, 334);
    return record;
}

QString AddressBlz(const TMicosLaufKopf& kopf, const TMicosZahler& z)
{
    const QString& pk = z.BVAKTENZ;
    const QString record =
        addressStart(kopf, z) + DigitField(z.BLZ, 8, QStringLiteral("Bankleitzahl"), pk) +
        DigitFieldOrBlank(z.KONTO, 10, QStringLiteral("Bankkonto"), pk) + blanks(8) +
        DigitField(pk, 15, QStringLiteral("Lieferantenkontonummer"), pk);
    // 266 from addressStart plus 8, 10, 8 and 15.
    checkLength(record, 307);
    return record;
}

QString Booking(const TMicosLaufKopf& kopf, const TMicosZahler& z, const TMicosSumme& summe)
{
    const QString& pk = z.BVAKTENZ;
    // The sign travels as a letter of its own, H for a negative total and S for zero or more, so
    // the digits must hold the absolute amount.
    const bool negativ = summe.BETRAG < Currency();
    // Cents of the absolute amount, truncated.
    const qint64 cents = (negativ ? -summe.BETRAG : summe.BETRAG).raw() / 100;
    const QString betrag = QuyIntToStr11(cents);
    if (betrag.size() != 11)
        QuyRaiseInternalError(kModul, QStringLiteral("Falscher Betrag ") + betrag);
    const QString text = field(ZahlerName(z), 25);
    if (text.size() != 25)
        QuyRaiseInternalError(kModul, QStringLiteral("Falscher Buchungstext ") + text);
    QString record =
        DigitField(kopf.FIRMA, 4, QStringLiteral("Firmennummer"), pk) + QuyYYYYMMDD(kopf.DATUM) +
        DigitField(kopf.ABSTIMMKR, 5, QStringLiteral("Abstimmkreis"), pk) +
        QStringLiteral("Euro99") + DigitField(pk, 7, QStringLiteral("Personenkonto"), pk) +
        (negativ ? u'H' : u'S') + betrag +
        DigitField(kopf.GEGENKONTO, 7, QStringLiteral("Gegenkonto"), pk) +
        DigitFieldOrBlank(kopf.STEUERKEY, 2, QStringLiteral("Steuerschlüssel"), pk) +
        QuyDDMMYY(kopf.BELEGDAT) + DigitField(kopf.BELEGNUM, 7, QStringLiteral("Belegnummer"), pk) +
        DigitFieldOrBlank(summe.KOSTENSTELLE, 7, QStringLiteral("Kostenstelle"), pk) + blanks(9) +
        DigitFieldOrBlank(kopf.TEXTKEY, 2, QStringLiteral("Textschlüssel"), pk) + u' ' + text +
        blanks(67) + (z.ZAHLART == u"L" ? u' ' : u'1') + blanks(6);
    // The fixed part is measured before the optional one is added, so an error tells which of the
    // two has the wrong width.
    checkLength(record, 182);
    // A second purpose of blanks counts as none. A real one adds 2 + 27 + 27 characters after the
    // flag, which takes the record from 184 to 240.
    const bool erweitert = !summe.VZWECK2.trimmed().isEmpty();
    record += erweitert ? QStringLiteral("01") : QStringLiteral("00");
    if (erweitert)
        record += QStringLiteral("18") + field(summe.VZWECK2, 27) + blanks(27);
    checkLength(record, erweitert ? 240 : 184);
    return record;
}

} // namespace micos
