#include "framework/forms/input_checks.h"

#include "base/fb/abstract_data_set.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "services/tools_checks.h"

#include <QGroupBox>
#include <QLineEdit>

bool CheckDBKeyComboFilled(const QString& caption, TQuyDBKeyComboBox* combo)
{
    fb::AbstractDataSet* dataSet = combo->DataSource();
    if (!dataSet || combo->DataField().isEmpty())
        return false;
    const fb::Field* field = dataSet->findField(combo->DataField());
    return field && CheckFieldFilled(*field, caption, combo);
}

bool CheckKeyComboSelected(const QString& caption, TQuyKeyComboBox* combo)
{
    if (combo->currentIndex() >= 0 && !combo->IsKeyEmpty())
        return false;
    ShowFieldRequired(caption, combo);
    return true;
}

bool CheckKeyComboNotZero(const QString& caption, TQuyKeyComboBox* combo)
{
    if (combo->KeyAsInteger() != 0)
        return false;
    ShowFieldRequired(caption, combo);
    return true;
}

bool CheckRequiredControls(QWidget* container)
{
    const auto* box = qobject_cast<QGroupBox*>(container);
    const QString caption = box ? box->title() : container->windowTitle();
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            if (CheckEditFilled(caption, edit))
                return true;
        } else if (auto* combo = qobject_cast<TQuyDBKeyComboBox*>(child)) {
            if (CheckDBKeyComboFilled(caption, combo))
                return true;
        }
    }
    return false;
}
