/*
 * Checks input before saving and tells the user what is wrong, mostly moving the focus to the
 * control. The results do not share one meaning: the Check...Filled functions return true when the
 * input is missing or too long, while CheckVonBis and the Kontoinhaber checks return true when all
 * is well. Look at the function before negating a result.
 */
#include "services/tools/tools_checks.h"

#include "base/dates/date_format.h"
#include "base/fb/abstract_data_set.h"
#include "base/fb/field.h"
#include "base/message_boxes.h"
#include "base/dates/program_date.h"
#include "base/banking/sepa_text.h"
#include "base/ui/ui_layout.h"

#include <QDateEdit>
#include <QLineEdit>

namespace {

// The message in CheckKontoinhaber names the 27 as fixed text and has to change with it.
constexpr int KontoinhaberLaenge = 27;

} // namespace

void ShowFieldRequired(const QString& caption, QWidget* control)
{
    QuyInfoBoxFmt(QStringLiteral("Das Feld %s muss ausgefüllt werden."), {caption});
    QuyFocusControl(control);
}

// The text is not trimmed, so a field holding blanks counts as filled, unlike in CheckEditFilled.
bool CheckFieldFilled(const fb::Field& field, const QString& caption, QWidget* control)
{
    if (!field.asString().isEmpty())
        return false;
    ShowFieldRequired(caption, control);
    return true;
}

// An amount of 0 counts as missing; a negative one counts as filled.
bool CheckCurrencyFieldFilled(const fb::Field& field, const QString& caption, QWidget* control)
{
    if (field.asCurrency() != Currency())
        return false;
    ShowFieldRequired(caption, control);
    return true;
}

// A maxLength of 0 or less means no limit. The length is taken from the untrimmed text, so
// trailing blanks count.
bool CheckEditFilled(const QString& caption, QLineEdit* edit, int maxLength)
{
    const QString text = edit->text();
    if (text.trimmed().isEmpty()) {
        ShowFieldRequired(caption, edit);
        return true;
    }
    if (maxLength > 0 && text.size() > maxLength) {
        QuyInfoBoxFmt(QStringLiteral("Das Feld %s darf nicht länger als %d sein."),
                      {caption, maxLength});
        QuyFocusControl(edit);
        return true;
    }
    return false;
}

// A date whose TDateTime value is 0 or less counts as not filled.
bool CheckDateEditFilled(const QString& caption, QDateEdit* edit)
{
    if (TDateTime::fromQDate(edit->date()).value() > 0)
        return false;
    ShowFieldRequired(caption, edit);
    return true;
}

// True means the range is valid. Equal dates fail, as does a von value of 0 or less.
bool CheckVonBis(const QString& caption, const fb::Field& von, const fb::Field& bis,
                 QWidget* control)
{
    const TDateTime from = von.asDateTime();
    if (from.value() > 0 && from < bis.asDateTime())
        return true;
    QuyInfoBoxFmt(QStringLiteral("Das von-Datum muss kleiner als das bis-Datum sein. (%s)"),
                  {caption});
    QuyFocusControl(control);
    return false;
}

// Returns false when it has changed the text. The comparison uses the trimmed text, so surrounding
// blanks alone are no change and stay in place. The cut follows the conversion, so the limit holds
// for the converted text.
bool CheckKontoinhaber(QString& kontoinhaber, bool showMessage)
{
    const QString trimmed = kontoinhaber.trimmed();
    if (trimmed.isEmpty())
        return true;
    const QString reduced = SEPAText(trimmed).left(KontoinhaberLaenge);
    if (reduced == trimmed)
        return true;
    kontoinhaber = reduced;
    if (showMessage)
        QuyInfoBoxFmt(QStringLiteral("Der Kontoinhaber wurde geändert (max. 27 Zeichen, ohne "
                                     "Umlaute) auf: %s"),
                      {reduced});
    return false;
}

// Writes back just when the text changed, and puts the data set into edit mode first if needed.
// Posting is left to the caller.
bool CheckKontoinhaberField(fb::Field& field, QWidget* control)
{
    QString text = field.asString();
    const QString before = text;
    const bool ok = CheckKontoinhaber(text, true);
    if (text != before) {
        if (fb::AbstractDataSet* dataSet = field.dataSet(); dataSet && !dataSet->editing())
            dataSet->edit();
        field.setAsString(text);
        QuyFocusControl(control);
    }
    return ok;
}

// True means the caller must not go on. TDateTime counts in days, so 1.0 is 24 hours: a backup 12
// hours old (0.5) is enough, one exactly a day old is not.
bool DatensicherungErforderlich(TDateTime letzteSicherung)
{
    if (QuySystemNow().value() - letzteSicherung.value() < 1.0)
        return false;
    QString text;
    if (letzteSicherung.value() > 0)
        text = QStringLiteral("Die letzte Datensicherung wurde am %1 um %2 durchgeführt.\r")
                   .arg(QuyDateToStr(letzteSicherung),
                        letzteSicherung.toQDateTime().time().toString(QStringLiteral("hh:mm:ss")));
    QuyInfoBox(text + QStringLiteral("Um diese Operation durchzuführen,\rmüssen Sie zuerst eine "
                                     "aktuelle Datensicherung erstellen."));
    return true;
}
