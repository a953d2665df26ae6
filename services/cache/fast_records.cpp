// Cached records and display-name lookups of the lookup cache.

#include "base/constant_tables.h"
#include "base/dates/periods.h"
#include "base/db/db_exec.h"
#include "base/db/db_metadata.h"
#include "base/db/db_record_columns.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/text/string_utils.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"

namespace {

// Maps columns to members for loadRecord. ID and ART are missing on purpose: GetAdresse sets both
// itself, ART as a single character.
const RecordColumn<TAdressRecord> adressColumns[] = {
    {"KURZ", &TAdressRecord::KURZ},
    {"NAM", &TAdressRecord::NAM},
    {"VOR", &TAdressRecord::VOR},
    {"ZAHLART", &TAdressRecord::ZAHLART},
    {"AN1", &TAdressRecord::AN1},
    {"AN2", &TAdressRecord::AN2},
    {"AN3", &TAdressRecord::AN3},
    {"STR", &TAdressRecord::STR},
    {"PLZ", &TAdressRecord::PLZ},
    {"ORT", &TAdressRecord::ORT},
    {"TEL1", &TAdressRecord::TEL1},
    {"BLZ", &TAdressRecord::BLZ},
    {"KONTOINHABER", &TAdressRecord::KONTOINHABER},
    {"KONTO", &TAdressRecord::KONTO},
    {"BVAKTENZ", &TAdressRecord::BVAKTENZ},
};

// Unlike the address columns, this list contains ID. GetKind depends on it, because a nonzero ID
// is its sign that a row was read.
const RecordColumn<TKindRecord> kindColumns[] = {
    {"ID", &TKindRecord::ID},
    {"ELT_ID", &TKindRecord::ELT_ID},
    {"GEB", &TKindRecord::GEB},
    {"KURZ", &TKindRecord::KURZ},
    {"KITA_ID", &TKindRecord::KITA_ID},
    {"GRP_ID", &TKindRecord::GRP_ID},
    {"NAM", &TKindRecord::NAM},
    {"VOR", &TKindRecord::VOR},
    {"BVAKTENZ", &TKindRecord::BVAKTENZ},
};

// ID and OrtBez are not loaded from here; GetBeitrag fills them, the latter from ORT_ID.
const RecordColumn<TBeitragObj> beitragColumns[] = {
    {"ART", &TBeitragObj::ART},
    {"BEZ", &TBeitragObj::BEZ},
    {"BETREUUNG", &TBeitragObj::BETREUUNG},
    {"ORT_ID", &TBeitragObj::ORT_ID},
    {"MB_PLATZART", &TBeitragObj::MB_PLATZART},
    {"STA_ESSEN", &TBeitragObj::STA_ESSEN},
};

QString field(const fb::Query& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).asString();
}

int fieldInt(const fb::Query& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).asInteger();
}

// The ";"-field n (0-based) of the entry of a "id;..." list whose first field is the id.
QString idListField(const QStringList& list, int id, int n)
{
    if (id == 0)
        return {};
    // The semicolon belongs to the prefix so that id 1 does not match an entry starting with
    // "12;".
    const QString prefix = QString::number(id) + u';';
    for (const QString& entry : list)
        if (entry.startsWith(prefix))
            return entry.section(u';', n, n);
    return {};
}

} // namespace

QString TdmFast::FormatKitaId(int id) const
{
    // The low byte of the mode is the minimum number of digits: with mode 3, id 7 becomes "007".
    // Longer ids are not cut, so 1234 stays "1234".
    const int digits = s_.KITAANZEIGEMODUS & 0xFF;
    return QStringLiteral("%1").arg(id, digits, 10, QLatin1Char('0'));
}

QString TdmFast::GetKitaBez(int id) const
{
    const TKitaObj* kita = slKita.Find(id);
    if (!kita)
        return {};
    // Mode 0 shows the short name alone. Any other value puts the padded number in front, for
    // example "007 - " and then the name.
    if (s_.KITAANZEIGEMODUS != 0)
        return FormatKitaId(id) + QStringLiteral(" - ") + kita->KURZ;
    return kita->KURZ;
}

