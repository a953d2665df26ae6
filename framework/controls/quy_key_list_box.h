#pragma once

#include "framework/controls/quy_key_combo_box.h"

#include <QListWidget>

// A list box that keeps a key for every item, like the key combo box.
class TQuyKeyListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TQuyKeyListBox(QWidget* parent = nullptr);

    // The key of the selected item; empty when none is selected.
    QString Key() const;
    // Selects the item of the key; nothing happens when it equals the key written last.
    void SetKey(const QString& key);
    int KeyAsInteger() const;
    void SetKeyAsInteger(int key) { SetKey(QString::number(key)); }
    const QStringList& KeyList() const { return keyList_; }
    // The text of the item last selected through Key.
    QString Text() const { return text_; }

    virtual void AddKey(const QString& key, const QString& text);
    void AddKeyInt(int key, const QString& text) { AddKey(QString::number(key), text); }
    void AddKeyString(const TQuyKeyString& pair) { AddKey(pair.Key, pair.Text); }
    // Removes the key's item and selects the item that takes its place.
    void DelKey(const QString& key);
    bool GetKeyString(TQuyKeyString& pair) const;
    QString GetText() const;
    void SetText(const QString& key, const QString& text);
    // Every key followed by ";".
    QString KeyListToSemikolon() const;
    // Empties the list; the key written last is kept.
    void Clear();

private:
    QStringList keyList_;
    QString rememberedKey_;
    QString text_;
};
