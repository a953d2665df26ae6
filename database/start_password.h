#pragma once

#include <QString>

// The password given at start for an automatic login: the option "/PASSWORT=", else the
// environment variable VAXO_PASSWORT, which keeps it out of the process list. Never logged.
QString QuyStartPasswort();
