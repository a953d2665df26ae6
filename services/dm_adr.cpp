/*
 * Serves the address windows from one loaded address row. LoadAdr opens the row and its groups,
 * and FillAdrList goes through it before copying the fields into a name list and adding the
 * derived texts. The salutation, the change keys and the mandate check work on what the caller
 * passes instead. All datasets share the transaction tr, which the mandate check commits, and both
 * that check and the bank code count run in dt, so a result in dt does not outlive the next of
 * these calls.
 */
#include "services/dm_adr.h"

#include "base/banking/sepa_text.h"
#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/sql_quotes.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/text/salutation.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "database/new_address_defaults.h"
#include "services/resolvers/resolver_lookups.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The texts are joined in the given order without a separator: BLZ "100" and KONTO "25" give
// "10025". A key is good for comparing with another key of the same list, not for taking apart.
QString concatFields(const fb::AbstractDataSet& row, std::initializer_list<const char*> fields)
{
    QString key;
    for (const char* name : fields)
        key += row.fieldByName(QLatin1String(name)).asString();
    return key;
}

} // namespace

TdmAdr::TdmAdr(fb::Database* database, QObject* owner)
    : QObject(owner), tr(database), dt_Adr(&tr), dt_Adr_Gruppen(&tr), dt(&tr), qu(&tr)
{
}

// The leading :: below picks the free function; without it the method would call itself without
// end.
void TdmAdr::SetNewAdrDefaults(fb::AbstractDataSet& address)
{
    ::SetNewAdrDefaults(address);
}

// A null row, a row that is not being edited and a gender other than M or W (in either case) all
// leave the row untouched.
void TdmAdr::SetAnredeFromGeschlecht(fb::AbstractDataSet* address)
{
    if (!address || !QuyIsEditing(*address))
        return;
    const QString geschl = QuyUpperCase(address->fieldByName(QStringLiteral("GESCHL")).asString());
    QString code;
    QString letter;
    if (geschl == QLatin1String("M")) {
        code = QStringLiteral("SGH ");
        letter = QStringLiteral("Herr ");
    } else if (geschl == QLatin1String("W")) {
        code = QStringLiteral("SGF ");
        letter = QStringLiteral("Frau ");
    } else
        return;

    auto field = [address](const char* name) -> fb::Field& {
        return address->fieldByName(QLatin1String(name));
    };
    // The new code is worked into the present ANREDE, and this happens even when the letter lines
    // below are already filled.
    field("ANREDE").setAsString(
        QuyReplaceSalutationCode(code, field("ANREDE").asString(), field("NAM").asString()));
    // One filled line is enough to keep both, so lines typed by hand survive a change of the
    // gender.
    if (QuyIsBlank(field("AN1").asString()) && QuyIsBlank(field("AN2").asString())) {
        field("AN1").setAsString(letter);
        field("AN2").setAsString(
            QuyJoin(field("VOR").asString(), field("NAM").asString(), QStringLiteral(" ")));
    }
}

void TdmAdr::LoadAdr(int id)
{
    // The same id reads nothing again while the row is open, so changes stored meanwhile show only
    // after dt_Adr was closed or another id was loaded.
    if (id == loadedId_ && dt_Adr.active())
        return;
    loadedId_ = id;
    QuyOpenById(dt_Adr, QStringLiteral("VQ_ADR"), id);
    // The address row must be open by now, since its ID field goes into this SQL. The LEFT JOIN
    // keeps groups that have no entry in VQ_UNIVERS.
    QuyOpenSQL(dt_Adr_Gruppen,
               QStringLiteral("SELECT * FROM VQ_ADR_G G  LEFT JOIN VQ_UNIVERS U ON U.ID = "
                              "G.ADRGRP_ID  WHERE G.ADR_ID=") +
                   QString::number(dt_Adr.fieldByName(QStringLiteral("ID")).asInteger()) +
                   QStringLiteral("  ORDER BY U.BEZ"),
               true);
}

int TdmAdr::CountAdrWithBLZ(const QString& blz)
{
    return QuyCountWhere(dt, QStringLiteral("VQ_ADR"),
                         QStringLiteral("WHERE BLZ=") + QuyQuotedSqlValue(blz));
}

