// The record writers of the core: addresses (one of them with every field), value lists,
// attendance statuses, prices, the super-user role and the single-field setters. None of them
// commits.

#include "base/banking/iban.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/internal_error.h"
#include "base/password_hash.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/text/string_utils.h"
#include "demo/demo_pools.h"
#include "demo/dm_demo.h"
#include "services/dm_recht.h"
#include "services/tables/adr_rows.h"
#include "services/tools/tools_bank.h"
#include "services/user_passwords.h"

#include <QRandomGenerator>

namespace {

// Fixed domains of the demo mail addresses: one for the numbered addresses, one for names.
const QString MailDomain = QStringLiteral("demo.vaxo-tessaro.de");
const QString ProviderDomain = QStringLiteral("beispielpost.de");
// The rights of the super-user role.
constexpr int RechteAnzahl = 67;
// TITEL_ID under which InsertAdrAllFields looks up, or files, its qualification in VQ_UNIVERS.
constexpr int TitelQualifikation = 29;

} // namespace

// Returns the ID of the address with this ART and stored KURZ, inserting it only when there is
// none, so a repeated call adds no second row. On a hit the existing row stays untouched and plz,
// ort and str are ignored. For a new row, an empty plz, ort or str is filled from the next demo
// address.
int TdmDemo::InsertAdr(const QString& art, const QString& kurz, const QString& plz,
                       const QString& ort, const QString& str)
{
    // Guardians are stored under their name with the first name; they are found by it.
    const QString stored = art == QLatin1String("1")   ? ConcatName(kurz, QStringLiteral("Ottilie"))
                           : art == QLatin1String("2") ? ConcatName(kurz, QStringLiteral("Otto"))
                                                       : kurz;
    // The search value is cut to the width of KURZ, so a name longer than the column is compared
    // in the form the column can hold. MAX returns one row even without a match, and the highest
    // ID if there are several.
    const int found =
        scalarInt(QStringLiteral("SELECT MAX(ID) FROM VQ_ADR WHERE ART=:ART AND KURZ=:KURZ"),
                  {{"ART", fb::Value(art)},
                   {"KURZ", fb::Value(stored.left(DemoRowWriter::columnSize(
                                QStringLiteral("VQ_ADR"), QStringLiteral("KURZ"))))}});
    if (found != 0)
        return found;

    DemoRow row = rows_.begin(QStringLiteral("VQ_ADR"), DemoRowWriter::Step::Yes);
    // The ID is needed before the insert because street number, phone numbers, account, IBAN,
    // mandate reference and file number are all derived from it.
    const int id = row.reserveId();
    const TdemoAdr_Record demo = NextDemoAdr();
    row.setStr("KURZ", kurz, DemoRow::ToColumn);
    row.setStr("AN1", kurz, DemoRow::ToColumn);
    row.setStr("ART", art);
    row.setStr("BVMELDUNG", QStringLiteral("N"));
    row.setStr("STR", str.isEmpty() ? QStringLiteral("%1 %2").arg(demo.Street).arg(id) : str);
    row.setStr("PLZ", plz.isEmpty() ? demo.PostCode : plz);
    row.setStr("ORT", ort.isEmpty() ? demo.Town : ort);
    // Pads the number on the left to four places. With ID 12, TEL1 ends in 7712, FAX (13) in 8813
    // and TEL2 (15) in 6615; the offsets and fill digits keep the numbers of one row apart.
    const auto phone = [&](int number, QChar fill) {
        return demo.AreaCode + u' ' + QuyPadLeftChar(QString::number(number), fill, 4);
    };
    row.setStr("TEL1", phone(id, u'7'));
    row.setStr("FAX", phone(id + 1, u'8'));
    row.setStr("TEL2", phone(id + 3, u'6'));
    row.setStr("HANDY", QStringLiteral("0172 ") + QuyPadLeftChar(QString::number(id + 4), u'5', 6));
    row.setStr("EMAIL", QStringLiteral("%1@").arg(id) + MailDomain);
    // Drawn once and kept, because BLZ, IBAN and BIC of the row must belong to the same bank; a
    // second draw could return another one.
    const QString blz = NextDemoBLZ();
    row.setStr("BLZ", blz);
    row.setStr("KONTO", QuyFieldRight(QuyIntToStr8(id), 8, u' '));
    row.setStr("KONTOINHABER", kurz, DemoRow::ToColumn);
    row.setStr("ZAHLART", QStringLiteral("L"));
    row.setStr("IBAN", BlzKontoToIBAN(blz, QuyIntToStr8(id)));
    row.setStr("BIC", BLZToBIC(blz));
    row.setDate("MANDATDATUM", QuyPrevYearStart());
    row.setStr("MANDATSREFERENZ", QString::number(id));
    for (const char* flag : {"ERLASSZAHLER", "MAHNSTOP", "MAHNSPERRE", "BRENNP", "WEITERGABE",
                             "MITMELDEBOGEN", "BERUFSTAETIG"})
        row.setStr(flag, QStringLiteral("N"));
    row.setStr("MITAKTIV", QStringLiteral("J"));
    // These IDs are taken from members, so whatever fills them has to run before the first address
    // is written.
    row.setInt("STAATSANG", staatsang_);
    row.setInt("SPRACHE", sprache_);
    row.setInt("HERKUNFT", herkunft_);
    // Turns the row into a person: the name moves from AN1 to AN2 and AN1 takes the form of
    // address. It has to run after the general fields above, since it relies on a later set
    // replacing the earlier value of the same field.
    const auto person = [&](const char* vor, const char* geschl, const char* anrede,
                            const char* an1, const QString& aktenzeichen) {
        row.setStr("VOR", QLatin1String(vor));
        row.setStr("GESCHL", QLatin1String(geschl));
        row.setStr("ANREDE", QLatin1String(anrede) + kurz, DemoRow::ToColumn);
        row.setStr("NAM", kurz, DemoRow::ToColumn);
        row.setStr("AN1", QLatin1String(an1));
        row.setStr("AN2", kurz, DemoRow::ToColumn);
        row.setStr("BVAKTENZ", aktenzeichen);
    };
    if (art == QLatin1String("1")) {
        person("Ottilie", "W", "SGF ", "Frau", QStringLiteral("EB1%1").arg(id));
        // Has to be the same string as the one looked up at the top; otherwise the next call would
        // miss this row and insert a second one.
        row.setStr("KURZ", ConcatName(kurz, QStringLiteral("Ottilie")));
        row.setDate("GEB", RandomBirthDate(24));
    } else if (art == QLatin1String("2")) {
        person("Otto", "M", "SGH ", "Herr", QStringLiteral("EB2%1").arg(id));
        row.setStr("KURZ", ConcatName(kurz, QStringLiteral("Otto")));
        row.setDate("GEB", RandomBirthDate(27));
    } else if (art == QLatin1String("Z")) {
        person("Fritz", "M", "SGH ", "Herr", QStringLiteral("Z%1").arg(id));
    } else {
        // Addresses that are not persons get a neutral salutation, and an e-mail made from their
        // name replaces the numbered one.
        row.setStr("ANREDE", QStringLiteral("SGDH "));
        row.setStr("EMAIL", DemoEmail(kurz));
    }
    return row.insert();
}

