#pragma once

#include <QString>

// Gender texts and the salutation codes at the start of an address's salutation line.

// By the first character in either case: "divers", "männlich", "weiblich", "ohne Angabe";
// empty for anything else.
QString QuyGenderText(const QString& code);
// Only an upper-case "M" or "W" counts.
QString QuyGenderTextMW(const QString& code);
// "SGH", "SGF", "SGDH", "SGX", "SGE" spelt out; an empty text is "SGDH ".
QString QuyExpandSalutationCodes(const QString& text);
// Switches the code at the start of a salutation line ("SGF " to "SGH " when a person becomes
// male); an empty line becomes code and name.
QString QuyReplaceSalutationCode(const QString& code, const QString& line, const QString& name);
