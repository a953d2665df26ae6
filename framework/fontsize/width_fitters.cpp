/*
 * Works out widths from caption text in the font in use, and sets widths and heights so that they
 * last inside a Qt layout too. A fitter measures the text without mnemonic marks, adds room around
 * it and passes the result to QuySetControlWidth; while sizing is off it returns the present
 * width. The two size setters do not check the switch, so their callers do.
 */
#include "framework/fontsize/width_fitters.h"

#include "framework/controls/radio_group.h"
#include "framework/fontsize/font_sizing.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace {

// One line of the caption, without the mnemonic marks.
int captionWidth(const QFont& font, QString text)
{
    text.remove(QLatin1Char('&'));
    return QFontMetrics(font).horizontalAdvance(text);
}

int padOf(const QFont& font)
{
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() is -1. A
    // 16-pixel font gives 16 / 5 + 8 = 11.
    return std::abs(QFontInfo(font).pixelSize()) / 5 + 8;
}

int fitButton(QAbstractButton* button, const QFont& font, int minWidth)
{
    const int width = std::max(minWidth, padOf(font) + captionWidth(font, button->text()));
    QuySetControlWidth(button, width);
    return width;
}

} // namespace

bool QuyInParentLayout(const QWidget* control)
{
    // A parent with a layout may still hold children placed by hand; indexOf gives -1 for those.
    const QWidget* parent = control->parentWidget();
    return parent && parent->layout() &&
           parent->layout()->indexOf(const_cast<QWidget*>(control)) >= 0;
}

void QuySetControlWidth(QWidget* control, int width)
{
    // Resizing is enough for a control placed by hand. A layout would undo it on its next pass, so
    // there the size limits are set too.
    control->resize(width, control->height());
    if (!QuyInParentLayout(control))
        return;
    // A control of fixed size stays fixed, at the new size.
    if (control->minimumWidth() == control->maximumWidth())
        control->setFixedWidth(width);
    else
        control->setMinimumWidth(width);
}

void QuySetControlHeight(QWidget* control, int height)
{
    control->resize(control->width(), height);
    if (!QuyInParentLayout(control))
        return;
    if (control->minimumHeight() == control->maximumHeight())
        control->setFixedHeight(height);
    else
        control->setMinimumHeight(height);
}

int QuyFontPad(const QWidget* control)
{
    return padOf(control->font());
}

int QuyFitButtonWidth(QPushButton* button, int minWidth)
{
    if (!FontSizingEnabled())
        return button->width();
    return fitButton(button, button->font(), minWidth);
}

int QuyFitSpeedButtonWidth(QToolButton* button, int minWidth)
{
    if (!FontSizingEnabled())
        return button->width();
    // A speed button draws with its parent's font.
    const QWidget* parent = button->parentWidget();
    return fitButton(button, parent ? parent->font() : button->font(), minWidth);
}

int QuyFitBitBtnWidth(QPushButton* button, int minWidth)
{
    if (!FontSizingEnabled())
        return button->width();
    return fitButton(button, button->font(), minWidth);
}

int QuyFitCheckBoxWidth(QCheckBox* box)
{
    if (!FontSizingEnabled())
        return box->width();
    const int width = captionWidth(box->font(), box->text()) + QuyFontPad(box) + 20;
    QuySetControlWidth(box, width);
    return width;
}

int QuyFitLabelWidth(QLabel* label)
{
    if (!FontSizingEnabled())
        return label->width();
    const QWidget* parent = label->parentWidget();
    const QFont& font = parent ? parent->font() : label->font();
    // A label never gets narrower here, unlike in QuyFitCxLabelWidth, which sets the measured
    // width as it is.
    const int width = std::max(label->width(), padOf(font) + captionWidth(font, label->text()));
    QuySetControlWidth(label, width);
    return width;
}

int QuyFitCxLabelWidth(QLabel* label)
{
    if (!FontSizingEnabled())
        return label->width();
    const int width = captionWidth(label->font(), label->text()) + QuyFontPad(label) + 16;
    QuySetControlWidth(label, width);
    return width;
}

int QuyFitRadioGroupWidth(TRadioGroup* group)
{
    if (!FontSizingEnabled())
        return group->width();
    int widest = 0;
    for (const QString& item : group->Items())
        widest = std::max(widest, captionWidth(group->font(), item));
    // Each column gets the room of the longest item: 2 columns with 60 pixels of text need 2 × (60
    // + 40) = 200. A wider group keeps its width.
    const int width = std::max(group->width(), group->Columns() * (widest + 40));
    QuySetControlWidth(group, width);
    return width;
}

int QuyFitDateEditWidth(QWidget* edit)
{
    if (!FontSizingEnabled())
        return edit->width();
    // A fixed sample date is measured, so the width does not depend on the date shown.
    const int width =
        captionWidth(edit->font(), QStringLiteral("01.01.2018")) + QuyFontPad(edit) + 16;
    QuySetControlWidth(edit, width);
    return width;
}

void QuySetHintFromCaption(QWidget* control)
{
    // A tooltip already set wins, and kinds other than check boxes and group boxes get none.
    if (!control->toolTip().isEmpty())
        return;
    if (auto* box = qobject_cast<QCheckBox*>(control))
        control->setToolTip(box->text());
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        control->setToolTip(group->title());
}
