/*
 * Turns a variable name and a data row into the text for that variable. The public methods first
 * take an empty name as KURZ, then try the names with a special meaning, and at last read the
 * column of that name, with the caller's default text if wanted. Address variables come from a
 * table of small functions that work on an AdrCall; the other kinds of row are decided by
 * comparisons in their methods. Ids become texts through resolverLookups(), so these variables
 * stay empty until real lookups are installed.
 */
#include "services/resolvers/dm_get_dt.h"

#include "base/banking/bank_id_format.h"
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_records.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/text/salutation.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "services/resolvers/resolver_lookups.h"
#include "services/resolvers/variable_registry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

namespace {

QString text(const fb::AbstractDataSet& dataSet, const char* field)
{
    return dataSet.fieldByName(QLatin1String(field)).asString();
}

int integer(const fb::AbstractDataSet& dataSet, const char* field)
{
    return dataSet.fieldByName(QLatin1String(field)).asInteger();
}

TDateTime date(const fb::AbstractDataSet& dataSet, const char* field)
{
    return dataSet.fieldByName(QLatin1String(field)).asDateTime();
}

QString crossMark(bool on)
{
    // Off gives one space, not an empty text.
    return on ? QStringLiteral("X") : QStringLiteral(" ");
}

// The non-blank parts, trimmed, joined by the separator.
QString joinNonBlank(const QStringList& parts, const QString& separator)
{
    // Blank parts bring no separator with them: "A", " " and " B " joined by ", " give "A, B". If
    // all parts are blank the result is empty, which the callers with a fallback to KURZ test for.
    QStringList kept;
    for (const QString& part : parts)
        if (!QuyIsBlank(part))
            kept.append(QuyTrimSpaces(part));
    return kept.join(separator);
}

QString plzOrt(const fb::AbstractDataSet& row)
{
    return QuyJoin(text(row, "PLZ"), text(row, "ORT"), QStringLiteral(" "));
}

// NAM, VOR as the payer's name; KURZ when both are blank.
QString payerName(const fb::AbstractDataSet& row)
{
    // With only one of the two names filled there is no stray comma. KURZ is returned as stored,
    // without trimming.
    const QString name = joinNonBlank({text(row, "NAM"), text(row, "VOR")}, QStringLiteral(", "));
    return name.isEmpty() ? text(row, "KURZ") : name;
}

// "1" or "2" for the two parents with custody, else empty.
QString parentNumber(const QString& art)
{
    // The trimmed text is returned, so that an art of "1 " still gives a label of "(1.EB)" without
    // a gap.
    const QString trimmed = QuyTrimSpaces(art);
    return trimmed == QLatin1String("1") || trimmed == QLatin1String("2") ? trimmed : QString();
}

QString freeFieldPrefixOfAdrArt(const QString& art)
{
    // The test for empty is needed because contains() is true for an empty text, which would
    // otherwise give a row without art the prefix of the parents.
    if (!art.isEmpty() && QStringLiteral("12W").contains(art))
        return QStringLiteral("EB12W");
    if (QuySameTextTrim(art, QStringLiteral("B")))
        return QStringLiteral("BEARBEITER");
    if (QuySameTextTrim(art, QStringLiteral("M")))
        return QStringLiteral("MITARBEITER");
    return QStringLiteral("ADR");
}

bool sameName(const QString& name, const char* wanted)
{
    return QuySameTextTrim(name, QLatin1String(wanted));
}

// Short or long text of a code column: the column's name gives the short text, the name with
// "L" the long one.
bool codeText(const fb::AbstractDataSet& row, const QString& name, const char* shortName,
              const char* longName, const char* column, QString& result)
{
    // On a false return result is untouched, so the caller can go on to the plain column. Both
    // names read the same column and differ only in the lookup they use.
    if (name == QLatin1String(shortName))
        result = resolverLookups().GetUniversKurz(integer(row, column));
    else if (name == QLatin1String(longName))
        result = resolverLookups().GetUniversBez(integer(row, column));
    else
        return false;
    return true;
}

// What a derived address variable's source sees.
struct AdrCall
{
    // The row, the name and the art are references, so an AdrCall must not outlive the call it was
    // built for. derivedAdrVariable makes a new one for each request.
    const fb::AbstractDataSet& row;
    const QString& name;
    TDateTime referenceDate;
    const QString& art;

