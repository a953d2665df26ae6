#include "base/color_names.h"

#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"

namespace {

struct NamedColor
{
    QStringView name;
    int value;
};

constexpr int SystemColor = int(0xFF000000u);

// The identifiers of the classic colour constants.
constexpr NamedColor ColorIdents[] = {
    {u"clBlack", 0x000000},
    {u"clMaroon", 0x000080},
    {u"clGreen", 0x008000},
    {u"clOlive", 0x008080},
    {u"clNavy", 0x800000},
    {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},
    {u"clGray", 0x808080},
    {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},
    {u"clLime", 0x00FF00},
    {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},
    {u"clFuchsia", 0xFF00FF},
    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF},
    {u"clMoneyGreen", 0xC0DCC0},
    {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF},
    {u"clMedGray", 0xA4A0A0},
    {u"clScrollBar", SystemColor | 0},
    {u"clBackground", SystemColor | 1},
    {u"clActiveCaption", SystemColor | 2},
    {u"clInactiveCaption", SystemColor | 3},
    {u"clMenu", SystemColor | 4},
    {u"clWindow", SystemColor | 5},
    {u"clWindowFrame", SystemColor | 6},
    {u"clMenuText", SystemColor | 7},
    {u"clWindowText", SystemColor | 8},
    {u"clCaptionText", SystemColor | 9},
    {u"clActiveBorder", SystemColor | 10},
    {u"clInactiveBorder", SystemColor | 11},
    {u"clAppWorkSpace", SystemColor | 12},
    {u"clHighlight", SystemColor | 13},
    {u"clHighlightText", SystemColor | 14},
    {u"clBtnFace", SystemColor | 15},
    {u"clBtnShadow", SystemColor | 16},
    {u"clGrayText", SystemColor | 17},
    {u"clBtnText", SystemColor | 18},
    {u"clInactiveCaptionText", SystemColor | 19},
    {u"clBtnHighlight", SystemColor | 20},
    {u"cl3DDkShadow", SystemColor | 21},
    {u"cl3DLight", SystemColor | 22},
    {u"clInfoText", SystemColor | 23},
    {u"clInfoBk", SystemColor | 24},
    {u"clHotLight", SystemColor | 26},
    {u"clGradientActiveCaption", SystemColor | 27},
    {u"clGradientInactiveCaption", SystemColor | 28},
    {u"clMenuHighlight", SystemColor | 29},
    {u"clMenuBar", SystemColor | 30},
    {u"clNone", 0x1FFFFFFF},
    {u"clDefault", 0x20000000},
};

// The names of QuyColorNameToColor, without "cl".
constexpr NamedColor ShortNames[] = {
    {u"RED", 0x0000FF},     {u"GREEN", 0x008000}, {u"BLUE", 0xFF0000},   {u"SILVER", 0xC0C0C0},
    {u"BLACK", 0x000000},   {u"WHITE", 0xFFFFFF}, {u"AQUA", 0xFFFF00},   {u"YELLOW", 0x00FFFF},
    {u"MAROON", 0x000080},  {u"OLIVE", 0x008080}, {u"NAVY", 0x800000},   {u"PURPLE", 0x800080},
    {u"TEAL", 0x808000},    {u"GRAY", 0x808080},  {u"LTGRAY", 0xC0C0C0}, {u"DKGRAY", 0x808080},
    {u"FUCHSIA", 0xFF00FF}, {u"LIME", 0x00FF00},  {u"BLUE2", 0xA56E3A},
};

