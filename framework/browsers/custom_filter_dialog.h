#pragma once

#include "framework/models/custom_filter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

// "Benutzerdefinierter Filter": the user's own condition on one grid column, a first one and
// an optional second joined by "und" or "oder". Opened by the grid's header filter menu.
class TQuyCustomFilterDialog : public QDialog
{
    Q_OBJECT

public:
    TQuyCustomFilterDialog(const QString& columnCaption, QWidget* parent = nullptr);

    // The conditions as entered; the second only when its operator is chosen.
    QuyCustomFilter Filter() const;
    void SetFilter(const QuyCustomFilter& filter);

private:
    void updateValueEdits();

    QComboBox* cb_Op1;
    QLineEdit* ed_Wert1;
    QRadioButton* rb_Und;
    QRadioButton* rb_Oder;
    QComboBox* cb_Op2;
    QLineEdit* ed_Wert2;
};
