#pragma once

#include <QString>

// Tells that the window of the function with this caption is not part of this program version,
// so that no menu entry or action stays silent.
void QuyNochNichtVerfuegbar(const QString& caption);
