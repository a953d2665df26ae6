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
    return on ? QStringLiteral("X") : QStringLiteral(" ");
}

// The non-blank parts, trimmed, joined by the separator.
QString joinNonBlank(const QStringList& parts, const QString& separator)
{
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
    const QString name = joinNonBlank({text(row, "NAM"), text(row, "VOR")}, QStringLiteral(", "));
    return name.isEmpty() ? text(row, "KURZ") : name;
}

// "1" or "2" for the two parents with custody, else empty.
QString parentNumber(const QString& art)
{
    const QString trimmed = QuyTrimSpaces(art);
    return trimmed == QLatin1String("1") || trimmed == QLatin1String("2") ? trimmed : QString();
}

QString freeFieldPrefixOfAdrArt(const QString& art)
{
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
    if (name == QLatin1String(shortName))
        result = resolverLookups().GetUniversKurz(integer(row, column));
    else if (name == QLatin1String(longName))
        result = resolverLookups().GetUniversBez(integer(row, column));
    else
        return false;
    return true;
}

// The derived variables of an address row; false for any other name.
bool derivedAdrVariable(const fb::AbstractDataSet& row, const QString& name, QString& result,
                        TDateTime referenceDate, const QString& art)
{
    auto is = [&name](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    auto& lookups = resolverLookups();

    // The code columns whose variables follow the short/long naming.
    if (codeText(row, name, "BEZIRK", "BEZIRKL", "BEZIRK_ID", result) ||
        codeText(row, name, "HERKUNFT", "HERKUNFTL", "HERKUNFT", result) ||
        codeText(row, name, "MITKENNZEICHEN", "MITKENNZEICHENL", "MITKENNZEICHEN", result) ||
        codeText(row, name, "MITKRAFTART", "MITKRAFTARTL", "MITKRAFTART", result) ||
        codeText(row, name, "MITQUALIFIKATION", "MITQUALIFIKATIONL", "MITQUALIFIKATION", result) ||
        codeText(row, name, "SPRACHE", "SPRACHEL", "SPRACHE", result) ||
        codeText(row, name, "KASSENLAUF", "KASSENLAUFL", "KASSENLAUF", result))
        return true;

    if (is({"ALTER_INJAHREN"}))
        result = QuyYearsText(date(row, "GEB"), referenceDate);
    else if (is({"BERUF_SEIT_INJAHREN"}))
        result = QuyYearsText(date(row, "BERUF_SEIT"), referenceDate);
    else if (is({"JUBILAEUM_INJAHREN"}))
        result = QuyYearsText(date(row, "JUBILAEUM"), referenceDate);
    else if (is({"ANREDE", "ANREDEL"}))
        result = QuyExpandSalutationCodes(text(row, "ANREDE"));
    else if (is({"BANK", "BANKNAME"}))
        result = lookups.GetBankKurz(text(row, "BLZ"));
    else if (is({"BANKKON", "BANKKONTO"}))
        result = text(row, "KONTO");
    else if (is({"BANKLEITZ", "BANKLZ"}))
        result = text(row, "BLZ");
    else if (is({"BERUFSTAETIGL"}))
        result =
            QuyStrToBool(text(row, "BERUFSTAETIG")) ? QStringLiteral("Ja") : QStringLiteral("Nein");
    else if (sameName(name, "BEMEXISTS"))
        result = row.fieldByName(QStringLiteral("BEM")).isNull() ? QStringLiteral("FALSCH")
                                                                 : QStringLiteral("WAHR");
    else if (is({"BVBANK"}))
        result = lookups.GetBankKurz(text(row, "BLZ"));
    else if (is({"FAMST"}))
        result = lookups.GetUniversKurz(integer(row, "FAMST"));
    else if (is({"FAMSTL", "FAMILIENSTANDL"}))
        result = lookups.GetUniversBez(integer(row, "FAMST"));
    else if (is({"GEBJAHR"}))
        result = QuyYearTextOrEmpty(date(row, "GEB"));
    else if (is({"GESCHLECHT"})) {
        const QString geschl = text(row, "GESCHL");
        result = geschl.startsWith(QLatin1Char('M'))   ? QStringLiteral("männlich")
                 : geschl.startsWith(QLatin1Char('W')) ? QStringLiteral("weiblich")
                                                       : QString();
    } else if (is({"HERRNFRAUNAME"}))
        result = text(row, "NAM");
    else if (is({"KITAKURZ"}))
        result = text(row, "KURZ");
    else if (is({"KONFESSION"}))
        result = lookups.GetUniversKurz(integer(row, "KONFESSION"));
    else if (is({"KONFESSIONL", "KONFL"}))
        result = lookups.GetUniversBez(integer(row, "KONFESSION"));
    else if (is({"NACHNAME_VORNAME"}))
        result = joinNonBlank({text(row, "NAM"), text(row, "VOR")}, QStringLiteral(", "));
    else if (is({"BRIEFANSCHRIFT"}))
        result = joinNonBlank(
            {text(row, "AN1"), text(row, "AN2"), text(row, "AN3"), text(row, "STR"), plzOrt(row)},
            QStringLiteral("\r\n"));
    else if (is({"KURZPLZORTSTR"}))
        result =
            joinNonBlank({text(row, "KURZ"), plzOrt(row), text(row, "STR")}, QStringLiteral(", "));
    else if (is({"KURZPLZORT"}))
        result = joinNonBlank({text(row, "KURZ"), plzOrt(row)}, QStringLiteral(", "));
    else if (is({"PLZORT"}))
        result = plzOrt(row);
    else if (is({"PLZ_1", "PLZ_2", "PLZ_3", "PLZ_4", "PLZ_5"})) {
        const QString plz = QuyTrimSpaces(text(row, "PLZ"));
        const int index = name.right(1).toInt() - 1;
        result = index < plz.size() ? QString(plz.at(index)) : QString();
    } else if (is({"PLZORTSTR"}))
        result = joinNonBlank({plzOrt(row), text(row, "STR")}, QStringLiteral(", "));
    else if (is({"XWENNMAENNLICH"}))
        result = crossMark(QuySameTextTrim(text(row, "GESCHL"), QStringLiteral("M")));
    else if (is({"XWENNWEIBLICH"}))
        result = crossMark(QuySameTextTrim(text(row, "GESCHL"), QStringLiteral("W")));
    else if (is({"GEBURTSTAG_TAG"}))
        result = QuyDayText(date(row, "GEB"));
    else if (is({"GEBURTSTAG_MONAT"}))
        result = QuyMonthText(date(row, "GEB"));
    else if (is({"GEBURTSTAG_JAHR"}))
        result = QuyYearTextOrEmpty(date(row, "GEB"));
    else if (is({"GEB_TT_1"}))
        result = QuyDayDigit1(date(row, "GEB"));
    else if (is({"GEB_TT_2"}))
        result = QuyDayDigit2(date(row, "GEB"));
    else if (is({"GEB_MM_1"}))
        result = QuyMonthDigit1(date(row, "GEB"));
    else if (is({"GEB_MM_2"}))
        result = QuyMonthDigit2(date(row, "GEB"));
    else if (is({"GEB_JJJJ_1", "GEB_JJJJ_2", "GEB_JJJJ_3", "GEB_JJJJ_4"}))
        result = QuyYearDigit(name.right(1).toInt(), date(row, "GEB"));
    else if (is({"STAATS", "STAATSANGL"}))
        result = lookups.GetUniversBez(integer(row, "STAATSANG"));
    else if (is({"STAATSANG"}))
        result = lookups.GetUniversKurz(integer(row, "STAATSANG"));
    else if (is({"STRASSE"}))
        result = text(row, "STR");
    else if (is({"TEL", "TELEFON"}))
        result = text(row, "TEL1");
    else if (is({"VORNAME_NACHNAME"})) {
        result = joinNonBlank({text(row, "VOR"), text(row, "NAM")}, QStringLiteral(" "));
        if (result.isEmpty())
            result = text(row, "KURZ");
    } else if (is({"NAM_VOR_ART", "ZAHLER_KURZ_ART"})) {
        const QString parent = parentNumber(art);
        if (!parent.isEmpty())
            result = payerName(row) + QStringLiteral(" (") + parent + QStringLiteral(".EB)");
        else if (name == QLatin1String("NAM_VOR_ART"))
            result = payerName(row);
        else
            result = text(row, "KURZ") + QStringLiteral(" (") + art + QLatin1Char(')');
    } else if (is({"ZAHLER_KURZ"}))
        result = parentNumber(art).isEmpty() ? text(row, "KURZ") : payerName(row);
    else if (is({"MANDATSDATUM"}))
        result = QuyDateTextOrEmpty(date(row, "MANDATDATUM"));
    else if (is({"IBAN_L"}))
        result = QuyFormatIban(text(row, "IBAN"));
    else if (is({"GLAEUBIGERID_L"}))
        result = QuyFormatCreditorId(text(row, "GLAEUBIGERID"));
    else if (name.startsWith(QLatin1String("Bezeichnung_FF_"), Qt::CaseInsensitive)) {
        const int number = FreeFieldNumber(name);
        result =
            number == 0
                ? QString()
                : lookups.GetFreiesFeldBez(FreeFieldCaption(freeFieldPrefixOfAdrArt(art), number));
    } else
        return false;
    return true;
}

} // namespace

