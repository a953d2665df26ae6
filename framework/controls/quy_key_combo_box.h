#pragma once

#include "base/currency.h"
#include "base/db/db_records.h"

#include <QComboBox>
#include <QStringList>

// The position of a key in a key list, ignoring letter case; -1 when absent.
int QuyIndexOfKey(const QStringList& keys, const QString& key);

// A key and the text shown for it.
struct TQuyKeyString
{
    QString Key;
    QString Text;
};

// A drop-down list that shows texts and keeps a key for every item, so forms read and write keys
// while the user sees texts. Key lookups ignore letter case; typing letters searches the texts.
class TQuyKeyComboBox : public QComboBox, public QuyKeyItems
{
    Q_OBJECT

public:
    explicit TQuyKeyComboBox(QWidget* parent = nullptr);

    // The key of the selected item; empty when none is selected.
    QString Key() const { return key_; }
    // Selects the item of the key (blanks trimmed, case ignored); an empty key selects the key
    // "0" when there is one, else nothing; an unknown key changes nothing. Never notifies.
    void SetKey(const QString& key);
    int KeyAsInteger() const;
    void SetKeyAsInteger(int key);
    Currency KeyAsCurrency() const;
    void SetKeyAsCurrency(Currency key);
    const QStringList& KeyList() const { return keyList_; }

    // Shown when no key is selected.
    QString ErsterEintrag() const { return placeholderText(); }
    void SetErsterEintrag(const QString& text);
    // The text shown: the selected item's, else the first-entry text.
    QString Text() const;

    bool Wraparound() const { return wraparound_; }
    void SetWraparound(bool on) { wraparound_ = on; }
    // Asks the form settings to store the whole key list, not only the selected key.
    bool QuyPAR_Save_Keys() const { return saveKeys_; }
    void SetQuyPAR_Save_Keys(bool on) { saveKeys_ = on; }

    // Appends the pair unless the key is already there (the first entry of a key wins).
    virtual void AddKey(const QString& key, const QString& text);
    virtual void AddKeyInt(int key, const QString& text);
    void AddKeyString(const TQuyKeyString& pair);
    // The entry for no assignment, with the given key, also shown while nothing is selected.
    void AddKeyNZ(const QString& key);
    void AddKeyIntNZ();
    // The minutes as key, shown as hours and minutes ("01:30").
    void AddKeyDplMinutenHH_MM(int minutes);
    void FillGeschlecht();
    void Clear();

    // The key of the first item whose text equals the text (blanks trimmed, case ignored).
    QString KeyOfText(const QString& text) const;
    int KeyOfTextAsInteger(const QString& text) const;
    bool HasKey(const QString& key) const;
    bool IsKeyEmpty() const { return key_.isEmpty(); }

    void SelectFirst();
    void SelectSecond();
    // With exactly two keys (no assignment and one real entry) selects the second.
    void SelectIfSingle(bool notify);
    bool SelectKey(const QString& key);
    bool SelectKeyInt(int key);
    void SaveKey() { savedKey_ = key_; }
    void RestoreSavedKey();
    int ItemCount() const { return count(); }
    void FitWidth();

    // The program-wide limit of visible rows in the drop-down list (8 at start; never below 8).
    static int DropDownLimit();
    static void SetDropDownLimit(int rows);

    // Filled from a dataset by QuyFillKeyComboBox.
    void clearItems() override { Clear(); }
    void addKeyItem(const fb::Value& key, const QString& text) override
    {
        AddKey(key.toString(), text);
    }
    int itemCount() const override { return count(); }

Q_SIGNALS:
    void changed(TQuyKeyComboBox* sender);

protected:
    // The user chose an item (by list or by typing).
    virtual void Change();
    void NotifyChange() { Q_EMIT changed(this); }
    int indexOfKey(const QString& key) const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int prefixSearch();
    void wraparoundSearch(const QString& letter);

    QString key_;
    QStringList keyList_;
    QString searchText_;
    int lastHit_ = 0;
    bool wraparound_ = false;
    bool saveKeys_ = false;
    QString savedKey_;
};
