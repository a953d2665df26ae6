#include "framework/controls/quy_key_combo_target.h"

#include "base/fb/abstract_data_set.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_box.h"

void TQuyKeyComboTarget::Clear()
{
    box_.Clear();
}

void TQuyKeyComboTarget::AddKey(const QString& key, const QString& text)
{
    box_.AddKey(key, text);
}

void TQuyKeyComboTarget::AddKeyInt(int key, const QString& text)
{
    box_.AddKeyInt(key, text);
}

void TQuyKeyComboTarget::AddKeyNZ(const QString& key)
{
    box_.AddKeyNZ(key);
}

QString TQuyKeyComboTarget::Key() const
{
    return box_.Key();
}

int TQuyKeyComboTarget::KeyAsInteger() const
{
    return box_.KeyAsInteger();
}

void TQuyKeyComboTarget::SetKey(const QString& key)
{
    box_.SetKey(key);
}

void TQuyKeyComboTarget::SetKeyAsInteger(int key)
{
    box_.SetKeyAsInteger(key);
}

void TQuyKeyComboTarget::SelectKeyInt(int key)
{
    box_.SelectKeyInt(key);
}

void TQuyKeyComboTarget::SelectIfSingle(bool notify)
{
    box_.SelectIfSingle(notify);
}

void TQuyKeyComboTarget::FillGeschlecht()
{
    box_.FillGeschlecht();
}

QString TQuyKeyComboTarget::Hint() const
{
    return box_.toolTip();
}

void TQuyKeyComboTarget::SetHint(const QString& hint)
{
    box_.setToolTip(hint);
}

bool TQuyKeyComboTarget::IsDataAware() const
{
    return qobject_cast<const TQuyDBKeyComboBox*>(&box_) != nullptr;
}
