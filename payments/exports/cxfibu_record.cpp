/*
 * Builds the two fixed-width records of a booking: the header record "10" with the debtor and the
 * part record "11" with account and cost data. Both are plain concatenations of small field
 * helpers. A helper returns exactly the width asked for or raises an error, so no value can push
 * the fields behind it out of place. Both records come to 368 characters, and any change to a
 * field has to keep that sum.
 */
#include "payments/exports/cxfibu_record.h"

#include "base/convert_error.h"
#include "base/dates/date_text.h"
#include "base/internal_error.h"
#include "base/text/string_numbers.h"

namespace cxfibu {
namespace {

const QString kModul = QStringLiteral("dm_CXFiBu");

// Does not return, so the callers go on only with values that fit. Fields without a name, such as
// amounts, get the shorter message.
[[noreturn]] void tooLong(const QString& name, const QString& value, int width)
{
    QuyRaiseInternalError(
        kModul, name.isEmpty()
                    ? QStringLiteral("Der Wert %1 ist länger als %2").arg(value).arg(width)
                    : QStringLiteral("Der Wert für %1 = \"%2\" ist länger als %3")
                          .arg(name, value)
                          .arg(width));
}

// Fills with zeros on the left, 42 in width 6 giving 000042. A longer value raises an error and is
// not cut, as a cut number would be a different number.
QString numericText(const QString& digits, int width, const QString& name = {})
{
    if (digits.size() > width)
        tooLong(name, digits, width);
    return digits.rightJustified(width, u'0');
}

QString numeric(qint64 value, int width)
{
    return numericText(QString::number(value), width);
}

QString numericNotZero(qint64 value, int width, const QString& name)
{
    if (value == 0)
        QuyRaiseInternalError(kModul,
                              QStringLiteral("Der Wert für %1 darf nicht = 0 sein.").arg(name));
    return numericText(QString::number(value), width, name);
}

// Whole cents; a minus sign stays in front of the digits, after the leading zeros.
QString amount(Currency betrag, int width)
{
    // The integer division drops fractions of a cent without rounding. 12.34 becomes 1234, with 14
    // zeros in front in a field of 18.
    return numeric(betrag.raw() / (Currency::Scale / 100), width);
}

// The result is plain ASCII, one byte per character, so widths counted in characters also hold in
// bytes. Umlauts and ß become two letters; control characters and everything else from 128 up
// become an underscore.
QString transliterated(const QString& value)
{
    static const std::pair<QChar, const char*> umlauts[] = {
        {u'ä', "ae"}, {u'ö', "oe"}, {u'ü', "ue"}, {u'Ä', "Ae"},
        {u'Ö', "Oe"}, {u'Ü', "Ue"}, {u'ß', "sz"}};
    QString out;
    for (const QChar c : value) {
        const auto it = std::find_if(std::begin(umlauts), std::end(umlauts),
                                     [c](const auto& u) { return u.first == c; });
        if (it != std::end(umlauts))
            out += QLatin1String(it->second);
        else if (c.unicode() < 32 || c.unicode() >= 128)
            out += u'_';
        else
            out += c;
    }
    return out;
}

QString text(const QString& value, int width, const QString& name = {})
{
    // Measured after the replacement, because that can lengthen the text: "Müller" has 6
    // characters but needs a field of 7.
    const QString out = transliterated(value);
    if (out.size() > width)
        tooLong(name, out, width);
    return out.leftJustified(width, u' ');
}

// A value of blanks only counts as empty. Trimming serves the check alone; the text is written
// with its own blanks.
QString textNotEmpty(const QString& value, int width, const QString& name)
{
    if (value.trimmed().isEmpty())
        QuyRaiseInternalError(kModul,
                              QStringLiteral("Der Wert für %1 darf nicht leer sein.").arg(name));
    return text(value, width, name);
}

QString blanks(int width)
{
    return QString(width, u' ');
}

// One run of zero fields in a row: widths 18, 5 and 18 give 41 zeros.
QString zeros(std::initializer_list<int> widths)
{
    QString out;
    for (const int width : widths)
        out += numeric(0, width);
    return out;
}

// Blanks around the number are accepted; an empty or non-numeric account raises a convert error. 0
// passes here and is refused by numericNotZero in HeaderRecord.
qint64 debitor(const QString& konto)
{
    const std::optional<qint64> value = QuyTryStrToInt64(konto.trimmed());
    if (!value)
        throw QuyConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(konto));
    return *value;
}

// Serves years and months alike: 2031 gives 31, month 3 gives 03.
QString yy(int value)
{
    return QString::number(value % 100).rightJustified(2, u'0');
}

} // namespace

QString HeaderRecord(const TCXFiBuRecord& r, const TCXFiBuBuchung& b)
{
    // The date comes from Datum and loses its two century digits through mid(2), which leaves the
    // six its field holds; the year and month after it come from Bis. The debtor carries the S
    // side, and PartRecord sets the same amount on H.
    return QStringLiteral("10 ") +
           numericNotZero(r.Firmennummer, 4, QStringLiteral("Firmennummer")) +
           textNotEmpty(r.Belegnummer, 8, QStringLiteral("Belegnummer")) +
           text(QuyDateToYMDSep(QString(), r.Datum).mid(2), 6) + QStringLiteral("S RA") +
           text(yy(r.Bis.year()), 2) + text(yy(r.Bis.month()), 2) +
           numericNotZero(debitor(b.Personenkonto), 6, QStringLiteral("Debitornummer")) +
           amount(b.Betrag, 18) + text(QStringLiteral("EUR"), 6) + numeric(1, 14) + numeric(0, 4) +
           numeric(1, 8) + blanks(26) + zeros({18, 5, 18}) + text(QStringLiteral("N"), 2) +
           zeros({4, 4, 6, 4, 4, 4, 4, 6, 6, 6, 6, 5, 5, 5, 5}) + blanks(40) +
           text(QStringLiteral("N"), 2) + numeric(0, 6) + text(QStringLiteral("N"), 2) +
           zeros({6, 6, 1}) + textNotEmpty(b.Buchungstext, 30, QStringLiteral("Buchungstext")) +
           blanks(47);
}

QString PartRecord(const TCXFiBuRecord& r, const TCXFiBuBuchung& b)
{
    // Kontonummer is written twice, as the account and again as Kostenart, so the two cannot
    // differ. The trailing 200 blanks bring the record to the header record's length.
    return QStringLiteral("11 ") + numericNotZero(r.Kontonummer, 6, QStringLiteral("Kontonummer")) +
           amount(b.Betrag, 18) + QStringLiteral("H ") +
           numericNotZero(r.Kontonummer, 6, QStringLiteral("Kostenart")) +
           numericNotZero(r.Kostenstelle, 6, QStringLiteral("Kostenstelle")) + numeric(0, 18) +
           blanks(6) + textNotEmpty(r.Kostentraeger, 18, QStringLiteral("Kostenträger")) +
           numeric(0, 18) + blanks(10) + numeric(0, 5) + numeric(0, 18) +
           textNotEmpty(b.Buchungstext, 30, QStringLiteral("Buchungstext")) +
           textNotEmpty(QStringLiteral("1"), 4, QStringLiteral("Kostenträgerart")) + blanks(200);
}

} // namespace cxfibu