    // The leading :: is needed: inside the struct the plain name would find this member and not
    // the helper that takes the row.
    QString text(const char* field) const { return ::text(row, field); }
    TDateTime date(const char* field) const { return ::date(row, field); }
    QString kurz(const char* field) const
    {
        return resolverLookups().GetUniversKurz(integer(row, field));
    }
    QString lang(const char* field) const
    {
        return resolverLookups().GetUniversBez(integer(row, field));
    }
    // GetAdrVariable has already replaced a reference date of 0 by today when this runs.
    QString years(const char* field) const { return QuyYearsText(date(field), referenceDate); }
    QString bank() const { return resolverLookups().GetBankKurz(text("BLZ")); }
    QString payerWithArt() const
    {
        // Serves NAM_VOR_ART and ZAHLER_KURZ_ART, which differ only for an art other than 1 or 2.
        // With NAM "A", VOR "B" and KURZ "K", art "1" gives "A, B (1.EB)" for both; art "W" gives
        // "A, B" for the first and "K (W)" for the second.
        const QString parent = parentNumber(art);
        if (!parent.isEmpty())
            return payerName(row) + QStringLiteral(" (") + parent + QStringLiteral(".EB)");
        if (name == QLatin1String("NAM_VOR_ART"))
            return payerName(row);
        return text("KURZ") + QStringLiteral(" (") + art + QLatin1Char(')');
    }
};

QString plzDigit(const AdrCall& c)
{
    const QString plz = QuyTrimSpaces(c.text("PLZ"));
    // The last character of the variable name selects the position: PLZ_3 gives index 2, so
    // "12345" yields "3". A postcode that is too short yields an empty text. A variable using this
    // function must end in a digit from 1 to 9; any other ending would give index -1, which passes
    // the size check below.
    const int index = c.name.right(1).toInt() - 1;
    return index < plz.size() ? QString(plz.at(index)) : QString();
}

QString birthYearDigit(const AdrCall& c)
{
    // The digit position comes from the variable's name, so GEB_JJJJ_2 asks for the second digit
    // of the birth year.
    return QuyYearDigit(c.name.right(1).toInt(), c.date("GEB"));
}

// The derived variables of an address row: the code columns follow the short/long naming (the
// column's variable gives the short text, the variable with "L" the long one).
const VariableRegistry<AdrCall>& derivedAdrVariables()
{
    using M = VariableMatch;
    using C = AdrCall;
    // Built once, on the first request, and shared by all later ones. The entries therefore
    // capture nothing and take everything that varies from the AdrCall. Several names are also
    // columns of the row, such as SPRACHE or KONFESSION: their entry hides the raw id in the
    // column and gives the short text instead.
    static const VariableRegistry<C> variables{
        {"BEZIRK", M::Exact, [](C& c) { return c.kurz("BEZIRK_ID"); }},
        {"BEZIRKL", M::Exact, [](C& c) { return c.lang("BEZIRK_ID"); }},
        {"HERKUNFT", M::Exact, [](C& c) { return c.kurz("HERKUNFT"); }},
        {"HERKUNFTL", M::Exact, [](C& c) { return c.lang("HERKUNFT"); }},
        {"MITKENNZEICHEN", M::Exact, [](C& c) { return c.kurz("MITKENNZEICHEN"); }},
        {"MITKENNZEICHENL", M::Exact, [](C& c) { return c.lang("MITKENNZEICHEN"); }},
        {"MITKRAFTART", M::Exact, [](C& c) { return c.kurz("MITKRAFTART"); }},
        {"MITKRAFTARTL", M::Exact, [](C& c) { return c.lang("MITKRAFTART"); }},
        {"MITQUALIFIKATION", M::Exact, [](C& c) { return c.kurz("MITQUALIFIKATION"); }},
        {"MITQUALIFIKATIONL", M::Exact, [](C& c) { return c.lang("MITQUALIFIKATION"); }},
        {"SPRACHE", M::Exact, [](C& c) { return c.kurz("SPRACHE"); }},
        {"SPRACHEL", M::Exact, [](C& c) { return c.lang("SPRACHE"); }},
        {"KASSENLAUF", M::Exact, [](C& c) { return c.kurz("KASSENLAUF"); }},
        {"KASSENLAUFL", M::Exact, [](C& c) { return c.lang("KASSENLAUF"); }},
        {"ALTER_INJAHREN", M::Exact, [](C& c) { return c.years("GEB"); }},
        {"BERUF_SEIT_INJAHREN", M::Exact, [](C& c) { return c.years("BERUF_SEIT"); }},
        {"JUBILAEUM_INJAHREN", M::Exact, [](C& c) { return c.years("JUBILAEUM"); }},
        {"ANREDE", M::Exact, [](C& c) { return QuyExpandSalutationCodes(c.text("ANREDE")); }},
        {"ANREDEL", M::Exact, [](C& c) { return QuyExpandSalutationCodes(c.text("ANREDE")); }},
        {"BANK", M::Exact, [](C& c) { return c.bank(); }},
        {"BANKNAME", M::Exact, [](C& c) { return c.bank(); }},
        {"BANKKON", M::Exact, [](C& c) { return c.text("KONTO"); }},
        {"BANKKONTO", M::Exact, [](C& c) { return c.text("KONTO"); }},
        {"BANKLEITZ", M::Exact, [](C& c) { return c.text("BLZ"); }},
        {"BANKLZ", M::Exact, [](C& c) { return c.text("BLZ"); }},
        {"BERUFSTAETIGL", M::Exact,
         [](C& c) {
             return QuyStrToBool(c.text("BERUFSTAETIG")) ? QStringLiteral("Ja")
                                                         : QStringLiteral("Nein");
         }},
        {"BEMEXISTS", M::IgnoreCase,
         [](C& c) {
             // The test is for null and not for blank text.
             return c.row.fieldByName(QStringLiteral("BEM")).isNull() ? QStringLiteral("FALSCH")
                                                                      : QStringLiteral("WAHR");
         }},
        {"BVBANK", M::Exact, [](C& c) { return c.bank(); }},
        {"FAMST", M::Exact, [](C& c) { return c.kurz("FAMST"); }},
        {"FAMSTL", M::Exact, [](C& c) { return c.lang("FAMST"); }},
        {"FAMILIENSTANDL", M::Exact, [](C& c) { return c.lang("FAMST"); }},
        {"GEBJAHR", M::Exact, [](C& c) { return QuyYearTextOrEmpty(c.date("GEB")); }},
        {"GESCHLECHT", M::Exact,
         [](C& c) {
             // Only the first character counts and it must be a capital; anything else gives an
             // empty text. The two XWENN variables below compare the whole trimmed value instead.
             const QString geschl = c.text("GESCHL");
             return geschl.startsWith(QLatin1Char('M'))   ? QStringLiteral("männlich")
                    : geschl.startsWith(QLatin1Char('W')) ? QStringLiteral("weiblich")
                                                          : QString();
         }},
        {"HERRNFRAUNAME", M::Exact, [](C& c) { return c.text("NAM"); }},
        {"KITAKURZ", M::Exact, [](C& c) { return c.text("KURZ"); }},
        {"KONFESSION", M::Exact, [](C& c) { return c.kurz("KONFESSION"); }},
        {"KONFESSIONL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"KONFL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"NACHNAME_VORNAME", M::Exact,
         [](C& c) {
             // Unlike payerName, this does not fall back on KURZ and stays empty when both names
             // are blank.
             return joinNonBlank({c.text("NAM"), c.text("VOR")}, QStringLiteral(", "));
         }},
        {"BRIEFANSCHRIFT", M::Exact,
         [](C& c) {
             // Blank lines are left out, so the address closes up: with AN2 and AN3 blank, AN1,
             // the street and the town make three lines, not five.
             return joinNonBlank(
                 {c.text("AN1"), c.text("AN2"), c.text("AN3"), c.text("STR"), plzOrt(c.row)},
                 QStringLiteral("\r\n"));
         }},
        {"KURZPLZORTSTR", M::Exact,
         [](C& c) {
             return joinNonBlank({c.text("KURZ"), plzOrt(c.row), c.text("STR")},
                                 QStringLiteral(", "));
         }},
        {"KURZPLZORT", M::Exact,
         [](C& c) {
             return joinNonBlank({c.text("KURZ"), plzOrt(c.row)}, QStringLiteral(", "));
         }},
        {"PLZORT", M::Exact, [](C& c) { return plzOrt(c.row); }},
        {"PLZ_1", M::Exact, [](C& c) { return plzDigit(c); }},
        {"PLZ_2", M::Exact, [](C& c) { return plzDigit(c); }},
        {"PLZ_3", M::Exact, [](C& c) { return plzDigit(c); }},
        {"PLZ_4", M::Exact, [](C& c) { return plzDigit(c); }},
        {"PLZ_5", M::Exact, [](C& c) { return plzDigit(c); }},
        {"PLZORTSTR", M::Exact,
         [](C& c) {
             return joinNonBlank({plzOrt(c.row), c.text("STR")}, QStringLiteral(", "));
         }},
        {"XWENNMAENNLICH", M::Exact,
         [](C& c) { return crossMark(QuySameTextTrim(c.text("GESCHL"), QStringLiteral("M"))); }},
        {"XWENNWEIBLICH", M::Exact,
         [](C& c) { return crossMark(QuySameTextTrim(c.text("GESCHL"), QStringLiteral("W"))); }},
        {"GEBURTSTAG_TAG", M::Exact, [](C& c) { return QuyDayText(c.date("GEB")); }},
        {"GEBURTSTAG_MONAT", M::Exact, [](C& c) { return QuyMonthText(c.date("GEB")); }},
        {"GEBURTSTAG_JAHR", M::Exact, [](C& c) { return QuyYearTextOrEmpty(c.date("GEB")); }},
        {"GEB_TT_1", M::Exact, [](C& c) { return QuyDayDigit1(c.date("GEB")); }},
        {"GEB_TT_2", M::Exact, [](C& c) { return QuyDayDigit2(c.date("GEB")); }},
        {"GEB_MM_1", M::Exact, [](C& c) { return QuyMonthDigit1(c.date("GEB")); }},
        {"GEB_MM_2", M::Exact, [](C& c) { return QuyMonthDigit2(c.date("GEB")); }},
        {"GEB_JJJJ_1", M::Exact, [](C& c) { return birthYearDigit(c); }},
        {"GEB_JJJJ_2", M::Exact, [](C& c) { return birthYearDigit(c); }},
        {"GEB_JJJJ_3", M::Exact, [](C& c) { return birthYearDigit(c); }},
        {"GEB_JJJJ_4", M::Exact, [](C& c) { return birthYearDigit(c); }},
        {"STAATS", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"STAATSANGL", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"STAATSANG", M::Exact, [](C& c) { return c.kurz("STAATSANG"); }},
        {"STRASSE", M::Exact, [](C& c) { return c.text("STR"); }},
        {"TEL", M::Exact, [](C& c) { return c.text("TEL1"); }},
        {"TELEFON", M::Exact, [](C& c) { return c.text("TEL1"); }},
        {"VORNAME_NACHNAME", M::Exact,
         [](C& c) {
             // First name first, joined by a space; KURZ stands in for rows that carry no personal
             // name.
             const QString name = joinNonBlank({c.text("VOR"), c.text("NAM")}, QStringLiteral(" "));
             return name.isEmpty() ? c.text("KURZ") : name;
         }},
        {"NAM_VOR_ART", M::Exact, [](C& c) { return c.payerWithArt(); }},
        {"ZAHLER_KURZ_ART", M::Exact, [](C& c) { return c.payerWithArt(); }},
        {"ZAHLER_KURZ", M::Exact,
         [](C& c) { return parentNumber(c.art).isEmpty() ? c.text("KURZ") : payerName(c.row); }},
        {"MANDATSDATUM", M::Exact, [](C& c) { return QuyDateTextOrEmpty(c.date("MANDATDATUM")); }},
        {"IBAN_L", M::Exact, [](C& c) { return QuyFormatIban(c.text("IBAN")); }},
        {"GLAEUBIGERID_L", M::Exact,
         [](C& c) { return QuyFormatCreditorId(c.text("GLAEUBIGERID")); }},
    };
    return variables;
}

// The derived variables of an address row; false for any other name.
bool derivedAdrVariable(const fb::AbstractDataSet& row, const QString& name, QString& result,
                        TDateTime referenceDate, const QString& art)
{
    // Not const, because the entries of the table take the call by non-const reference.
    AdrCall call{row, name, referenceDate, art};
    QString rest;
    if (const auto source = derivedAdrVariables().find(name, rest)) {
        result = source(call);
        return true;
    }
    // From here on the prefix alone decides that the name is handled. A number outside 1 to 10
    // gives an empty text and still returns true, so it is neither looked up as a column nor
    // replaced by the default text.
    if (!name.startsWith(QLatin1String("Bezeichnung_FF_"), Qt::CaseInsensitive))
        return false;
    const int number = FreeFieldNumber(name);
    // The art of the address selects the set of captions: art "B" asks for a key that starts with
    // "BEARBEITER_BEZ_FF_", art "W" for one that starts with "EB12W_BEZ_FF_".
    result = number == 0 ? QString()
                         : resolverLookups().GetFreiesFeldBez(
                               FreeFieldCaption(freeFieldPrefixOfAdrArt(art), number));
    return true;
}

} // namespace

