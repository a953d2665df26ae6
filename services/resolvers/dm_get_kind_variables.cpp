// The template variables of a child, its contract rows and the addresses around it.
#include "base/dates/date_text.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/fb/field.h"
#include "base/text/delphi_format.h"
#include "base/text/salutation.h"
#include "base/text/string_numbers.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_gruppe.h"
#include "services/resolvers/dm_get_kind.h"
#include "services/resolvers/variable_registry.h"

#include <QRegularExpression>

namespace {

// The one place that checks for an open, non-empty row. Null also stands for an unknown column, so
// every reader below has to test the pointer.
const fb::Field* findField(const fb::DataSet& row, const QString& name)
{
    return row.active() && !row.isEmpty() ? row.findField(name) : nullptr;
}

// Null, a missing column and a missing row all become 0, which the callers pass on as "no id".
int intOf(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return field && !field->isNull() ? field->asInteger() : 0;
}

QString textOf(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return field ? field->asString() : QString();
}

// A date of value 0 stands for "none"; the date texts below depend on that.
TDateTime dateOf(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return field && !field->isNull() ? field->asDateTime() : TDateTime();
}

// A missing column or row counts as null too, so the variables ending in EXISTS then answer N.
bool isNullField(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return !field || field->isNull();
}

QString cross(bool on)
{
    // A blank and not an empty text, so the result is one character wide either way.
    return on ? QStringLiteral("X") : QStringLiteral(" ");
}

QString jn(bool on)
{
    return on ? QStringLiteral("J") : QStringLiteral("N");
}

// The address variable after a prefix and its "_"; "KURZ" for none.
QString adrName(const QString& rest)
{
    // Only one underscore is taken off: "_VOR" gives "VOR", while "_" and an empty rest both give
    // "KURZ".
    const QString name = rest.startsWith(QLatin1Char('_')) ? rest.mid(1) : rest;
    return name.isEmpty() ? QStringLiteral("KURZ") : name;
}

// The day before the date as text; empty for no date.
QString dayBeforeText(TDateTime date)
{
    // For 1 August this is 31 July. The test comes first, because subtracting from "no date" would
    // give a day before the calendar's zero.
    return date.value() > 0 ? QuyDateTextOrEmpty(date - 1) : QString();
}

// "%n" of an amount of 0 or more; ten underscores for a negative one.
QString amountOrLine(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    // A missing column or row counts as 0 and so prints as an amount; only a stored negative value
    // gives the line to fill in by hand.
    const Currency amount = field ? field->asCurrency() : Currency();
    return amount < Currency() ? QString(10, QLatin1Char('_'))
                               : QuyFormat(QStringLiteral("%n"), {amount});
}

} // namespace

void TdmGetKind::adrVariable(int adrId, const QString& name, QString& result,
                             const QString& defaultText, bool useDefault, TDateTime date)
{
    // The way to the address resolver for the variables here, which takes the date before the
    // default, unlike this method. Callers choose the date: VariableCall passes the one asked for,
    // the parent and "address of" methods pass today.
    dmGetAdr()->GetVariable(adrId, name, result, date, defaultText, useDefault);
}

void TdmGetKind::GetAdresseVonVariable(int kindId, const QString& name, QString& result,
                                       bool& found, const QString& defaultText, bool useDefault)
{
    // Child 0 and a child without an address leave found false and the result as it was, so
    // callers must set the text themselves.
    found = false;
    if (kindId == 0)
        return;
    LoadKind(kindId);
    if (adrVonId_ == 0)
        return;
    adrVariable(adrVonId_, name, result, defaultText, useDefault, QuyToday());
    // The address resolver reports no flag, so a text equal to the default counts as not found: if
    // both are "-", GetVariable goes on to the contract row.
    found = result != defaultText;
}

QString TdmGetKind::GetEB1Variable(const QString& name, bool useDefault, const QString& defaultText)
{
    QString result;
    // Takes the id from the parents row already open, so the child or its parents must be loaded
    // first. Without a row the id is 0, and the address resolver gets that.
    adrVariable(intOf(dt_Eltern, "EB1ID"), name, result, defaultText, useDefault, QuyToday());
    return result;
}

QString TdmGetKind::GetEB2Variable(const QString& name, bool useDefault, const QString& defaultText)
{
    QString result;
    // The second parent under the same condition: nothing is loaded here, and the address is read
    // as of today.
    adrVariable(intOf(dt_Eltern, "EB2ID"), name, result, defaultText, useDefault, QuyToday());
    return result;
}

QString TdmGetKind::GetEB1VariableText(int kindId, const QString& name, const QString& defaultText,
                                       bool useDefault)
{
    // Answered before LoadKind, so that child 0 does not replace the loaded child.
    if (kindId == 0)
        return useDefault ? defaultText : QString();
    LoadKind(kindId);
    return GetEB1Variable(name, useDefault, defaultText);
}

QString TdmGetKind::GetVariableText(int kindId, const QString& name, const QString& defaultText,
                                    bool useDefault, TDateTime date)
{
    QString result;
    bool found = false;
    // GetVariable would leave the result untouched for child 0, so it is not called and the line
    // below supplies the text.
    if (kindId != 0)
        GetVariable(kindId, name, result, found, defaultText, useDefault, date);
    if (!found)
        result = useDefault ? defaultText : QString();
    return result;
}

