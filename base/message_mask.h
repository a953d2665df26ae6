#pragma once

#include <QString>

// Replaces the values of names that look like passwords (PASSWORT, PASSWORD, KENNWORT, anything
// ending in _PW) with "***" in texts shown or copied for an error: assignments and parameter
// lists such as PASSWORT='geheim', SMTPPASSWORT = geheim or :KENNWORT: geheim. Parameter
// placeholders (:PASSWORT, ?) are left as they are.
QString QuyMaskSecrets(const QString& text);
