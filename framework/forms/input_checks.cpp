/*
 * Tests whether required controls hold input and tells the user when one does not. The results run
 * against the function names: true means input is missing, so a caller stops on true. Date, file
 * name and key controls are judged here by their own value and reported through ShowFieldRequired,
 * while data-aware ones look up their field and leave the verdict to CheckFieldFilled.
 * CheckRequiredControls applies the checks to a whole container.
 */
#include "framework/forms/input_checks.h"

#include "base/fb/abstract_data_set.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/file_name_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/zym_date_edit.h"
#include "framework/tools/tools_checks.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>

bool CheckDBEditFilled(const QString& caption, TDBEdit* edit)
{
    const fb::Field* field = edit->Field();
    return field && CheckFieldFilled(*field, caption, edit);
}

bool CheckZymDateEditFilled(const QString& caption, TDateEdit* edit)
{
    if (edit->GetDate().value() > 0)
        return false;
    ShowFieldRequired(caption, edit);
    return true;
}

bool CheckFileNameFilled(const QString& caption, TFilenameEdit* edit)
{
    if (!edit->FileName().isEmpty())
        return false;
    ShowFieldRequired(caption, edit);
    return true;
}

bool CheckDBKeyComboFilled(const QString& caption, TQuyDBKeyComboBox* combo)
{
    fb::AbstractDataSet* dataSet = combo->DataSource();
    if (!dataSet || combo->DataField().isEmpty())
        return false;
    const fb::Field* field = dataSet->findField(combo->DataField());
    return field && CheckFieldFilled(*field, caption, combo);
}

// Index -1 is Qt's value for no current entry, so a missing selection and an entry with an empty
// key both count as missing.
bool CheckKeyComboSelected(const QString& caption, TQuyKeyComboBox* combo)
{
    if (combo->currentIndex() >= 0 && !combo->IsKeyEmpty())
        return false;
    ShowFieldRequired(caption, combo);
    return true;
}

// The key alone decides here, whatever the current index is: 0 counts as missing, a negative key
// passes.
bool CheckKeyComboNotZero(const QString& caption, TQuyKeyComboBox* combo)
{
    if (combo->KeyAsInteger() != 0)
        return false;
    ShowFieldRequired(caption, combo);
    return true;
}

// Returning at the first gap gives the user one message at a time. A group box among the children
// is not entered, so it needs its own call.
bool CheckRequiredControls(QWidget* container)
{
    const auto* box = qobject_cast<QGroupBox*>(container);
    const QString caption = box ? box->title() : container->windowTitle();
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The edits derived from the plain one first.
        if (auto* dbEdit = qobject_cast<TDBEdit*>(child)) {
            if (CheckDBEditFilled(caption, dbEdit))
                return true;
        } else if (auto* zymDate = qobject_cast<TDateEdit*>(child)) {
            if (CheckZymDateEditFilled(caption, zymDate))
                return true;
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            if (CheckEditFilled(caption, edit))
                return true;
        } else if (auto* date = qobject_cast<QDateEdit*>(child)) {
            if (CheckDateEditFilled(caption, date))
                return true;
        } else if (auto* combo = qobject_cast<TQuyDBKeyComboBox*>(child)) {
            if (CheckDBKeyComboFilled(caption, combo))
                return true;
        }
    }
    return false;
}