// The CSS colour keywords, as 0xRRGGBB.
constexpr NamedColor WebColors[] = {
    {u"aliceblue", 0xF0F8FF},
    {u"antiquewhite", 0xFAEBD7},
    {u"aqua", 0x00FFFF},
    {u"aquamarine", 0x7FFFD4},
    {u"azure", 0xF0FFFF},
    {u"beige", 0xF5F5DC},
    {u"bisque", 0xFFE4C4},
    {u"black", 0x000000},
    {u"blanchedalmond", 0xFFEBCD},
    {u"blue", 0x0000FF},
    {u"blueviolet", 0x8A2BE2},
    {u"brown", 0xA52A2A},
    {u"burlywood", 0xDEB887},
    {u"cadetblue", 0x5F9EA0},
    {u"chartreuse", 0x7FFF00},
    {u"chocolate", 0xD2691E},
    {u"coral", 0xFF7F50},
    {u"cornflowerblue", 0x6495ED},
    {u"cornsilk", 0xFFF8DC},
    {u"crimson", 0xDC143C},
    {u"cyan", 0x00FFFF},
    {u"darkblue", 0x00008B},
    {u"darkcyan", 0x008B8B},
    {u"darkgoldenrod", 0xB8860B},
    {u"darkgray", 0xA9A9A9},
    {u"darkgreen", 0x006400},
    {u"darkkhaki", 0xBDB76B},
    {u"darkmagenta", 0x8B008B},
    {u"darkolivegreen", 0x556B2F},
    {u"darkorange", 0xFF8C00},
    {u"darkorchid", 0x9932CC},
    {u"darkred", 0x8B0000},
    {u"darksalmon", 0xE9967A},
    {u"darkseagreen", 0x8FBC8F},
    {u"darkslateblue", 0x483D8B},
    {u"darkslategray", 0x2F4F4F},
    {u"darkturquoise", 0x00CED1},
    {u"darkviolet", 0x9400D3},
    {u"deeppink", 0xFF1493},
    {u"deepskyblue", 0x00BFFF},
    {u"dimgray", 0x696969},
    {u"dodgerblue", 0x1E90FF},
    {u"firebrick", 0xB22222},
    {u"floralwhite", 0xFFFAF0},
    {u"forestgreen", 0x228B22},
    {u"fuchsia", 0xFF00FF},
    {u"gainsboro", 0xDCDCDC},
    {u"ghostwhite", 0xF8F8FF},
    {u"gold", 0xFFD700},
    {u"goldenrod", 0xDAA520},
    {u"gray", 0x808080},
    {u"green", 0x008000},
    {u"greenyellow", 0xADFF2F},
    {u"honeydew", 0xF0FFF0},
    {u"hotpink", 0xFF69B4},
    {u"indianred", 0xCD5C5C},
    {u"indigo", 0x4B0082},
    {u"ivory", 0xFFFFF0},
    {u"khaki", 0xF0E68C},
    {u"lavender", 0xE6E6FA},
    {u"lavenderblush", 0xFFF0F5},
    {u"lawngreen", 0x7CFC00},
    {u"lemonchiffon", 0xFFFACD},
    {u"lightblue", 0xADD8E6},
    {u"lightcoral", 0xF08080},
    {u"lightcyan", 0xE0FFFF},
    {u"lightgoldenrodyellow", 0xFAFAD2},
    {u"lightgreen", 0x90EE90},
    {u"lightgrey", 0xD3D3D3},
    {u"lightpink", 0xFFB6C1},
    {u"lightsalmon", 0xFFA07A},
    {u"lightseagreen", 0x20B2AA},
    {u"lightskyblue", 0x87CEFA},
    {u"lightslategray", 0x778899},
    {u"lightsteelblue", 0xB0C4DE},
    {u"lightyellow", 0xFFFFE0},
    {u"lime", 0x00FF00},
    {u"limegreen", 0x32CD32},
    {u"linen", 0xFAF0E6},
    {u"magenta", 0xFF00FF},
    {u"maroon", 0x800000},
    {u"mediumaquamarine", 0x66CDAA},
    {u"mediumblue", 0x0000CD},
    {u"mediumorchid", 0xBA55D3},
    {u"mediumpurple", 0x9370DB},
    {u"mediumseagreen", 0x3CB371},
    {u"mediumslateblue", 0x7B68EE},
    {u"mediumspringgreen", 0x00FA9A},
    {u"mediumturquoise", 0x48D1CC},
    {u"mediumvioletred", 0xC71585},
    {u"midnightblue", 0x191970},
    {u"mintcream", 0xF5FFFA},
    {u"mistyrose", 0xFFE4E1},
    {u"moccasin", 0xFFE4B5},
    {u"navajowhite", 0xFFDEAD},
    {u"navy", 0x000080},
    {u"oldlace", 0xFDF5E6},
    {u"olive", 0x808000},
    {u"olivedrab", 0x6B8E23},
    {u"orange", 0xFFA500},
    {u"orangered", 0xFF4500},
    {u"orchid", 0xDA70D6},
    {u"palegoldenrod", 0xEEE8AA},
    {u"palegreen", 0x98FB98},
    {u"paleturquoise", 0xAFEEEE},
    {u"palevioletred", 0xDB7093},
    {u"papayawhip", 0xFFEFD5},
    {u"peachpuff", 0xFFDAB9},
    {u"peru", 0xCD853F},
    {u"pink", 0xFFC0CB},
    {u"plum", 0xDDA0DD},
    {u"powderblue", 0xB0E0E6},
    {u"purple", 0x800080},
    {u"red", 0xFF0000},
    {u"rosybrown", 0xBC8F8F},
    {u"royalblue", 0x4169E1},
    {u"saddlebrown", 0x8B4513},
    {u"salmon", 0xFA8072},
    {u"sandybrown", 0xF4A460},
    {u"seagreen", 0x2E8B57},
    {u"seashell", 0xFFF5EE},
    {u"sienna", 0xA0522D},
    {u"silver", 0xC0C0C0},
    {u"skyblue", 0x87CEEB},
    {u"slateblue", 0x6A5ACD},
    {u"slategray", 0x708090},
    {u"snow", 0xFFFAFA},
    {u"springgreen", 0x00FF7F},
    {u"steelblue", 0x4682B4},
    {u"tan", 0xD2B48C},
    {u"teal", 0x008080},
    {u"thistle", 0xD8BFD8},
    {u"tomato", 0xFF6347},
    {u"turquoise", 0x40E0D0},
    {u"violet", 0xEE82EE},
    {u"wheat", 0xF5DEB3},
    {u"white", 0xFFFFFF},
    {u"whitesmoke", 0xF5F5F5},
    {u"yellow", 0xFFFF00},
    {u"yellowgreen", 0x9ACD32},
};

