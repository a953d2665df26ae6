#pragma once

#include "base/dates/date_time.h"

#include <QString>

// Checks of values that need no control: the account holder of a direct debit and the age of
// the last backup.

// Trims the account holder and reduces it to the SEPA text set and 27 characters. True when it
// was fine (or empty); otherwise the text is replaced by the reduced one, the user is told when
// asked, and false.
bool CheckKontoinhaber(QString& kontoinhaber, bool showMessage);
// False when the last backup is less than a day old; otherwise tells the user that a current
// backup is needed first and returns true.
bool DatensicherungErforderlich(TDateTime letzteSicherung);
