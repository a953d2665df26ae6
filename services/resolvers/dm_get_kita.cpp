/*
 * Answers text variables about one institution, keeping the most recently loaded one in memory. A
 * request first makes LoadKita open the institution's row and address and work out its related
 * lists and ids. The name then goes through a fixed chain: a table of rules, prefixes in the
 * default text, the general institution lookup, and finally the address. The first step to report
 * a hit ends the chain, so order decides which source wins. Two cached numbers follow the same
 * load and are read from the database only when asked for.
 */
#include "services/resolvers/dm_get_kita.h"

#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_read.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/text/salutation.h"
#include "base/text/string_join.h"
#include "database/datenbank.h"
#include "services/dm_adr.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_dt.h"
#include "services/resolvers/resolver_lookups.h"
#include "services/resolvers/variable_registry.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace {

// Hours and minutes joined by ":", "-" in front of a negative time.
QString timeText(const fb::Field& field)
{
    // A null time gives empty text, so it stays distinct from a real midnight.
    if (field.isNull())
        return {};
    // The time is a fraction of a day: 0.3125 * 24 * 60 gives 450 minutes, split into 7 and 30.
    // Rounding to whole minutes before the split keeps a value just below a full minute from
    // losing one. The sign is taken off first because / and % would otherwise both yield negative
    // parts.
    const double days = field.asDateTime().value();
    const qint64 minutes = std::llround(std::fabs(days) * 24 * 60);
    return (days < 0 ? QStringLiteral("-") : QString()) + QuyIntToStr2(minutes / 60) +
           QLatin1Char(':') + QuyIntToStr2(minutes % 60);
}

} // namespace

