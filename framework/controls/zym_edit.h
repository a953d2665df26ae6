#pragma once

#include "base/currency.h"

#include <QLineEdit>

enum TZymEditDataTye
{
    zymdtText,
    zymdtWord, // whole numbers of 0 or more
    zymdtInteger,
    zymdtFloat,
    zymdtCurrency
};

// One-line edit for a typed value: refuses keys the type does not allow, normalises the number
// when the user leaves the field and shows numbers right-aligned while it has no focus.
class TZymEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TZymEdit(QWidget* parent = nullptr);

    TZymEditDataTye DataType() const { return dataType_; }
    void SetDataType(TZymEditDataTye type);

    // 0 for an empty text; a text that is no number raises QuyConvertError.
    int GetAsInteger() const;
    Currency GetAsCurrency() const;
    // A negative value in a word field raises QuyConvertError.
    void SetAsInteger(int value);
    void SetAsCurrency(Currency value);
    // An amount field that always shows this many decimals ("45,90"); -1, the default, shows
    // only the decimals needed ("45,9").
    void SetDecimals(int decimals) { decimals_ = decimals; }

Q_SIGNALS:
    // The user left the field and its value was fine.
    void exited(TZymEdit* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isNumberType() const { return dataType_ != zymdtText; }
    bool accepts(QChar c) const;
    void updateAlignment();
    void normalise();

    TZymEditDataTye dataType_ = zymdtText;
    int decimals_ = -1;
};
