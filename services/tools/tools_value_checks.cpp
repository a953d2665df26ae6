/*
 * Checks an account holder and the age of the last backup, and tells the user the outcome in a
 * message box where needed.
 */
#include "services/tools/tools_value_checks.h"

#include "base/banking/sepa_text.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/message_boxes.h"

namespace {

constexpr int KontoinhaberLaenge = 27;

} // namespace

bool CheckKontoinhaber(QString& kontoinhaber, bool showMessage)
{
    const QString trimmed = kontoinhaber.trimmed();
    if (trimmed.isEmpty())
        return true;
    // Cutting comes after the conversion, since an umlaut grows to two letters and could push the
    // text past the limit again.
    const QString reduced = SEPAText(trimmed).left(KontoinhaberLaenge);
    // The comparison is with the trimmed text, so outer blanks alone give true and leave the
    // caller's string as it is.
    if (reduced == trimmed)
        return true;
    kontoinhaber = reduced;
    if (showMessage)
        QuyInfoBoxFmt(QStringLiteral("Der Kontoinhaber wurde geändert (max. 27 Zeichen, ohne "
                                     "Umlaute) auf: %s"),
                      {reduced});
    return false;
}

bool DatensicherungErforderlich(TDateTime letzteSicherung)
{
    // Date values count in days, so 1.0 is 24 hours.
    if (QuySystemNow().value() - letzteSicherung.value() < 1.0)
        return false;
    QString text;
    // Without a positive date the sentence about the last backup is left out.
    if (letzteSicherung.value() > 0)
        text = QStringLiteral("Die letzte Datensicherung wurde am %1 um %2 durchgeführt.\r")
                   .arg(QuyDateToStr(letzteSicherung),
                        letzteSicherung.toQDateTime().time().toString(QStringLiteral("hh:mm:ss")));
    QuyInfoBox(text + QStringLiteral("Um diese Operation durchzuführen,\rmüssen Sie zuerst eine "
                                     "aktuelle Datensicherung erstellen."));
    return true;
}
