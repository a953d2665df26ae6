#pragma once

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// The text and paragraph styles of the generated report pages, by the numbers the page code
// uses. Text styles: 0 normal, 1 heading (bold blue), 2 subheading (bold navy), 3 keywords
// (italic maroon), 4 and 5 jumps (underlined green), 6 URL (underlined blue), 7 "Fuss" (8 pt,
// the printed header and footer), 8 white on red, 9 the host's own font, 10 Courier New 12 pt.
// Paragraph styles: 0 normal, 1 centred, 2 "Drittel" (tab stops at 0 left, 150 centred, 300
// right), 3 right-aligned. Arial and Courier New are asked for; the system substitutes its
// fonts for them.
class TQuyrvStyles
{
public:
    static constexpr int kTextStyleCount = 11;
    static constexpr int kParaStyleCount = 4;

    // Style 9 takes the font's family and size.
    explicit TQuyrvStyles(const QFont& windowsDefault = QFont());

    QTextCharFormat TextStyle(int number) const;
    QTextBlockFormat ParaStyle(int number) const;
    static bool IsLinkStyle(int number) { return number >= 4 && number <= 6; }

private:
    QFont windowsDefault_;
};
