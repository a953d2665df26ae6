#pragma once

#include "base/currency.h"

#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

namespace fb {
class Field;
}

// Input checks of the dialogs. The "required" checks return true when input is missing, after
// "Das Feld <caption> muss ausgefüllt werden." and focusing the control (its tab pages first),
// so a caller stops when a check returns true.

// Shows the required-input message for the caption and focuses the control.
void ShowFieldRequired(const QString& caption, QWidget* control);

bool CheckFieldFilled(const fb::Field& field, const QString& caption, QWidget* control);
// An amount of 0 counts as missing.
bool CheckCurrencyFieldFilled(const fb::Field& field, const QString& caption, QWidget* control);
// Missing when the trimmed text is empty; with maxLength > 0 a longer (untrimmed) text is
// refused with "Das Feld <caption> darf nicht länger als <max> sein."
bool CheckEditFilled(const QString& caption, QLineEdit* edit, int maxLength = 0);
// True when the amount is more than the table's column holds, after the message naming the
// caption and the limit and focusing the control.
bool CheckAmountTooLarge(const QString& table, const QString& field, const QString& caption,
                         Currency amount, QWidget* control);
// A date not after day 0 counts as missing.
bool CheckDateEditFilled(const QString& caption, QDateEdit* edit);
// True when the from date is set and strictly before the to date; otherwise a message naming
// the caption, the focus on the control, and false.
bool CheckVonBis(const QString& caption, const fb::Field& von, const fb::Field& bis,
                 QWidget* control);

// CheckKontoinhaber on the field's text; a changed text is written into the field (putting its
// dataset into edit state) and the control gets the focus.
bool CheckKontoinhaberField(fb::Field& field, QWidget* control);
