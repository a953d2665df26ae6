#pragma once

#include "base/dates/date_time.h"
#include "base/text/delphi_format.h"

#include <QString>

// "Interner Fehler im Modul [module]" with the text and the advice to tell the administrator.
QString QuyInternalErrorText(const QString& module, const QString& text);
// Copies the text to the clipboard, shows it in an error box and raises a QuyException with it,
// marked as shown.
[[noreturn]] void QuyRaiseInternalError(const QString& module, const QString& text);
// Shows the text in an error box, then aborts silently.
[[noreturn]] void QuyInternalErrorAbort(const QString& module, const QString& text);
// "Interner Fehler im Modul [module]" and the formatted text in an error box (without the
// advice line), then a silent abort.
[[noreturn]] void QuyInternalErrorFmt(const QString& module, const QString& format,
                                      const QList<FormatArg>& args);
[[noreturn]] void QuyRaiseNotAssigned();
// Raises an internal error for a date not after day 0.
void QuyCheckDatePositive(const QString& module, TDateTime date);
// Raises an internal error when the text is not exactly `length` characters long.
void QuyCheckStringLength(const QString& module, const QString& text, int length);
