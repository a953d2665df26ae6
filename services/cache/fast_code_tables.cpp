// Code tables and captions of the lookup cache.

#include "base/constant_tables.h"
#include "base/dates/calendar.h"
#include "base/dates/periods.h"
#include "base/db/db_records.h"
#include "base/text/string_utils.h"
#include "services/cache/dm_fast.h"

namespace {

// One row of the table below. The position of a row is part of its meaning: the code is the array
// index plus 1, so "INFOMA_810" at index 3 has code 4. Inserting or reordering rows would change
// the code of the rows behind; new ones belong at the end.
struct CodeCaption
{
    const char* setting;
    const char* caption;
};

// Bookkeeping systems by code 1 to 15: the setting text and the caption.
constexpr CodeCaption Finanzwesen[] = {
    {"DTA", "DTA"},
    {"MICOS", "MICOS"},
    {"INFOMA", "Infoma"},
    {"INFOMA_810", "Infoma"},
    {"BSA", "BSA"},
    {"VaxoCSV", "Kassenlauf"},
    {"CX-FiBu", "CX-Fibu"},
    {"Agenda", "Agenda"},
    {"A4O", "AllForOne"},
    {"DATEV", "Datev"},
    {"INFOMA_9200", "Infoma"},
    {"MPS-BTSN", "MPS-BTSN"},
    {"SEPA", "SEPA"},
    {"SEPA-2in1", "SEPA (2in1)"},
    {"Diamant", "Diamant"},
};

} // namespace

QString TdmFast::GetUniversBez(int id)
{
    ensureRead(LazyTable::Univers);
    // A successful locate leaves the cursor on the row found, and the caption is then read from
    // that row. An unknown id gives an empty text.
    if (mUnivers.active() && mUnivers.locate(QStringLiteral("ID"), fb::Value(id)))
        return mUnivers.fieldByName(QStringLiteral("BEZ")).asString();
    return {};
}

QString TdmFast::GetUniversKurz(int id)
{
    ensureRead(LazyTable::Univers);
    if (mUnivers.active() && mUnivers.locate(QStringLiteral("ID"), fb::Value(id)))
        return mUnivers.fieldByName(QStringLiteral("Kurz")).asString();
    return {};
}

// Returns 0 when no row fits. On a hit it returns from inside the loop, so mUnivers stays on the
// matching row; GetUniversBezByKurz and ExpandStrasse rely on that to read BEZ without a second
// search.
int TdmFast::GetUniversIdByKurz(int titelId, const QString& kurz)
{
    ensureRead(LazyTable::Univers);
    // Both sides are trimmed and upper-cased before the comparison, so " de" finds a row stored as
    // "DE ".
    const QString wanted = QuyUpperCase(kurz.trimmed());
    for (mUnivers.first(); !mUnivers.eof(); mUnivers.next())
        if (mUnivers.fieldByName(QStringLiteral("TITEL_ID")).asInteger() == titelId &&
            QuyUpperCase(mUnivers.fieldByName(QStringLiteral("Kurz")).asString().trimmed()) ==
                wanted)
            return mUnivers.fieldByName(QStringLiteral("ID")).asInteger();
    return 0;
}

QString TdmFast::GetUniversBezByKurz(int titelId, const QString& kurz)
{
    // The id serves only as a test for a hit. The caption comes from the row on which the search
    // left the cursor, so nothing may move mUnivers between the two calls.
    return GetUniversIdByKurz(titelId, kurz) != 0
               ? mUnivers.fieldByName(QStringLiteral("BEZ")).asString()
               : QString();
}

int TdmFast::CountUnivers(int titelId)
{
    ensureRead(LazyTable::Univers);
    int count = 0;
    // The count walks the whole table and leaves the cursor at its end, so a row located earlier
    // is no longer current afterwards.
    for (mUnivers.first(); !mUnivers.eof(); mUnivers.next())
        if (mUnivers.fieldByName(QStringLiteral("TITEL_ID")).asInteger() == titelId)
            ++count;
    return count;
}

QString TdmFast::GetStatusBez(int titelId, const QString& status) const
{
    // The list key joins title and status with a semicolon: title 7 and status "A" are looked up
    // as "7;A". The same status letter can therefore exist under several titles.
    const TStatusObj* entry = slStatus.Find(QString::number(titelId) + u';' + status);
    return entry ? entry->BEZ : QString();
}

QString TdmFast::GetStatusKurzBez(int titelId, const QString& status) const
{
    const QString bez = GetStatusBez(titelId, status);
    // Without a caption the result is empty as a whole, not the bare status followed by a dash.
    return bez.isEmpty() ? QString() : status + QStringLiteral(" - ") + bez;
}

QString TdmFast::GetVertragsartBez(const QString& art) const
{
    if (art == QLatin1String("A"))
        return s_.VertragsartBezA;
    if (art == QLatin1String("B"))
        return s_.VertragsartBezB;
    if (art == QLatin1String("U"))
        return s_.VertragsartBezU;
    if (art == QLatin1String("Z"))
        return s_.VertragsartBezZ;
    return {};
}

