#pragma once

#include <QString>

// Small shared helpers of the windows and data modules.

// On a developer machine, "/OHNEERSTESCHRITTE" on the command line skips the first-start
// questions.
bool OhneErsteSchritte();
bool SameInt(int a, int b);
// The SQL list of the chosen payment kinds for an IN condition: ("B","E","L") with cash "B",
// transfer "E" and direct debit "L" in this order; "()" when none is chosen.
QString ZahlartFilter(bool bar, bool ueberweisung, bool lastschrift);
// The caption of a meal-money input kind (1 "Essengeld Kinder", 2 "Essengeld Mitarbeiter");
// empty for any other kind.
QString GetEGEingabeArtBez(int art);
