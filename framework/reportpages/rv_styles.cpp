/*
 * Turns style numbers into Qt character and paragraph formats. Each call starts from an empty
 * format and sets only what the style needs, so the results are independent of each other. The one
 * piece of state is the font given to the constructor, which only text style 9 reads.
 */
#include "framework/reportpages/rv_styles.h"

#include <QList>
#include <QTextOption>

TQuyrvStyles::TQuyrvStyles(const QFont& windowsDefault) : windowsDefault_(windowsDefault) {}

QTextCharFormat TQuyrvStyles::TextStyle(int number) const
{
    QTextCharFormat format;
    // Set before the switch as the common family; styles 9 and 10 replace it, the others add to
    // it.
    format.setFontFamilies({QStringLiteral("Arial")});
    switch (number) {
    case 1:
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(Qt::blue));
        break;
    case 2:
        format.setFontWeight(QFont::Bold);
        format.setForeground(QColor(0x00, 0x00, 0x80));
        break;
    case 3:
        format.setFontItalic(true);
        format.setForeground(QColor(0x80, 0x00, 0x00));
        break;
    case 4:
    case 5:
        format.setFontUnderline(true);
        format.setForeground(QColor(0x00, 0x80, 0x00));
        break;
    case 6:
        format.setFontUnderline(true);
        format.setForeground(QColor(Qt::blue));
        break;
    case 7:
        // Only styles 7, 9 and 10 can set a size; with the rest the document's default font
        // decides.
        format.setFontPointSize(8);
        break;
    case 8:
        format.setForeground(QColor(Qt::white));
        format.setBackground(QColor(Qt::red));
        break;
    case 9:
        format.setFontFamilies({windowsDefault_.family()});
        // A font sized in pixels reports a point size of -1; the format then carries no size.
        if (windowsDefault_.pointSizeF() > 0)
            format.setFontPointSize(windowsDefault_.pointSizeF());
        break;
    case 10:
        format.setFontFamilies({QStringLiteral("Courier New")});
        format.setFontPointSize(12);
        break;
    // Style 0 and unknown numbers end here as plain Arial.
    default:
        break;
    }
    return format;
}

QTextBlockFormat TQuyrvStyles::ParaStyle(int number) const
{
    QTextBlockFormat format;
    switch (number) {
    case 1:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 2:
        // No alignment is set here, and Qt reads an unset one as left.
        format.setTabPositions({QTextOption::Tab(0, QTextOption::LeftTab),
                                QTextOption::Tab(150, QTextOption::CenterTab),
                                QTextOption::Tab(300, QTextOption::RightTab)});
        break;
    case 3:
        format.setAlignment(Qt::AlignRight);
        break;
    default:
        format.setAlignment(Qt::AlignLeft);
        break;
    }
    return format;
}
