/*
 * Turns a report font, kept under its Windows name and in points, into the QFont that texts are
 * measured and drawn with. QuyReportQFont takes the family from QuyReportFontFamily and works out
 * a whole pixel size in hundredths of a millimetre. The symbol fonts need a second step: their
 * replacement family has the glyphs at Unicode positions, so a text must go through
 * QuySymbolFontText as well. Font names are compared trimmed and in capitals.
 */
#include "framework/report/report_font.h"

#include <QHash>
#include <cmath>

namespace {

QString upper(const QString& text)
{
    return text.trimmed().toUpper();
}

// Codes of the symbol fonts that the glyph routines and the rich-text bullets use.
const QHash<QChar, QChar>& wingdingsCodes()
{
    // Code 0xD8 stands in both tables with different results, an arrowhead here and the not sign
    // in symbolCodes, so the two cannot be merged.
    static const QHash<QChar, QChar> codes{
        {QChar(0x71), QChar(0x2751)}, // shadowed square
        {QChar(0x6C), QChar(0x25CF)}, // black circle
        {QChar(0x6E), QChar(0x25A0)}, // black square
        {QChar(0x9F), QChar(0x2022)}, // bullet
        {QChar(0xA7), QChar(0x25AA)}, // small black square
        {QChar(0xA8), QChar(0x25FB)}, // white medium square
        {QChar(0xD8), QChar(0x27A2)}, // arrowhead
        {QChar(0xFC), QChar(0x2714)}, // check mark
        {QChar(0xFD), QChar(0x2612)}, // ballot box with X
        {QChar(0xFE), QChar(0x2611)}, // ballot box with check
    };
    return codes;
}

const QHash<QChar, QChar>& symbolCodes()
{
    static const QHash<QChar, QChar> codes{
        {QChar(0xB7), QChar(0x2022)}, // bullet
        {QChar(0xB8), QChar(0x00F7)}, // division sign
        {QChar(0xC6), QChar(0x2205)}, // empty set
        {QChar(0xD8), QChar(0x00AC)}, // not sign
        {QChar(0xDE), QChar(0x21D2)}, // double arrow right
    };
    return codes;
}

} // namespace

QString QuyReportFontFamily(const QString& windowsName)
{
    static const QHash<QString, QString> families{
        {QStringLiteral("ARIAL"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("TIMES NEW ROMAN"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("COURIER NEW"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("TAHOMA"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("MS SANS SERIF"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("WINGDINGS"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("SYMBOL"), QStringLiteral("DejaVu Sans")},
    };
    // A name without an entry comes back exactly as given, with its case and blanks; " arial "
    // still finds "Liberation Sans".
    return families.value(upper(windowsName), windowsName);
}

bool QuyIsSymbolFont(const QString& windowsName)
{
    const QString name = upper(windowsName);
    return name == QLatin1String("WINGDINGS") || name == QLatin1String("SYMBOL");
}

QString QuySymbolFontText(const QString& windowsName, const QString& text)
{
    const QString name = upper(windowsName);
    const QHash<QChar, QChar>* codes = nullptr;
    if (name == QLatin1String("WINGDINGS"))
        codes = &wingdingsCodes();
    else if (name == QLatin1String("SYMBOL"))
        codes = &symbolCodes();
    if (!codes)
        return text;
    QString result = text;
    // A character without an entry keeps its own value, so blanks pass through and the length of
    // the text does not change.
    for (QChar& c : result)
        c = codes->value(c, c);
    return result;
}

QFont QuyReportQFont(const ReportFont& font)
{
    QFont qfont(QuyReportFontFamily(font.name));
    const bool small = font.superscript || font.subscript;
    // A size of zero or less counts as 10 points.
    const double points = font.size > 0 ? font.size : 10;
    // 10 pt are 3.528 mm, which gives 353 pixels at 100 units per millimetre; as superscript they
    // are 2.352 mm and 235 pixels.
    const double mm = points * 25.4 / 72.0 * (small ? 2.0 / 3.0 : 1.0);
    // Qt accepts only pixel sizes above zero, so a tiny size is held at 1.
    qfont.setPixelSize(std::max(1, int(std::lround(mm * kReportFontUnitsPerMm))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(false);
    qfont.setStyleStrategy(QFont::PreferOutline);
    return qfont;
}
