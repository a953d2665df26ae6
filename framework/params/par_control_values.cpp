/*
 * Translates between the controls of a settings form and the text stored for them. Reading and
 * writing are two separate chains of casts on the control's class; the first cast that matches
 * decides, so a class derived from another one handled here has to be tested ahead of it. A
 * control that no branch takes ends in the shared internal error.
 */
#include "framework/params/par_control_values.h"

#include "base/color_names.h"
#include "base/dates/date_format.h"
#include "base/internal_error.h"
#include "base/system_info.h"
#include "base/text/string_numbers.h"
#include "framework/controls/quy_color_button.h"
#include "framework/controls/quy_groupbox.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/zym_date_edit.h"
#include "framework/controls/zym_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

[[noreturn]] void unsupported(const QObject* control, const QuyParControlKinds& kinds)
{
    QuyInternalErrorFmt(kinds.module, QStringLiteral("Control %s wird nicht unterstützt."),
                        {control->objectName()});
}

} // namespace

QString QuyParControlValue(const QObject* control, const QuyParControlKinds& kinds)
{
    // A date value of 0 or below counts as no date and is stored as an empty text.
    if (auto* date = qobject_cast<const TDateEdit*>(control))
        return date->GetDate().value() > 0 ? QuyDateToStr(date->GetDate()) : QString();
    if (auto* edit = qobject_cast<const TZymEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        return QuyJaNein(box->isChecked());
    if (auto* combo = qobject_cast<const TQuyKeyComboBox*>(control))
        return combo->Key();
    if (auto* button = qobject_cast<const TQuyColorButton*>(control))
        return QString::number(button->Color());
    if (auto* group = qobject_cast<const TRadioGroup*>(control))
        return QString::number(group->ItemIndex());
    if (auto* box = qobject_cast<const TQuy_Groupbox*>(control))
        return QuyJaNein(box->AllEnabled());
    // The cast alone is not enough: without the caller's permission a label falls through to the
    // error below.
    if (auto* label = qobject_cast<const QLabel*>(control); label && kinds.labels)
        return label->text();
    // No return statement follows because unsupported is declared noreturn.
    unsupported(control, kinds);
}

void QuyParApplyValue(QObject* control, const QString& value, const QuyParControlKinds& kinds)
{
    if (auto* edit = qobject_cast<TZymEdit*>(control)) {
        // An integer edit is given a number, so empty or unreadable text arrives as 0 instead of
        // being set as it stands.
        if (edit->DataType() == zymdtInteger)
            edit->SetAsInteger(QuyStrToIntDef(value, 0));
        else
            edit->setText(value);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(QuyStrToBool(value));
    } else if (auto* combo = qobject_cast<TQuyKeyComboBox*>(control)) {
        combo->SetKey(value);
    } else if (auto* button = qobject_cast<TQuyColorButton*>(control)) {
        button->SetColor(QuyStringToColorDef(value, 0xFFFFFF));
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
        // Unreadable text is passed on as -1, so it is not confused with a stored index 0.
        group->SetItemIndex(QuyStrToIntDef(value, -1));
    } else if (auto* groupBox = qobject_cast<TQuy_Groupbox*>(control)) {
        groupBox->SetAllEnabled(QuyStrToBool(value));
    } else if (auto* label = qobject_cast<QLabel*>(control); label && kinds.labels) {
        label->setText(value);
    } else {
        unsupported(control, kinds);
    }
}

QString QuyParClientSuffix()
{
    // Upper case makes the suffix independent of how the host name is written: "Pc7" and "PC7"
    // lead to the same settings.
    return QuyLocalHostName().toUpper();
}
