// The template variables of a child, its contract rows and the addresses around it.
#include "base/dates/date_text.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/text/delphi_format.h"
#include "base/fb/field.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/text/salutation.h"
#include "base/text/string_numbers.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_gruppe.h"
#include "services/resolvers/dm_get_kind.h"

#include <QRegularExpression>

namespace {

const fb::Field* findField(const fb::DataSet& row, const QString& name)
{
    return row.active() && !row.isEmpty() ? row.findField(name) : nullptr;
}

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

TDateTime dateOf(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return field && !field->isNull() ? field->asDateTime() : TDateTime();
}

bool isNullField(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    return !field || field->isNull();
}

QString cross(bool on)
{
    return on ? QStringLiteral("X") : QStringLiteral(" ");
}

QString jn(bool on)
{
    return on ? QStringLiteral("J") : QStringLiteral("N");
}

// The name cut after prefix + "_" or, failing that, after prefix; an empty rest means "KURZ".
bool cutPrefix(const QString& name, const QString& prefix, QString& rest)
{
    if (name.startsWith(prefix + QLatin1Char('_')))
        rest = name.mid(prefix.size() + 1);
    else if (name.startsWith(prefix))
        rest = name.mid(prefix.size());
    else
        return false;
    if (rest.isEmpty())
        rest = QStringLiteral("KURZ");
    return true;
}

// "%n" of an amount of 0 or more; ten underscores for a negative one.
QString amountOrLine(const fb::DataSet& row, const char* name)
{
    const fb::Field* field = findField(row, QString::fromLatin1(name));
    const Currency amount = field ? field->asCurrency() : Currency();
    return amount < Currency() ? QString(10, QLatin1Char('_'))
                               : QuyFormat(QStringLiteral("%n"), {amount});
}

} // namespace

void TdmGetKind::adrVariable(int adrId, const QString& name, QString& result,
                             const QString& defaultText, bool useDefault, TDateTime date)
{
    dmGetAdr()->GetVariable(adrId, name, result, date, defaultText, useDefault);
}

void TdmGetKind::GetAdresseVonVariable(int kindId, const QString& name, QString& result,
                                       bool& found, const QString& defaultText, bool useDefault)
{
    found = false;
    if (kindId == 0)
        return;
    LoadKind(kindId);
    if (adrVonId_ == 0)
        return;
    adrVariable(adrVonId_, name, result, defaultText, useDefault, QuyToday());
    found = result != defaultText;
}

QString TdmGetKind::GetEB1Variable(const QString& name, bool useDefault, const QString& defaultText)
{
    QString result;
    adrVariable(intOf(dt_Eltern, "EB1ID"), name, result, defaultText, useDefault, QuyToday());
    return result;
}

QString TdmGetKind::GetEB2Variable(const QString& name, bool useDefault, const QString& defaultText)
{
    QString result;
    adrVariable(intOf(dt_Eltern, "EB2ID"), name, result, defaultText, useDefault, QuyToday());
    return result;
}

QString TdmGetKind::GetEB1VariableText(int kindId, const QString& name, const QString& defaultText,
                                       bool useDefault)
{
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
    if (kindId != 0)
        GetVariable(kindId, name, result, found, defaultText, useDefault, date);
    if (!found)
        result = useDefault ? defaultText : QString();
    return result;
}

void TdmGetKind::GetKindHisVariable(int kindId, const QString& name, QString& result, bool& found,
                                    TDateTime date)
{
    LoadKind(kindId);
    SetStichtag(date);
    result = kindHisRowVariable(dt_KindHis, name, found);
}

