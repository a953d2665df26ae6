#pragma once

#include <QString>

class QStatusBar;

// Puts the text into the first label of the bar, adding one when the bar has none.
void QuyStatusBarText(QStatusBar* statusBar, const QString& text);
