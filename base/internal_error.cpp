/*
 * Builds the texts for internal errors and ends the failed action by an exception. The date and
 * length checks and QuyRaiseNotAssigned go through QuyRaiseInternalError; the two abort routines
 * show their box and throw QuyAbort, without a copy in the clipboard.
 */
#include "base/internal_error.h"

#include "base/clipboard.h"
#include "base/errors.h"
#include "base/message_boxes.h"
#include "base/message_mask.h"
#include "base/shown_errors.h"

#include <QCoreApplication>

namespace {

QString moduleLine(const QString& module)
{
    return QStringLiteral("Interner Fehler im Modul [") + module + QLatin1Char(']');
}

} // namespace

QString QuyInternalErrorText(const QString& module, const QString& text)
{
    return moduleLine(module) + QStringLiteral("\r\r") + text + QStringLiteral("\r\r") +
           QStringLiteral("Benachrichtigen Sie bitte Ihren Systemadministrator.");
}

void QuyRaiseInternalError(const QString& module, const QString& text)
{
    const QString message = QuyInternalErrorText(module, text);
    // Copied before the notice about the clipboard is added, so the copy holds the error text
    // alone.
    QuyTextToClipboard(QuyMaskSecrets(message));
    const QString shown =
        message + QStringLiteral("\r\r") +
        QStringLiteral("Die Fehlernachricht wurde ins Clipboard (Zwischenablage) kopiert.");
    QuyErrorBox(shown);
    // Marked as shown, so the handler that catches it shows no second box.
    try {
        throw QuyException(shown);
    } catch (const QuyException& e) {
        QuyMarkErrorShown(e);
        // Passes on the very exception object that was just marked.
        throw;
    }
}

void QuyInternalErrorAbort(const QString& module, const QString& text)
{
    QuyErrorBox(QuyInternalErrorText(module, text));
    throw QuyAbort();
}

void QuyInternalErrorFmt(const QString& module, const QString& format, const QList<FormatArg>& args)
{
    QuyErrorBox(moduleLine(module) + QLatin1Char('\r') + QuyFormat(format, args));
    throw QuyAbort();
}

void QuyRaiseNotAssigned()
{
    // The path of the program file stands in for the module name.
    QuyRaiseInternalError(QCoreApplication::applicationFilePath(), QStringLiteral("Not Assigned"));
}

void QuyCheckDatePositive(const QString& module, TDateTime date)
{
    // Zero itself fails; a fraction above it, such as 0.5, passes.
    if (date.value() <= 0)
        QuyRaiseInternalError(module,
                              QStringLiteral("Das Datum darf nicht kleiner gleich Null sein."));
}

void QuyCheckStringLength(const QString& module, const QString& text, int length)
{
    // QString counts UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() != length)
        QuyRaiseInternalError(
            module, QStringLiteral("Der String soll ") + QString::number(length) +
                        QStringLiteral(" Zeichen lang sein,\r") + QStringLiteral("ist jedoch ") +
                        QString::number(text.size()) + QStringLiteral(" Zeichen lang."));
}
