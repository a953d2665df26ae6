#pragma once

#include <QString>

class QWidget;
class TQuyDBKeyComboBox;
class TQuyKeyComboBox;

// The input checks on the framework's key combo boxes, with the uniform required-input message
// of the shared tools; true when input is missing.

// The check of the box's data field; false when the box has no dataset or field.
bool CheckDBKeyComboFilled(const QString& caption, TQuyDBKeyComboBox* combo);
bool CheckKeyComboSelected(const QString& caption, TQuyKeyComboBox* combo);
bool CheckKeyComboNotZero(const QString& caption, TQuyKeyComboBox* combo);
// Checks the direct children in order (plain edits, data-aware key combo boxes), each under
// the container's caption; true at the first missing input.
bool CheckRequiredControls(QWidget* container);