QString TdmGetKind::GetKindHisVariableText(int kindId, const QString& name,
                                           const QString& defaultText, bool useDefault,
                                           TDateTime date)
{
    QString result;
    bool found = false;
    if (name == QLatin1String("VONART")) {
        LoadKind(kindId);
        SetStichtag(date);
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
    found = QuyFieldTextFound(dt_VQ_Get_Kind, name, result);
}

QString TdmGetKind::GetPersonenkonto(int kindId, TDateTime date)
{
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
    return fast_.GetAltersgruppe(fast_.GetBeitragBetreuung(intOf(dt_KindHis, "NACHART")), geb_,
                                 date);
}

void TdmGetKind::GetVariable(int kindId, const QString& name, QString& result, bool& found,
                             const QString& defaultText, bool useDefault, TDateTime date)
{
    found = kindId != 0;
    if (!found)
        return;
    LoadKind(kindId);
    const auto is = [&name](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    const auto isCi = [&name](const char* n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    const auto kurz = [this](const char* field) {
        return fast_.GetUniversKurz(intOf(dt_Kind, field));
    };
    const auto lang = [this](const char* field) {
        return fast_.GetUniversBez(intOf(dt_Kind, field));
    };
    const auto notFound = [&] { result = useDefault ? defaultText : QString(); };
    QString rest;

    if (is({"STICHTAG"}))
        result = QuyDateTextOrEmpty(date);
    else if (is({"STAATSANG"}))
        result = kurz("STAATSANG");
    else if (is({"STAATS", "STAATSANGL"}))
        result = lang("STAATSANG");
    else if (is({"HERKUNFT"}))
        result = kurz("HERKUNFT");
    else if (is({"HERKUNFTL"}))
        result = lang("HERKUNFT");
    else if (is({"SPRACHE"}))
        result = kurz("SPRACHE");
    else if (is({"SPRACHEL"}))
        result = lang("SPRACHE");
    else if (is({"KONFESSION"}))
        result = kurz("KONFESSION");
    else if (is({"KONFL", "KONFESSIONL"}))
        result = lang("KONFESSION");
    else if (is({"VORNAME_NACHNAME"}))
        result = QStringList{textOf(dt_Kind, "VOR"), textOf(dt_Kind, "NAM")}
                     .filter(QRegularExpression(QStringLiteral("\\S")))
                     .join(QLatin1Char(' '));
    else if (is({"KRITERIUM"}))
        result = kurz("KRITERIUM");
    else if (is({"KRITERIUML"}))
        result = lang("KRITERIUM");
    else if (is({"KRITERIUM2"}))
        result = kurz("KRITERIUM2");
    else if (is({"KRITERIUM2L"}))
        result = lang("KRITERIUM2");
    else if (is({"BV_KOMMUNE"}))
        result = fast_.GetKommuneKurz(intOf(dt_Kind, "BV_KOMMUNE"));
    else if (is({"LANDKREIS"}))
        result = fast_.GetKommuneLandkreisKurz(intOf(dt_Kind, "BV_KOMMUNE"));
    else if (is({"BEITRARTBAL", "ANMELDBEITRAGSART", "ANMELDBEITRAGSARTKL", "ANMELDBEITRAGSARTL",
                 "BRENNPUNKTL", "KITAKURZ", "KITAL"}))
        result = kindRowVariable(name, found, defaultText, useDefault);
    else if (is({"ANMELDKITAL"}))
        result = fast_.GetKitaBez(intOf(dt_Kind, "ANMELDKITA"));
    else if (is({"BEHINDERUNG_JA"}))
        result = IsBehindert(kindId, date) ? QStringLiteral("Ja") : QString();
    else if (is({"BEHINDERUNGL"}))
        result = fast_.GetUniversBez(GetBehinderungID(kindId, date));
    else if (is({"BEHINDERUNGK"}))
        result = fast_.GetUniversKurz(GetBehinderungID(kindId, date));
    else if (is({"BEHINDERTSEIT"}))
        result = QuyDateTextOrEmpty(GetBehindertSeit(kindId, date));
    else if (is({"BEHINDERT_VON_BIS"}))
        result = GetBehindertVonBis(kindId, date);
    else if (is({"BEMBEHINDEXISTS"})) {
        if (datedBehinderung_) {
            loadBehinderung(date);
            result = jn(!isNullField(dt_KindBehinZumStichtag, "BEM"));
        } else {
            result = jn(!isNullField(dt_Kind, "BEMBEHIND"));
        }
    } else if (is({"BEZIRK"})) {
        bool adrFound = false;
        GetAdresseVonVariable(kindId, QStringLiteral("BEZIRK"), result, adrFound, defaultText,
                              useDefault);
        if (!adrFound)
            notFound();
    } else if (is({"BEZIRKL"}))
        result = fast_.GetUniversBez(intOf(dt_AdrVon, "BEZIRK_ID"));
    else if (is({"ALTER", "ALTERINJAHREN"}))
        result = QuyYearsText(geb_, date);
    else if (is({"ALTERINMONATEN"}))
        result = QuyMonthsText(geb_, date);
    else if (is({"DATANMELD", "ANMELDEDATUM", "DATANMELDUNG"}))
        result = QuyDateTextOrEmpty(dateOf(dt_Kind, "DATANMELDUNG"));
    else if (is({"DATGEWAUF", "DATUM_GEWUENSCHTE_AUFNAHME", "DATGEWAUFNAHME"}))
        result = QuyDateTextOrEmpty(dateOf(dt_Kind, "DATGEWAUFNAHME"));
    else if (is({"AUFNAHMEDATUM", "DATAUFNAHM"}))
        result = QuyDateTextOrEmpty(GetAufnahmedatum(kindId));
    else if (is({"ABGANGSDATUM", "DATABGANG"}))
        result = QuyDateTextOrEmpty(GetAbgangsdatum(kindId));
    else if (is({"ABGANGSDATUM-1"})) {
        const TDateTime d = GetAbgangsdatum(kindId);
        result = d.value() > 0 ? QuyDateTextOrEmpty(d - 1) : QString();
    } else if (is({"ABMELDUNGSDATUM"}))
        result = QuyDateTextOrEmpty(GetAbmeldedatum(kindId));
    else if (is({"ABMELDUNGSDATUM-1", "DATABMELDZ"})) {
        const TDateTime d = GetAbmeldedatum(kindId);
        result = d.value() > 0 ? QuyDateTextOrEmpty(d - 1) : QString();
    } else if (is({"NOTIZEXISTS", "BEMEXISTS"}))
        result = jn(!isNullField(dt_Kind, "BEM"));
    else if (is({"ADRESSEVON"})) {
        if (adrVonId_ != 0)
            adrVariable(adrVonId_, QStringLiteral("KURZ"), result, defaultText, useDefault, date);
        else
            notFound();
    } else if (cutPrefix(name, QStringLiteral("ADRESSEVON"), rest))
        adrVariable(adrVonId_, rest, result, defaultText, useDefault, date);
    else if (is({"ARZT"}))
        adrVariable(intOf(dt_Kind, "ARZT_ID"), QStringLiteral("KURZ"), result, defaultText,
                    useDefault, date);
    else if (cutPrefix(name, QStringLiteral("ARZT"), rest))
        adrVariable(intOf(dt_Kind, "ARZT_ID"), rest, result, defaultText, useDefault, date);
    else if (is({"EB1STELL"}))
        result = kurz("EB1STELL");
    else if (is({"EB1STELLL"}))
        result = lang("EB1STELL");
    else if (is({"EB2STELL"}))
        result = kurz("EB2STELL");
    else if (is({"EB2STELLL"}))
        result = lang("EB2STELL");
    else if (name.startsWith(QLatin1String("EB1BERECHTIGT")) ||
             name.startsWith(QLatin1String("EB2BERECHTIGT")))
        result = kindRowVariable(name, found, defaultText, useDefault);
    else if (cutPrefix(name, QStringLiteral("EB1"), rest))
        result = GetEB1Variable(rest, useDefault, defaultText);
    else if (cutPrefix(name, QStringLiteral("EB2"), rest))
        result = GetEB2Variable(rest, useDefault, defaultText);
    else if (cutPrefix(name, QStringLiteral("BEARBEITER"), rest))
        adrVariable(intOf(dt_Kind, "BEARBEITER_ID"), rest, result, defaultText, useDefault, date);
    else if (cutPrefix(name, QStringLiteral("ERZIEHERIN"), rest))
        adrVariable(intOf(dt_Kind, "ERZIEHERIN"), rest, result, defaultText, useDefault, date);
    else if (cutPrefix(name, QStringLiteral("ERZIEHER_2"), rest))
        adrVariable(intOf(dt_Kind, "ERZIEHER_2"), rest, result, defaultText, useDefault, date);
    else if (cutPrefix(name, QStringLiteral("KRANKENKASSE"), rest))
        adrVariable(intOf(dt_Kind, "KRK_ID"), rest, result, defaultText, useDefault, date);
    else if (is({"ESSENGELD_AUS_EINGABE"})) {
        const Currency betrag = GetEssengeldAusEingabe(kindId, date);
        result = betrag.isZero() ? QString() : QuyFormat(QStringLiteral("%n"), {betrag});
    } else if (is({"GRUPPEL"})) {
        dmGetGruppe()->GetVariable(GetGruppeID(kindId, date), QStringLiteral("KURZ"), result,
                                   QString(), false);
    } else if (is({"BERLINERALTERSGRUPPE"}))
        result = QString::number(berlinerAltersgruppe(date));
    else if (is({"BERLINERALTERSGRUPPEL"}))
        result = fast_.GetAltersgruppeBez(berlinerAltersgruppe(date));
    else if (is({"MIGRATION"}))
        result = HasMigrationshintergrund(kindId) ? QStringLiteral("Ja") : QString();
    else if (isCi("MIGRATION_ANGEKREUZT"))
        result = cross(HasMigrationshintergrund(kindId));
    else if (isCi("ABGANG_U"))
        result = QuyDateTextOrEmpty(fast_.GetUebergangsdatum(geb_) - 1);
    else if (isCi("ABGANG_K"))
        result = QuyDateTextOrEmpty(fast_.GetKitaEnde(geb_));
    else if (isCi("ABGANG_H"))
        result = QuyDateTextOrEmpty(fast_.GetHortEnde(geb_));
    else if (isCi("ANFANG_K"))
        result = QuyDateTextOrEmpty(fast_.GetUebergangsdatum(geb_));
    else if (isCi("ANFANG_H"))
        result = QuyDateTextOrEmpty(fast_.GetKitaEnde(geb_) + 1);
    else {
        // The child row, the procedure row of the date, the "address of" row, the contract.
        bool known = false;
        result = kindRowVariable(name, known, defaultText, useDefault);
        if (!known)
            GetGetKindVariable(kindId, name, result, known, date);
        if (!known)
            GetAdresseVonVariable(kindId, name, result, known, defaultText, useDefault);
        if (!known) {
            SetStichtag(date);
            result = kindHisRowVariable(dt_KindHis, name, known);
        }
        if (known && name == QLatin1String("ANREDE"))
            result = QuyExpandSalutationCodes(result);
        if (!known)
            notFound();
        found = known;
    }
}

QString TdmGetKind::kindRowVariable(const QString& name, bool& found, const QString& defaultText,
                                    bool useDefault)
{
    found = true;
    const QString n = name.isEmpty() ? QStringLiteral("KURZ") : name;
    const auto kurz = [this](const char* field) {
        return fast_.GetUniversKurz(intOf(dt_Kind, field));
    };
    const auto lang = [this](const char* field) {
        return fast_.GetUniversBez(intOf(dt_Kind, field));
    };
    const TDateTime today = QuyToday();
    QString result;
    QString rest;

    static const struct
    {
        const char* prefix;
        const char* field;
    } adressen[] = {{"ADRESSEVON", "ADRESSEVON"},    {"ARZT", "ARZT_ID"},
                    {"BEARBEITER", "BEARBEITER_ID"}, {"ERZIEHER_2", "ERZIEHER_2"},
                    {"ERZIEHERIN", "ERZIEHERIN"},    {"KRANKENKASSE", "KRK_ID"}};
    for (const auto& a : adressen) {
        if (cutPrefix(n, QLatin1String(a.prefix), rest)) {
            adrVariable(intOf(dt_Kind, a.field), rest, result, defaultText, useDefault, today);
            return result;
        }
    }
    const int anmeldArt = intOf(dt_Kind, "ANMELDBEITRAGSART");
    if (n == QLatin1String("ANMELDBEITRAGSART"))
        return fast_.GetBeitragArt(anmeldArt);
    if (n == QLatin1String("ANMELDBEITRAGSARTKL"))
        return fast_.GetBeitragArtBez(anmeldArt);
    if (n == QLatin1String("ANMELDBEITRAGSARTL"))
        return fast_.GetBeitragBez(anmeldArt);
    if (n == QLatin1String("BEITRARTBAL"))
        return lang("BEITRARTBA");
    if (n == QLatin1String("BEZIRK") || n == QLatin1String("BEZIRKL")) {
        adrVariable(intOf(dt_Kind, "ADRESSEVON"), n, result, defaultText, useDefault, today);
        return result;
    }
    if (n == QLatin1String("BRENNPUNKTL"))
        return QuyStrToJaNein(textOf(dt_Kind, "BRENNPUNKT"));
    if (n == QLatin1String("GRUPPE"))
        return fast_.GetGruppeBez(intOf(dt_Kind, "GRP_ID"));
    if (n == QLatin1String("GRUPPEKURZ"))
        return fast_.GetGruppeKurz(intOf(dt_Kind, "GRP_ID"));
    if (n == QLatin1String("HERKUNFT") || n == QLatin1String("KONFESSION") ||
        n == QLatin1String("SPRACHE") || n == QLatin1String("STAATSANG"))
        return kurz(n.toLatin1().constData());
    if (n == QLatin1String("HERKUNFTL") || n == QLatin1String("SPRACHEL") ||
        n == QLatin1String("KONFESSIONL") || n == QLatin1String("STAATSANGL"))
        return lang(n.chopped(1).toLatin1().constData());
    if (n == QLatin1String("KONFL"))
        return lang("KONFESSION");
    if (n == QLatin1String("STAATS"))
        return lang("STAATSANG");
    if (n == QLatin1String("KITAKURZ") || n == QLatin1String("KITAL"))
        return fast_.GetKitaBez(intOf(dt_Kind, "KITA_ID"));
    if (n == QLatin1String("NOTIZEXISTS"))
        return jn(!isNullField(dt_Kind, "BEM"));
    if (n.startsWith(QLatin1String("BEZEICHNUNG_FF_"), Qt::CaseInsensitive)) {
        const QString number = n.mid(15);
        const int index = number.toInt();
        if (number.size() == 2 && index >= 1 && index <= 10)
            return fast_.GetFreiesFeldBez(QStringLiteral("KIND_BEZ_FF_") + number);
    }
    for (const char* who : {"EB1BERECHTIGT", "EB2BERECHTIGT"}) {
        const bool on = intOf(dt_Kind, who) == 1;
        const QString prefix = QLatin1String(who);
        if (n.compare(prefix + QLatin1String("_ANGEKREUZT"), Qt::CaseInsensitive) == 0)
            return cross(on);
        if (n.compare(prefix + QLatin1String("_JA"), Qt::CaseInsensitive) == 0)
            return on ? QStringLiteral("Ja") : QString();
        if (n.compare(prefix + QLatin1String("_JANEIN"), Qt::CaseInsensitive) == 0)
            return QuyJaNein(on);
        if (n.compare(prefix + QLatin1String("_JN"), Qt::CaseInsensitive) == 0)
            return jn(on);
    }
    found = QuyFieldTextFound(dt_Kind, n, result);
    if (!found)
        result = useDefault ? defaultText : QString();
    return result;
}

QString TdmGetKind::kindHisRowVariable(const fb::DataSet& row, const QString& name, bool& found)
{
    found = false;
    if (!row.active())
        return QString();
    found = true;
    const int nachArt = intOf(row, "NACHART");
    const auto is = [&name](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    const auto isCi = [&name](const char* n) {
        return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    const auto zahler = [&] {
        return GetZahlerOrEB1(intOf(row, "KIND_ID"), intOf(row, "STANDARDZAHLER"));
    };
    // The daily span of the typed care times; nothing when either time is missing.
    const auto span = [&](bool& ok) {
        const QString von = textOf(row, "ZEITVON").trimmed();
        const QString bis = textOf(row, "ZEITBIS").trimmed();
        const TDateTime from = von.isEmpty() ? TDateTime() : QuyTimeInputToDuration(von);
        const TDateTime to = bis.isEmpty() ? TDateTime() : QuyTimeInputToDuration(bis);
        ok = from.value() != 0 && to.value() != 0;
        return TDateTime(to - from);
    };
    const QString line(10, QLatin1Char('_'));
    const QString betreuung = fast_.GetBeitragBetreuung(nachArt);

    if (is({"NACHART", "BEITRAG_ART", "BEITRAGSART"}))
        return fast_.GetBeitragArt(nachArt);
    if (is({"BEITRAGSARTL"}))
        return fast_.GetBeitragBez(nachArt);
    if (is({"BETREUUNG"}))
        return betreuung;
    if (is({"BETREUUNGSART", "BETREUUNGL"}))
        return fast_.GetBetreuungBez(betreuung);
    if (is({"KITAKURZ", "KITAL"}))
        return fast_.GetKitaBez(intOf(row, "NACHKITA"));
    if (is({"STATUSL"}))
        return fast_.GetVertragsartBez(textOf(row, "STATUS"));
    if (is({"HPZ_PKREIS"}))
        return fast_.GetUniversKurz(intOf(row, "HPZ_PKREIS"));
    if (is({"HPZ_ZUBRINGERL"}))
        return QuyStrToJaNein(textOf(row, "HPZ_ZUBRINGER"));
    if (is({"STANDARDZAHLER"})) {
        QString kurz;
        adrVariable(zahler(), QStringLiteral("KURZ"), kurz, QString(), false, QuyToday());
        return kurz;
    }
    if (is({"VON"}))
        return QuyDateTextOrEmpty(dateOf(row, "DATUM"));
    if (is({"VON_TTMMJJ"}))
        return dateOf(row, "DATUM").value() > 0 ? QuyDDMMYY(dateOf(row, "DATUM")) : QString();
    if (is({"BIS_TTMMJJ"}))
        return dateOf(row, "BIS").value() > 0 ? QuyDDMMYY(dateOf(row, "BIS")) : QString();
    if (is({"ERFASST"}))
        return QuyDateTextOrEmpty(dateOf(row, "ERFASSTAM"));
    if (is({"BEITRAGL"}))
        return amountOrLine(row, "BEITRAG");
    if (is({"HORTFEINML"}))
        return amountOrLine(row, "HORTFEINM");
    if (is({"HORTFVONL", "HORTFBISL", "ZEITVONL", "ZEITBISL"}))
        return QuyFormatTimeInput(textOf(row, name.chopped(1).toLatin1().constData()));
    if (is({"STDTAEGLICH", "STDWOECHENTLICH", "STDTAEGLICH_2", "STDWOECHENTLICH_2"})) {
        bool ok = false;
        const TDateTime d = span(ok);
        if (!ok)
            return line;
        if (name == QLatin1String("STDTAEGLICH"))
            return QuyDurationToHHMM(d);
        if (name == QLatin1String("STDWOECHENTLICH"))
            return QuyDurationToHoursText(d);
        if (name == QLatin1String("STDTAEGLICH_2"))
            return QuyFormat(QStringLiteral("%g"), {d.value()});
        return QuyDurationToHoursText(TDateTime(d.value() * 5));
    }
    if (is({"DAUER", "DOVIDE_DAUER"})) {
        const TDateTime von = dateOf(row, "DATUM");
        const TDateTime bis = dateOf(row, "BIS");
        if (bis.value() == 0 && name == QLatin1String("DOVIDE_DAUER"))
            return QStringLiteral("1 Jahr");
        return von.value() == 0 || bis.value() == 0 ? QString() : QuyMonthsText(von, bis);
    }
    if (is({"DATUMMINUS1"})) {
        const TDateTime von = dateOf(row, "DATUM");
        return von.value() > 0 ? QuyDateTextOrEmpty(von - 1) : QString();
    }
    if (isCi("BEMEXISTS"))
        return jn(!isNullField(row, "BEM"));
    if (isCi("ZAHLER_KURZ") || isCi("ZAHLER_KURZ_ART")) {
        QString text;
        adrVariable(zahler(), name, text, QString(), false, QuyToday());
        return text;
    }
    if (is({"BEITRAGSFREI_JANEIN"}))
        return QuyJaNein(intOf(row, "BEITRAGSFREI") != 0);
    if (is({"BEITRAGSFREI_ANGEKREUZT"}))
        return cross(intOf(row, "BEITRAGSFREI") != 0);
    if (is({"U_X", "K_X", "H_X"}))
        return cross(betreuung == name.left(1));
    if (is({"MB_GT_X", "MB_TZ_X", "MB_HT_X"})) {
        const int platzart = fast_.GetBeitragPlatzart(nachArt);
        const int wanted = name == QLatin1String("MB_GT_X")   ? 11001
                           : name == QLatin1String("MB_TZ_X") ? 11002
                                                              : 11003;
        return cross(platzart == wanted);
    }
    QString result;
    found = QuyFieldTextFound(row, name, result);
    return result;
}
