/*
 * Weighs the channels to choose a text colour: bright green alone scores 2 and gets black, bright
 * blue alone gets white.
 */
#include "base/ui/contrast_color.h"

QColor QuyContrastColor(const QColor& background, int threshold)
{
    int count = 0;
    if (background.blue() > threshold)
        count += 1;
    if (background.green() > threshold)
        count += 2;
    if (background.red() > threshold)
        count += 1;
    return count <= 1 ? QColor(Qt::white) : QColor(Qt::black);
}
