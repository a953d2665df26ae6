/*
 * Offers four combo boxes for a user's default contract templates on one tab page, on top of a
 * general parameter form. The constructor builds the controls, InitControls fills their lists, and
 * Bearbeiten leaves showing and storing to the base class. The form is created once and reached
 * through am_StandardDruckvorlagen.
 */
#include "printing/manage/am_standard_druckvorlagen.h"

#include "framework/controls/quy_key_combo_box.h"
#include "framework/forms/form_instance.h"
#include "printing/store/dm_druckv.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

Tam_StandardDruckvorlagen::Tam_StandardDruckvorlagen(QWidget* owner) : Td_ParAdrGlobal(owner)
{
    setObjectName(QStringLiteral("am_StandardDruckvorlagen"));
    auto* page = new QWidget(pc);
    page->setObjectName(QStringLiteral("ts_Vertraege"));
    pc->addTab(page, QStringLiteral("Verträge"));
    auto* group = new QGroupBox(QStringLiteral("Standarddruckvorlagen für"), page);
    auto* rows = new QFormLayout(group);
    // Makes one labelled box and returns it for the member; the name becomes the Qt object name.
    const auto combo = [&](const char* name, const QString& label) {
        auto* box = new TQuyKeyComboBox(group);
        box->setObjectName(QLatin1String(name));
        rows->addRow(label, box);
        return box;
    };
    ED_KINDVORL_ANMELD = combo("ED_KINDVORL_ANMELD", QStringLiteral("Anmeldungen"));
    ED_KINDVORL_AUFNAH = combo("ED_KINDVORL_AUFNAH", QStringLiteral("Aufnahmen"));
    ED_KINDVORL_UMMELD = combo("ED_KINDVORL_UMMELD", QStringLiteral("Ummeldungen"));
    ED_KINDVORL_ABMELD = combo("ED_KINDVORL_ABMELD", QStringLiteral("Abmeldungen"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
}

bool Tam_StandardDruckvorlagen::Bearbeiten(int userId)
{
    // The qualified call is needed because this one-argument Bearbeiten hides the base class's
    // version.
    return Td_ParAdrGlobal::Bearbeiten(QStringLiteral("Standarddruckvorlagen"), userId);
}

void Tam_StandardDruckvorlagen::InitControls()
{
    // The base class sets up first, then the four boxes get the same list of "Verträge" templates.
    Td_ParAdrGlobal::InitControls();
    for (TQuyKeyComboBox* combo :
         {ED_KINDVORL_ANMELD, ED_KINDVORL_AUFNAH, ED_KINDVORL_UMMELD, ED_KINDVORL_ABMELD})
        dmDruckV()->FillVorlagenComboBox(combo, QStringLiteral("Verträge"));
}

Tam_StandardDruckvorlagen* am_StandardDruckvorlagen()
{
    static TQuyInstance<Tam_StandardDruckvorlagen> form;
    return form.Get();
}
