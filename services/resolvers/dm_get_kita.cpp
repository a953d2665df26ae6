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
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace {

struct StaffRole
{
    const char* variable;
    const char* column;
};

constexpr StaffRole staffRoles[] = {
    {"LEITERINK", "MIT_LEITERIN"},
    {"MIT_STELLVK", "MIT_STELLV"},
    {"MIT_STELLV2K", "MIT_STELLV2"},
    {"MIT_ERSTHELFERK", "MIT_ERSTHELFER"},
    {"MIT_KINDERSCHUTZK", "MIT_KINDERSCHUTZ"},
    {"MIT_HYGIENEK", "MIT_HYGIENE"},
    {"MIT_SICHERHEITK", "MIT_SICHERHEIT"},
};

constexpr const char* openingTimes[] = {"OEFFVV", "OEFFVB", "OEFFNV", "OEFFNB", "OEFFDV",
                                        "OEFFDB", "OEFFSV", "OEFFSB", "OEFFBV", "OEFFBB"};

// Hours and minutes joined by ":", "-" in front of a negative time.
QString timeText(const fb::Field& field)
{
    if (field.isNull())
        return {};
    const double days = field.asDateTime().value();
    const qint64 minutes = std::llround(std::fabs(days) * 24 * 60);
    return (days < 0 ? QStringLiteral("-") : QString()) + QuyIntToStr2(minutes / 60) +
           QLatin1Char(':') + QuyIntToStr2(minutes % 60);
}

} // namespace

TdmGetKita::TdmGetKita(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_Kita(&tr), dt_Adr(&tr), qu(&tr)
{
}

void TdmGetKita::LoadKita(int id)
{
    if (id == loadedId_)
        return;
    loadedId_ = id;
    diamantF_ = 0;
    diamantK_ = 0;
    QuyOpenById(dt_Kita, QStringLiteral("VQ_KITA"), id);
    auto column = [this](const char* name) {
        return dt_Kita.fieldByName(QLatin1String(name)).asInteger();
    };
    QuyOpenById(dt_Adr, QStringLiteral("VQ_ADR"), column("ADR_ID"));
    dmAdr()->FillAdrList(column("TRAEGER_ID"), slTraeger, true);
    dmAdr()->FillAdrList(column("JUGENDAMT_ID"), slJugendamt, true);
    kommune_ = column("BV_KOMMUNE");
    landkreis_ = dmGetAdr()->GetIntVariable(kommune_, QStringLiteral("LANDKREIS_ID"));
}

bool TdmGetKita::ruleVariable(const QString& name, QString& result, const QString& defaultText,
                              bool useDefault)
{
    auto& lookups = resolverLookups();
    auto is = [&name](const char* wanted) { return name == QLatin1String(wanted); };
    auto kitaInt = [this](const char* column) {
        return dt_Kita.fieldByName(QLatin1String(column)).asInteger();
    };
    auto adrText = [this](const char* column) {
        return dt_Adr.fieldByName(QLatin1String(column)).asString();
    };
    auto code = [&](const char* shortName, const char* column) {
        const QString longName = QLatin1String(shortName) + QLatin1Char('L');
        if (is(shortName))
            result = lookups.GetUniversKurz(kitaInt(column));
        else if (name == longName)
            result = lookups.GetUniversBez(kitaInt(column));
        else
            return false;
        return true;
    };

    if (is("KITAKURZ"))
        return QuyFieldTextFound(dt_Kita, QStringLiteral("KURZ"), result);
    if (is("TEL"))
        return QuyFieldTextFound(dt_Adr, QStringLiteral("TEL1"), result);
    if (is("TRAEGER") || is("JUGENDAMT")) {
        result = QuyListLookup(is("TRAEGER") ? slTraeger : slJugendamt, QStringLiteral("KURZ"),
                               useDefault, defaultText);
        return true;
    }
    if (code("ZENTRAEGER", "ZENTRAEGER_ID") || code("KITAART", "KITAART_ID") ||
        code("KOSTENSTELLE", "KOSTENST_ID"))
        return true;
    if (is("ANREDEL")) {
        result = QuyExpandSalutationCodes(adrText("ANREDE"));
        return true;
    }
    if (is("BANK")) {
        result = lookups.GetBankKurz(adrText("BLZ"));
        return true;
    }
    for (const StaffRole& role : staffRoles)
        if (is(role.variable)) {
            result = dmGetAdr()->GetKurz(kitaInt(role.column));
            return true;
        }
    if (is("BEZIRK") || is("BEZIRKL")) {
        dmGet_DT()->GetAdrVariable(dt_Adr, name, result, TDateTime(0), QString(), false);
        return true;
    }
    if (is("PLZORT")) {
        result = QuyJoin(adrText("PLZ"), adrText("ORT"), QStringLiteral(" "));
        return true;
    }
    if (is("BERLAUBNIS")) {
        result = QuyDateTextOrEmpty(dt_Kita.fieldByName(QStringLiteral("BERLAUBNIS")).asDateTime());
        return true;
    }
    if (is("PLAETZE")) {
        result = QString::number(kitaInt("MAXKINDER"));
        return true;
    }
    for (const char* column : openingTimes)
        if (is(column)) {
            result = timeText(dt_Kita.fieldByName(QLatin1String(column)));
            return true;
        }
    // The print engine hands the whole variable text over as default.
    for (const auto& [prefix, adrId] : {std::pair{QStringLiteral("KITA.KOMMUNE."), kommune_},
                                        std::pair{QStringLiteral("KITA.LANDKREIS."), landkreis_}})
        if (defaultText.startsWith(prefix)) {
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
    result.clear();
    if (id == 0)
        return;
    LoadKita(id);
    if (name == QLatin1String("BVBANK")) {
        result =
            resolverLookups().GetBankKurz(dt_Kita.fieldByName(QStringLiteral("BVBLZ")).asString());
        return;
    }
    if (ruleVariable(name, result, defaultText, useDefault))
        return;
    if (!QuyFieldTextFound(dt_Adr, name, result))
        dmGet_DT()->GetAdrVariable(dt_Adr, name, result, QuyToday(), defaultText, useDefault);
}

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
    static QPointer<TdmGetKita> instance;
    return QuyModuleInstance(instance, [] {
        return new TdmGetKita(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}
