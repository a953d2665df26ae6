#pragma once

#include "services/cache/fast_combo_target.h"

class TQuyKeyComboBox;

// Lets the lookup cache fill a key combo box; the box's hint is its tool tip.
class TQuyKeyComboTarget : public FastComboTarget
{
public:
    explicit TQuyKeyComboTarget(TQuyKeyComboBox& box) : box_(box) {}

    void Clear() override;
    void AddKey(const QString& key, const QString& text) override;
    void AddKeyInt(int key, const QString& text) override;
    void AddKeyNZ(const QString& key) override;
    QString Key() const override;
    int KeyAsInteger() const override;
    void SetKey(const QString& key) override;
    void SetKeyAsInteger(int key) override;
    void SelectKeyInt(int key) override;
    void SelectIfSingle(bool notify) override;
    void FillGeschlecht() override;
    QString Hint() const override;
    void SetHint(const QString& hint) override;
    bool IsDataAware() const override;

private:
    TQuyKeyComboBox& box_;
};