void TdmGetKind::GetKindHisVariable(int kindId, const QString& name, QString& result, bool& found,
                                    TDateTime date)
{
    // The child first, then the date: LoadKind closes the contract rows and SetStichtag opens them
    // again.
    LoadKind(kindId);
    SetStichtag(date);
    // No default is applied here; a caller that wants one has to look at found, as
    // GetKindHisVariableText does.
    result = kindHisRowVariable(dt_KindHis, name, found);
}

QString TdmGetKind::GetKindHisVariableText(int kindId, const QString& name,
                                           const QString& defaultText, bool useDefault,
                                           TDateTime date)
{
    QString result;
    bool found = false;
    // The match is exact, so "vonart" in small letters is looked up as an ordinary contract
    // variable.
    if (name == QLatin1String("VONART")) {
        LoadKind(kindId);
        SetStichtag(date);
        // SetStichtag has opened both contract rows. The earlier one is asked for NACHART, which
        // gives the text of the fee kind and not its id.
        result = kindHisRowVariable(dt_KindHisL, QStringLiteral("NACHART"), found);
    } else {
        GetKindHisVariable(kindId, name, result, found, date);
    }
    if (!found)
        result = useDefault ? defaultText : QString();
    return result;
}

void TdmGetKind::GetGetKindVariable(int kindId, const QString& name, QString& result, bool& found,
                                    TDateTime date)
{
    LoadKind(kindId);
    loadGetKind(date);
    // Only columns of the procedure's row are known here; there is no table of derived variables.
    // An unknown name leaves found false for the caller to handle.
    found = QuyFieldTextFound(dt_VQ_Get_Kind, name, result);
}

QString TdmGetKind::GetPersonenkonto(int kindId, TDateTime date)
{
    // The first account that is not empty wins: the child's own, then that of the address it lives
    // at, then the first parent's. For a child other than 0 this call also loads the rows the two
    // fallbacks read.
    QString konto = GetVariableText(kindId, QStringLiteral("BVAKTENZ"), QString(), false, date);
    if (konto.isEmpty())
        konto = textOf(dt_AdrVon, "BVAKTENZ");
    if (konto.isEmpty())
        konto = textOf(dt_EB1, "BVAKTENZ");
    return konto;
}

int TdmGetKind::berlinerAltersgruppe(TDateTime date)
{
    SetStichtag(date);
    // Three steps: the contract's fee kind gives the kind of care, and this with the birth date
    // and the date gives the age group. Both variables that use it need the same number, one as
    // digits and one as a name.
    return fast_.GetAltersgruppe(fast_.GetBeitragBetreuung(intOf(dt_KindHis, "NACHART")), geb_,
                                 date);
}

// What a variable's source sees of one GetVariable call.
struct TdmGetKind::VariableCall
{
    // References to the arguments of one GetVariable call, so the object must not outlive it. The
    // sources in the static table capture nothing and get everything through here.
    TdmGetKind& self;
    int kindId;
    const QString& name;
    // Filled by the table lookup: for "ARZT_VOR" and the prefix ARZT it is "_VOR", from which
    // adrName makes "VOR".
    QString rest; // after a prefix
    // A reference, so that row() can pass on the verdict of kindRowVariable; the other sources
    // leave it as GetVariable set it.
    bool& found;
    const QString& defaultText;
    bool useDefault;
    TDateTime date;

    // Supplies only the text. The found flag is not touched, so a table variable that ends here
    // still counts as found.
    QString notFound() const { return useDefault ? defaultText : QString(); }
    QString kurz(const char* field)
    {
        return self.fast_.GetUniversKurz(intOf(self.dt_Kind, field));
    }
    QString lang(const char* field) { return self.fast_.GetUniversBez(intOf(self.dt_Kind, field)); }
    static QString dateText(TDateTime value) { return QuyDateTextOrEmpty(value); }
    // Hands the whole name to the child-row table, for variables that have their source there.
    QString row() { return self.kindRowVariable(name, found, defaultText, useDefault); }
    // The address variable of the id: the rest of the name after "_", "KURZ" for no rest.
    QString adr(int adrId)
    {
        QString result;
        // Uses the date of the call, whereas the adr of KindRowCall reads addresses as of today.
        self.adrVariable(adrId, adrName(rest), result, defaultText, useDefault, date);
        return result;
    }
    QString adrKurz(int adrId)
    {
        // With the rest empty, adrName falls back to "KURZ".
        rest.clear();
        return adr(adrId);
    }
    int kindInt(const char* field) const { return intOf(self.dt_Kind, field); }
};

