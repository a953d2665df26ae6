/*
 * Builds a DTAUS file in memory as a list of 128-character segments and writes it out as one
 * block. The list keeps a fixed order: the A record first, two segments per payment, the E record
 * last. The setters rebuild only the A record, while AddZahlung inserts before the E record and
 * then renews it from the running sums. Sender and currency are copied into each payment, so they
 * have to be set before the first one is added. FileBytes checks the sender once more and joins
 * the segments.
 */
#include "payments/dtaus/zym_dta.h"

#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/text/codec_1252.h"
#include "base/text/string_charsets.h"
#include "base/text/string_utils.h"

#include <QDir>
#include <QSaveFile>

namespace {

constexpr int NameWidth = 27;
// The limit has eight digits, so an accepted number fits the eight-character bank code field.
constexpr qint64 MaxBLZ = 89999999;
constexpr qint64 MaxKonto = 9999999999;

// Each start is the record length in four digits and the record letter. The 216 of the C record
// are 187 fixed characters plus one extension of 29, so a second extension would need another
// length.
const QString ARecordStart = QStringLiteral("0128A");
const QString CRecordStart = QStringLiteral("0216C");
const QString ERecordStart = QStringLiteral("0128E");

// Blanks on the right up to the width, cut to it.
QString field(const QString& text, int width)
{
    return QuyFieldLeft(text, width, QLatin1Char(' '));
}

QString zeros(qint64 number, int width)
{
    return QuyPadZerosLeft(QString::number(number), width);
}

// The trimmed text as a number; 0 for anything else.
qint64 numberOf(const QString& text)
{
    // Empty text, letters and numbers too large for 64 bits fail the conversion. The 0 returned
    // then is rejected by the range checks of the callers.
    bool ok = false;
    const qint64 number = QuyTrimSpaces(text).toLongLong(&ok);
    return ok ? number : 0;
}

// Drops the sign and cuts fractions of a cent instead of rounding: -12.34 gives 1234.
qint64 cents(Currency betrag)
{
    const qint64 raw = betrag.raw();
    return (raw < 0 ? -raw : raw) / (Currency::Scale / 100);
}

} // namespace

QString DTATransliterate(const QString& text, int width)
{
    QString t = text;
    t.replace(u'é', u'E').replace(u'É', u'E');
    t = QuyToDtaCharset(t);
    // Cut only after the conversion, since spelt-out umlauts lengthen the text: "Müller" has six
    // characters, "MUELLER" seven.
    return width != 0 ? t.left(width) : t;
}

// The file name is set here and not in Reset, so a chosen name survives a Reset.
TZymDTA::TZymDTA() : fileName_(QStringLiteral("dtaus1.txt"))
{
    Reset();
}

void TZymDTA::Reset()
{
    // The list has to be empty before BuildARecord runs below, because only then does it create a
    // new A and E record instead of replacing the first entry.
    lines_.clear();
    waehrung_ = 0;
    art_ = 0;
    absender_ = CheckField(QStringLiteral("Absender"), QStringLiteral("Absender"), false, NameWidth,
                           Context::Absender);
    absenderBLZ_.clear();
    absenderKonto_.clear();
    datum_ = QuyClockNow().datePart();
    betragSumme_ = Currency();
    blzSumme_ = 0;
    kontoSumme_ = 0;
    recordCount_ = 0;
    empfaenger_.clear();
    BuildARecord();
}

void TZymDTA::SetAbsender(const QString& name)
{
    absender_ = CheckField(name, QStringLiteral("Absender"), false, NameWidth, Context::Absender);
    BuildARecord();
}

// A failed check throws before the assignment, so the previous bank code stays in force.
void TZymDTA::SetBLZ(const QString& blz)
{
    absenderBLZ_ = CheckBLZ(blz, Context::Absender);
    BuildARecord();
}

void TZymDTA::SetKonto(const QString& konto)
{
    absenderKonto_ = CheckKonto(konto, Context::Absender);
    BuildARecord();
}

void TZymDTA::SetDatum(TDateTime datum)
{
    datum_ = datum;
    BuildARecord();
}

void TZymDTA::SetArt(int art)
{
    art_ = art;
    BuildARecord();
}

void TZymDTA::SetWaehrung(int waehrung)
{
    waehrung_ = waehrung;
    BuildARecord();
}