// Takes an ordinary address of type S from InsertAdr and completes it with one UPDATE per field.
// Text columns that are still NULL at the end receive their own column name. Because InsertAdr
// finds the address by its name, a second call works on the same row again.
int TdmDemo::InsertAdrAllFields()
{
    const QString name = QStringLiteral("SonstigeAdresseMitAllenFeldern");
    const int id = InsertAdr(QStringLiteral("S"), name);
    // Without any child the three values are 0, which SetAdrInt writes as NULL. They are copied
    // out before qu is closed because the setters below run their UPDATE through the same query
    // object.
    QuyExecSQL(qu, QStringLiteral("SELECT FIRST 1 ELT_ID, ID, KITA_ID FROM VQ_KIND ORDER BY ID"));
    const std::array<int, 3> kind{qu.eof() ? 0 : qu.field(0).asInteger(),
                                  qu.eof() ? 0 : qu.field(1).asInteger(),
                                  qu.eof() ? 0 : qu.field(2).asInteger()};
    qu.close();
    SetAdrInt(id, "ELT_ID", kind[0]);
    SetAdrInt(id, "KIND_ID", kind[1]);
    SetAdrInt(id, "KITA_ID", kind[2]);
    const int qualifikation =
        GetOrInsertUnivers(TitelQualifikation, name, QStringLiteral("Qualifikation ") + name);
    SetAdrInt(id, "MITKENNZEICHEN", qualifikation);
    SetAdrInt(id, "MITQUALIFIKATION", qualifikation);
    SetAdrBank(id, QStringLiteral("L"));

    SetAdrDate(id, "ADR_GEAENDERT", QuySystemNow());
    for (const char* field : {"BERUF_SEIT", "GEB", "JUBILAEUM"})
        SetAdrDate(id, field, QuySystemDate());
    SetAdrStr(id, "BEM", 100, name);
    SetAdrStr(id, "SIGNATUR", 100, name);
    SetAdrStr(id, "GLAEUBIGERID", 35, QStringLiteral("DE98ZZZ09999999999"));
    SetAdrStr(id, "WEITERGABE", 1, QStringLiteral("N"));
    SetAdrStr(id, "BVAKTENZ2", 30, name);
    // The members have to hold their IDs by now: one that is still 0 ends up as NULL through
    // SetAdrInt. ROLLE_ID comes from rolleSuperUser_, which _GetRolle_SuperUser sets.
    const std::pair<const char*, int> referenzen[] = {
        {"ARCHIVIERT_LBID", logbuchId_},
        {"BEZIRK_ID", bezirk_},
        {"FAMST", famSt_},
        {"HERKUNFT", herkunft_},
        {"KONFESSION", konfession_},
        {"LANDKREIS_ID", landkreis_},
        {"MITKRAFTART", mitKraftArten_[0]},
        {"ROLLE_ID", rolleSuperUser_},
        {"SPRACHE", sprache_},
        {"STAATSANG", staatsang_},
        {"TOP10", 10},
    };
    for (const auto& [field, value] : referenzen)
        SetAdrInt(id, field, value);
    AdrRows(tr).setKrankenkasse(id, krankenkassen_[0]);
    // No password anyone could know: the hash of a secret from the system's random source.
    if (PasswordHashSalt().isEmpty())
        QuyLoadPasswortSalz();
    const quint64 secret = QRandomGenerator::system()->generate64();
    QuyStoreBearbeiterPasswort(qu, id, HashString(QString::number(secret, 36)));

    // Every text field still empty shows its own name.
    const QString table = QStringLiteral("VQ_ADR");
    // Read only after all setters above, so that a column they have filled is no longer NULL here
    // and keeps its value.
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID=:ID"), {{"ID", fb::Value(id)}});
    // The names are collected first and written after qu is closed, because SetAdrStr reuses qu
    // and would destroy the result set being read. They are kept as byte arrays since the setter
    // takes a const char*, which must stay valid during the call.
    QList<QByteArray> leer;
    for (const QString& column : DemoRowWriter::columnsOf(table)) {
        const bool text =
            DemoRowWriter::columnSize(table, column) > 0 || DemoRowWriter::isMemo(table, column);
        if (text && qu.fieldByName(column).isNull())
            leer.append(column.toLatin1());
    }
    qu.close();
    for (const QByteArray& column : std::as_const(leer)) {
        const QString field = QString::fromLatin1(column);
        // The column name is cut to the column's width: SIGNATUR in a column of three characters
        // would become SIG. Memo columns without a size get a limit of 100.
        const int size = DemoRowWriter::columnSize(table, field);
        SetAdrStr(id, column.constData(), size > 0 ? size : 100, field);
    }
    return id;
}

