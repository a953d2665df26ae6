#pragma once

// Program-wide state set once at start, before any window: the developer flag and the largest
// size a form may take.

// Sets the short date format, reads the developer flag (the marker file ".vaxo-entwickler" in
// the home folder; "/ISMEINCOMPUTER=Nein" switches it off again), deletes the log file on a
// developer machine and takes the maximum form size from the screen ("/Screen800x600" cuts it).
void QuyInitSystem();

bool QuyIsMeinComputer();
// For tests and tools that must behave as on a developer machine or not.
void QuySetMeinComputer(bool on);
int QuyMaxFormWidth();
int QuyMaxFormHeight();

// German number, currency, date and time formats for the whole program.
void QuySetGermanFormats();