bool TdmAdr::FillAdrList(int id, QuyNameList& list, bool clearFirst)
{
    LoadAdr(id);
    // The plain fields go in first because the loop below sets the code columns again under their
    // own names: STAATSANG starts as a number and ends as a short text.
    QuyRecordToListAll(dt_Adr, list, clearFirst);
    auto& lookups = resolverLookups();
    auto text = [this](const char* name) {
        return dt_Adr.fieldByName(QLatin1String(name)).asString();
    };
    auto set = [&list](const QString& name, const QString& value) {
        QuyListSetValue(list, name, value);
    };

    set(QStringLiteral("ANREDEL"), QuyExpandSalutationCodes(text("ANREDE")));
    set(QStringLiteral("BANK"), lookups.GetBankKurz(text("BLZ")));
    // Each column holds the id of a code entry. The short text goes under the column's name and
    // the long one under the name with an L: FAMST and FAMSTL. Id 0 gives empty texts without a
    // lookup.
    for (const char* column : {"STAATSANG", "HERKUNFT", "SPRACHE", "KONFESSION", "BEZIRK_ID",
                               "FAMST", "MITKRAFTART", "MITQUALIFIKATION"}) {
        const int code = dt_Adr.fieldByName(QLatin1String(column)).asInteger();
        const QString kurz = code == 0 ? QString() : lookups.GetUniversKurz(code);
        const QString bez = code == 0 ? QString() : lookups.GetUniversBez(code);
        const QString name = QLatin1String(column);
        set(name, kurz);
        set(name + QLatin1Char('L'), bez);
        // Three columns give their texts under further names as well, so BEZIRK_ID fills four
        // names in all.
        if (name == QLatin1String("STAATSANG"))
            set(QStringLiteral("STAATS"), bez);
        else if (name == QLatin1String("KONFESSION"))
            set(QStringLiteral("KONFL"), bez);
        else if (name == QLatin1String("BEZIRK_ID")) {
            set(QStringLiteral("BEZIRK"), kurz);
            set(QStringLiteral("BEZIRKL"), bez);
        }
    }
    set(QStringLiteral("GEBJAHR"),
        QuyYearTextOrEmpty(dt_Adr.fieldByName(QStringLiteral("GEB")).asDateTime()));
    // This name line needs "Herrn", unlike the letter line of SetAnredeFromGeschlecht. Without M
    // or W the name stands alone.
    const QString geschl = QuyUpperCase(QuyTrimSpaces(text("GESCHL")));
    const QString herrnFrau = geschl == QLatin1String("M")   ? QStringLiteral("Herrn ")
                              : geschl == QLatin1String("W") ? QStringLiteral("Frau ")
                                                             : QString();
    set(QStringLiteral("HERRNFRAUNAME"), herrnFrau + text("NAM"));
    set(QStringLiteral("BERUFSTAETIGL"),
        QuyStrToBool(text("BERUFSTAETIG")) ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    set(QStringLiteral("PLZORT"), QuyJoin(text("PLZ"), text("ORT"), QStringLiteral(" ")));
    return true;
}

QString TdmAdr::GetStammKey(const fb::AbstractDataSet& address)
{
    return concatFields(address,
                        {"BVAKTENZ", "NAM", "VOR", "AN1", "AN2", "AN3", "PLZ", "ORT", "STR"});
}

// The payment type counts as bank data here, while a change of the street alters only the other
// key.
QString TdmAdr::GetBankKey(const fb::AbstractDataSet& address)
{
    return concatFields(address, {"ZAHLART", "BLZ", "KONTO", "KONTOINHABER", "IBAN", "BIC"});
}

bool TdmAdr::CheckMandatsreferenz(int adrId, const QString& reference, bool showMessages)
{
    // An empty reference passes without a query.
    if (reference.isEmpty())
        return false;
    const QString reduced = SEPAMandateReference(reference);
    // Any difference from the reduced text means a wrong character, and the database is then not
    // asked, so at most one message appears.
    if (reduced != reference) {
        if (showMessages)
            QuyInfoBox(QStringLiteral("Die Mandatsreferenz enthält falsche Zeichen.\r\nFalsch ") +
                       reference + QStringLiteral("<> richtig wäre z.B: ") + reduced);
        return true;
    }
    // The address's own row is left out, or its unchanged reference would count as taken.
    QuyOpenSQL(dt, QStringLiteral("SELECT KURZ FROM VQ_ADR WHERE ID<>:ID AND MANDATSREFERENZ=:REF"),
               {{"ID", adrId}, {"REF", reference}});
    const bool taken = !dt.isEmpty();
    // The short name is fetched before the dataset closes, and the transaction ends before the
    // message box waits for the user.
    const QString kurz = taken ? dt.fieldByName(QStringLiteral("KURZ")).asString() : QString();
    dt.close();
    if (tr.active())
        tr.commit();
    if (taken && showMessages)
        QuyInfoBox(QStringLiteral("Die Mandatsreferenz ") + reference +
                   QStringLiteral(" existiert bereits für\r") + kurz);
    return taken;
}

TdmAdr* dmAdr()
{
    // The application object owns the module; the QPointer turns null when it is deleted.
    static QPointer<TdmAdr> instance;
    return QuyModuleInstance(
        instance, [] { return new TdmAdr(&Datenbank()->dbMandant, QCoreApplication::instance()); });
}