// Reuses the address of type 0 with the lowest ID and gives it the scenario's name and a new demo
// address. If there is none, InsertAdr creates it.
int TdmDemo::EnsureEigeneAdresse()
{
    const int id =
        scalarInt(QStringLiteral("SELECT FIRST 1 ID FROM VQ_ADR WHERE ART='0' ORDER BY ID"));
    if (id == 0)
        return InsertAdr(QStringLiteral("0"), scenarioName_);
    const TdemoAdr_Record demo = NextDemoAdr();
    SetAdrStr(id, "KURZ", 60, scenarioName_);
    SetAdrStr(id, "AN1", 60, scenarioName_);
    SetAdrStr(id, "STR", 0, demo.Street);
    SetAdrStr(id, "PLZ", 10, demo.PostCode);
    SetAdrStr(id, "ORT", 0, demo.Town);
    SetAdrStr(id, "GLAEUBIGERID", 35, QStringLiteral("DE98ZZZ09999999999"));
    SetAdrBank(id, QStringLiteral("L"));
    return id;
}

// Finds the entry by title and KURZ or inserts it. The BEZ of an entry that already exists is not
// updated, even if bez differs.
int TdmDemo::GetOrInsertUnivers(int titelId, const QString& kurz, const QString& bez)
{
    const int found = scalarInt(
        QStringLiteral("SELECT ID FROM VQ_UNIVERS WHERE TITEL_ID=:TITEL_ID AND KURZ=:KURZ"),
        {{"TITEL_ID", fb::Value(titelId)}, {"KURZ", fb::Value(kurz)}});
    if (found != 0)
        return found;
    DemoRow row = rows_.begin(QStringLiteral("VQ_UNIVERS"));
    row.setIntValue("TITEL_ID", titelId);
    row.setStr("KURZ", kurz);
    row.setText("BEZ", bez);
    return row.insert();
}

