#pragma once

#include <QString>

namespace fb {
class Field;
}

// Captions, widths, alignments and display texts of dataset fields as the lists show them.
// Each routine does nothing for a missing field (nullptr). "Caption or default": the given
// caption, or the default when it is empty. A display text replaces the shown text and leaves
// the value alone; the display names come from the lookup cache through the database hooks.

// Caption (default "Einrichtung" also for a blank one), width 30, the institution's display
// name, institutions outside the current selection included.
void SetEinrichtungField(fb::Field* field, const QString& caption = {});
void SetBezeichnungField(fb::Field* field, const QString& caption, int width);
// Width 30 when 0.
void SetKurznameField(fb::Field* field, const QString& caption = {}, int width = 0);
void SetKurznameFieldAny(fb::Field* field, const QString& caption = {}, int width = 0);
// Amounts "#,##0.00", right-aligned, width 10; SetBetragFormat keeps the caption, SetBetragField
// takes the given one even when empty.
void SetBetragFormat(fb::Field* field);
void SetBetragField(fb::Field* field, const QString& caption);
// As SetBetragField, shown as "%n" and empty for 0.
void SetWaehrungField(fb::Field* field, const QString& caption);
void SetAusgabenField(fb::Field* field);
void SetEinnahmenField(fb::Field* field);
// The caption of the code-table category with that id.
void SetTitelField(fb::Field* field);
// The user's short name.
void SetBearbeiterField(fb::Field* field, const QString& caption = {});
// The short date, empty for 0.
void SetDatumField(fb::Field* field, const QString& caption = {});
// Width 15 when below 1.
void SetFIBDatumField(fb::Field* field, const QString& caption = {}, int width = 0);
// The date part of a date-time, as SetDatumField.
void SetErstelltAmField(fb::Field* field, const QString& caption = {});
void SetBLZField(fb::Field* field, const QString& caption = {});
void SetStatusKennField(fb::Field* field, const QString& caption = {});
// The gender word for the first letter.
void SetGeschlechtField(fb::Field* field, const QString& caption = {});
// Default caption: that of code-table category 14; the status text of that category.
void SetStatusField(fb::Field* field, const QString& caption = {});
// The caption of the meal-money input kind.
void SetEGEingabeArtField(fb::Field* field, const QString& caption = {});
// The role's short name, empty when unknown.
void SetRolleField(fb::Field* field, const QString& caption = {});
