/*
 * Shows an information box naming the unavailable function; "&" shortcut marks are removed, so
 * "&Info" appears as "Info".
 */
#include "cashbook/main/not_yet_box.h"

#include "base/message_boxes.h"

void QuyNochNichtVerfuegbar(const QString& caption)
{
    QString shown = caption;
    shown.remove(QLatin1Char('&'));
    QuyInfoBox(QStringLiteral("Die Funktion \"%1\"\rist in dieser Programmversion noch nicht "
                              "verfügbar.")
                   .arg(shown));
}