// STATUS and ART together are the key. An existing row is returned as it is, so it keeps its KURZ
// and colour whatever kurz says.
int TdmDemo::EnsureKalSta(const QString& status, const QString& art, const QString& kurz)
{
    const int found =
        scalarInt(QStringLiteral("SELECT ID FROM VQ_KALSTA WHERE STATUS=:STATUS AND ART=:ART"),
                  {{"STATUS", fb::Value(status)}, {"ART", fb::Value(art)}});
    if (found != 0)
        return found;
    DemoRow row = rows_.begin(QStringLiteral("VQ_KALSTA"));
    row.setStr("STATUS", status);
    row.setStr("ART", art);
    row.setStr("KURZ", kurz);
    row.setIntValue("FARBE", NextDemoColor());
    row.setStr("AUSWERTEN", QStringLiteral("J"));
    return row.insert();
}

// Unlike the methods above, this one does not look for an existing row: each call inserts another
// price, so the caller has to avoid duplicates.
int TdmDemo::InsertPreis(const QString& kurz, const QString& bez1, Currency preis, int wofuer,
                         const QString& einheit, const QString& bez2, int uPosArt)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_PREISE"));
    row.setStr("KURZ", kurz);
    row.setStr("BEZ1", bez1);
    row.setStr("BEZ2", bez2);
    row.setCurr("VPREIS", preis);
    row.setStr("EINHEIT", einheit);
    row.setInt("WOFUER", wofuer);
    row.setIntValue("UPOSART", uPosArt);
    row.setStr("AKTIV", QStringLiteral("J"));
    return row.insert();
}

