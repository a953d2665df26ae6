#pragma once

#include <QString>

// What the lookup cache's fillers need of a key combo box. The framework's key combo box is
// adapted to it there; the cache stays below the window layer.
class FastComboTarget
{
public:
    virtual ~FastComboTarget() = default;

    virtual void Clear() = 0;
    virtual void AddKey(const QString& key, const QString& text) = 0;
    virtual void AddKeyInt(int key, const QString& text) = 0;
    // The box's own entry for no assignment, with the key.
    virtual void AddKeyNZ(const QString& key) = 0;
    virtual QString Key() const = 0;
    virtual int KeyAsInteger() const = 0;
    virtual void SetKey(const QString& key) = 0;
    virtual void SetKeyAsInteger(int key) = 0;
    virtual void SelectKeyInt(int key) = 0;
    // With the no-assignment entry and exactly one real entry, selects the real one.
    virtual void SelectIfSingle(bool notify) = 0;
    virtual void FillGeschlecht() = 0;
    virtual QString Hint() const = 0;
    virtual void SetHint(const QString& hint) = 0;
    // The data-aware variant keeps its own selection after a refill.
    virtual bool IsDataAware() const { return false; }
};