QString TdmFast::GetKitaBezAlle(int id)
{
    // This method does not read the table itself; as long as mAlleKitas is not active, the result
    // is empty.
    if (!mAlleKitas.active() || !mAlleKitas.locate(QStringLiteral("ID"), fb::Value(id)))
        return {};
    const QString kurz = mAlleKitas.fieldByName(QStringLiteral("KURZ")).asString();
    if (s_.KITAANZEIGEMODUS != 0)
        return FormatKitaId(id) + QStringLiteral(" - ") + kurz;
    return kurz;
}

QString TdmFast::GetTraegerKurz(int id) const
{
    const TTraegerObj* traeger = slTraeger.Find(id);
    return traeger ? traeger->KURZ : QString();
}

QString TdmFast::GetBearbeiterKurz(int id) const
{
    const TBearbObj* user = slBearb.Find(id);
    return user ? user->KURZ : QString();
}

QString TdmFast::GetBearbeiterEmail(int id) const
{
    const TBearbObj* user = slBearb.Find(id);
    return user ? user->EMAIL : QString();
}

QString TdmFast::GetGruppeKurz(int id) const
{
    const TGruppeObj* gruppe = slGruppe.Find(id);
    return gruppe ? gruppe->Anzeige : QString();
}

QString TdmFast::GetGruppeBez(int id) const
{
    const TGruppeObj* gruppe = slGruppe.Find(id);
    return gruppe ? gruppe->GRUPPE : QString();
}

TStammRecord TdmFast::GetStammRecord()
{
    // A positive ID marks the record as already read, so the query is not repeated.
    if (stamm_.ID <= 0) {
        // If several rows have ART 0, the ascending order makes the one with the smallest ID
        // count.
        QuyRunSQL(dt, QStringLiteral("SELECT ID,KURZ,BLZ,KONTO,EMAIL FROM VQ_ADR WHERE ART=\"0\" "
                                     "ORDER BY ID"));
        TStammRecord stamm;
        if (!dt.eof())
            stamm = TStammRecord{fieldInt(dt, "ID"), field(dt, "KURZ"), field(dt, "BLZ"),
                                 field(dt, "KONTO"), field(dt, "EMAIL")};
        endRead(dt);
        // The member is replaced only after the read has ended, so an exception on the way leaves
        // the earlier record in place.
        stamm_ = stamm;
    }
    return stamm_;
}

QString TdmFast::GetAbsenderEmail() const
{
    // Falls back on stamm_ as it stands. Being const, this method cannot load it through
    // GetStammRecord, so the record must have been read before.
    const QString email = GetBearbeiterEmail(db_.BearbeiterID);
    return email.isEmpty() ? stamm_.EMAIL : email;
}

QString TdmFast::GetAbsenderName() const
{
    // Tests the e-mail, not the name, so that sender name and sender address come from the same
    // source: both from the user or both from stamm_.
    return GetBearbeiterEmail(db_.BearbeiterID).isEmpty() ? stamm_.KURZ
                                                          : GetBearbeiterKurz(db_.BearbeiterID);
}

