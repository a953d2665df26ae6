/*
 * Turns run lines into the text records of the Infoma exports, with fields that each end in "|". A
 * record is collected in a Satz, joined, and its bars are counted before it is returned, so a
 * stray bar in a value raises an error instead of shifting the fields behind it. BookingRecord
 * builds the form with 149 fields; Header9200, Record9200_1 and Record9200_2 build the 9200 form,
 * in which the last two describe one position from two sides. Fields takes a finished record apart
 * again.
 */
#include "payments/exports/infoma_records.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"

namespace infoma {
namespace {

const QString kModul = QStringLiteral("dm_InfomaLauf");

// Fields numbered from 1; the record ends with "|" after its last field.
class Satz
{
public:
    explicit Satz(int count) : fields_(count) {}
    // The number must lie between 1 and the count given to the constructor. Fields that are not
    // set stay empty but keep their bar.
    void set(int number, const QString& value) { fields_[number - 1] = value; }
    // Joining sets one bar fewer than there are fields, and the closing bar makes the numbers
    // equal, which checkCount relies on. Three fields with an empty middle one give "a||c|".
    QString text() const { return fields_.join(u'|') + u'|'; }

private:
    QStringList fields_;
};

void checkCount(const QString& record, int soll, const QString& what, const QString& context)
{
    // A Satz of the right size can only miss the target when a value brought a bar of its own.
    const auto count = record.count(u'|');
    if (count != soll)
        QuyRaiseInternalError(kModul, QStringLiteral("Der %1 enthält nicht %2 Felder sondern %3 "
                                                     "Felder.\r%4")
                                          .arg(what)
                                          .arg(soll)
                                          .arg(count)
                                          .arg(context));
}

QString zeit(TDateTime dateTime)
{
    return QuyTimeToHHMMSS(dateTime);
}

QString betrag(Currency value)
{
    return QuyFormatN(value);
}

} // namespace

QString Clean(const QString& text, int length)
{
    // Each bar becomes one space, so the length counts the same before and after. "Nord|Süd" cut
    // to 6 gives "Nord S"; shorter texts are not padded.
    return QString(text).replace(u'|', u' ').left(length);
}

QString BookingText(const QString& posArt, Currency betrag, TDateTime monat)
{
    struct Text
    {
        const char* art;
        const char* plus;
        const char* minus;
    };
    static const Text texts[] = {
        {"B", "Beitrag ", "Erstattung Beitrag "},
        {"V", "Verpflegung ", "Erst. Verpflegung "},
        {"G", "Getränke ", "Erst. Getränke "},
        {"H", "VPauschale ", "Erst. VPauschale "},
        {"S", "Sonstige Kosten ", "Erst. Sonst.Kosten "},
        {"Z", "Zus. Betreuung ", "Erst. Zus. Betreuung "},
    };
    // The kind must match exactly, so "b" or a padded "B " finds nothing and gives an empty text,
    // as does a kind without a row. An amount of 0 takes the normal wording, not the refund.
    for (const Text& t : texts)
        if (posArt == QLatin1String(t.art))
            return QString::fromUtf8(betrag < Currency() ? t.minus : t.plus) +
                   QuyMonthYearText(monat);
    return {};
}

QString Context(const TInfomaZeile& z)
{
    return z.KIND_KURZ + u' ' + QuyDateTextOrEmpty(z.DATUM) + u' ' + z.POSART;
}

QString BookingRecord(const TInfomaZeile& z, const TInfomaZuordnung& a, int nummer)
{
    const QString konto = Clean(z.BVAKTENZ, 16);
    // A 16-character account, three hyphens and a one-letter kind already use 20 of the 27
    // characters, which leaves 7 for the month and the line ID. A longer value raises an error,
    // because cutting it would damage the ID at its end, the part that tells lines of the same
    // account, month and kind apart.
    const QString kassenzeichen = konto + u'-' + QuyDateToYMSep(QString(), z.DATUM) + u'-' +
                                  z.POSART + u'-' + QString::number(z.DTAX_ID);
    if (kassenzeichen.size() > 27)
        QuyRaiseInternalError(kModul, QStringLiteral("Das Infoma-Kassenzeichen %1 ist länger als "
                                                     "27 Zeichen.\r%2")
                                          .arg(kassenzeichen, Context(z)));
    const bool negativ = z.BETRAG < Currency();
    Satz s(149);
    s.set(1, QStringLiteral("Vaxo3X"));
    s.set(2, z.BELEGNUM);
    s.set(3, QString::number(nummer));
    s.set(4, QuyDateTextOrEmpty(z.ERSTELLTAM));
    s.set(5, zeit(z.ERSTELLTAM));
    s.set(6, QStringLiteral("1"));
    s.set(7, QStringLiteral("01"));
    s.set(8, QStringLiteral("1"));
    s.set(9, a.Abgabeart);
    s.set(11, QStringLiteral("3"));
    s.set(12, konto);
    s.set(16, Clean(z.KURZ, 30));
    // The sign is carried by this field alone; field 77 holds the amount without it.
    s.set(68, negativ ? QStringLiteral("1") : QStringLiteral("0"));
    // This is the year in which the run was created, whereas field 96 takes the year of the
    // position. A run made in January for December has two different years here.
    s.set(69, QString::number(z.ERSTELLTAM.year()));
    s.set(70, QStringLiteral("0"));
    s.set(71, kassenzeichen);
    s.set(72, QStringLiteral("EUR"));
    s.set(73, QuyDateTextOrEmpty(z.FAELLIGAM));
    s.set(74, QStringLiteral("0"));
    s.set(75, QStringLiteral("0"));
    // The sign has to go before the padding, or the zeros would stand in front of a minus. An
    // amount of five characters gets eight zeros, and one longer than 13 is not cut.
    s.set(77, betrag(negativ ? -z.BETRAG : z.BETRAG).rightJustified(13, u'0'));
    s.set(78, QStringLiteral("0"));
    s.set(79, QStringLiteral("0"));
    s.set(80, Clean(a.Text, 27));
    s.set(81, Clean(z.KIND_KURZ, 27));
    s.set(86, QStringLiteral("0"));
    s.set(96, QString::number(z.DATUM.year()));
    s.set(97, QStringLiteral("01"));
    const QString record = s.text();
    checkCount(record, 149, QStringLiteral("Infoma-Buchungssatz"), Context(z));
    return record;
}

QString Header9200(const TInfomaZeile& z)
{
    Satz s(10);
    s.set(1, QStringLiteral("0"));
    s.set(2, QStringLiteral("Vaxo_9200"));
    s.set(3, z.BELEGNUM);
    s.set(4, QuyDateTextOrEmpty(z.ERSTELLTAM));
    s.set(5, zeit(z.ERSTELLTAM));
    s.set(6, QStringLiteral("3"));
    const QString record = s.text();
    // Only the voucher number can bring in a bar from free text here; the line's other data serve
    // the error message.
    checkCount(record, 10, QStringLiteral("Infoma-9200-Kopfsatz"), Context(z));
    return record;
}

QString Record9200_1(const TInfomaZeile& z, const TInfomaZuordnung& a, int n)
{
    // An amount of 0 counts as not positive and is treated like a credit in fields 3, 23 and 25.
    const bool positiv = z.BETRAG > Currency();
    // The text's own length as limit means that bars are replaced but nothing is cut, so an
    // account of more than 20 characters is reported instead of being silently shortened.
    const QString konto = Clean(z.BVAKTENZ, z.BVAKTENZ.size());
    if (konto.trimmed().isEmpty() || konto.size() > 20)
        QuyRaiseInternalError(kModul,
                              QStringLiteral("Die Infoma Kontonummer ") + konto +
                                  (konto.trimmed().isEmpty()
                                       ? QStringLiteral(" darf nicht leer sein.")
                                       : QStringLiteral(" darf nur 20 Zeichen lang sein.")) +
                                  u'\r' + Context(z));
    const bool lastschrift = z.ZAHLART == u"L";
    Satz s(64);
    s.set(1, QStringLiteral("1"));
    // The product is formed in 64 bits, since a 32-bit int would overflow from n = 214749 on.
    s.set(2, QString::number(qint64(n) * 10000));
    s.set(3, positiv ? QStringLiteral("1") : QStringLiteral("2"));
    s.set(4, QString::number(z.BEILISX_ID));
    // With INFOMA_FUERKUNDE 1 the field joins the person account and the Abgabeart with a slash;
    // otherwise it holds the ID of the fee list.
    s.set(5, z.INFOMA_FUERKUNDE == 1 ? z.BVAKTENZ.trimmed() + u'/' + a.Abgabeart
                                     : QString::number(z.BEILIS_ID));
    s.set(7, QuyDateTextOrEmpty(z.DATUM));
    s.set(8, QuyDateTextOrEmpty(z.ERSTELLTAM));
    s.set(9, QStringLiteral("1"));
    s.set(10, konto);
    s.set(12, QStringLiteral("0"));
    s.set(15, betrag(z.BETRAG));
    s.set(16, Clean(a.Text, 50));
    s.set(18, QuyDateTextOrEmpty(z.FAELLIGAM));
    s.set(23, positiv ? QString() : QStringLiteral("2"));
    s.set(25, positiv ? QString() : QString::number(z.BEILIS_ID));
    s.set(31, QStringLiteral("01"));
    s.set(33, Clean(a.Abgabeart, 6));
    // Bank details go out only for payers with ZAHLART "L"; for the rest, fields 38 to 41 stay
    // empty.
    if (lastschrift) {
        s.set(38, Clean(z.BLZ, 10));
        s.set(39, Clean(z.KONTO, 30));
        s.set(40, QStringLiteral("LS-DEB"));
        s.set(41, Clean(z.KONTOINHABER, 30));
    }
    s.set(51, Clean(QStringLiteral("Zahler ") + z.KURZ + QStringLiteral(" für Kind ") + z.KIND_KURZ,
                    200));
    const QString record = s.text();
    // Field 5 can take the account without Clean, so a bar in it is caught here as 65 instead of
    // 64.
    checkCount(record, 64, QStringLiteral("Infoma-Finanzbuchhaltungssatz 9200-1"), Context(z));
    return record;
}

QString Record9200_2(const TInfomaZeile& z, const TInfomaZuordnung& a, int n)
{
    const bool positiv = z.BETRAG > Currency();
    Satz s(46);
    s.set(1, QStringLiteral("2"));
    // Same formula as in Record9200_1: the two records of a position share this number only if
    // both calls get the same n.
    s.set(2, QString::number(qint64(n) * 10000));
    s.set(3, positiv ? QStringLiteral("1") : QStringLiteral("2"));
    s.set(4, QString::number(z.BEILISX_ID));
    s.set(5, QString::number(z.BEILIS_ID));
    s.set(6, QStringLiteral("0"));
    s.set(7, Clean(a.Sachkonto, 20));
    // The sign is the reverse of field 15 in the first record, so that the pair adds up to zero:
    // 50 there is -50 here.
    s.set(11, betrag(-z.BETRAG).remove(u'.'));
    s.set(12, Clean(a.Text, 50));
    s.set(13, Clean(a.Kostenstelle, 20));
    s.set(14, Clean(a.Kostentraeger, 20));
    s.set(18, QStringLiteral("01"));
    s.set(20, Clean(a.Abgabeart, 6));
    const QString record = s.text();
    checkCount(record, 46, QStringLiteral("Infoma-Finanzbuchhaltungssatz 9200-2"), a.Text);
    return record;
}

QStringList Fields(const QString& record)
{
    // The closing bar yields an empty last element, which is dropped: "a|b|" gives a and b. A text
    // without that bar would lose its last field.
    QStringList fields = record.split(u'|');
    if (!fields.isEmpty())
        fields.removeLast();
    return fields;
}

} // namespace infoma
