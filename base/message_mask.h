#pragma once

#include <QString>

// Whether a name stands for a secret: it ends in PASSWORT, PASSWORD, KENNWORT, PASS, PWD, KEY or
// _PW (any case, blanks around it ignored). The value of such a name, and the WERT of a settings
// row with such a NAME, is never shown, copied or logged.
bool QuyIsSecretName(const QString& name);

// Replaces the values of names that look like secrets (PASSWORT, PASSWORD, KENNWORT anywhere in
// the name, or a name ending in PASS, PWD, KEY or _PW) with "***" in texts shown or copied for an
// error: assignments and parameter lists such as PASSWORT='geheim', SMTPPASSWORT = geheim or
// :KENNWORT: geheim. A quoted value is masked to its closing quote, any other to the end of its
// line. Parameter placeholders (:PASSWORT, ?) are left as they are.
QString QuyMaskSecrets(const QString& text);