TAdressRecord TdmFast::GetAdresse(int id)
{
    if (id == 0) {
        lastAdresse_ = TAdressRecord();
        return lastAdresse_;
    }
    // Repeated calls for the same address, as when several of its fields are fetched one after the
    // other, end here without searching the list.
    if (id == lastAdresse_.ID)
        return lastAdresse_;
    if (const TAdressRecord* cached = slAdress.Find(id)) {
        lastAdresse_ = *cached;
        return lastAdresse_;
    }
    // The last address changes only once the row has been read completely.
    QuyExecSQL(dt, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID=:ID"), {{"ID", id}});
    TAdressRecord adresse;
    if (!dt.eof()) {
        adresse.ID = id;
        const QString art = field(dt, "ART");
        // ART is reduced to its first character; an empty column gives a null QChar, which matches
        // none of the kinds compared in GetAdresseName.
        adresse.ART = art.isEmpty() ? QChar() : art.at(0);
        loadRecord(dt, adressColumns, adresse);
        // Only a row that was found enters the list. An unknown id returns an empty record and is
        // not remembered as missing.
        slAdress.Add(QString::number(id), adresse);
    }
    lastAdresse_ = adresse;
    return lastAdresse_;
}

QString TdmFast::GetAdresseKurz(int id)
{
    return GetAdresse(id).KURZ;
}

QString TdmFast::GetAdresseName(int id)
{
    const TAdressRecord adresse = GetAdresse(id);
    // Kinds 1 and 2 are shown as "NAM, VOR"; all others use the short name.
    if (adresse.ART == u'1' || adresse.ART == u'2')
        return adresse.NAM + QStringLiteral(", ") + adresse.VOR;
    return adresse.KURZ;
}

QString TdmFast::GetAdresseBLZ(int id)
{
    return GetAdresse(id).BLZ;
}

QString TdmFast::GetAdresseKonto(int id)
{
    return GetAdresse(id).KONTO;
}

QString TdmFast::GetAdresseKontoinhaber(int id)
{
    return GetAdresse(id).KONTOINHABER;
}

// Brings the two parent addresses in line with the household and copies their payment types into
// it. An address whose ID already fits is not fetched again. Since GetAdresse may run a query on
// dt, a caller must have finished with its own row there.
void TdmFast::loadParentAddresses(TElternRecord& household)
{
    if (household.EB1ID != eb1Adresse_.ID)
        eb1Adresse_ = GetAdresse(household.EB1ID);
    if (household.EB2ID != eb2Adresse_.ID)
        eb2Adresse_ = GetAdresse(household.EB2ID);
    household.Zahlart1 = eb1Adresse_.ZAHLART;
    household.Zahlart2 = eb2Adresse_.ZAHLART;
}

TElternRecord TdmFast::GetEltern(int id)
{
    // Id 0 clears the household and both parent addresses together, so that the three members keep
    // describing the same household.
    if (id == 0) {
        lastEltern_ = TElternRecord();
        eb1Adresse_ = TAdressRecord();
        eb2Adresse_ = TAdressRecord();
        return lastEltern_;
    }
    if (id == lastEltern_.ID)
        return lastEltern_;
    TElternRecord household;
    if (const TElternRecord* cached = slEltern.Find(id)) {
        household = *cached;
        // The cached household does not contain the address records, so they are needed after a
        // hit as well; the payment types are renewed along with them.
        loadParentAddresses(household);
    } else {
        QuyExecSQL(dt, QStringLiteral("SELECT * FROM VQ_ELTERN WHERE ID=:ID"), {{"ID", id}});
        // With an unknown id the addresses are emptied too; otherwise those of the previous
        // household would stay beside an empty one. Nothing is added to the list.
        if (dt.eof()) {
            eb1Adresse_ = TAdressRecord();
            eb2Adresse_ = TAdressRecord();
        } else {
            // Everything needed from the row is copied before loadParentAddresses is called,
            // because that call can reuse dt and replace the current row.
            const QString kurz = field(dt, "KURZ");
            household.ID = id;
            household.Name1 = kurz + QStringLiteral(" (1.EB)");
            household.Name2 = kurz + QStringLiteral(" (2.EB)");
            household.EB1ID = fieldInt(dt, "EB1ID");
            household.EB2ID = fieldInt(dt, "EB2ID");
            loadParentAddresses(household);
            slEltern.Add(QString::number(id), household);
        }
    }
    lastEltern_ = household;
    return lastEltern_;
}

TKindRecord TdmFast::GetKind(int id)
{
    // Returns before the household is touched, so lastEltern_ and the parent addresses stay as
    // they were.
    if (id == 0) {
        lastKind_ = TKindRecord();
        return lastKind_;
    }
    if (id != lastKind_.ID) {
        TKindRecord kind;
        if (const TKindRecord* cached = slKind.Find(id)) {
            kind = *cached;
        } else {
            QuyExecSQL(dt, QStringLiteral("SELECT * FROM VQ_KIND WHERE ID=:ID"), {{"ID", id}});
            if (!dt.eof()) {
                loadRecord(dt, kindColumns, kind);
            }
            // The query is finished here, before GetEltern below may use dt again.
            QuyCloseQueryCommit(dt);
            // The ID is set only by loadRecord, so 0 means that no row was found, and an unknown
            // child is not cached.
            if (kind.ID != 0)
                slKind.Add(QString::number(id), kind);
        }
        lastKind_ = kind;
    }
    // Runs even when the child is unchanged, because a GetEltern call in between may have loaded
    // another household. Afterwards the household and parent addresses belong to this child.
    GetEltern(lastKind_.ELT_ID);
    return lastKind_;
}

QString TdmFast::GetKindKurz(int id)
{
    return GetKind(id).KURZ;
}

TBeitragObj* TdmFast::GetBeitrag(int id)
{
    // The object returned belongs to slBeitrag, so callers must not delete it or keep it beyond a
    // clearing of the list.
    if (TBeitragObj* cached = slBeitrag.Find(id))
        return cached;
    // Kept only after a complete read; an unknown id is kept as an empty entry.
    TBeitragObj beitrag;
    // Set from the argument and not from the row, so the empty entry for an unknown id carries its
    // number too.
    beitrag.ID = id;
    QuyExecSQL(dt, QStringLiteral("SELECT * FROM VQ_BEITRAG WHERE ID=:ID"), {{"ID", id}});
    if (!dt.eof()) {
        loadRecord(dt, beitragColumns, beitrag);
        beitrag.OrtBez = GetUniversBez(beitrag.ORT_ID);
    }
    QuyCloseQueryCommit(dt);
    return slBeitrag.Add(QString::number(id), std::move(beitrag));
}

QString TdmFast::GetBeitragArtBez(int id)
{
    // Handled before the lookup, since 0 stands for no contribution and would otherwise be stored
    // as an empty entry.
    if (id == 0)
        return QStringLiteral("abgemeldet");
    // Needs no null test: GetBeitrag returns an entry even for an id that the database does not
    // have.
    const TBeitragObj* beitrag = GetBeitrag(id);
    return beitrag->ART + QStringLiteral(" - ") + beitrag->BEZ;
}

QString TdmFast::GetKategorieKurz(int id)
{
    const FastKeyList<TQIVKatObj>& list = Kategorien();
    // Compares the ID in each object. Find with an int would search for the number as key text and
    // so depend on how the list is keyed.
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i)->ID == id)
            return list.At(i)->KURZ;
    return {};
}