// Reads role 1 together with the number of its VQ_ROLLEX rows and stores the ID in
// rolleSuperUser_. If the role is missing, both values are 0 and the error is raised.
int TdmDemo::_GetRolle_SuperUser()
{
    QuyExecSQL(qu, QStringLiteral("SELECT (SELECT COUNT(*) FROM VQ_ROLLEX X WHERE "
                                  "R.ID=X.ROLLE_ID), R.ID, R.KURZ FROM VQ_ROLLE R WHERE R.ID=1"));
    const int anzahl = qu.eof() ? 0 : qu.field(0).asInteger();
    rolleSuperUser_ = qu.eof() ? 0 : qu.field(1).asInteger();
    qu.close();
    // The count has to match exactly: 66 or 68 rights fail just like a missing role. When rights
    // are added or removed, RechteAnzahl must follow.
    if (rolleSuperUser_ == 1 && anzahl == RechteAnzahl)
        return rolleSuperUser_;
    // No return follows, so the method relies on this call leaving it by an exception.
    QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                          QStringLiteral("_GetRolle_SuperUser: Bitte dmInit.Rollen() "
                                         "überprüfen.\rfRolle_SuperUser=%1\rAnzahl Rechte (%2 <> "
                                         "cRechtKMax (%3)")
                              .arg(rolleSuperUser_)
                              .arg(anzahl)
                              .arg(RechteAnzahl));
}

// Writes one field of one row. Table and field are put into the SQL text because identifiers
// cannot be bound as parameters; value and ID are bound. It uses the shared qu, so callers must
// have finished reading any result from it. An empty fb::Value writes NULL.
void TdmDemo::updateField(const QString& table, const char* field, int id, const fb::Value& value)
{
    // The field names are the writers' own constants.
    qu.setSql(
        QStringLiteral("UPDATE %1 SET %2=:WERT WHERE ID=:ID").arg(table, QLatin1String(field)));
    qu.param(QStringLiteral("WERT")).setValue(value);
    QuySetParamIntValue(qu, QStringLiteral("ID"), id);
    qu.execute();
    qu.close();
}

// Cuts first and then tests for blank: two spaces followed by "ab" with a limit of 2 leaves only
// spaces and becomes NULL. Other text is stored untrimmed. A limit of 0 means no cut.
void TdmDemo::SetAdrStr(int adrId, const char* field, int maxLength, const QString& text)
{
    const QString cut = maxLength > 0 ? text.left(maxLength) : text;
    updateField(QStringLiteral("VQ_ADR"), field, adrId,
                cut.trimmed().isEmpty() ? fb::Value() : fb::Value(cut));
}

// Zero stands for "no reference" and becomes NULL, so a real 0 cannot be stored this way.
void TdmDemo::SetAdrInt(int adrId, const char* field, int value)
{
    updateField(QStringLiteral("VQ_ADR"), field, adrId,
                value == 0 ? fb::Value() : fb::Value(value));
}

// Same rule as SetAdrInt for attendance statuses: 0 is written as NULL.
void TdmDemo::SetKalStaInt(int kalStaId, const char* field, int value)
{
    updateField(QStringLiteral("VQ_KALSTA"), field, kalStaId,
                value == 0 ? fb::Value() : fb::Value(value));
}

// Each call draws another bank code and derives IBAN and BIC from it, so the three agree. Account
// and mandate reference come from the address ID and therefore stay the same on a repeat.
void TdmDemo::SetAdrBank(int adrId, const QString& zahlArt)
{
    const QString blz = NextDemoBLZ();
    const QString konto = QuyIntToStr8(adrId);
    AdrRows(tr).setBank(adrId, {blz, konto, BlzKontoToIBAN(blz, konto), BLZToBIC(blz),
                                QuyPrevYearStart(), QStringLiteral("Mandat-") + konto, zahlArt});
}

// InsertAdr uses this for both the lookup and the stored KURZ, so the cut to 60 characters must
// stay in this one place for the two to match.
QString TdmDemo::ConcatName(const QString& surname, const QString& firstName)
{
    return QuyConcatComma(surname, firstName).left(60);
}

// Lower-cases the name and drops spaces, dots and @: "Haus St. Anna" gives the local part
// "hausstanna". Other characters, umlauts included, stay.
QString TdmDemo::DemoEmail(const QString& name)
{
    QString local = name.toLower();
    local.remove(u' ').remove(u'@').remove(u'.');
    return local + u'@' + ProviderDomain;
}
