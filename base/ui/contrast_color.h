#pragma once

#include <QColor>

// Black or white text for a background: channels brighter than the threshold (0 to 255) count,
// green twice; fewer than two counts give white.
QColor QuyContrastColor(const QColor& background, int threshold);