QString TdmFast::GetKostenstelleKurz(int id)
{
    const FastKeyList<TQIVKstObj>& list = Kostenstellen();
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i)->ID == id)
            return list.At(i)->KURZ;
    return {};
}

QString TdmFast::GetBankKurz(const QString& blz)
{
    const QString wanted = QuyUpperCase(blz.trimmed());
    ensureRead(LazyTable::BLZ);
    for (mBLZ.first(); !mBLZ.eof(); mBLZ.next())
        if (QuyUpperCase(mBLZ.fieldByName(QStringLiteral("BLZ")).asString().trimmed()) == wanted)
            return mBLZ.fieldByName(QStringLiteral("KURZ")).asString();
    return {};
}

QString TdmFast::GetRolleKurz(int id)
{
    ensureRead(LazyTable::Rolle);
    if (mRolle.active() && mRolle.locate(QStringLiteral("ID"), fb::Value(id)))
        return mRolle.fieldByName(QStringLiteral("KURZ")).asString();
    return {};
}

void TdmFast::loadAlleMitarbeiter()
{
    QString sql = QStringLiteral("SELECT ID,KURZ FROM VQ_ADR WHERE ART=\"M\"");
    // With a current facility set, the table holds only its staff, so the id of an employee
    // elsewhere yields no name.
    if (db_.AktKita != 0)
        sql += QStringLiteral(" AND KITA_ID=:KITA_ID");
    QuyQuToMemTable(qu, sql + QStringLiteral(" ORDER BY KURZ"), {{"KITA_ID", db_.AktKita}},
                    mAlleMitarbeiter);
    // The rows are in the memory table by now, so the query is no longer needed.
    qu.close();
}

