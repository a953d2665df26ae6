#pragma once

#include <QGroupBox>
#include <functional>

class QCheckBox;

// A group box whose caption is a check box: unchecking it disables everything inside, so a
// parameter page can switch a whole group of settings off at once.
class TQuy_Groupbox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TQuy_Groupbox(QWidget* parent = nullptr);

    bool AllEnabled() const { return allEnabled_; }
    // Checks the caption and enables the content, or unchecks and disables it.
    void SetAllEnabled(bool on);
    bool Checked() const { return allEnabled_; }
    void SetChecked(bool on) { SetAllEnabled(on); }

    QString Caption() const;
    // The caption goes on the check box, which is sized to the text.
    void SetCaption(const QString& text);

    // Enabling applies the check box to the content again; disabling also unchecks it.
    void SetEnabled(bool on);

    QCheckBox* CheckBox() const { return checkBox_; }

    // After the user clicked the check box and the content followed it.
    std::function<void(TQuy_Groupbox* sender)> OnAfterClick;

private:
    void enableChildren(QWidget* container, bool on) const;

    QCheckBox* checkBox_;
    bool allEnabled_ = true;
};
