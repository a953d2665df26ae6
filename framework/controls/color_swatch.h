#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// The drawing behind the colour buttons: a rectangle filled with a colour and its caption
// centred in a readable contrast colour.

// The rectangle moved in by n on every side.
QRect QuyShrinkRect(const QRect& rect, int n);
// Fills the rectangle (shrunk by 2) with the colour and centres the caption in black or white;
// with focus a blue frame follows the edge. Nothing without a painter; pen and brush are restored.
void QuyDrawColorSwatch(QPainter* painter, const QRect& rect, const QString& caption, bool focus,
                        const QColor& color);
