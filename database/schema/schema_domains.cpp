// Domains and generators of the suite schema, in collection order.

#include "database/schema/schema_tables.h"

namespace schema {
namespace {

// Each entry gives name, SQL type, length or precision, scale and a description. Members left out
// at the end take their defaults, so VQ_ID needs only two values, while a description on an
// unsized type such as VQ_ANZ needs the two zeros before it. VQ_CURRENCY, NUMERIC 12,2, has ten
// digits before the point and reaches 9999999999.99; VQ_FAKTOR keeps four decimals, so a product
// of both has to be rounded before it fits a currency column. Table fields refer to these names as
// plain strings, so a renamed domain must be renamed in every field that uses it. Nullability is
// set on the field, not here.
constexpr DomainSpec kDomains[] = {
    {"VQ_ID", "INTEGER"},
    {"VQ_BEZ", "VARCHAR", 128},
    {"VQ_DATUM", "DATE"},
    {"VQ_EMAIL", "VARCHAR", 60},
    {"VQ_JAHR", "CHAR", 4, 0, "Jahr 4 Stellig"},
    {"VQ_KURZ", "VARCHAR", 60},
    {"VQ_MEMO", "BLOB(TEXT)"},
    {"VQ_TIMESTAMP", "TIMESTAMP"},
    {"VQ_STATUS", "CHAR", 1},
    {"VQ_URL", "VARCHAR", 80},
    {"VQ_FARBE", "INTEGER"},
    {"VQ_PLZ", "VARCHAR", 10},
    {"VQ_TEL", "VARCHAR", 30},
    {"VQ_BLZ", "VARCHAR", 30},
    {"VQ_BKONTO", "VARCHAR", 30},
    {"VQ_AKTENZ", "VARCHAR", 30},
    {"VQ_CURRENCY", "NUMERIC", 12, 2, "fuer alle Waehrungen"},
    {"VQ_HHMM", "CHAR", 4, 0, "Zum Speichern der Zeit in der Form HHMM"},
    {"VQ_FAKTOR", "NUMERIC", 18, 4, "Faktor fuer Berechnungen mit hoeherer Genauigkeit"},
    {"VQ_BEITRART", "CHAR", 10, 0, "Beitragsart"},
    {"VQ_MON", "CHAR", 2, 0, "Monate 2 stellig"},
    {"VQ_ANZ", "INTEGER", 0, 0, "Anzahl"},
    {"VQ_DATEINAME", "VARCHAR", 255, 0, "Dateinamen"},
    {"VQ_BITMAP", "BLOB(BINAIRY)", 0, 0, "Speichern von Grafiken"},
    {"VQ_FORMEL", "VARCHAR", 255, 0, "Formel in VQ_Calc"},
    {"VQ_ALTENUMMER", "VARCHAR", 10},
    {"VQ_ARBZEIT", "NUMERIC", 8, 3, "Arbeitszeit"},
    {"VQ_HASH", "INTEGER", 0, 0, "speichert Hashwerte fuer Passwort"},
    {"VQ_RICHVIEW", "BLOB(BINAIRY)"},
    {"VQ_ZIP", "BLOB(BINAIRY)", 0, 0, "Feld enthaelt gepackte ZIP-Datei"},
    {"VQ_UHRZEIT", "TIME", 0, 0, "Speichert Uhrzeit (z.B. oeffnungszeiten)"},
    {"VQ_GUID", "CHAR", 38, 0, "Globally Unique Identifier"},
    {"VQ_MINUTEN", "INTEGER", 0, 0, "Speichert Zeit in Minuten (zum summieren)"},
    {"VQ_DIRECTORY", "VARCHAR", 255, 0, "Verzeichnisname"},
    {"VQ_SQL", "BLOB(TEXT)", 0, 0, "zur Speicherung von SQL-Anweisungen"},
    {"VQ_255", "VARCHAR", 255, 0, "String mit 255 Zeichen"},
    {"VQ_BIC", "VARCHAR", 11, 0, "BIC für SEPA"},
    {"VQ_IBAN", "VARCHAR", 34, 0, "IBAN für SEPA"},
    {"VQ_GLAEUBIGERID", "VARCHAR", 35, 0, "Gläubiger ID für SEPA"},
    {"VQ_MANDATSREFERENZ", "VARCHAR", 35, 0, "Mandatsreferenz für SEPA"},
    {"VQ_RTF", "BLOB(TEXT)", 0, 0, "Text in RTF"},
};

// Every generator but VQ_AUTOBVAKTENZ hands out the IDs of the table of its name.
constexpr GeneratorSpec kGenerators[] = {
    {"VQ_PAR", 1},      {"VQ_KITA", 1},       {"VQ_ELTERN", 1},     {"VQ_KIND", 1},
    {"VQ_UNIVERS", 1},  {"VQ_ADR"},           {"VQ_GRUPPE", 1},     {"VQ_KINDHIS", 1},
    {"VQ_BEIORT"},      {"VQ_BEITRAG"},       {"VQ_BEITAB"},        {"VQ_BEILIS"},
    {"VQ_BEILISX"},     {"VQ_ELTHIS"},        {"VQ_BEIZAHL"},       {"VQ_DTA"},
    {"VQ_DTAY"},        {"VQ_DTAX"},          {"VQ_BEILISE"},       {"VQ_DRUCKV"},
    {"VQ_STATUS"},      {"VQ_BLZ"},           {"VQ_CALCW"},         {"VQ_CALCF"},
    {"VQ_CALCT"},       {"VQ_BEILISY"},       {"VQ_OLDNUM"},        {"VQ_POST2X"},
    {"VQ_LOCK"},        {"VQ_MAHN"},          {"VQ_MAHNK"},         {"VQ_MAHNX"},
    {"VQ_KINDHISV"},    {"VQ_KINDKRANKHEIT"}, {"VQ_KINDIMPFUNG"},   {"VQ_IMPFUNG"},
    {"VQ_KRANKHEIT"},   {"VQ_STATK"},         {"VQ_STATKX"},        {"VQ_TERMIN"},
    {"VQ_TODO"},        {"VQ_WIEDERV"},       {"VQ_MAHNG"},         {"VQ_BEILISEX"},
    {"VQ_MITHIS"},      {"VQ_MITX"},          {"VQ_BRIEF"},         {"VQ_BRIEFADR"},
    {"VQ_RICHVIEW"},    {"VQ_STATKB"},        {"VQ_BLOG"},          {"VQ_BLOGK"},
    {"VQ_POSTEINGANG"}, {"VQ_STATKBS"},       {"VQ_RVMODULE"},      {"VQ_STATDRESDEN"},
    {"VQ_PREISE"},      {"VQ_RECH"},          {"VQ_REX"},           {"VQ_BUENDENV"},
    {"VQ_BUENDENVX"},   {"VQ_MITANW"},        {"VQ_KALSTA"},        {"VQ_PLANER"},
    {"VQ_MITURLAUB"},   {"VQ_XBELEGUNG"},     {"VQ_XBELEGUNG2"},    {"VQ_BEISTUFE"},
    {"VQ_BEISTUFE_S"},  {"VQ_BEISTUFE_Z"},    {"VQ_POSTEINGX"},     {"VQ_LOGBUCH"},
    {"VQ_KINDBEHIN"},   {"VQ_KINDGRUPPE"},    {"VQ_MITGRUPPE"},     {"VQ_INVENTAR"},
    {"VQ_INVINSP"},     {"VQ_ZE2CSV"},        {"VQ_ZE2CSVX"},       {"VQ_AUTOBVAKTENZ"},
    {"VQ_ESSENGELD"},   {"VQ_EGEINGABE"},     {"VQ_BEOB"},          {"VQ_MAIL"},
    {"VQ_KINDFOERD"},   {"VQ_KINDZUS"},       {"VQ_KINDZUSX"},      {"VQ_TAGEBUCH"},
    {"VQ_BLOGT"},       {"VQ_VVWHIS"},        {"VQ_VVWKASSIERUNG"}, {"VQ_PREISHIS"},
    {"VQ_GRUPPEOEFF"},  {"VQ_ADR_U"},         {"VQ_BEIMON"},        {"VQ_QIVKAT"},
    {"VQ_QIV"},         {"VQ_QIVEA"},         {"VQ_QIVUDGET"},      {"VQ_FRFAELLE"},
    {"VQ_BEISAMMEL"},   {"VQ_KLASSE"},        {"VQ_UNFALL"},        {"VQ_QIVKST"},
    {"VQ_SQL"},         {"VQ_QIVSTAT"},       {"VQ_QIVSTATX"},      {"VQ_ESSENGADR"},
    {"VQ_TERMINX"},     {"VQ_KINDMELDUNG"},   {"VQ_KINDBRENNP"},    {"VQ_BEIORTP"},
    {"VQ_ADRMELDUNG"},  {"VQ_PARHIS"},        {"VQ_DIRECH"},        {"VQ_DIREX"},
    {"VQ_ADR_PAR"},     {"VQ_KINDGUTSCHEIN"}, {"VQ_SCHICHT"},       {"VQ_SCHICHTX"},
    {"VQ_SCHICHTE"},    {"VQ_BERLINPASS"},    {"VQ_KITA_PK"},       {"VQ_ROLLE"},
    {"VQ_GROUPBOX"},    {"VQ_DAVON"},         {"VQ_DAVONX"},        {"VQ_QIVPROJEKT"},
    {"VQ_EXTNUM"},      {"VQ_DOSVELLAUF"},    {"VQ_DOSVELLAUFX"},   {"VQ_UNFALL_MIT"},
    {"VQ_KIND_U"},      {"VQ_DTAIBAN"},       {"VQ_XBSB"},          {"VQ_KINDHISA"},
    {"VQ_BIC"},         {"VQ_NOTIZ"},         {"VQ_KINDKOMMUNE"},   {"VQ_BEOBHIS"},
    {"VQ_VERS"},        {"VQ_VERSADR"},       {"VQ_XPELVARNOLAUF"}, {"VQ_XPELVARNOLAUFX"},
    {"VQ_KINDPOS"},     {"VQ_YQIMPORT"},      {"VQ_WVUSER"},
};

} // namespace

// The view covers the whole array, and its length comes from the array itself, so adding a domain
// means adding one entry and no count. Entries come out in the order written, which makes the
// order of kDomains part of the result.
std::span<const DomainSpec> domains()
{
    // Returning a view is possible because kDomains is a namespace-scope constant that lives as
    // long as the program. The same line over a local array would leave the caller with a dangling
    // span.
    return kDomains;
}

// A fee table with its own ID column has an entry here, for example VQ_BEILIS. Tables without one,
// such as VQ_BEILISZ or VQ_BEIORTBFM, have none. A new table with an ID column therefore needs a
// generator of exactly its name. Some names, among them VQ_STATUS, VQ_BLZ and VQ_BIC, are also
// domains, so a search by name must say which list it means.
std::span<const GeneratorSpec> generators()
{
    // The array converts to a span without copying entries. The caller can read them but not
    // change them, as the element type is const.
    return kGenerators;
}

} // namespace schema
