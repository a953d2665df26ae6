#pragma once

class TQuyKeyComboBox;

// Fill key combo boxes from the constant tables; each clears the box and selects the first entry.

// The 16 federal states: key = state code, text = state name.
void FillRegionalisierungCombo(TQuyKeyComboBox& combo);
// "ohne Essengeld für Kinder arbeiten" (key 0), then the meal-money modes 1, 2, 3, 5, 4.
void FillEssengeldKindCombo(TQuyKeyComboBox& combo);
// "ohne Essengeld für Mitarber arbeiten" (key 0), then the modes 5 and 4.
void FillEssengeldMitarbeiterCombo(TQuyKeyComboBox& combo);
