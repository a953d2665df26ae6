#pragma once

#include <QString>

// What a demo scenario creates and what to do with it next, as the install dialog shows it
// ("\r\n" between lines); empty for a scenario without a description.
QString DemoBeschreibung(int code);
