#pragma once

#include <QPointer>
#include <QToolButton>
#include <functional>

namespace fb {
class Field;
} // namespace fb
class TQuyDBKeyComboBox;

// The small "..." button beside a data-aware key combo box: it lets the form create a missing
// entry or take a value over, and carries what its click handler needs to know.
class TQuySpeedbuttonFuerCB : public QToolButton
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(TQuySpeedbuttonFuerCB* sender)>;

    explicit TQuySpeedbuttonFuerCB(QWidget* parent = nullptr);

    // Binds field, combo box, click handler and the form's kind number; empties the text.
    void Bind(fb::Field* field, TQuyDBKeyComboBox* comboBox, TNotifyEvent onClick, int kind);

    fb::Field* BoundField() const { return field_; }
    TQuyDBKeyComboBox* ComboBox() const { return comboBox_; }
    int Kind() const { return kind_; }
    void SetKind(int kind) { kind_ = kind; }
    // Free text for the click handler, e.g. a name to take over.
    QString Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }

private:
    fb::Field* field_ = nullptr;
    QPointer<TQuyDBKeyComboBox> comboBox_;
    int kind_ = 0;
    QString text_;
    TNotifyEvent onClick_;
};