int fromRgb(int rgb)
{
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// A pair of hexadecimal digits, or -1.
int hexPair(const QString& text, qsizetype at)
{
    const QString pair = text.mid(at, 2);
    return pair.size() == 2 ? QuyTryStrToInt(QString(QLatin1Char('$') + pair)).value_or(-1) : -1;
}

} // namespace

int QuyStringToColorDef(const QString& text, int defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    for (const NamedColor& c : ColorIdents)
        if (c.name.compare(text, Qt::CaseInsensitive) == 0)
            return c.value;
    return QuyTryStrToInt(text).value_or(defaultValue);
}

int QuyWebColorByName(const QString& name)
{
    for (const NamedColor& c : WebColors)
        if (c.name == name)
            return fromRgb(c.value);
    return 0;
}

int QuyHtmlColorToColor(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('#')) ? 1 : 0;
    const int red = hexPair(text, start);
    const int green = hexPair(text, start + 2);
    const int blue = hexPair(text, start + 4);
    if (red < 0 || green < 0 || blue < 0)
        return QuyWebColorByName(QuyLowerCase(text));
    return red + green * 256 + blue * 65536;
}

int QuyColorNameToColor(const QString& text, int defaultValue)
{
    if (QuyIsInteger(text))
        return QuyTryStrToInt(text).value_or(defaultValue);
    QString name = QuyUpperCase(text);
    if (name.startsWith(QLatin1String("CL")))
        name.remove(0, 2);
    for (const NamedColor& c : ShortNames)
        if (c.name == name)
            return c.value;
    return defaultValue;
}

QString QuyColorToString(int color)
{
    for (const NamedColor& c : ColorIdents)
        if (c.value == color)
            return c.name.toString();
    return QLatin1Char('$') + QString::number(quint32(color), 16).toUpper().rightJustified(8, u'0');
}