int FreeFieldNumber(const QString& name)
{
    for (int number = 1; number <= 10; ++number)
        if (QuySameTextTrim(name, QStringLiteral("Bezeichnung_FF_") + QuyIntToStr2(number)))
            return number;
    return 0;
}

QString FreeFieldCaption(const QString& prefix, int number)
{
    return prefix + QStringLiteral("_BEZ_FF_") + QuyIntToStr2(number);
}

TdmGet_DT::TdmGet_DT(QObject* owner) : QObject(owner) {}

void TdmGet_DT::GetAdrVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                               QString& result, TDateTime referenceDate, const QString& defaultText,
                               bool useDefault)
{
    result.clear();
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    if (referenceDate.value() == 0)
        referenceDate = QuyToday();
    const QString art = text(dataSet, "ART");
    if (!derivedAdrVariable(dataSet, variable, result, referenceDate, art))
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

void TdmGet_DT::GetDruckVVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    if (sameName(variable, "BITMAP") || sameName(variable, "INHALT"))
        result.clear();
    else
        result = QuyFieldTextDef(dataSet, variable, useDefault, defaultText);
}

void TdmGet_DT::GetKitaVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                QString& result, bool& found, const QString& defaultText,
                                bool useDefault)
{
    found = true;
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    if (const int number = FreeFieldNumber(variable)) {
        result =
            resolverLookups().GetFreiesFeldBez(FreeFieldCaption(QStringLiteral("KITA"), number));
        return;
    }
    found = QuyFieldTextFound(dataSet, variable, result);
    if (!found)
        result = useDefault ? defaultText : QString();
}

void TdmGet_DT::GetGruppeVariable(const fb::AbstractDataSet& dataSet, const QString& name,
                                  QString& result, const QString& defaultText, bool useDefault)
{
    const QString variable = name.isEmpty() ? QStringLiteral("KURZ") : name;
    auto& lookups = resolverLookups();
    auto staff = [&](const char* column) {
        const int id = integer(dataSet, column);
        return id == 0 ? QString() : lookups.GetMitarbeiterKurz(id);
    };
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
    static QPointer<TdmGet_DT> instance;
    return QuyModuleInstance(instance, [] { return new TdmGet_DT(QCoreApplication::instance()); });
}
