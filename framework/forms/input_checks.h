#pragma once

#include <QString>

class QWidget;
class TDateEdit;
class TDBEdit;
class TFilenameEdit;
class TQuyDBKeyComboBox;
class TQuyKeyComboBox;

// The input checks on the framework's key combo boxes, with the uniform required-input message
// of the shared tools; true when input is missing.

// The check of the edit's field; false when the edit is bound to none.
bool CheckDBEditFilled(const QString& caption, TDBEdit* edit);
// A date not after day 0 counts as missing.
bool CheckZymDateEditFilled(const QString& caption, TDateEdit* edit);
bool CheckFileNameFilled(const QString& caption, TFilenameEdit* edit);
// The check of the box's data field; false when the box has no dataset or field.
bool CheckDBKeyComboFilled(const QString& caption, TQuyDBKeyComboBox* combo);
bool CheckKeyComboSelected(const QString& caption, TQuyKeyComboBox* combo);
bool CheckKeyComboNotZero(const QString& caption, TQuyKeyComboBox* combo);
// Checks the direct children in order (plain, data-aware and date edits, data-aware key combo
// boxes), each under
// the container's caption; true at the first missing input.
bool CheckRequiredControls(QWidget* container);