// Everything that can be rejected is checked before lines_ and the sums change, so a payment is
// taken over whole or not at all.
void TZymDTA::AddZahlung(const QString& name, const QString& blz, Currency betrag,
                         const QString& konto, const QString& vzweck1, const QString& vzweck2,
                         const QString& zahlungsart)
{
    ++recordCount_;
    empfaenger_ = name;

    qint64 blzNummer = 0;
    qint64 kontoNummer = 0;
    const QString empfaengerBLZ = CheckBLZ(blz, Context::Empfaenger, &blzNummer);
    const QString empfaengerKonto = CheckKonto(konto, Context::Empfaenger, &kontoNummer);
    const QString schluessel = CheckZahlungsart(zahlungsart);
    // The control sum is that of the amounts as the C records show them, and neither may
    // outgrow its field.
    const qint64 betragCents = cents(betrag);
    // Computed as a trial value and stored only after the checks. The cents are turned back into a
    // Currency so that the sum holds no fractions the records do not show.
    const Currency summe = betragSumme_ + Currency::fromRaw(betragCents * (Currency::Scale / 100));
    // Eleven digits allow up to 999,999,999.99 per payment, thirteen up to 99,999,999,999.99 for
    // the sum.
    if (QString::number(betragCents).size() > 11 || QString::number(cents(summe)).size() > 13)
        ErrorPrefix(QStringLiteral("ist der Betrag zu hoch"), Context::Empfaenger);
    const QString empfaengerName =
        CheckField(name, QStringLiteral("Empfaenger"), false, NameWidth, Context::Empfaenger);
    const QString zweck1 = CheckField(vzweck1, QStringLiteral("Verwendungszweck1"), true, NameWidth,
                                      Context::Empfaenger);
    const QString zweck2 = CheckField(vzweck2, QStringLiteral("Verwendungszweck2"), true, NameWidth,
                                      Context::Empfaenger);

    // The parts have to add up to 128 characters. The amount appears in either the DM or the Euro
    // field, and the other one is filled with zeros.
    const QString segment1 = CRecordStart + field(absenderBLZ_, 8) + empfaengerBLZ +
                             empfaengerKonto + QStringLiteral("0000000000000") + schluessel +
                             QLatin1Char(' ') + DMBetrag(betrag, 11) + field(absenderBLZ_, 8) +
                             field(absenderKonto_, 10) + EuroBetrag(betrag, 11) + QuySpaces(3) +
                             empfaengerName + QuySpaces(8);
    // Exactly one extension part, the second purpose, even when it is empty.
    const QString segment2 = absender_ + zweck1 + WaehrungsZeichen() + QuySpaces(2) +
                             QStringLiteral("01") + QStringLiteral("02") + zweck2 + QuySpaces(40);
    // The last index belongs to the E record, so inserting there pushes it back: A, E becomes A,
    // segment1, E and then A, segment1, segment2, E.
    lines_.insert(lines_.size() - 1, segment1);
    lines_.insert(lines_.size() - 1, segment2);

    betragSumme_ = summe;
    kontoSumme_ += kontoNummer;
    blzSumme_ += blzNummer;
    BuildERecord();
}

// Repeats the sender checks because Reset leaves both fields empty and the setters may not have
// been called. Two segments are just the A and E records, hence no payment.
QByteArray TZymDTA::FileBytes() const
{
    CheckBLZ(absenderBLZ_, Context::Absender);
    CheckKonto(absenderKonto_, Context::Absender);
    if (lines_.size() <= 2)
        throw DTAFehler(QStringLiteral("Es sind keine Zahlungen vorhanden"));
    return toWindows1252(lines_.join(QString()));
}

