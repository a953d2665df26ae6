/*
 * Keeps the combo box and a dataset field in step: link_ calls back into ReadField() and
 * UpdateEnabled(), while Change() writes the chosen key to the field.
 */
#include "framework/controls/quy_db_key_combo_box.h"

#include "base/fb/abstract_data_set.h"

TQuyDBKeyComboBox::TQuyDBKeyComboBox(QWidget* parent)
    : TQuyKeyComboBox(parent), link_(
                                   this, [this] { ReadField(); }, [this] { UpdateEnabled(); })
{
    UpdateEnabled();
}

void TQuyDBKeyComboBox::AddKey(const QString& key, const QString& text)
{
    TQuyKeyComboBox::AddKey(key, text);
    ReadField();
}

bool TQuyDBKeyComboBox::UpdateEnabled()
{
    setEnabled(link_.WritableField() != nullptr);
    return link_.Active();
}

void TQuyDBKeyComboBox::ReadField()
{
    if (!UpdateEnabled())
        return;
    const fb::Field* field = link_.Field();
    SetKey(field ? field->asString() : QString());
}

void TQuyDBKeyComboBox::Change()
{
    // The text is matched without regard to case. Text that matches no item leaves the field
    // alone, but NotifyChange() still runs.
    const int i = findText(currentText(), Qt::MatchFixedString);
    if (i >= 0 && i < KeyList().size()) {
        const QString key = KeyList().at(i);
        link_.Write(key);
        SetKey(key);
    }
    NotifyChange();
}
