/*
 * Gives data set fields their label, alignment, width and, where the stored value is a code, a
 * number or a date, a function that turns it into display text. The setters for single fields
 * accept a null field and then do nothing, so callers can pass the result of a failed field
 * lookup. Texts for codes come from the database hooks or the code tables when a value is shown,
 * not when the field is set up. The stored values are not changed.
 */
#include "database/field_display.h"

#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/fb/abstract_data_set.h"
#include "base/text/number_format.h"
#include "base/text/salutation.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"

namespace {

const QString BetragFormat = QStringLiteral("#,##0.00");
// Code-table category of the address kinds, whose texts SetStatusField shows.
constexpr int StatusTitelId = 14;

// Only an empty caption is replaced; one made of blanks is kept as given.
QString orDefault(const QString& caption, const QString& fallback)
{
    return caption.isEmpty() ? fallback : caption;
}

void setLayout(fb::Field& field, const QString& caption, Qt::Alignment alignment, int width)
{
    field.setDisplayLabel(caption);
    field.setAlignment(alignment);
    field.setDisplayWidth(width);
}

// Shows the hook's answer for the field's whole-number value.
template <typename Hook> void showIdLookup(fb::Field& field, Hook DatabaseHooks::*hook)
{
    // The member pointer is captured by value and databaseHooks() is asked at each display, so the
    // hook in place at that moment answers. NULL gives an empty text without a call.
    field.setOnGetText([hook](const fb::Field& f) {
        return f.isNull() ? QString() : (databaseHooks().*hook)(f.asInteger());
    });
}

// The short date of the value's date part; empty for NULL and for 0.
QString dateText(const fb::Field& field)
{
    if (field.isNull())
        return {};
    // The time is cut off before the test for 0, so a value that holds only a time of day also
    // shows as empty.
    const TDateTime date = field.asDateTime().datePart();
    return date.value() == 0 ? QString() : QuyDateToStr(date);
}

void setWaehrung(fb::Field& field, const QString& caption)
{
    // Label, alignment and width come from the plain amount setup; only the text function is
    // added, which keeps NULL away from the number formatting.
    SetBetragField(&field, caption);
    field.setOnGetText([](const fb::Field& f) {
        return f.isNull() ? QString() : QuyFormatNNonZero(f.asCurrency());
    });
}

} // namespace

void SetEinrichtungField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    // Unlike orDefault, this also replaces a caption of blanks only.
    const QString label = caption.trimmed().isEmpty() ? QStringLiteral("Einrichtung") : caption;
    setLayout(*field, label, Qt::AlignLeft, 30);
    showIdLookup(*field, &DatabaseHooks::kitaBezAlle);
}

void SetBezeichnungField(fb::Field* field, const QString& caption, int width)
{
    if (field)
        setLayout(*field, orDefault(caption, QStringLiteral("Bezeichnung")), Qt::AlignLeft, width);
}

void SetKurznameField(fb::Field* field, const QString& caption, int width)
{
    if (field) {
        // A width of 0 stands for the default of 30; other values are passed on as they are.
        setLayout(*field, orDefault(caption, QStringLiteral("Kurzname")), Qt::AlignLeft,
                  width == 0 ? 30 : width);
    }
}

void SetKurznameFieldAny(fb::Field* field, const QString& caption, int width)
{
    SetKurznameField(field, caption, width);
}

void SetBetragFormat(fb::Field* field)
{
    if (!field)
        return;
    field->setAlignment(Qt::AlignRight);
    field->setDisplayWidth(10);
    field->setDisplayFormat(BetragFormat);
}

void SetBetragField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    SetBetragFormat(field);
    // There is no fallback label here: an empty caption leaves the column without a heading.
    field->setDisplayLabel(caption);
}

void SetWaehrungField(fb::Field* field, const QString& caption)
{
    if (field)
        setWaehrung(*field, caption);
}

void SetAusgabenField(fb::Field* field)
{
    if (field)
        setWaehrung(*field, QStringLiteral("Ausgaben"));
}

void SetEinnahmenField(fb::Field* field)
{
    if (field)
        setWaehrung(*field, QStringLiteral("Einnahmen"));
}

void SetTitelField(fb::Field* field)
{
    if (!field)
        return;
    setLayout(*field, QStringLiteral("Titel"), Qt::AlignLeft, 30);
    field->setOnGetText([](const fb::Field& f) {
        return f.isNull() ? QString() : UniversTitelText(f.asInteger());
    });
}

void SetBearbeiterField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    setLayout(*field, orDefault(caption, QStringLiteral("Bearbeiter")), Qt::AlignLeft, 30);
    showIdLookup(*field, &DatabaseHooks::bearbeiterKurz);
}

void SetDatumField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    // The alignment is not touched, unlike in the setters that use setLayout.
    field->setDisplayLabel(orDefault(caption, QStringLiteral("Datum")));
    field->setDisplayWidth(10);
    field->setOnGetText(dateText);
}

void SetFIBDatumField(fb::Field* field, const QString& caption, int width)
{
    if (!field)
        return;
    SetDatumField(field, caption);
    // Must follow SetDatumField, which sets the width to 10. Widths below 1 become 15.
    field->setDisplayWidth(width < 1 ? 15 : width);
}

void SetErstelltAmField(fb::Field* field, const QString& caption)
{
    // The default is filled in first, as SetDatumField would otherwise label an empty caption
    // "Datum". It also does the null check.
    SetDatumField(field, orDefault(caption, QStringLiteral("Erstellt am")));
}

void SetBLZField(fb::Field* field, const QString& caption)
{
    if (field)
        setLayout(*field, orDefault(caption, QStringLiteral("Bankleitzahl")), Qt::AlignLeft, 12);
}

void SetStatusKennField(fb::Field* field, const QString& caption)
{
    if (field)
        setLayout(*field, orDefault(caption, QStringLiteral("S")), Qt::AlignLeft, 1);
}

void SetGeschlechtField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    setLayout(*field, orDefault(caption, QStringLiteral("Geschlecht")), Qt::AlignLeft, 10);
    // NULL is not caught here; QuyGenderText receives whatever asString gives for it.
    field->setOnGetText([](const fb::Field& f) { return QuyGenderText(f.asString()); });
}

void SetStatusField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    // The fallback label comes from the code table and is looked up even when a caption is given,
    // because arguments are evaluated before the call.
    setLayout(*field, orDefault(caption, UniversTitelText(StatusTitelId)), Qt::AlignLeft, 30);
    // The key is a string here, so showIdLookup, which passes whole numbers, cannot be used.
    field->setOnGetText([](const fb::Field& f) {
        return f.isNull() ? QString() : databaseHooks().adressartBez(f.asString());
    });
}

void SetEGEingabeArtField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    setLayout(*field, orDefault(caption, QStringLiteral("Parameter")), Qt::AlignLeft, 25);
    showIdLookup(*field, &DatabaseHooks::egEingabeArtBez);
}

void SetRolleField(fb::Field* field, const QString& caption)
{
    if (!field)
        return;
    setLayout(*field, orDefault(caption, QStringLiteral("Benutzergruppe")), Qt::AlignLeft, 25);
    showIdLookup(*field, &DatabaseHooks::rolleKurz);
}

void TDatenbank::SetDisplayFormats(fb::AbstractDataSet& dataSet)
{
    // The order matters: date with time, date alone, time alone.
    dataSet.defaultFormats = {QStringLiteral("dd.mm.yyyy HH:mm"), QStringLiteral("dd.mm.yyyy"),
                              QStringLiteral("HH:mm")};
    dataSet.useDefaultFormats = true;
}
