/*
 * Turns one run line into a fixed-width BTSN record by appending its fields in order, with runs of
 * zeros and blanks between them. The position of a field follows only from the widths before it,
 * so a changed width must be balanced elsewhere to keep the total that Record checks at the end.
 */
#include "payments/exports/mps_btsn_record.h"

#include "base/dates/date_text.h"
#include "base/internal_error.h"

namespace btsn {
namespace {

const QString kModul = QStringLiteral("dm_MPS_BTSN");
constexpr int kTextBlock = 378;
constexpr int kTextCell = 27;

QString zeros(int width)
{
    return QString(width, u'0');
}

QString blanks(int width)
{
    return QString(width, u' ');
}

// Padded on the right with "0", then cut.
QString zeroPadded(const QString& text, int width)
{
    return text.leftJustified(width, u'0', true);
}

QString cell(const QString& text)
{
    return text.leftJustified(kTextCell, u' ', true);
}

// The text grows to whole cells, so a long one pushes the following cells on.
QString textBlock(const TBTSNZeile& zeile)
{
    // Rounds up to whole cells: 30 characters take 2 cells, and an empty text takes none. The
    // block has room for 14 cells, so a text of up to 11 leaves space for the three that follow;
    // beyond that the end is cut.
    const qsizetype cells = (zeile.Bez.size() + kTextCell - 1) / kTextCell;
    const QString block = zeile.Bez.leftJustified(cells * kTextCell) + cell(zeile.PosArtBez) +
                          cell(QStringLiteral(" für Monat ") + QuyMonthYearText(zeile.Datum)) +
                          cell(zeile.KitaBez);
    return block.leftJustified(kTextBlock, u' ', true);
}

} // namespace

QString Amount(Currency betrag)
{
    // The sign is read after rounding, so -0.004 gives "00000000000+", while -12.50 gives
    // "00000001250-".
    const qint64 cents = betrag.rounded(2).raw() / (Currency::Scale / 100);
    return QString::number(qAbs(cents)).rightJustified(11, u'0') + (cents < 0 ? u'-' : u'+');
}

QString Record(const TBTSNZeile& zeile)
{
    // The account is appended as it is, neither padded nor cut, so its length has to be right
    // beforehand.
    QuyCheckStringLength(kModul, zeile.Personenkonto, 10);
    const QString nullBetrag = zeros(11) + u'+';
    QString r;
    r.reserve(RecordWidth);
    r += zeros(16);
    r += zeroPadded(zeile.Gemeindenummer, 2);
    r += zeile.Personenkonto;
    r += zeros(3);
    r += zeroPadded(zeile.Abgabeart, 3);
    r += zeros(2);
    r += QString::number(zeile.Datum.year()).rightJustified(4, u'0');
    r += blanks(42) + zeros(8) + blanks(16);
    r += Amount(zeile.Betrag);
    r += nullBetrag;
    r += zeros(2) + blanks(27);
    r += QuyYYYYMMDD(zeile.FaelligAm);
    r += zeros(88);
    r += Amount(zeile.Betrag) + nullBetrag.repeated(11);
    r += nullBetrag.repeated(12);
    r += zeros(44) + blanks(6) + zeros(5) + blanks(17) + zeros(108);
    r += textBlock(zeile);
    r += blanks(179);
    QuyCheckStringLength(kModul, r, RecordWidth);
    return r;
}

} // namespace btsn
