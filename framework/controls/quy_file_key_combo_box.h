#pragma once

#include "framework/controls/quy_key_combo_box.h"

#include <QWidget>

class QPushButton;

// A key combo box of files with a "..." button that picks a file and adds it.
class TQuyFileKeyComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit TQuyFileKeyComboBox(QWidget* parent = nullptr);

    TQuyKeyComboBox* ComboBox() const { return combo_; }
    QPushButton* Button() const { return button_; }

    virtual void AddKey(const QString& key, const QString& text) { combo_->AddKey(key, text); }
    QString FileName() const { return combo_->Key(); }
    // Adds the file as its own key when it is new, then selects it.
    void SetFileName(const QString& fileName);
    const QStringList& KeyList() const { return combo_->KeyList(); }
    void Clear() { combo_->Clear(); }
    bool QuyPAR_Save_Keys() const { return combo_->QuyPAR_Save_Keys(); }
    void SetQuyPAR_Save_Keys(bool on) { combo_->SetQuyPAR_Save_Keys(on); }
    QString QuyDlgCaption() const { return dlgCaption_; }
    void SetQuyDlgCaption(const QString& caption) { dlgCaption_ = caption; }
    QString QuyDlgJoker() const { return dlgJoker_; }
    void SetQuyDlgJoker(const QString& mask) { dlgJoker_ = mask; }

    // Opens the file dialog; a confirmed file is added and selected.
    void ChooseFile();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TQuyKeyComboBox* combo_;
    QPushButton* button_;
    QString dlgCaption_ = QStringLiteral("Datei öffnen");
    QString dlgJoker_ = QStringLiteral("*.*");
};
