/*
 * Describes four framework controls to TQuyParameter, so that saving and loading a form's settings
 * covers them. Each description holds a type test, a save function and a load function, and the
 * values are stored under the control's object name in the section passed in. The functions cast
 * without a check because the caller runs them only on objects that passed the kind's own test.
 * The registration at the end has to run before the first save or load that is to include these
 * controls.
 */
#include "framework/forms/parameter_control_kinds.h"

#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/ini_file.h"
#include "framework/controls/quy_color_button.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_groupbox.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/quy_parameter.h"

namespace {

// Accepts classes derived from T as well, so a subclass is stored by the kind of its base; a null
// object gives false.
template <class T> bool isKind(const QObject* object)
{
    return qobject_cast<const T*>(object) != nullptr;
}

TQuyParameter::ControlKind radioGroupKind()
{
    return {isKind<TRadioGroup>,
            [](TZymIniFile& ini, const QString& section, QObject* object) {
                auto* group = static_cast<TRadioGroup*>(object);
                ini.WriteInteger(section, group->objectName(), group->ItemIndex());
            },
            [](const TZymIniFile& ini, const QString& section, QObject* object) {
                auto* group = static_cast<TRadioGroup*>(object);
                group->SetItemIndex(
                    ini.ReadInteger(section, group->objectName(), group->ItemIndex()));
            }};
}

TQuyParameter::ControlKind colorButtonKind()
{
    return {isKind<TQuyColorButton>,
            [](TZymIniFile& ini, const QString& section, QObject* object) {
                auto* button = static_cast<TQuyColorButton*>(object);
                ini.WriteInteger(section, button->objectName(), button->Color());
            },
            [](const TZymIniFile& ini, const QString& section, QObject* object) {
                auto* button = static_cast<TQuyColorButton*>(object);
                button->SetColor(ini.ReadInteger(section, button->objectName(), button->Color()));
            }};
}

// A free period keeps its first and last day too; without them it cannot be restored and the
// button falls back to the month.
TQuyParameter::ControlKind datumButtonKind()
{
    return {isKind<TQuyDatumButton>,
            [](TZymIniFile& ini, const QString& section, QObject* object) {
                auto* button = static_cast<TQuyDatumButton*>(object);
                const QString name = button->objectName();
                // Written in every mode, although loading a free period leaves it unread and takes
                // the two bounds instead.
                ini.WriteString(section, name, QuyDateToStr(button->Datum()));
                ini.WriteInteger(section, name + QStringLiteral("_AnzeigeModus"),
                                 button->AnzeigeModus());
                if (button->AnzeigeModus() == quydbm_FreierZeitraum) {
                    ini.WriteString(section, name + QStringLiteral("_Von"),
                                    QuyDateToStr(button->Von()));
                    ini.WriteString(section, name + QStringLiteral("_Bis"),
                                    QuyDateToStr(button->Bis()));
                }
            },
            [](const TZymIniFile& ini, const QString& section, QObject* object) {
                auto* button = static_cast<TQuyDatumButton*>(object);
                const QString name = button->objectName();
                // Kept as a plain int until it is checked, because the file may hold a number that
                // is no mode.
                int mode = ini.ReadInteger(section, name + QStringLiteral("_AnzeigeModus"),
                                           button->AnzeigeModus());
                // Day 0 stands for "no date" here: a missing or unreadable bound becomes 0 and
                // fails the test for positive values below.
                const TDateTime none(0);
                const TDateTime von = QuyStrToDateDef(
                    ini.ReadString(section, name + QStringLiteral("_Von"), QString()), none);
                const TDateTime bis = QuyStrToDateDef(
                    ini.ReadString(section, name + QStringLiteral("_Bis"), QString()), none);
                const bool freePeriod = mode == quydbm_FreierZeitraum;
                // One missing bound is enough: a stored Von without a Bis leaves bis at 0, and the
                // mode becomes quydbm_Monat.
                if (freePeriod && (von.value() <= 0 || bis.value() <= 0))
                    mode = quydbm_Monat;
                // Takes quydbm_Nop and quydbm_15terbis14ter as the lowest and highest mode. A mode
                // added outside these two would be refused here and the button would keep its
                // present one.
                if (mode < quydbm_Nop || mode > quydbm_15terbis14ter)
                    mode = button->AnzeigeModus();
                button->SetAnzeigeModus(TQuyDatumButtonModus(mode));
                if (mode == quydbm_FreierZeitraum) {
                    button->SetVonBis(von, bis);
                    return;
                }
                // The present date serves twice: as text when the key is missing, and as the
                // result when the stored text is no date.
                button->SetDatum(QuyStrToDateDef(
                    ini.ReadString(section, name, QuyDateToStr(button->Datum())), button->Datum()));
            }};
}

TQuyParameter::ControlKind groupBoxKind()
{
    return {isKind<TQuy_Groupbox>,
            [](TZymIniFile& ini, const QString& section, QObject* object) {
                auto* box = static_cast<TQuy_Groupbox*>(object);
                ini.WriteBool(section, box->objectName(), box->AllEnabled());
            },
            [](const TZymIniFile& ini, const QString& section, QObject* object) {
                auto* box = static_cast<TQuy_Groupbox*>(object);
                box->SetAllEnabled(ini.ReadBool(section, box->objectName(), box->AllEnabled()));
            }};
}

} // namespace

void QuyRegisterParameterControlKinds()
{
    // Registering only appends to a list, so without this flag a second call would make each of
    // these controls be saved and loaded twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const TQuyParameter::ControlKind& kind :
         {radioGroupKind(), colorButtonKind(), datumButtonKind(), groupBoxKind()})
        TQuyParameter::RegisterControlKind(kind);
}
