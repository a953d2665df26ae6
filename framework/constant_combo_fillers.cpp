/*
 * Loads key combo boxes with fixed choices from the constant tables. Clearing first makes repeated
 * calls harmless to the list, and the selection comes last, when the entries exist.
 */
#include "framework/constant_combo_fillers.h"

#include "base/constant_tables.h"
#include "framework/controls/quy_key_combo_box.h"

#include <initializer_list>

namespace {

// The entry for key 0 always leads. The modes follow in the order passed, which is the display
// order and need not be numeric.
void fillEssengeld(TQuyKeyComboBox& combo, const QString& withoutText,
                   std::initializer_list<int> modes)
{
    combo.Clear();
    combo.AddKey(QStringLiteral("0"), withoutText);
    for (int mode : modes)
        combo.AddKeyInt(mode, EssengeldModusText(mode));
    combo.SelectFirst();
}

} // namespace

void FillRegionalisierungCombo(TQuyKeyComboBox& combo)
{
    combo.Clear();
    for (const auto& region : Regionalisierungen())
        combo.AddKey(region.code, region.name);
    combo.SelectFirst();
}

void FillEssengeldKindCombo(TQuyKeyComboBox& combo)
{
    fillEssengeld(combo, QStringLiteral("ohne Essengeld für Kinder arbeiten"), {1, 2, 3, 5, 4});
}

void FillEssengeldMitarbeiterCombo(TQuyKeyComboBox& combo)
{
    // The caption's spelling is the one users have always seen.
    fillEssengeld(combo, QStringLiteral("ohne Essengeld für Mitarber arbeiten"), {5, 4});
}