// All three datasets work through the one tr object, so it has to outlive them.
TdmGetKita::TdmGetKita(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_Kita(&tr), dt_Adr(&tr), qu(&tr)
{
}

void TdmGetKita::LoadKita(int id)
{
    // Asking again for the same id costs no query, but changes made to the row meanwhile stay
    // unseen until another id has been loaded.
    if (id == loadedId_)
        return;
    loadedId_ = id;
    // Zero marks both numbers as not yet read; without the reset the previous institution's values
    // would be returned for the new id.
    diamantF_ = 0;
    diamantK_ = 0;
    QuyOpenById(dt_Kita, QStringLiteral("VQ_KITA"), id);
    auto column = [this](const char* name) {
        return dt_Kita.fieldByName(QLatin1String(name)).asInteger();
    };
    // The address key comes from the row just opened, so dt_Kita has to be opened before this and
    // before every other use of column().
    QuyOpenById(dt_Adr, QStringLiteral("VQ_ADR"), column("ADR_ID"));
    dmAdr()->FillAdrList(column("TRAEGER_ID"), slTraeger, true);
    dmAdr()->FillAdrList(column("JUGENDAMT_ID"), slJugendamt, true);
    kommune_ = column("BV_KOMMUNE");
    // The district id is derived from the municipality, so kommune_ must be set first.
    landkreis_ = dmGetAdr()->GetIntVariable(kommune_, QStringLiteral("LANDKREIS_ID"));
}

// What an institution variable's source sees.
struct TdmGetKita::RuleCall
{
    // These references are valid only during one ruleVariable call, which keeps the RuleCall on
    // its stack.
    TdmGetKita& self;
    const QString& name;
    const QString& defaultText;
    bool useDefault;
    // Only field() can change this. Any other rule counts as answered even when its text is empty,
    // which stops the fallback to the address.
    bool found = true;

    int kitaInt(const char* column) const
    {
        return self.dt_Kita.fieldByName(QLatin1String(column)).asInteger();
    }
    QString adrText(const char* column) const
    {
        return self.dt_Adr.fieldByName(QLatin1String(column)).asString();
    }
    QString kurz(const char* column) const
    {
        return resolverLookups().GetUniversKurz(kitaInt(column));
    }
    QString lang(const char* column) const
    {
        return resolverLookups().GetUniversBez(kitaInt(column));
    }
    QString field(const fb::DataSet& row, const char* column)
    {
        QString result;
        found = QuyFieldTextFound(row, QLatin1String(column), result);
        return result;
    }
    QString list(const QuyNameList& names) const
    {
        return QuyListLookup(names, QStringLiteral("KURZ"), useDefault, defaultText);
    }
    QString staff(const char* column) const { return dmGetAdr()->GetKurz(kitaInt(column)); }
    // The variable's name doubles as the column name, so a rule using this works only if both are
    // spelled alike.
    QString openingTime() const { return timeText(self.dt_Kita.fieldByName(name)); }
    // The district of the institution's address, short or long as the name asks.
    QString bezirk()
    {
        QString result;
        dmGet_DT()->GetAdrVariable(self.dt_Adr, name, result, TDateTime(0), QString(), false);
        return result;
    }
};

bool TdmGetKita::ruleVariable(const QString& name, QString& result, const QString& defaultText,
                              bool useDefault)
{
    using M = VariableMatch;
    using C = RuleCall;
    // Built once, on the first call, and shared by all later ones. The lambdas therefore capture
    // nothing and reach the current object through the RuleCall they are given.
    static const VariableRegistry<C> variables{
        {"KITAKURZ", M::Exact, [](C& c) { return c.field(c.self.dt_Kita, "KURZ"); }},
        {"TEL", M::Exact, [](C& c) { return c.field(c.self.dt_Adr, "TEL1"); }},
        {"TRAEGER", M::Exact, [](C& c) { return c.list(c.self.slTraeger); }},
        {"JUGENDAMT", M::Exact, [](C& c) { return c.list(c.self.slJugendamt); }},
        {"ZENTRAEGER", M::Exact, [](C& c) { return c.kurz("ZENTRAEGER_ID"); }},
        {"ZENTRAEGERL", M::Exact, [](C& c) { return c.lang("ZENTRAEGER_ID"); }},
        {"KITAART", M::Exact, [](C& c) { return c.kurz("KITAART_ID"); }},
        {"KITAARTL", M::Exact, [](C& c) { return c.lang("KITAART_ID"); }},
        {"KOSTENSTELLE", M::Exact, [](C& c) { return c.kurz("KOSTENST_ID"); }},
        {"KOSTENSTELLEL", M::Exact, [](C& c) { return c.lang("KOSTENST_ID"); }},
        {"ANREDEL", M::Exact, [](C& c) { return QuyExpandSalutationCodes(c.adrText("ANREDE")); }},
        {"BANK", M::Exact, [](C& c) { return resolverLookups().GetBankKurz(c.adrText("BLZ")); }},
        {"LEITERINK", M::Exact, [](C& c) { return c.staff("MIT_LEITERIN"); }},
        {"MIT_STELLVK", M::Exact, [](C& c) { return c.staff("MIT_STELLV"); }},
        {"MIT_STELLV2K", M::Exact, [](C& c) { return c.staff("MIT_STELLV2"); }},
        {"MIT_ERSTHELFERK", M::Exact, [](C& c) { return c.staff("MIT_ERSTHELFER"); }},
        {"MIT_KINDERSCHUTZK", M::Exact, [](C& c) { return c.staff("MIT_KINDERSCHUTZ"); }},
        {"MIT_HYGIENEK", M::Exact, [](C& c) { return c.staff("MIT_HYGIENE"); }},
        {"MIT_SICHERHEITK", M::Exact, [](C& c) { return c.staff("MIT_SICHERHEIT"); }},
        {"BEZIRK", M::Exact, [](C& c) { return c.bezirk(); }},
        {"BEZIRKL", M::Exact, [](C& c) { return c.bezirk(); }},
        {"PLZORT", M::Exact,
         [](C& c) { return QuyJoin(c.adrText("PLZ"), c.adrText("ORT"), QStringLiteral(" ")); }},
        {"BERLAUBNIS", M::Exact,
         [](C& c) {
             return QuyDateTextOrEmpty(
                 c.self.dt_Kita.fieldByName(QStringLiteral("BERLAUBNIS")).asDateTime());
         }},
        {"PLAETZE", M::Exact, [](C& c) { return QString::number(c.kitaInt("MAXKINDER")); }},
        {"OEFFVV", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFVB", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFNV", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFNB", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFDV", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFDB", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFSV", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFSB", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFBV", M::Exact, [](C& c) { return c.openingTime(); }},
        {"OEFFBB", M::Exact, [](C& c) { return c.openingTime(); }},
    };

    RuleCall call{*this, name, defaultText, useDefault};
    QString rest;
    if (const auto source = variables.find(name, rest)) {
        // The source has to run before call.found is read, since running it is what may set the
        // flag to false.
        result = source(call);
        return call.found;
    }
    // The print engine hands the whole variable text over as default.
    for (const auto& [prefix, adrId] : {std::pair{QStringLiteral("KITA.KOMMUNE."), kommune_},
                                        std::pair{QStringLiteral("KITA.LANDKREIS."), landkreis_}})
        if (defaultText.startsWith(prefix)) {
            // For the default text "KITA.KOMMUNE.ORT" the 13 characters of the prefix are cut off
            // and "ORT" is looked up for the address kommune_. The prefix is tested on
            // defaultText, so name plays no part here.
            dmGetAdr()->GetVariable(adrId, defaultText.mid(prefix.size()), result, QuyToday(),
                                    defaultText, true);
            return true;
        }
    bool found = false;
    dmGet_DT()->GetKitaVariable(dt_Kita, name, result, found, defaultText, useDefault);
    return found;
}

void TdmGetKita::GetVariable(int id, const QString& name, QString& result,
                             const QString& defaultText, bool useDefault)
{
    // Cleared first so that id 0, which means no institution, returns empty text and not the
    // caller's old content.
    result.clear();
    if (id == 0)
        return;
    LoadKita(id);
    // Uses the bank code in the institution's own row, whereas the BANK rule takes the one from
    // the address.
    if (name == QLatin1String("BVBANK")) {
        result =
            resolverLookups().GetBankKurz(dt_Kita.fieldByName(QStringLiteral("BVBLZ")).asString());
        return;
    }
    if (ruleVariable(name, result, defaultText, useDefault))
        return;
    // Reached only when no rule answered. A column of the address row wins over the computed
    // address variables, which are evaluated as of today.
    if (!QuyFieldTextFound(dt_Adr, name, result))
        dmGet_DT()->GetAdrVariable(dt_Adr, name, result, QuyToday(), defaultText, useDefault);
}

// cached refers to one of the two members that LoadKita resets, so the load must come before the
// test for zero. A stored value of 0 looks the same as "not read" and is queried again on each
// call.
int TdmGetKita::diamantKennung(int id, int kind, int& cached)
{
    LoadKita(id);
    if (cached == 0)
        cached = GetKitaVInt(qu, id, 0, kind);
    return cached;
}

int TdmGetKita::GetDiamantKennungF(int id)
{
    return diamantKennung(id, 15140, diamantF_);
}

int TdmGetKita::GetDiamantKennungK(int id)
{
    return diamantKennung(id, 15141, diamantK_);
}

TdmGetKita* dmGetKita()
{
    // The application object owns the instance and deletes it; QPointer then turns null by itself
    // and leaves no dangling pointer.
    static QPointer<TdmGetKita> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetKita(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
