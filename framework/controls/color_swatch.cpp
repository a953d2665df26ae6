/*
 * Paints a colour field in layers: the filled area, a box for the caption, the caption clipped to
 * that box, and the focus frame on top.
 */
#include "framework/controls/color_swatch.h"

#include "base/ui/contrast_color.h"

#include <QFontMetrics>
#include <QPainter>

QRect QuyShrinkRect(const QRect& rect, int n)
{
    return rect.adjusted(n, n, -n, -n);
}

void QuyDrawColorSwatch(QPainter* painter, const QRect& rect, const QString& caption, bool focus,
                        const QColor& color)
{
    if (!painter)
        return;
    painter->save();
    painter->fillRect(QuyShrinkRect(rect, 2), color);

    const QFontMetrics metrics(painter->font());
    // The 4 extra pixels leave a margin of 2 on each side, matching the offset of 2 at which the
    // text is drawn.
    const int w = metrics.horizontalAdvance(caption) + 4;
    const int h = metrics.height() + 4;
    const QRect box(rect.left() + (rect.right() - w) / 2, rect.top() + (rect.height() - h) / 2, w,
                    h);
    painter->fillRect(box, color);
    painter->setPen(QuyContrastColor(color, 159));
    painter->setClipRect(box);
    painter->drawText(box.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption);
    // The focus frame lies outside the caption box and would be cut off if the clipping stayed on.
    painter->setClipping(false);

    if (focus) {
        painter->setPen(QPen(Qt::blue, 4));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QuyShrinkRect(rect, 1).adjusted(0, 1, 0, 0));
    }
    painter->restore();
}