int FreeFieldNumber(const QString& name)
{
    // The name is compared with the ten valid names instead of being parsed, so 0 and 11 are no
    // matches either. The result 0 means that the name is no free field, and callers use it
    // directly as a condition.
    for (int number = 1; number <= 10; ++number)
        if (QuySameTextTrim(name, QStringLiteral("Bezeichnung_FF_") + QuyIntToStr2(number)))
            return number;
    return 0;
}

QString FreeFieldCaption(const QString& prefix, int number)
{
    // The number is written by the same function as in FreeFieldNumber, so names and caption keys
    // follow one number format.
    return prefix + QStringLiteral("_BEZ_FF_") + QuyIntToStr2(number);
}

TdmGet_DT::TdmGet_DT(QObject* owner) : QObject(owner) {}

void TdmGet_DT::GetAdrVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                               QString& result, TDateTime referenceDate, const QString& defaultText,
                               bool useDefault)
{
    // This happens before name and defaultText are read, so the caller must not pass the same
    // string for one of them and for result.
    result.clear();
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    // Has to come before the table is asked, because ages and years of service are counted up to
    // this date.
    if (referenceDate.value() == 0)
        referenceDate = QuyToday();
    const QString art = text(dataSet, "ART");
    // The derived variables must be tried first, or names that are also columns would give the raw
    // id. The default text applies only to the plain column: a derived variable that turns out
    // empty stays empty.
    if (!derivedAdrVariable(dataSet, variable, result, referenceDate, art))
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

void TdmGet_DT::GetDruckVVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    // These two columns are never read as text; they give an empty result even when a default text
    // is wanted.
    if (sameName(variable, "BITMAP") || sameName(variable, "INHALT"))
        result.clear();
    else
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

void TdmGet_DT::GetKitaVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                QString& result, bool& found, const QString& defaultText,
                                bool useDefault)
{
    // Set at once for the free fields, which return early and count as found even when their
    // caption is empty.
    found = true;
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    if (const int number = FreeFieldNumber(variable)) {
        result =
            resolverLookups().GetFreiesFeldBez(FreeFieldCaption(QStringLiteral("KITA"), number));
        return;
    }
    // Replaces the value set above, so that found now tells whether the plain column gave a text.
    // If it did not, result is set again and keeps nothing from the attempt.
    found = QuyFieldTextFound(dataSet, variable, result);
    if (!found)
        result = useDefault ? defaultText : QString();
}