void TdmGetKind::GetVariable(int kindId, const QString& name, QString& result, bool& found,
                             const QString& defaultText, bool useDefault, TDateTime date)
{
    // True from the start for a real child: a source from the table may return an empty text and
    // the variable still counts as found.
    found = kindId != 0;
    if (!found)
        return;
    LoadKind(kindId);
    using M = VariableMatch;
    using C = VariableCall;
    // Built once, at the first call. An entry hides a column of the same name: STAATSANG is a code
    // in the child row, but the short text is returned. The age limits come in pairs of
    // consecutive days: if GetUebergangsdatum gives 1 August, ANFANG_K is 1 August and ABGANG_U is
    // 31 July; if GetKitaEnde gives 31 July, ABGANG_K is that day and ANFANG_H is 1 August.
    static const VariableRegistry<C> variables{
        {"STICHTAG", M::Exact, [](C& c) { return c.dateText(c.date); }},
        {"STAATSANG", M::Exact, [](C& c) { return c.kurz("STAATSANG"); }},
        {"STAATS", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"STAATSANGL", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"HERKUNFT", M::Exact, [](C& c) { return c.kurz("HERKUNFT"); }},
        {"HERKUNFTL", M::Exact, [](C& c) { return c.lang("HERKUNFT"); }},
        {"SPRACHE", M::Exact, [](C& c) { return c.kurz("SPRACHE"); }},
        {"SPRACHEL", M::Exact, [](C& c) { return c.lang("SPRACHE"); }},
        {"KONFESSION", M::Exact, [](C& c) { return c.kurz("KONFESSION"); }},
        {"KONFL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"KONFESSIONL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"VORNAME_NACHNAME", M::Exact,
         [](C& c) {
             // Parts without a visible character are dropped before joining, so with VOR empty and
             // NAM "Muster" the text is "Muster" and has no leading blank.
             return QStringList{textOf(c.self.dt_Kind, "VOR"), textOf(c.self.dt_Kind, "NAM")}
                 .filter(QRegularExpression(QStringLiteral("\\S")))
                 .join(QLatin1Char(' '));
         }},
        {"KRITERIUM", M::Exact, [](C& c) { return c.kurz("KRITERIUM"); }},
        {"KRITERIUML", M::Exact, [](C& c) { return c.lang("KRITERIUM"); }},
        {"KRITERIUM2", M::Exact, [](C& c) { return c.kurz("KRITERIUM2"); }},
        {"KRITERIUM2L", M::Exact, [](C& c) { return c.lang("KRITERIUM2"); }},
        {"BV_KOMMUNE", M::Exact,
         [](C& c) { return c.self.fast_.GetKommuneKurz(c.kindInt("BV_KOMMUNE")); }},
        {"LANDKREIS", M::Exact,
         [](C& c) { return c.self.fast_.GetKommuneLandkreisKurz(c.kindInt("BV_KOMMUNE")); }},
        {"BEITRARTBAL", M::Exact, [](C& c) { return c.row(); }},
        {"ANMELDBEITRAGSART", M::Exact, [](C& c) { return c.row(); }},
        {"ANMELDBEITRAGSARTKL", M::Exact, [](C& c) { return c.row(); }},
        {"ANMELDBEITRAGSARTL", M::Exact, [](C& c) { return c.row(); }},
        {"BRENNPUNKTL", M::Exact, [](C& c) { return c.row(); }},
        {"KITAKURZ", M::Exact, [](C& c) { return c.row(); }},
        {"KITAL", M::Exact, [](C& c) { return c.row(); }},
        {"ANMELDKITAL", M::Exact,
         [](C& c) { return c.self.fast_.GetKitaBez(c.kindInt("ANMELDKITA")); }},
        {"BEHINDERUNG_JA", M::Exact,
         [](C& c) {
             // Anything but yes gives an empty text, not "Nein", so a template can print the
             // variable without a condition.
             return c.self.IsBehindert(c.kindId, c.date) ? QStringLiteral("Ja") : QString();
         }},
        {"BEHINDERUNGL", M::Exact,
         [](C& c) {
             // The code may come from the child row or from the dated record; GetBehinderungID
             // decides by the setting, and the text here follows it.
             return c.self.fast_.GetUniversBez(c.self.GetBehinderungID(c.kindId, c.date));
         }},
        {"BEHINDERUNGK", M::Exact,
         [](C& c) {
             return c.self.fast_.GetUniversKurz(c.self.GetBehinderungID(c.kindId, c.date));
         }},
        {"BEHINDERTSEIT", M::Exact,
         [](C& c) { return c.dateText(c.self.GetBehindertSeit(c.kindId, c.date)); }},
        {"BEHINDERT_VON_BIS", M::Exact,
         [](C& c) { return c.self.GetBehindertVonBis(c.kindId, c.date); }},
        {"BEMBEHINDEXISTS", M::Exact,
         [](C& c) {
             // The remark has two homes: BEMBEHIND in the child row without dated records, BEM in
             // the record of the date with them.
             if (!c.self.datedBehinderung_)
                 return jn(!isNullField(c.self.dt_Kind, "BEMBEHIND"));
             // Needed because no other variable may have opened the record for this date yet; if
             // one has, the call returns at once.
             c.self.loadBehinderung(c.date);
             return jn(!isNullField(c.self.dt_KindBehinZumStichtag, "BEM"));
         }},
        {"BEZIRK", M::Exact,
         [](C& c) {
             QString result;
             // A flag of its own, so that a missing address yields the default text without
             // changing the found flag of the call.
             bool adrFound = false;
             c.self.GetAdresseVonVariable(c.kindId, QStringLiteral("BEZIRK"), result, adrFound,
                                          c.defaultText, c.useDefault);
             return adrFound ? result : c.notFound();
         }},
        {"BEZIRKL", M::Exact,
         [](C& c) { return c.self.fast_.GetUniversBez(intOf(c.self.dt_AdrVon, "BEZIRK_ID")); }},
        {"ALTER", M::Exact, [](C& c) { return QuyYearsText(c.self.geb_, c.date); }},
        {"ALTERINJAHREN", M::Exact, [](C& c) { return QuyYearsText(c.self.geb_, c.date); }},
        {"ALTERINMONATEN", M::Exact, [](C& c) { return QuyMonthsText(c.self.geb_, c.date); }},
        {"DATANMELD", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATANMELDUNG")); }},
        {"ANMELDEDATUM", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATANMELDUNG")); }},
        {"DATANMELDUNG", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATANMELDUNG")); }},
        {"DATGEWAUF", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATGEWAUFNAHME")); }},
        {"DATUM_GEWUENSCHTE_AUFNAHME", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATGEWAUFNAHME")); }},
        {"DATGEWAUFNAHME", M::Exact,
         [](C& c) { return c.dateText(dateOf(c.self.dt_Kind, "DATGEWAUFNAHME")); }},
        {"AUFNAHMEDATUM", M::Exact,
         [](C& c) { return c.dateText(c.self.GetAufnahmedatum(c.kindId)); }},
        {"DATAUFNAHM", M::Exact,
         [](C& c) { return c.dateText(c.self.GetAufnahmedatum(c.kindId)); }},
        {"ABGANGSDATUM", M::Exact,
         [](C& c) { return c.dateText(c.self.GetAbgangsdatum(c.kindId)); }},
        {"DATABGANG", M::Exact, [](C& c) { return c.dateText(c.self.GetAbgangsdatum(c.kindId)); }},
        {"ABGANGSDATUM-1", M::Exact,
         [](C& c) { return dayBeforeText(c.self.GetAbgangsdatum(c.kindId)); }},
        {"ABMELDUNGSDATUM", M::Exact,
         [](C& c) { return c.dateText(c.self.GetAbmeldedatum(c.kindId)); }},
        {"ABMELDUNGSDATUM-1", M::Exact,
         [](C& c) { return dayBeforeText(c.self.GetAbmeldedatum(c.kindId)); }},
        {"DATABMELDZ", M::Exact,
         [](C& c) { return dayBeforeText(c.self.GetAbmeldedatum(c.kindId)); }},
        {"NOTIZEXISTS", M::Exact, [](C& c) { return jn(!isNullField(c.self.dt_Kind, "BEM")); }},
        {"BEMEXISTS", M::Exact, [](C& c) { return jn(!isNullField(c.self.dt_Kind, "BEM")); }},
        {"ADRESSEVON", M::Exact,
         [](C& c) { return c.self.adrVonId_ != 0 ? c.adrKurz(c.self.adrVonId_) : c.notFound(); }},
        {"ADRESSEVON", M::Prefix, [](C& c) { return c.adr(c.self.adrVonId_); }},
        {"ARZT", M::Exact, [](C& c) { return c.adrKurz(c.kindInt("ARZT_ID")); }},
        {"ARZT", M::Prefix, [](C& c) { return c.adr(c.kindInt("ARZT_ID")); }},
        {"EB1STELL", M::Exact, [](C& c) { return c.kurz("EB1STELL"); }},
        {"EB1STELLL", M::Exact, [](C& c) { return c.lang("EB1STELL"); }},
        {"EB2STELL", M::Exact, [](C& c) { return c.kurz("EB2STELL"); }},
        {"EB2STELLL", M::Exact, [](C& c) { return c.lang("EB2STELL"); }},
        {"EB1BERECHTIGT", M::Prefix, [](C& c) { return c.row(); }},
        {"EB2BERECHTIGT", M::Prefix, [](C& c) { return c.row(); }},
        {"EB1", M::Prefix,
         [](C& c) { return c.self.GetEB1Variable(adrName(c.rest), c.useDefault, c.defaultText); }},
        {"EB2", M::Prefix,
         [](C& c) { return c.self.GetEB2Variable(adrName(c.rest), c.useDefault, c.defaultText); }},
        {"BEARBEITER", M::Prefix, [](C& c) { return c.adr(c.kindInt("BEARBEITER_ID")); }},
        {"ERZIEHERIN", M::Prefix, [](C& c) { return c.adr(c.kindInt("ERZIEHERIN")); }},
        {"ERZIEHER_2", M::Prefix, [](C& c) { return c.adr(c.kindInt("ERZIEHER_2")); }},
        {"KRANKENKASSE", M::Prefix, [](C& c) { return c.adr(c.kindInt("KRK_ID")); }},
        {"ESSENGELD_AUS_EINGABE", M::Exact,
         [](C& c) {
             const Currency betrag = c.self.GetEssengeldAusEingabe(c.kindId, c.date);
             // A sum of 0 prints as nothing, so months without entries do not show a zero amount.
             return betrag.isZero() ? QString() : QuyFormat(QStringLiteral("%n"), {betrag});
         }},
        {"GRUPPEL", M::Exact,
         [](C& c) {
             QString result;
             // The group comes from the membership valid at the date, while GRUPPE and GRUPPEKURZ
             // read GRP_ID of the child row, which has no date. Group 0 gives an empty text.
             dmGetGruppe()->GetVariable(c.self.GetGruppeID(c.kindId, c.date),
                                        QStringLiteral("KURZ"), result, QString(), false);
             return result;
         }},
        {"BERLINERALTERSGRUPPE", M::Exact,
         [](C& c) { return QString::number(c.self.berlinerAltersgruppe(c.date)); }},
        {"BERLINERALTERSGRUPPEL", M::Exact,
         [](C& c) { return c.self.fast_.GetAltersgruppeBez(c.self.berlinerAltersgruppe(c.date)); }},
        {"MIGRATION", M::Exact,
         [](C& c) {
             // Only a yes is printed here; MIGRATION_ANGEKREUZT answers the same question with a
             // cross or a blank.
             return c.self.HasMigrationshintergrund(c.kindId) ? QStringLiteral("Ja") : QString();
         }},
        {"MIGRATION_ANGEKREUZT", M::IgnoreCase,
         [](C& c) { return cross(c.self.HasMigrationshintergrund(c.kindId)); }},
        {"ABGANG_U", M::IgnoreCase,
         [](C& c) { return c.dateText(c.self.fast_.GetUebergangsdatum(c.self.geb_) - 1); }},
        {"ABGANG_K", M::IgnoreCase,
         [](C& c) { return c.dateText(c.self.fast_.GetKitaEnde(c.self.geb_)); }},
        {"ABGANG_H", M::IgnoreCase,
         [](C& c) { return c.dateText(c.self.fast_.GetHortEnde(c.self.geb_)); }},
        {"ANFANG_K", M::IgnoreCase,
         [](C& c) { return c.dateText(c.self.fast_.GetUebergangsdatum(c.self.geb_)); }},
        {"ANFANG_H", M::IgnoreCase,
         [](C& c) { return c.dateText(c.self.fast_.GetKitaEnde(c.self.geb_) + 1); }},
    };

    // The values follow the order of the members. The empty braces are rest, which find fills on
    // the next line, before a source can read it.
    VariableCall call{*this, kindId, name, {}, found, defaultText, useDefault, date};
    if (const auto source = variables.find(name, call.rest)) {
        result = source(call);
        // Table variables end here: neither the salutation codes nor the default below apply to
        // them.
        return;
    }
    // The child row, the procedure row of the date, the "address of" row, the contract.
    bool known = false;
    // The first source that knows the name wins, so a column found in both the child and the
    // contract row is taken from the child.
    result = kindRowVariable(name, known, defaultText, useDefault);
    // Each further source is asked only when the ones before failed, which saves the read of the
    // procedure row for plain child columns.
    if (!known)
        GetGetKindVariable(kindId, name, result, known, date);
    if (!known)
        GetAdresseVonVariable(kindId, name, result, known, defaultText, useDefault);
    if (!known) {
        // The open contract row may belong to another date or be closed since LoadKind, so the
        // date is set just before it is read.
        SetStichtag(date);
        result = kindHisRowVariable(dt_KindHis, name, known);
    }
    // Only an ANREDE read from one of the rows gets its codes expanded.
    if (known && name == QLatin1String("ANREDE"))
        result = QuyExpandSalutationCodes(result);
    // The tries above may have left an empty text or a default behind; a name that stayed unknown
    // gets its final text here.
    if (!known)
        result = useDefault ? defaultText : QString();
    found = known;
}

// What a child-row variable's source sees.
struct TdmGetKind::KindRowCall
{
    // Like VariableCall, but without a date or a found flag: the child row is undated, and
    // kindRowVariable sets the flag itself.
    TdmGetKind& self;
    const QString& name;
    QString rest; // after a prefix
    const QString& defaultText;
    bool useDefault;

    QString kurz(const char* field)
    {
        return self.fast_.GetUniversKurz(intOf(self.dt_Kind, field));
    }
    QString lang(const char* field) { return self.fast_.GetUniversBez(intOf(self.dt_Kind, field)); }
    QString adr(const char* field, const QString& variable)
    {
        QString result;
        // There is no date to pass on, so the address is read as of today.
        self.adrVariable(intOf(self.dt_Kind, field), variable, result, defaultText, useDefault,
                         QuyToday());
        return result;
    }
    QString adr(const char* field) { return adr(field, adrName(rest)); }
    QString anmeldArt(QString (TdmFast::*text)(int))
    {
        // Three variables share one id and differ only in the text asked for; the table passes the
        // matching TdmFast method.
        return (self.fast_.*text)(intOf(self.dt_Kind, "ANMELDBEITRAGSART"));
    }
    // The custody flag the name begins with (EB1BERECHTIGT or EB2BERECHTIGT) is set.
    bool berechtigt() const
    {
        // Both flag names have 13 characters, so "eb1berechtigt_ja" becomes the column
        // EB1BERECHTIGT. Trimming and upper case are needed because these entries ignore case.
        // Only the value 1 counts as set.
        return intOf(self.dt_Kind, name.trimmed().left(13).toUpper().toLatin1().constData()) == 1;
    }
};

QString TdmGetKind::kindRowVariable(const QString& name, bool& found, const QString& defaultText,
                                    bool useDefault)
{
    // Holds for the table and the free-field captions; only the column lookup at the end can turn
    // it to false.
    found = true;
    using M = VariableMatch;
    using C = KindRowCall;
    // Reached in two ways: through row() for names that GetVariable's table hands on, and directly
    // for names that table lacks, such as GRUPPE. Where GetVariable has a source of its own, as
    // for STAATSANG, that one answers first, so a change there must be made in both tables to keep
    // them alike.
    static const VariableRegistry<C> variables{
        {"ADRESSEVON", M::Prefix, [](C& c) { return c.adr("ADRESSEVON"); }},
        {"ARZT", M::Prefix, [](C& c) { return c.adr("ARZT_ID"); }},
        {"BEARBEITER", M::Prefix, [](C& c) { return c.adr("BEARBEITER_ID"); }},
        {"ERZIEHER_2", M::Prefix, [](C& c) { return c.adr("ERZIEHER_2"); }},
        {"ERZIEHERIN", M::Prefix, [](C& c) { return c.adr("ERZIEHERIN"); }},
        {"KRANKENKASSE", M::Prefix, [](C& c) { return c.adr("KRK_ID"); }},
        {"ANMELDBEITRAGSART", M::Exact, [](C& c) { return c.anmeldArt(&TdmFast::GetBeitragArt); }},
        {"ANMELDBEITRAGSARTKL", M::Exact,
         [](C& c) { return c.anmeldArt(&TdmFast::GetBeitragArtBez); }},
        {"ANMELDBEITRAGSARTL", M::Exact, [](C& c) { return c.anmeldArt(&TdmFast::GetBeitragBez); }},
        {"BEITRARTBAL", M::Exact, [](C& c) { return c.lang("BEITRARTBA"); }},
        {"BEZIRK", M::Exact, [](C& c) { return c.adr("ADRESSEVON", c.name); }},
        {"BEZIRKL", M::Exact, [](C& c) { return c.adr("ADRESSEVON", c.name); }},
        {"BRENNPUNKTL", M::Exact,
         [](C& c) { return QuyStrToJaNein(textOf(c.self.dt_Kind, "BRENNPUNKT")); }},
        {"GRUPPE", M::Exact,
         [](C& c) { return c.self.fast_.GetGruppeBez(intOf(c.self.dt_Kind, "GRP_ID")); }},
        {"GRUPPEKURZ", M::Exact,
         [](C& c) { return c.self.fast_.GetGruppeKurz(intOf(c.self.dt_Kind, "GRP_ID")); }},
        {"HERKUNFT", M::Exact, [](C& c) { return c.kurz("HERKUNFT"); }},
        {"KONFESSION", M::Exact, [](C& c) { return c.kurz("KONFESSION"); }},
        {"SPRACHE", M::Exact, [](C& c) { return c.kurz("SPRACHE"); }},
        {"STAATSANG", M::Exact, [](C& c) { return c.kurz("STAATSANG"); }},
        {"HERKUNFTL", M::Exact, [](C& c) { return c.lang("HERKUNFT"); }},
        {"SPRACHEL", M::Exact, [](C& c) { return c.lang("SPRACHE"); }},
        {"KONFESSIONL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"STAATSANGL", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"KONFL", M::Exact, [](C& c) { return c.lang("KONFESSION"); }},
        {"STAATS", M::Exact, [](C& c) { return c.lang("STAATSANG"); }},
        {"KITAKURZ", M::Exact,
         [](C& c) { return c.self.fast_.GetKitaBez(intOf(c.self.dt_Kind, "KITA_ID")); }},
        {"KITAL", M::Exact,
         [](C& c) { return c.self.fast_.GetKitaBez(intOf(c.self.dt_Kind, "KITA_ID")); }},
        {"NOTIZEXISTS", M::Exact, [](C& c) { return jn(!isNullField(c.self.dt_Kind, "BEM")); }},
        {"EB1BERECHTIGT_ANGEKREUZT", M::IgnoreCase, [](C& c) { return cross(c.berechtigt()); }},
        {"EB2BERECHTIGT_ANGEKREUZT", M::IgnoreCase, [](C& c) { return cross(c.berechtigt()); }},
        {"EB1BERECHTIGT_JA", M::IgnoreCase,
         [](C& c) { return c.berechtigt() ? QStringLiteral("Ja") : QString(); }},
        {"EB2BERECHTIGT_JA", M::IgnoreCase,
         [](C& c) { return c.berechtigt() ? QStringLiteral("Ja") : QString(); }},
        {"EB1BERECHTIGT_JANEIN", M::IgnoreCase, [](C& c) { return QuyJaNein(c.berechtigt()); }},
        {"EB2BERECHTIGT_JANEIN", M::IgnoreCase, [](C& c) { return QuyJaNein(c.berechtigt()); }},
        {"EB1BERECHTIGT_JN", M::IgnoreCase, [](C& c) { return jn(c.berechtigt()); }},
        {"EB2BERECHTIGT_JN", M::IgnoreCase, [](C& c) { return jn(c.berechtigt()); }},
    };

    // The name used from here on. It must be a variable that lives as long as call, which keeps
    // only a reference to it.
    const QString n = name.isEmpty() ? QStringLiteral("KURZ") : name;
    KindRowCall call{*this, n, {}, defaultText, useDefault};
    if (const auto source = variables.find(n, call.rest))
        return source(call);
    if (n.startsWith(QLatin1String("BEZEICHNUNG_FF_"), Qt::CaseInsensitive)) {
        // The prefix has 15 characters, so "Bezeichnung_FF_07" leaves "07".
        const QString number = n.mid(15);
        const int index = number.toInt();
        // The two-character rule keeps the setting's name in its form: "07" asks for
        // KIND_BEZ_FF_07. "7", "00" and "11" fail the test and are looked up as columns instead.
        if (number.size() == 2 && index >= 1 && index <= 10)
            return fast_.GetFreiesFeldBez(QStringLiteral("KIND_BEZ_FF_") + number);
    }
    QString result;
    // Last resort, a column of the child row. The default goes into the result even when the name
    // is unknown, but with found false GetVariable still tries its other sources.
    found = QuyFieldTextFound(dt_Kind, n, result);
    if (!found)
        result = useDefault ? defaultText : QString();
    return result;
}

// What a contract-row variable's source sees.
struct TdmGetKind::HisRowCall
{
    // One lookup in one contract row, which may be the contract of the date or the one before it;
    // sources must therefore read row and not dt_KindHis.
    TdmGetKind& self;
    const fb::DataSet& row;
    const QString& name;
    // Fee kind and kind of care are worked out once by the caller, since many sources need them.
    int nachArt;
    QString betreuung;

    int zahler()
    {
        // The payer of this contract, or the child's first parent when none is recorded. A KIND_ID
        // equal to the loaded child lets LoadKind return at once; another one would close the
        // contract row being read.
        return self.GetZahlerOrEB1(intOf(row, "KIND_ID"), intOf(row, "STANDARDZAHLER"));
    }
    QString zahlerVariable(const QString& variable)
    {
        QString text;
        // Asked without a default, so an unknown payer variable gives an empty text. The address
        // is read as of today, not as of the contract.
        self.adrVariable(zahler(), variable, text, QString(), false, QuyToday());
        return text;
    }
    // The daily span of the typed care times; ten underscores when either time is missing.
    QString span(QString (*format)(TDateTime)) const
    {
        // The times are texts as typed, so blanks are cut off first and an empty one is not
        // converted at all.
        const QString von = textOf(row, "ZEITVON").trimmed();
        const QString bis = textOf(row, "ZEITBIS").trimmed();
        const TDateTime from = von.isEmpty() ? TDateTime() : QuyTimeInputToDuration(von);
        const TDateTime to = bis.isEmpty() ? TDateTime() : QuyTimeInputToDuration(bis);
        // A time that converts to 0 is treated like a missing one, and the line for filling in by
        // hand is printed.
        if (from.value() == 0 || to.value() == 0)
            return QString(10, QLatin1Char('_'));
        // The difference goes to the formatter the table entry passed, so one calculation serves
        // all four variables.
        return format(TDateTime(to - from));
    }
    QString duration() const
    {
        const TDateTime von = dateOf(row, "DATUM");
        const TDateTime bis = dateOf(row, "BIS");
        // An open contract has no length. DOVIDE_DAUER then gives a fixed year, while DAUER falls
        // through to an empty text.
        if (bis.value() == 0 && name == QLatin1String("DOVIDE_DAUER"))
            return QStringLiteral("1 Jahr");
        return von.value() == 0 || bis.value() == 0 ? QString() : QuyMonthsText(von, bis);
    }
    QString shortDate(const char* field) const
    {
        return dateOf(row, field).value() > 0 ? QuyDDMMYY(dateOf(row, field)) : QString();
    }
    QString time() const
    {
        // The column is the variable's name without its last letter: "ZEITVONL" reads ZEITVON and
        // "HORTFBISL" reads HORTFBIS. A new entry may use this only if its name is built the same
        // way.
        return QuyFormatTimeInput(textOf(row, name.chopped(1).toLatin1().constData()));
    }
    QString platzart(int wanted) const
    {
        // The type of place belongs to the fee kind, not to the contract row; the three entries
        // differ only in the number they compare with.
        return cross(self.fast_.GetBeitragPlatzart(nachArt) == wanted);
    }
};

QString TdmGetKind::kindHisRowVariable(const fb::DataSet& row, const QString& name, bool& found)
{
    found = false;
    // The rows are closed while no date has been set for the child. An open row without a record
    // goes on, and the readers then give 0, no date or an empty text.
    if (!row.active())
        return QString();
    // True for every table entry, even one with an empty text; only the column lookup at the end
    // can change it.
    found = true;
    using M = VariableMatch;
    using C = HisRowCall;
    // An entry hides the column of the same name: STANDARDZAHLER gives the short text of the
    // payer's address, not the id. U_X, K_X and H_X compare the kind of care with their own first
    // letter, so "K_X" is crossed when it is "K".
    static const VariableRegistry<C> variables{
        {"NACHART", M::Exact, [](C& c) { return c.self.fast_.GetBeitragArt(c.nachArt); }},
        {"BEITRAG_ART", M::Exact, [](C& c) { return c.self.fast_.GetBeitragArt(c.nachArt); }},
        {"BEITRAGSART", M::Exact, [](C& c) { return c.self.fast_.GetBeitragArt(c.nachArt); }},
        {"BEITRAGSARTL", M::Exact, [](C& c) { return c.self.fast_.GetBeitragBez(c.nachArt); }},
        {"BETREUUNG", M::Exact, [](C& c) { return c.betreuung; }},
        {"BETREUUNGSART", M::Exact, [](C& c) { return c.self.fast_.GetBetreuungBez(c.betreuung); }},
        {"BETREUUNGL", M::Exact, [](C& c) { return c.self.fast_.GetBetreuungBez(c.betreuung); }},
        {"KITAKURZ", M::Exact,
         [](C& c) { return c.self.fast_.GetKitaBez(intOf(c.row, "NACHKITA")); }},
        {"KITAL", M::Exact, [](C& c) { return c.self.fast_.GetKitaBez(intOf(c.row, "NACHKITA")); }},
        {"STATUSL", M::Exact,
         [](C& c) { return c.self.fast_.GetVertragsartBez(textOf(c.row, "STATUS")); }},
        {"HPZ_PKREIS", M::Exact,
         [](C& c) { return c.self.fast_.GetUniversKurz(intOf(c.row, "HPZ_PKREIS")); }},
        {"HPZ_ZUBRINGERL", M::Exact,
         [](C& c) { return QuyStrToJaNein(textOf(c.row, "HPZ_ZUBRINGER")); }},
        {"STANDARDZAHLER", M::Exact, [](C& c) { return c.zahlerVariable(QStringLiteral("KURZ")); }},
        {"VON", M::Exact, [](C& c) { return QuyDateTextOrEmpty(dateOf(c.row, "DATUM")); }},
        {"VON_TTMMJJ", M::Exact, [](C& c) { return c.shortDate("DATUM"); }},
        {"BIS_TTMMJJ", M::Exact, [](C& c) { return c.shortDate("BIS"); }},
        {"ERFASST", M::Exact, [](C& c) { return QuyDateTextOrEmpty(dateOf(c.row, "ERFASSTAM")); }},
        {"BEITRAGL", M::Exact, [](C& c) { return amountOrLine(c.row, "BEITRAG"); }},
        {"HORTFEINML", M::Exact, [](C& c) { return amountOrLine(c.row, "HORTFEINM"); }},
        {"HORTFVONL", M::Exact, [](C& c) { return c.time(); }},
        {"HORTFBISL", M::Exact, [](C& c) { return c.time(); }},
        {"ZEITVONL", M::Exact, [](C& c) { return c.time(); }},
        {"ZEITBISL", M::Exact, [](C& c) { return c.time(); }},
        {"STDTAEGLICH", M::Exact, [](C& c) { return c.span(QuyDurationToHHMM); }},
        {"STDWOECHENTLICH", M::Exact, [](C& c) { return c.span(QuyDurationToHoursText); }},
        {"STDTAEGLICH_2", M::Exact,
         [](C& c) {
             // The plain number of the daily span, with no conversion to hours or minutes.
             return c.span(
                 [](TDateTime d) { return QuyFormat(QStringLiteral("%g"), {d.value()}); });
         }},
        {"STDWOECHENTLICH_2", M::Exact,
         [](C& c) {
             // A week counts as five days, so the daily span is multiplied by 5 before it is put
             // into hours.
             return c.span(
                 [](TDateTime d) { return QuyDurationToHoursText(TDateTime(d.value() * 5)); });
         }},
        {"DAUER", M::Exact, [](C& c) { return c.duration(); }},
        {"DOVIDE_DAUER", M::Exact, [](C& c) { return c.duration(); }},
        {"DATUMMINUS1", M::Exact, [](C& c) { return dayBeforeText(dateOf(c.row, "DATUM")); }},
        {"BEMEXISTS", M::IgnoreCase, [](C& c) { return jn(!isNullField(c.row, "BEM")); }},
        {"ZAHLER_KURZ", M::IgnoreCase, [](C& c) { return c.zahlerVariable(c.name); }},
        {"ZAHLER_KURZ_ART", M::IgnoreCase, [](C& c) { return c.zahlerVariable(c.name); }},
        {"BEITRAGSFREI_JANEIN", M::Exact,
         [](C& c) { return QuyJaNein(intOf(c.row, "BEITRAGSFREI") != 0); }},
        {"BEITRAGSFREI_ANGEKREUZT", M::Exact,
         [](C& c) { return cross(intOf(c.row, "BEITRAGSFREI") != 0); }},
        {"U_X", M::Exact, [](C& c) { return cross(c.betreuung == c.name.left(1)); }},
        {"K_X", M::Exact, [](C& c) { return cross(c.betreuung == c.name.left(1)); }},
        {"H_X", M::Exact, [](C& c) { return cross(c.betreuung == c.name.left(1)); }},
        {"MB_GT_X", M::Exact, [](C& c) { return c.platzart(11001); }},
        {"MB_TZ_X", M::Exact, [](C& c) { return c.platzart(11002); }},
        {"MB_HT_X", M::Exact, [](C& c) { return c.platzart(11003); }},
    };

    const int nachArt = intOf(row, "NACHART");
    // Both values are fetched before the lookup, also for a name that turns out to be a plain
    // column.
    HisRowCall call{*this, row, name, nachArt, fast_.GetBeitragBetreuung(nachArt)};
    // The table has no prefix entries, so this is only there for find to write to.
    QString rest;
    if (const auto source = variables.find(name, rest))
        return source(call);
    QString result;
    // Any other name is a column of the contract row. No default is applied, which is left to the
    // callers.
    found = QuyFieldTextFound(row, name, result);
    return result;
}
