/*
 * Builds the user sheet of the address dialog and connects it to the row being edited. The
 * constructor only creates the controls; Init binds three of them to fields and fills the combos
 * from the cache. The carrier combo has no data source, so the dialog has to move its value in and
 * out with SetTraegerId and TraegerId.
 */
#include "cashbook/users/fr_bearbeiter_eigenschaften_2018.h"

#include "framework/controls/db_check_box.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_key_combo_target.h"
#include "services/cache/dm_fast.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Puts a combo of the given type into a captioned group box and appends the box to the panel. The
// panel must already have a layout, because the box is added through panel->layout().
template <class Combo> Combo* addGroup(QWidget* panel, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, panel);
    // Replaces the three-character prefix of the combo's name: cb_Kita gives gbx_Kita.
    box->setObjectName(QStringLiteral("gbx_") + name.mid(3));
    auto* combo = new Combo(box);
    combo->setObjectName(name);
    (new QVBoxLayout(box))->addWidget(combo);
    panel->layout()->addWidget(box);
    return combo;
}

} // namespace

Tfr_BearbeiterEigenschaften_2018::Tfr_BearbeiterEigenschaften_2018(QWidget* sheet,
                                                                   fb::AbstractDataSet* dataSource,
                                                                   int ownerValue)
    : Td4FrameEingabeODT(sheet, dataSource, ownerValue)
{
    setObjectName(QStringLiteral("frBearbeiterEigenschaften_2018"));
    // The two panels share the width half and half.
    auto* layout = new QHBoxLayout(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("pa_Links"));
    new QVBoxLayout(left);
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("pa_Rechts"));
    layout->addWidget(left, 1);
    // Equal stretch factors keep the left half at its width although nothing is placed in the
    // right panel here.
    layout->addWidget(right, 1);

    cb_MITAKTIV = new TQuyDBCheckBox(QStringLiteral("Bearbeiter ist aktiv"), left);
    cb_MITAKTIV->setObjectName(QStringLiteral("cb_MITAKTIV"));
    left->layout()->addWidget(cb_MITAKTIV);
    cb_Traeger = addGroup<TQuyKeyComboBox>(
        left, QStringLiteral("cb_Traeger"),
        QStringLiteral("Bearbeiter darf nur Kitas dieses Trägers bearbeiten"));
    cb_Kita =
        addGroup<TQuyDBKeyComboBox>(left, QStringLiteral("cb_Kita"),
                                    QStringLiteral("Bearbeiter darf nur diese Kita bearbeiten"));
    cb_ROLLE_ID =
        addGroup<TQuyDBKeyComboBox>(left, QStringLiteral("cb_ROLLE_ID"),
                                    QStringLiteral("Bearbeiter gehört zu dieser Benutzergruppe"));
    // Takes up the spare height, so the groups stay together at the top.
    static_cast<QVBoxLayout*>(left->layout())->addStretch(1);
}

void Tfr_BearbeiterEigenschaften_2018::Init()
{
    cb_ROLLE_ID->SetDataSource(DataSource());
    cb_ROLLE_ID->SetDataField(QStringLiteral("ROLLE_ID"));
    cb_Kita->SetDataSource(DataSource());
    cb_Kita->SetDataField(QStringLiteral("KITA_ID"));
    cb_MITAKTIV->SetDataSource(DataSource());
    cb_MITAKTIV->SetDataField(QStringLiteral("MITAKTIV"));
    // The cache fills combos through this adapter, which lets the bound combos and the unbound
    // carrier combo go through the same kind of call.
    TQuyKeyComboTarget targetKita(*cb_Kita);
    dmFast()->FillKitaComboBox(&targetKita);
    TQuyKeyComboTarget targetTraeger(*cb_Traeger);
    dmFast()->FillTraegerComboBox(&targetTraeger, true);
    TQuyKeyComboTarget targetROLLE_ID(*cb_ROLLE_ID);
    dmFast()->FillRolleComboBox(&targetROLLE_ID);
}

int Tfr_BearbeiterEigenschaften_2018::TraegerId() const
{
    return cb_Traeger->KeyAsInteger();
}

void Tfr_BearbeiterEigenschaften_2018::SetTraegerId(int id)
{
    cb_Traeger->SetKeyAsInteger(id);
}
