#pragma once

// Program-wide state set once at start, before any window: the date format and the developer
// flag.

// Sets the short date format, reads the developer flag (the marker file ".vaxo-entwickler" in
// the home folder; "/ISMEINCOMPUTER=Nein" switches it off again) and deletes the log file on a
// developer machine.
void QuyInitSystem();

bool QuyIsMeinComputer();
// For tests and tools that must behave as on a developer machine or not.
void QuySetMeinComputer(bool on);

// German number, currency, date and time formats for the whole program.
void QuySetGermanFormats();
