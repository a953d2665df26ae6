#pragma once

#include "framework/controls/quy_key_combo_box.h"

#include <QWidget>

class QPushButton;

// A key combo box of folders with a "..." button that picks a folder and adds it.
class TQuyDirectoryKeyComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit TQuyDirectoryKeyComboBox(QWidget* parent = nullptr);

    TQuyKeyComboBox* ComboBox() const { return combo_; }
    QPushButton* Button() const { return button_; }

    virtual void AddKey(const QString& key, const QString& text) { combo_->AddKey(key, text); }
    // The selected folder, ending with "/".
    QString Directory() const;
    void SetDirectory(const QString& folder) { combo_->SetKey(folder); }
    const QStringList& KeyList() const { return combo_->KeyList(); }
    void Clear() { combo_->Clear(); }
    bool QuyPAR_Save_Keys() const { return combo_->QuyPAR_Save_Keys(); }
    void SetQuyPAR_Save_Keys(bool on) { combo_->SetQuyPAR_Save_Keys(on); }

    // Opens the folder dialog at the current folder; a confirmed folder is added and selected.
    void ChooseDirectory();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TQuyKeyComboBox* combo_;
    QPushButton* button_;
};
