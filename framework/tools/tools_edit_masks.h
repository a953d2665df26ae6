#pragma once

#include <QString>

class QLineEdit;

// Input masks of the bank-detail edits. Letters are upper-cased as they are typed, blanks show
// every free position as "_", and the blanks that group the characters are only shown: the
// stored value is EditMaskValue without them.

// Six letters, then five letters or digits: 8- and 11-character BICs.
void SetBICEditMask(QLineEdit* edit);
// A German IBAN in groups of four: two letters, then 20 digits.
void SetIBANEditMask(QLineEdit* edit);
// A foreign IBAN: two letters, two digits, then up to 30 letters or digits.
void SetIBANEditMaskAusland(QLineEdit* edit);
// The typed characters without the grouping blanks of the masks above.
QString EditMaskValue(const QLineEdit* edit);