void TdmGet_DT::GetGruppeVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    // Fetched anew in each call, so lookups installed later take effect with the next variable.
    auto& lookups = resolverLookups();
    auto staff = [&](const char* column) {
        // An id of 0 means that no one is entered, and the lookup is not asked at all.
        const int id = integer(dataSet, column);
        return id == 0 ? QString() : lookups.GetMitarbeiterKurz(id);
    };
    // The id columns have to be caught before the plain column at the end, which would give the
    // bare number. GFKIBIZK and GFKIBIZL both read GFKIBIZ, while the name GFKIBIZ itself falls
    // through to the column. The last condition also does work: codeText fills result when it
    // matches, and only its false return leads to the plain column.
    if (variable == QLatin1String("ART500_ID"))
        result = lookups.GetUniversKurz(integer(dataSet, "ART500_ID"));
    else if (variable == QLatin1String("ERFASSTVON"))
        result = lookups.GetBearbeiterKurz(integer(dataSet, "ERFASSTVON"));
    else if (variable == QLatin1String("MIT1_ID") || variable == QLatin1String("ERZIEHERIN_1") ||
             variable == QLatin1String("LEITERINL"))
        result = staff("MIT1_ID");
    else if (variable == QLatin1String("MIT2_ID") || variable == QLatin1String("ERZIEHERIN_2"))
        result = staff("MIT2_ID");
    else if (variable == QLatin1String("MIT3_ID") || variable == QLatin1String("ERZIEHERIN_3"))
        result = staff("MIT3_ID");
    else if (variable == QLatin1String("MIT4_ID") || variable == QLatin1String("ERZIEHERIN_4"))
        result = staff("MIT4_ID");
    else if (sameName(variable, "BEMEXISTS"))
        result = dataSet.fieldByName(QStringLiteral("BEM")).isNull() ? QStringLiteral("FALSCH")
                                                                     : QStringLiteral("WAHR");
    else if (variable == QLatin1String("GFKIBIZK"))
        result = lookups.GetGruppenartNr(integer(dataSet, "GFKIBIZ"));
    else if (variable == QLatin1String("GFKIBIZL"))
        result = lookups.GetGruppenartBez(integer(dataSet, "GFKIBIZ"));
    else if (const int number = FreeFieldNumber(variable))
        result = lookups.GetFreiesFeldBez(FreeFieldCaption(QStringLiteral("GRUPPE"), number));
    else if (!codeText(dataSet, variable, "FF_KATEGORIE", "FF_KATEGORIEL", "FF_KATEGORIE", result))
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

TdmGet_DT* dmGet_DT()
{
    // Created on first use as a child of the application object. When that destroys it, the
    // QPointer becomes null and does not dangle.
    static QPointer<TdmGet_DT> instance;
    return QuyModuleInstance(instance, [] { return new TdmGet_DT(QCoreApplication::instance()); });
}