void TZymDTA::SaveToFile(const QString& folder) const
{
    // Built before the file is opened, so a failed check leaves an existing file untouched.
    const QByteArray bytes = FileBytes();
    QSaveFile file(QDir(folder).filePath(fileName_));
    // QSaveFile writes to a temporary file and replaces the target only in commit, which is
    // reached only after a complete write.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QuyException(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                               .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

// Names the receiver if there is one, otherwise the record by its number, such as "Beim 3.
// Datensatz, ". AddZahlung therefore sets both before its first check.
void TZymDTA::ErrorPrefix(const QString& message, Context context) const
{
    QString prefix;
    if (context == Context::Absender)
        prefix = QStringLiteral("Beim Absender ");
    else if (!empfaenger_.isEmpty())
        prefix = QStringLiteral("Beim Empfänger '%1', ").arg(empfaenger_);
    else
        prefix = QStringLiteral("Beim %1. Datensatz, ").arg(recordCount_);
    throw DTAFehler(prefix + message);
}

QString TZymDTA::CheckField(const QString& text, const QString& label, bool emptyAllowed, int width,
                            Context context) const
{
    const QString t = DTATransliterate(text, width);
    // A text of nothing but characters outside the set is as empty as no text.
    if (!emptyAllowed && QuyIsBlank(t))
        ErrorPrefix(QStringLiteral("darf das Feld '%1' nicht leer sein").arg(label), context);
    return field(t, width);
}

QString TZymDTA::CheckBLZ(const QString& text, Context context, qint64* number) const
{
    const qint64 blz = numberOf(text);
    if (blz <= 0 || blz > MaxBLZ)
        ErrorPrefix(QStringLiteral("ist die BLZ ungültig"), context);
    if (number)
        *number = blz;
    return field(QString::number(blz), 8);
}

QString TZymDTA::CheckKonto(const QString& text, Context context, qint64* number) const
{
    const qint64 konto = numberOf(text);
    if (konto <= 0 || konto > MaxKonto)
        ErrorPrefix(QStringLiteral("ist die Kontonummer ungültig"), context);
    if (number)
        *number = konto;
    return zeros(konto, 10);
}

QString TZymDTA::CheckZahlungsart(const QString& text) const
{
    const QString key = QuyTrimSpaces(text);
    // The first two characters decide: "05000" gives 5 and is accepted, "06000" gives 6 and is
    // refused.
    const int textKey = int(numberOf(key.left(2)));
    // The key fills a five-digit field of the record.
    bool digits = !key.isEmpty() && key.size() <= 5;
    // isDigit also accepts digits of other scripts, so the code is limited to ASCII as well.
    for (QChar c : key)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits || !(textKey == 4 || textKey == 5 || (textKey >= 51 && textKey <= 59)))
        ErrorPrefix(QStringLiteral("ist die Zahlungsart ungültig"), Context::Empfaenger);
    return QuyPadZerosLeft(key, 5);
}

QString TZymDTA::FormatBetrag(Currency betrag, int width) const
{
    return zeros(cents(betrag), width);
}

QString TZymDTA::DMBetrag(Currency betrag, int width) const
{
    return waehrung_ == 1 ? QString(width, QLatin1Char('0')) : FormatBetrag(betrag, width);
}

QString TZymDTA::EuroBetrag(Currency betrag, int width) const
{
    return waehrung_ == 1 ? FormatBetrag(betrag, width) : QString(width, QLatin1Char('0'));
}

QString TZymDTA::WaehrungsZeichen() const
{
    return waehrung_ == 1 ? QStringLiteral("1") : QStringLiteral(" ");
}

void TZymDTA::BuildARecord()
{
    // A date value of 0 stands for no date and leaves the field blank.
    const QString datum = datum_.value() == 0 ? QuySpaces(6) : QuyDDMMYY(datum_);
    const QString record = ARecordStart + (art_ == 1 ? QLatin1Char('L') : QLatin1Char('G')) +
                           QLatin1Char('K') + field(absenderBLZ_, 8) + QStringLiteral("00000000") +
                           absender_ + datum + QuySpaces(4) + field(absenderKonto_, 10) +
                           QuySpaces(57) + WaehrungsZeichen();
    if (lines_.isEmpty()) {
        lines_.append(record);
        BuildERecord();
    } else {
        lines_[0] = record;
    }
}

void TZymDTA::BuildERecord()
{
    // Needs at least the A record in the list, since last() must not be called on an empty one.
    const bool hasERecord = lines_.last().startsWith(ERecordStart);
    // The C records written, not the record count: a failed payment counts only there.
    const qsizetype cRecords = (lines_.size() - (hasERecord ? 2 : 1)) / 2;
    const QString record = ERecordStart + QuySpaces(5) + zeros(cRecords, 7) +
                           DMBetrag(betragSumme_, 13) + zeros(kontoSumme_, 17) +
                           zeros(blzSumme_, 17) + EuroBetrag(betragSumme_, 13) + QuySpaces(51);
    if (hasERecord)
        lines_.last() = record;
    else
        lines_.append(record);
}