QString TdmFast::GetPosArtBez(const QString& art) const
{
    // The table is built on each call because part of the captions come from the settings; a
    // changed setting shows up with the next call.
    const std::pair<const char*, QString> captions[] = {
        {"B", QStringLiteral("Beiträge")},
        {"V", s_.BV_BEZ_VERPFLEGUNG},
        {"G", s_.BV_BEZ_GETRAENKEGELD},
        {"H", s_.BV_BEZ_VPAUSCHALE},
        {"S", s_.BV_BEZ_SONSTKOST},
        {"Z", s_.BV_BEZ_ZUSBETR},
        {"M", QStringLiteral("Mahngebühr")},
        {"R", QStringLiteral("Rechnungen")},
        {"F", QStringLiteral("Ferienkinder (Berlin)")},
        {"W", s_.BV_BEZ_WEITEREV},
        {"U", s_.BV_BEZ_SCHULGELD},
        {"A", QStringLiteral("Andere Angebote")},
        {"K", QStringLiteral("Kommunalanteil an Platzkosten")},
        {"I", QStringLiteral("Kommunalzuschlag Integration")},
        {"J", QStringLiteral("Kommunalzuschlag NDHS")},
        {"P", QStringLiteral("Verwaltungskostenpauschale")},
        {"1", QStringLiteral("Mittagessen Berlinpass")},
        {"Q", QStringLiteral("Kommunalzuschlag QM")},
        {"C", QStringLiteral("Zusatzstunden")},
        {"D", QStringLiteral("Beitragsabweichung")},
        {"N", QStringLiteral("Büchergeld")},
    };
    for (const auto& [letter, caption] : captions)
        if (art == QLatin1String(letter))
            return caption;
    // An unknown letter is shown as it is, while GetVertragsartBez and GetBetreuungBez return an
    // empty text in that case.
    return art;
}

QString TdmFast::GetBetreuungBez(const QString& art) const
{
    if (art == QLatin1String("U"))
        return s_.BEZEICHNUNG_BETREUUNG_U;
    if (art == QLatin1String("K"))
        return s_.BEZEICHNUNG_BETREUUNG_K;
    if (art == QLatin1String("H"))
        return s_.BEZEICHNUNG_BETREUUNG_H;
    return {};
}

// The comparison is exact, including case: "SEPA-2in1" gives 14, "sepa" gives 0, the value for an
// unknown system.
int TdmFast::FinanzwesenCodeOf(const QString& zbvfibu)
{
    for (int i = 0; i < int(std::size(Finanzwesen)); ++i)
        if (zbvfibu == QLatin1String(Finanzwesen[i].setting))
            return i + 1;
    return 0;
}

QString TdmFast::GetFinanzwesenBez() const
{
    const int code = s_.FinanzwesenCode;
    // Codes count from 1 and the array from 0, so code 4 reads index 3, "Infoma". The check also
    // catches the 0 of an unknown system before it could become index -1.
    if (code < 1 || code > int(std::size(Finanzwesen)))
        return {};
    return QLatin1String(Finanzwesen[code - 1].caption);
}

QString TdmFast::GetAltvertraegeModusBez() const
{
    for (const auto& mode : AlteVertraegeModi())
        if (mode.code == s_.ALTEVERTRAEGEMODUS)
            return mode.caption;
    return {};
}

int TdmFast::GetAltersgruppe(const QString& betreuung, TDateTime von, TDateTime bis) const
{
    // Age decides before the kind of care: 23 months give group 1, 24 give 2, and from 36 on it is
    // 4 for "H" and 3 otherwise. A child under 36 months thus stays in group 1 or 2 even with "H".
    const int months = QuyFullMonthsBetween(von, bis);
    if (months < 24)
        return 1;
    if (months < 36)
        return 2;
    return betreuung == QLatin1String("H") ? 4 : 3;
}

QString TdmFast::GetAltersgruppeBez(int gruppe) const
{
    // The numbers are those returned by GetAltersgruppe; both methods have to change together.
    switch (gruppe) {
    case 1:
        return QStringLiteral("0 - unter 2 Jahre");
    case 2:
        return QStringLiteral("2 - unter 3 Jahre");
    case 3:
        return QStringLiteral("3 - Schuleintritt");
    case 4:
        return QStringLiteral("Hort");
    default:
        return {};
    }
}

QString TdmFast::GetGruppenartBez(int art) const
{
    switch (art) {
    case 1:
        return QStringLiteral("Gruppe mit Kindern von 2 Jahren bis zur Einschulung");
    case 2:
        return QStringLiteral("Gruppe mit Kindern unter 3 Jahren");
    case 3:
        return QStringLiteral("Gruppe mit Kindern von 3 Jahren und älter");
    default:
        return {};
    }
}

QString TdmFast::GetGruppenartNr(int art) const
{
    switch (art) {
    case 1:
        return QStringLiteral("I");
    case 2:
        return QStringLiteral("II");
    case 3:
        return QStringLiteral("III");
    default:
        return {};
    }
}

QString TdmFast::ExpandStrasse(const QString& text)
{
    // Only the first word is looked up, as a short text under title 20. If "Bgm." stands there for
    // "Bürgermeister", "Bgm. Weg 5" becomes "Bürgermeister Weg 5". Text whose first word is
    // unknown comes back unchanged.
    const int blank = text.indexOf(u' ');
    const QString word = blank < 0 ? text : text.left(blank);
    if (GetUniversIdByKurz(20, word) == 0)
        return text;
    // The remainder starts with the blank itself, so joining it to the long form needs no
    // separator.
    const QString rest = blank < 0 ? QString() : text.mid(blank);
    return mUnivers.fieldByName(QStringLiteral("BEZ")).asString() + rest;
}

void TdmFast::ExpandStrasseField(fb::Field* field)
{
    // The field is written only while its dataset is being edited; otherwise the call does
    // nothing.
    if (!field || !field->dataSet() || !QuyIsEditing(*field->dataSet()))
        return;
    field->setAsString(ExpandStrasse(field->asString()));
}

void TdmFast::SetOrtAusPlz(fb::Field* plzField, fb::Field* ortField, bool overwrite)
{
    if (!plzField || !ortField || !ortField->dataSet() || !QuyIsEditing(*ortField->dataSet()))
        return;
    // A town already entered stays unless the caller asks for overwriting.
    if (ortField->isNull() || overwrite)
        ortField->setAsString(GetOrtZuPlz(plzField->asString()));
}
