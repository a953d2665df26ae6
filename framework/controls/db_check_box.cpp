/*
 * Keeps a check box and a text field in step: record and state changes reach ReadField through
 * link_, and a toggle goes back through link_.Write.
 */
#include "framework/controls/db_check_box.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"

TQuyDBCheckBox::TQuyDBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), link_(
                                   this, [this] { ReadField(); }, [this] { ReadField(); })
{
    connect(this, &QCheckBox::toggled, this, QuyGuard([this](bool on) {
                if (!reading_)
                    link_.Write(on ? checkedValue_ : uncheckedValue_);
            }));
    ReadField();
}

void TQuyDBCheckBox::SetValues(const QString& checked, const QString& unchecked)
{
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
    ReadField();
}

void TQuyDBCheckBox::ReadField()
{
    const fb::Field* field = link_.Active() ? Field() : nullptr;
    setEnabled(link_.WritableField() != nullptr);
    // setChecked emits toggled when the state changes; the flag stops that from being written
    // back, so a field with neither value keeps it.
    reading_ = true;
    setChecked(field && field->asString() == checkedValue_);
    reading_ = false;
}
