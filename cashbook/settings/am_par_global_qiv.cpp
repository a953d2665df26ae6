/*
 * Adds a tab with the cash-book settings in front of the tabs of the base dialog and fills its
 * controls from the settings held by dmFast(). The constructor only creates the widgets;
 * InitControls fills the lists and then selects the current values. One shared instance is made on
 * demand, and EnsureCreated runs on it before a caller gets it.
 */
#include "cashbook/settings/am_par_global_qiv.h"

#include "base/instances.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "services/cache/dm_fast.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page must already have a layout, because the new box is added to it. The box gets its own
// layout at once, which keyCombo and checkBox rely on in turn.
QGroupBox* group(QWidget* page, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(name);
    new QVBoxLayout(box);
    page->layout()->addWidget(box);
    return box;
}

TQuyKeyComboBox* keyCombo(QGroupBox* box, const QString& name)
{
    auto* combo = new TQuyKeyComboBox(box);
    combo->setObjectName(name);
    box->layout()->addWidget(combo);
    return combo;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    parent->layout()->addWidget(check);
    return check;
}

} // namespace

Tam_ParGlobal_Qiv::Tam_ParGlobal_Qiv(QWidget* owner) : Td_ParGlobal(owner)
{
    setObjectName(QStringLiteral("am_ParGlobal_Qiv"));
    setWindowTitle(QStringLiteral("Globale Parameter Tessaro"));

    ts_Tessaro = new QWidget(pc);
    ts_Tessaro->setObjectName(QStringLiteral("ts_Tessaro"));
    auto* layout = new QVBoxLayout(ts_Tessaro);
    // Index 0 puts this tab ahead of those already there, and the next line makes it the current
    // one.
    pc->insertTab(0, ts_Tessaro, QStringLiteral("Tessaro"));
    pc->setCurrentIndex(0);

    ED_QIV_BELEGNUMMERN_MODUS = keyCombo(group(ts_Tessaro, QStringLiteral("gb_BelegnummernModus"),
                                               QStringLiteral("Belegnummern erstellen")),
                                         QStringLiteral("ED_QIV_BELEGNUMMERN_MODUS"));
    ED_QIV_EINGABE_EA_GETRENNT =
        checkBox(ts_Tessaro, QStringLiteral("ED_QIV_EINGABE_EA_GETRENNT"),
                 QStringLiteral("Einnahmen und Ausgaben getrennt eingeben"));
    ED_QIV_BELEGNUMMERN_FORMAT =
        keyCombo(group(ts_Tessaro, QStringLiteral("gb_BelegnummernFormat"),
                       QStringLiteral("Format der automatisch erstellen Belegnummern")),
                 QStringLiteral("ED_QIV_BELEGNUMMERN_FORMAT"));
    gb_Datensicherung = group(ts_Tessaro, QStringLiteral("gb_Datensicherung"), QString());
    gb_Datensicherung->setVisible(false);
    ED_DATENSICHERUNG_BEIM_BEENDEN = checkBox(
        gb_Datensicherung, QStringLiteral("ED_DATENSICHERUNG_BEIM_BEENDEN"),
        QStringLiteral("Datensicherung beim Beenden des Programms (wenn nötig und möglich)"));
    // The stretch comes last and takes the spare height, so the groups stay together at the top.
    layout->addStretch(1);
}

void Tam_ParGlobal_Qiv::InitControls()
{
    Td_ParGlobal::InitControls();
    // The target object lets dmFast() fill the combo box. Both lists have to be filled before
    // SelectKeyInt below, which needs the key to be among the items.
    TQuyKeyComboTarget modus(*ED_QIV_BELEGNUMMERN_MODUS);
    dmFast()->FillBelegnummernModusComboBox(&modus);
    TQuyKeyComboTarget format(*ED_QIV_BELEGNUMMERN_FORMAT);
    dmFast()->FillBelegnummernFormatComboBox(&format);
    // A setting never written shows the value the program works with, so saving unchanged
    // changes nothing.
    const TFastSettings& par = dmFast()->Par();
    ED_QIV_BELEGNUMMERN_MODUS->SelectKeyInt(par.QIV_BELEGNUMMERN_MODUS);
    ED_QIV_BELEGNUMMERN_FORMAT->SelectKeyInt(par.QIV_BELEGNUMMERN_FORMAT);
    ED_QIV_EINGABE_EA_GETRENNT->setChecked(par.QIV_EINGABE_EA_GETRENNT);
    ED_DATENSICHERUNG_BEIM_BEENDEN->setChecked(false);
    gb_Datensicherung->setVisible(true);
}

Tam_ParGlobal_Qiv* am_ParGlobal_Qiv()
{
    // A QPointer becomes null when the form is deleted, so the address of a deleted form is not
    // kept here.
    static QPointer<Tam_ParGlobal_Qiv> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_ParGlobal_Qiv;
        form->EnsureCreated();
        return form;
    });
}