QString TdmFast::GetMitarbeiterKurz(int id)
{
    if (id == 0)
        return {};
    if (!mAlleMitarbeiter.active())
        loadAlleMitarbeiter();
    // A miss reloads the table once, which picks up staff added since the last read. If the id is
    // still missing, the result is empty, and the next call with it reloads again.
    if (!mAlleMitarbeiter.locate(QStringLiteral("ID"), fb::Value(id))) {
        loadAlleMitarbeiter();
        if (!mAlleMitarbeiter.locate(QStringLiteral("ID"), fb::Value(id)))
            return {};
    }
    return mAlleMitarbeiter.fieldByName(QStringLiteral("KURZ")).asString();
}

QString TdmFast::GetKommuneKurz(int id) const
{
    return idListField(slBVKommune, id, 1);
}

QString TdmFast::GetLandkreisKurz(int id) const
{
    return idListField(slLandkreis, id, 1);
}

QString TdmFast::GetKommuneLandkreisKurz(int id) const
{
    // Field 2 of a Kommune entry is the id of its Landkreis: "5;Ort;12" leads to the entry
    // starting with "12;". A missing entry gives an empty text, which converts to 0 and ends in an
    // empty name.
    return GetLandkreisKurz(idListField(slBVKommune, id, 2).toInt());
}

int TdmFast::GetParHisInt(int art, TDateTime date)
{
    ensureRead(LazyTable::ParHis);
    const auto matches = [this, art, date] {
        return mParHis.fieldByName(QStringLiteral("ART")).asInteger() == art &&
               QuyIsInPeriod(date, mParHis.fieldByName(QStringLiteral("VON")).asDateTime(),
                             mParHis.fieldByName(QStringLiteral("BIS")).asDateTime());
    };
    // Tries the row of the last hit first, which saves the scan when the same parameter is asked
    // for repeatedly. This relies on periods of one ART not overlapping; otherwise the cursor
    // position would decide between two valid rows.
    if (mParHis.recNo() >= 0 && matches())
        return mParHis.fieldByName(QStringLiteral("INTWERT")).asInteger();
    for (mParHis.first(); !mParHis.eof(); mParHis.next())
        if (matches())
            return mParHis.fieldByName(QStringLiteral("INTWERT")).asInteger();
    // Without a row for the date the result is 0, which callers cannot tell from a stored 0.
    return 0;
}

bool TdmFast::IstEssengeldKinderAusAnwesenheit(TDateTime date)
{
    const int mode = GetEssengeldModusKinder(date);
    return mode == 5 || mode == 2;
}

bool TdmFast::IstEssengeldMitarbeiterAusAnwesenheit(TDateTime date)
{
    const int mode = GetEssengeldModusMitarbeiter(date);
    return mode == 2 || mode == 5;
}

QString TdmFast::GetEssengeldModusText(int mode) const
{
    return EssengeldModusText(mode);
}

TBeiTabOrtRecord TdmFast::GetBeiTabOrt(int kitaId, TDateTime date)
{
    const TBeiTabOrtRecord& c = beiTabOrt_;
    // The stored record serves again only for the same facility and a date from Von to Bis, both
    // ends included. Requiring Gefunden means that an unsuccessful lookup is tried again on the
    // next call.
    const bool cached = c.Gefunden && c.KitaID == kitaId && !(c.Von > date) && !(date > c.Bis);
    if (!cached) {
        TBeiTabOrtRecord record;
        (beitrag_ ? beitrag_ : dmBeitrag())->GetFeeParameters(kitaId, record, date);
        // Stored only after the call above has returned, so an exception there leaves the earlier
        // record untouched.
        beiTabOrt_ = record;
    }
    return beiTabOrt_;
}
