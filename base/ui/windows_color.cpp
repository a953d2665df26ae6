/*
 * Converts between stored 0x00BBGGRR integers and QColor. A value whose top byte is FF names a
 * system colour: its low byte is an index, looked up in the application's palette first and in
 * SystemDefaults second. Other values are split into their bytes directly.
 */
#include "base/ui/windows_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr quint32 SystemColorFlag = 0xFF000000u;

QColor fromBgr(quint32 bgr)
{
    // 0xD1B499 gives red 0x99 (153), green 0xB4 (180) and blue 0xD1 (209).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The classic default of each system colour, 0x00BBGGRR by index.
constexpr quint32 SystemDefaults[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

// The palette role standing in for a system colour, where Qt has one.
bool paletteColor(int index, QColor& color)
{
    const QPalette palette = QGuiApplication::palette();
    const auto role = [&](QPalette::ColorRole r) {
        color = palette.color(QPalette::Active, r);
        return true;
    };
    switch (index) {
    case 5:
        return role(QPalette::Base); // clWindow
    case 8:
        return role(QPalette::Text); // clWindowText
    case 13:
        return role(QPalette::Highlight); // clHighlight
    case 14:
        return role(QPalette::HighlightedText); // clHighlightText
    case 15:
        return role(QPalette::Button); // clBtnFace
    case 16:
        return role(QPalette::Mid); // clBtnShadow
    case 17:                        // clGrayText
        // The one role taken from the Disabled group, so the lambda, which reads Active, does not
        // fit.
        color = palette.color(QPalette::Disabled, QPalette::Text);
        return true;
    case 18:
        return role(QPalette::ButtonText); // clBtnText
    case 20:
        return role(QPalette::Light); // clBtnHighlight
    case 21:
        return role(QPalette::Shadow); // cl3DDkShadow
    case 22:
        return role(QPalette::Midlight); // cl3DLight
    case 23:
        return role(QPalette::ToolTipText); // clInfoText
    case 24:
        return role(QPalette::ToolTipBase); // clInfoBk
    case 26:
        return role(QPalette::Link); // clHotLight
    default:
        return false;
    }
}

} // namespace

QColor QuyColorToQColor(int color)
{
    const quint32 value = quint32(color);
    if ((value & SystemColorFlag) == SystemColorFlag) {
        const int index = int(value & 0xFF);
        QColor result;
        // Without an application object there is no palette to ask, and the table answers alone.
        if (qGuiApp && paletteColor(index, result))
            return result;
        // The table covers 0 to 30; a higher index gives an invalid colour.
        if (index < int(std::size(SystemDefaults)))
            return fromBgr(SystemDefaults[index]);
        return QColor();
    }
    if (value > 0xFFFFFF)
        return QColor(); // clNone, clDefault
    return fromBgr(value);
}

// Alpha is dropped. A system colour read by QuyColorToQColor comes back as plain RGB, not as its
// index, and an invalid colour becomes 0, which is black.
int QuyQColorToColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
