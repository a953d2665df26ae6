// The writers of families, guardians, income records, children, their contracts, payer splits,
// extra contracts and payments. None of them commits, except the yearly target.

#include "base/dates/calendar.h"
#include "base/dates/date_format.h"
#include "base/dates/periods.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "demo/demo_pools.h"
#include "demo/demo_random.h"
#include "demo/dm_demo.h"
#include "services/dm_ot.h"
#include "services/sp_wrappers.h"

namespace {

// Builds demo families from the top down: guardians' addresses, the family, its income, the
// children, then their contracts, splits and payments. Most writers return the new row's id, which
// the next one takes as its parent. Inserts ending in Str take dates as text, convert them with
// _StrToDemoDate and pass on to the same row writers. Values such as nationality or family status
// come from members, so they must be set before the insert. The queries qu, qu2 and dt are shared,
// so results are copied out before another method runs.
const QString Kinder = QStringLiteral("VQ_KIND");
// Shared by InsertKindHis and InsertKindHisZ: a child's leaving is a row in the same table as its
// contracts.
const QString Vertraege = QStringLiteral("VQ_KINDHIS");

} // namespace

// Reads the whole row and looks the column up by name, so a missing address or an unknown column
// gives an empty text instead of an error. It uses qu, so no caller may still be reading from that
// query.
QString TdmDemo::GetAdrField(int adrId, const QString& field)
{
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_ADR WHERE ID=:ID"), {{"ID", fb::Value(adrId)}});
    const fb::Field* f = qu.eof() ? nullptr : qu.findField(field);
    // The text is copied before the close, because f points into the query's current row.
    const QString text = f ? f->asString() : QString();
    qu.close();
    return text;
}

// The address is created first and tied to the institution by a second write, since the id exists
// only after InsertAdr.
int TdmDemo::InsertKitaAdr(int kitaId, const QString& art, const QString& kurz)
{
    const int id = InsertAdr(art, kurz);
    SetAdrInt(id, "KITA_ID", kitaId);
    return id;
}

int TdmDemo::InsertElternAdr(const QString& kurz, int eltId)
{
    const int id = InsertAdr(QStringLiteral("W"), kurz);
    SetAdrInt(id, "ELT_ID", eltId);
    return id;
}

// Returns the family's id and hands the two guardians' address ids back through eb1Id and eb2Id.
// Only the first guardian gets the family status.
int TdmDemo::InsertEltern(const QString& kurz, int& eb1Id, int& eb2Id, int adrId)
{
    eb1Id = InsertAdr(QStringLiteral("1"), kurz);
    eb2Id = InsertAdr(QStringLiteral("2"), kurz);
    SetAdrInt(eb1Id, "FAMST", famSt_);
    // With an address given, both guardians take postcode and town from it. With 0 the second
    // takes street, postcode and town from the first, so the two live together.
    if (adrId != 0) {
        CopyAdrPlzOrt(adrId, eb1Id);
        CopyAdrPlzOrt(adrId, eb2Id);
    } else {
        CopyAdrStrPlzOrt(eb1Id, eb2Id);
    }
    DemoRow row = rows_.begin(QStringLiteral("VQ_ELTERN"), DemoRowWriter::Step::Yes);
    row.setStr("KURZ", kurz);
    row.setInt("EB1ID", eb1Id);
    row.setInt("EB2ID", eb2Id);
    row.setStr("POSTANBEID", QStringLiteral("N"));
    row.setStr("BVMELDUNG", QStringLiteral("N"));
    return row.insert();
}

// Must be written before the contracts it should count for: InsertKindHis looks up the income
// valid on the contract's start date and does not come back to it later.
int TdmDemo::InsertEltHis(int eltId, const QString& freistell, Currency einkommen, TDateTime von,
                          TDateTime bis, Currency maxBeitrag)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_ELTHIS"), DemoRowWriter::Step::Yes);
    row.setInt("ELT_ID", eltId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setCurr("EINKOMMEN", einkommen);
    row.setCurr("MAXBEITRAG", maxBeitrag);
    row.setStr("FREISTELL", freistell);
    return row.insert();
}

int TdmDemo::InsertEltHisStr(int eltId, const QString& freistell, Currency einkommen,
                             const QString& von, const QString& bis, Currency maxBeitrag)
{
    return InsertEltHis(eltId, freistell, einkommen, _StrToDemoDate(von), _StrToDemoDate(bis),
                        maxBeitrag);
}

// adrId does double duty: it is stored as the address the child belongs to, and its TEL1 becomes
// the emergency number. An address without that number leaves the text empty.
int TdmDemo::InsertKind(int eltId, const QString& nam, TDateTime geb, int adrId, bool auswaertig)
{
    const QString notfall = GetAdrField(adrId, QStringLiteral("TEL1"));
    DemoRow row = rows_.begin(Kinder, DemoRowWriter::Step::Yes);
    // The id is reserved ahead of the insert because the file number BVAKTENZ is built from it.
    const int id = row.reserveId();
    // First name and sex come from one pool record, so they fit together.
    const TdemoVornamen_Record vorname = NextDemoVorname();
    const QString vor = vorname.FirstName.left(60);
    row.setInt("ELT_ID", eltId);
    row.setStr("BVMELDUNG", QStringLiteral("N"));
    row.setStr("KURZ", ConcatName(nam, vor));
    row.setStr("VOR", vor);
    row.setStr("NAM", nam);
    row.setStr("GESCHL", vorname.Sex);
    row.setInt("BEARBEITER_ID", currentUser_);
    row.setDate("GEB", geb);
    row.setInt("ADRESSEVON", adrId);
    row.setStr("WEGHINALL", QStringLiteral("N"));
    row.setStr("WEGZURALL", QStringLiteral("N"));
    row.setStr("BRENNPUNKT", QStringLiteral("N"));
    row.setJN("AUSWAERTIG", auswaertig);
    row.setStr("WEITERGABE", QStringLiteral("N"));
    // These values are read from members and stay in force for all following children until a
    // scenario changes them.
    row.setInt("STAATSANG", staatsang_);
    row.setInt("SPRACHE", sprache_);
    row.setInt("HERKUNFT", herkunft_);
    row.setInt("KONFESSION", konfession_);
    row.setInt("BEHINDERUNG", behinderung_);
    row.setInt("ARZT_ID", NextArzt());
    row.setInt("KRK_ID", NextKrankenkasse());
    row.setInt("KRITERIUM", NextAnmeldekriterium());
    row.setInt("KRITERIUM2", NextKindKriterium());
    row.setStr("VERSDURCH", versDurch_);
    row.setStr("BVAKTENZ", QStringLiteral("K") + QuyIntToStr4(id));
    row.setStr("NOTFALL", notfall);
    return row.insert();
}

int TdmDemo::InsertKindStr(int eltId, const QString& nam, const QString& geb, int adrId,
                           bool auswaertig)
{
    return InsertKind(eltId, nam, _StrToDemoDate(geb), adrId, auswaertig);
}

int TdmDemo::InsertKindBehin(int kindId, int behinderungId, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDBEHIN"), DemoRowWriter::Step::Yes);
    row.setInt("KIND_ID", kindId);
    row.setInt("BEHINDERUNG_ID", behinderungId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    // The entry is dated as recorded on its first day, so it looks as if it had been made at the
    // time.
    row.setDate("ERFASSTAM", von);
    return row.insert();
}

int TdmDemo::InsertKindBehinStr(int kindId, int behinderungId, const QString& von,
                                const QString& bis)
{
    return InsertKindBehin(kindId, behinderungId, _StrToDemoDate(von), _StrToDemoDate(bis));
}

int TdmDemo::InsertBeobHis(int kindId, const QString& text, int mitId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEOBHIS"), DemoRowWriter::Step::Yes);
    row.setInt("KIND_ID", kindId);
    row.setDate("DATUM", datum);
    row.setDate("ERFASST_AM", datum);
    row.setStr("BEZ", text);
    row.setInt("MIT_ID", mitId);
    return row.insert();
}

int TdmDemo::InsertKindBrennp(int kindId, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDBRENNP"), DemoRowWriter::Step::Yes);
    row.setInt("KIND_ID", kindId);
    // The focus comes from the member schwerpunkt_, not from a parameter, so it has to be set
    // before the call.
    row.setInt("BRENNPUNKT", schwerpunkt_);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setDate("ERFASSTAM", von);
    return row.insert();
}

int TdmDemo::InsertKindFoerd(int kindId, int foerdId, const QString& von, const QString& bis)
{
    // Converted once, because the start is also the day of recording.
    const TDateTime ab = _StrToDemoDate(von);
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDFOERD"), DemoRowWriter::Step::Yes);
    row.setInt("KIND_ID", kindId);
    row.setInt("FOERDERUNG_ID", foerdId);
    row.setDate("VON", ab);
    row.setDate("BIS", _StrToDemoDate(bis));
    row.setDate("ERFASSTAM", ab);
    return row.insert();
}

int TdmDemo::InsertKindMeldung(int kindId, const QString& text, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDMELDUNG"), DemoRowWriter::Step::Yes);
    row.setInt("KIND_ID", kindId);
    row.setDate("DATUM", datum);
    row.setStr("BEZ", text, 128);
    return row.insert();
}

int TdmDemo::InsertKindGruppe(int kindId, int gruppeId, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDGRUPPE"));
    // The description carries the row's own number, so the id is needed before the insert.
    const int id = row.reserveId();
    row.setInt("KIND_ID", kindId);
    row.setInt("GRUPPE_ID", gruppeId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setStr("BEZ", QStringLiteral("Gruppenwechsel-Nr. ") + QuyIntToStr4(id));
    return row.insert();
}

int TdmDemo::InsertKindGruppeStr(int kindId, int gruppeId, const QString& von, const QString& bis)
{
    return InsertKindGruppe(kindId, gruppeId, _StrToDemoDate(von), _StrToDemoDate(bis));
}

// Writes the contract and all that hangs on it: the care times as text, a message for the child
// and five attendance rows. The fee is worked out once, for the start date, and stored in the
// contract.
int TdmDemo::InsertKindHis(int eltId, int kindId, int beitragId, int kitaId, const QString& status,
                           TDateTime datum, TDateTime ende, Currency essengeld)
{
    // The income procedure answers 0 for a family without a record: ask for the record itself.
    const bool mitEinkommen =
        scalarInt(QStringLiteral("SELECT AELTHIS_ID FROM VQ_GET_ELTHIS_ID(:ELT_ID, :DATUM)"),
                  {{"ELT_ID", fb::Value(eltId)}, {"DATUM", fb::Value(datum)}}) != 0;
    EltHis einkommen;
    BeitragResult beitrag;
    if (mitEinkommen) {
        einkommen = GetEltHis(dt, eltId, datum, kitaId);
        // Income, exemption, highest fee and number of persons all come from the same income
        // record, so the fee fits the values stored beside it.
        beitrag = GetBeitragK(dt, kitaId, beitragId, datum, einkommen.einkommen,
                              einkommen.freistell, einkommen.maxBeitrag, einkommen.personenAnz);
        dt.close();
    }

    DemoRow row = rows_.begin(Vertraege, DemoRowWriter::Step::Yes);
    row.setInt("ELT_ID", eltId);
    row.setInt("KIND_ID", kindId);
    row.setInt("NACHART", beitragId);
    row.setInt("NACHKITA", kitaId);
    row.setStr("STATUS", status);
    row.setDate("DATUM", datum);
    row.setDate("BIS", ende);
    // Without an income record these columns stay unset, which keeps such a contract apart from
    // one whose fee came out as zero.
    if (mitEinkommen) {
        row.setCurr("BEITRAG", beitrag.beitrag);
        row.setCurr("EINKOMMEN", einkommen.einkommen);
        row.setCurr("MAXBEITRAG", einkommen.maxBeitrag);
        row.setStr("FREISTELL", einkommen.freistell);
        row.setInt("ELTHISPERSONENANZ", einkommen.personenAnz);
    }
    // A meal charge of zero or less is not written at all.
    if (essengeld > Currency())
        row.setCurr("ESSENGELD", essengeld);
    // The contract has to be in the table first, as the rows that follow refer to its id.
    const int id = row.insert();

    InsertKindHisZeiten(id);
    QuyExecSQL(qu, QStringLiteral("SELECT ART, BEZ FROM VQ_BEITRAG WHERE ID=:ID"),
               {{"ID", fb::Value(beitragId)}});
    // Kind and name are joined, for example ART "A" and BEZ "B" to "A - B". A fee kind that is not
    // found leaves the text empty, and the message is still written. The text is taken before qu
    // is closed.
    const QString art =
        qu.eof() ? QString()
                 : QuyJoin(qu.field(0).asString(), qu.field(1).asString(), QStringLiteral(" - "));
    qu.close();
    InsertKindMeldung(kindId, QStringLiteral("Neuer Vertrag mit der Beitragsart ") + art, datum);
    // Days 1 to 4 run twelve hours and day 5 nine, 57 hours in the week. They are set apart from
    // the times InsertKindHisZeiten writes; changing one does not change the other.
    for (int tag = 1; tag <= 4; ++tag)
        InsertKindHisA(id, tag, TDateTime::encodeTime(6, 15, 0), TDateTime::encodeTime(18, 15, 0));
    InsertKindHisA(id, 5, TDateTime::encodeTime(8, 30, 0), TDateTime::encodeTime(17, 30, 0));
    return id;
}

int TdmDemo::InsertKindHisStr(int eltId, int kindId, int beitragId, int kitaId,
                              const QString& status, const QString& datum, const QString& ende,
                              Currency essengeld)
{
    return InsertKindHis(eltId, kindId, beitragId, kitaId, status, _StrToDemoDate(datum),
                         _StrToDemoDate(ende), essengeld);
}

// Finds the fee kind by its text within the institution and writes an open-ended contract without
// meal money.
int TdmDemo::InsertKindHisPreis(int eltId, int kindId, const QString& art, int kitaId,
                                const QString& status, TDateTime datum)
{
    const int beitragId = GetBeitragId(qu, kitaId, art);
    // An unknown fee kind writes nothing and returns 0, so the result must be tested before it is
    // used as a contract id.
    if (beitragId == 0)
        return 0;
    return InsertKindHis(eltId, kindId, beitragId, kitaId, status, datum, TDateTime(), Currency());
}

// Takes the last day of attendance but stores the day after: 31.07. gives a row dated 01.08. It
// has no fee kind, fee, times or message.
int TdmDemo::InsertKindHisZ(int eltId, int kindId, int kitaId, TDateTime letzterTag)
{
    DemoRow row = rows_.begin(Vertraege, DemoRowWriter::Step::Yes);
    row.setStr("STATUS", QStringLiteral("Z"));
    row.setDate("DATUM", letzterTag + 1);
    row.setInt("ELT_ID", eltId);
    row.setInt("KIND_ID", kindId);
    row.setInt("NACHKITA", kitaId);
    return row.insert();
}

int TdmDemo::InsertKindHisZStr(int eltId, int kindId, int kitaId, const QString& letzterTag)
{
    return InsertKindHisZ(eltId, kindId, kitaId, _StrToDemoDate(letzterTag));
}

// VON and BIS hold times of day, not dates, although they go through setDate.
int TdmDemo::InsertKindHisA(int kindHisId, int wochentag, TDateTime von, TDateTime bis)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDHISA"));
    row.setInt("KINDHIS_ID", kindHisId);
    row.setIntValue("WOCHENTAG", wochentag);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setStr("BEZ", QStringLiteral("Demodaten"));
    return row.insert();
}

// Stores one name and value pair for each weekday, such as ZEIT_MO_VONBIS, with the times as
// readable text.
void TdmDemo::InsertKindHisZeiten(int kindHisId)
{
    for (const char* tag : {"MO", "DI", "MI", "DO", "FR"}) {
        DemoRow row = rows_.begin(QStringLiteral("VQ_KINDHISV"));
        row.setInt("KINDHIS_ID", kindHisId);
        row.setStr("NAME", QStringLiteral("ZEIT_%1_VONBIS").arg(QLatin1String(tag)));
        // qstrcmp gives 0 for equal texts, so Friday gets the short day until 11.45; comparing the
        // pointers would not compare the contents.
        row.setStr("WERT", qstrcmp(tag, "FR") == 0 ? QStringLiteral("von 07.30 Uhr bis 11.45 Uhr")
                                                   : QStringLiteral("von 07.30 Uhr bis 15.45 Uhr"));
        row.insert();
    }
}

namespace {

// Payer splits and second-kind splits share their columns.
int insertSplit(DemoRowWriter& rows, const QString& table, int eltId, int kindId, int zahlerId,
                TDateTime von, TDateTime bis, Currency betrag, const QString& calcModus,
                const QString& wofuer, int uPosArt)
{
    // The table name is the only difference between the two kinds of split, so a column added here
    // must exist in both VQ_BEIZAHL and VQ_XBSB.
    DemoRow row = rows.begin(table);
    row.setInt("ELT_ID", eltId);
    row.setInt("KIND_ID", kindId);
    row.setInt("ZAHLER_ID", zahlerId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setStr("CALCMODUS", calcModus);
    row.setCurr("BETRAG", betrag);
    row.setStr("WOFUER", wofuer);
    row.setIntValue("UPOSART", uPosArt);
    return row.insert();
}

// In this mode BETRAG is a share, not money: 100 stands for the whole and 50 for half.
const QString Prozent = QStringLiteral("%");
const QString Beitrag = QStringLiteral("B");

} // namespace

int TdmDemo::InsertBeiZahl(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis,
                           Currency betrag, const QString& calcModus, const QString& wofuer,
                           int uPosArt)
{
    return insertSplit(rows_, QStringLiteral("VQ_BEIZAHL"), eltId, kindId, zahlerId, von, bis,
                       betrag, calcModus, wofuer, uPosArt);
}

int TdmDemo::InsertBeiZahlStr(int eltId, int kindId, int zahlerId, const QString& von,
                              const QString& bis, Currency betrag, const QString& calcModus,
                              const QString& wofuer, int uPosArt)
{
    return InsertBeiZahl(eltId, kindId, zahlerId, _StrToDemoDate(von), _StrToDemoDate(bis), betrag,
                         calcModus, wofuer, uPosArt);
}

int TdmDemo::InsertXBSB(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis,
                        Currency betrag, const QString& calcModus, const QString& wofuer,
                        int uPosArt)
{
    return insertSplit(rows_, QStringLiteral("VQ_XBSB"), eltId, kindId, zahlerId, von, bis, betrag,
                       calcModus, wofuer, uPosArt);
}

// Puts the whole contribution on one payer. Nothing here checks for other splits in the same
// period.
int TdmDemo::InsertBeiZahlVoll(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis)
{
    return InsertBeiZahl(eltId, kindId, zahlerId, von, bis, 100, Prozent, Beitrag, 0);
}

int TdmDemo::InsertBeiZahlVollStr(int eltId, int kindId, int zahlerId, const QString& von,
                                  const QString& bis)
{
    return InsertBeiZahlStr(eltId, kindId, zahlerId, von, bis, 100, Prozent, Beitrag, 0);
}

// Covers only one half; a second call with another payer is needed to reach 100 percent.
int TdmDemo::InsertBeiZahlHalbStr(int eltId, int kindId, int zahlerId, const QString& von,
                                  const QString& bis)
{
    return InsertBeiZahlStr(eltId, kindId, zahlerId, von, bis, 50, Prozent, Beitrag, 0);
}

int TdmDemo::InsertXBSBVoll(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis)
{
    return InsertXBSB(eltId, kindId, zahlerId, von, bis, 100, Prozent, Beitrag, 0);
}

int TdmDemo::InsertXBSBHalb(int eltId, int kindId, int zahlerId, TDateTime von, TDateTime bis)
{
    return InsertXBSB(eltId, kindId, zahlerId, von, bis, 50, Prozent, Beitrag, 0);
}

// Unlike the percentage variants this stores the amount 1 with its own mode and purpose, so the 1
// must not be read as a share.
int TdmDemo::InsertXBSBEssengeldEuro(int eltId, int kindId, int zahlerId, TDateTime von,
                                     TDateTime bis)
{
    return InsertXBSB(eltId, kindId, zahlerId, von, bis, 1, QStringLiteral("D"),
                      QStringLiteral("V"), 0);
}

// Writes only the head of the extra contract. Its SUMME is filled when InsertKindZusX adds the
// first item.
int TdmDemo::InsertKindZus(int eltId, int kindId, TDateTime von, TDateTime bis, const QString& bez)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDZUS"));
    row.setInt("ELT_ID", eltId);
    row.setInt("KIND_ID", kindId);
    row.setDate("VON", von);
    row.setDate("BIS", bis);
    row.setStr("BEZ", bez);
    return row.insert();
}

int TdmDemo::InsertKindZusStr(int eltId, int kindId, const QString& von, const QString& bis,
                              const QString& bez)
{
    return InsertKindZus(eltId, kindId, _StrToDemoDate(von), _StrToDemoDate(bis), bez);
}

// Copies amount, unit and texts of the price into the item, so the item keeps them even if the
// price row is changed afterwards.
void TdmDemo::InsertKindZusX(int zusId, int preisId)
{
    // The price is read through qu2 and stays open while the item row is being filled; qu is left
    // for the update at the end.
    QuyExecSQL(qu2, QStringLiteral("SELECT * FROM VQ_PREISE WHERE ID=:ID"),
               {{"ID", fb::Value(preisId)}});
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDZUSX"));
    row.setInt("ZUS_ID", zusId);
    row.setInt("PREIS_ID", preisId);
    if (!qu2.eof()) {
        row.setCurr("BETRAG", qu2.fieldByName(QStringLiteral("VPREIS")).asCurrency());
        for (const char* column : {"EINHEIT", "KURZ", "BEZ1", "BEZ2"})
            row.setStr(column, qu2.fieldByName(QLatin1String(column)).asString());
    } else {
        // A price that is not found still gives an item, with amount zero and no texts.
        row.setCurr("BETRAG", Currency());
    }
    qu2.close();
    row.insert();
    // The total is summed afresh from all items instead of adding to the old one, so the new item
    // has to be inserted before this. Items of 12 and 8 give 20. The one ID value serves both
    // places in the statement.
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_KINDZUS SET SUMME=(SELECT SUM(X.BETRAG) FROM VQ_KINDZUSX "
                              "X WHERE X.ZUS_ID=:ID AND NOT X.BETRAG IS NULL) WHERE ID=:ID"),
               {{"ID", fb::Value(zusId)}});
    qu.close();
}

// Records a payment outside any run: no DTA_ID is set, so the date change after a SEPA run, which
// selects by that column, passes it by. The description shows the converted date, not the text
// passed in.
int TdmDemo::InsertBeilisE(int zahlerId, int eltId, int kindId, const QString& datum,
                           Currency betrag)
{
    const TDateTime tag = _StrToDemoDate(datum);
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEILISE"));
    row.setInt("ELT_ID", eltId);
    row.setInt("KIND_ID", kindId);
    row.setInt("ZAHLER_ID", zahlerId);
    row.setDate("DATUM", tag);
    row.setCurr("BETRAG", betrag);
    row.setStr("BEZ", QuyDateToStr(tag));
    return row.insert();
}

// Creates a whole new family for one registered child and returns the child's id. No income and no
// contract are written.
int TdmDemo::insertAnmeldung(int kitaId, const QString& nam, TDateTime geb, TDateTime aufnahme)
{
    int eb1 = 0;
    int eb2 = 0;
    const int eltId = InsertEltern(nam, eb1, eb2);
    const int kindId = InsertKind(eltId, nam, geb, eb1, false);
    SetKindInt(kindId, "KITA_ID", kitaId);
    // The second date lies three months before admission: 01.08. gives 01.05.
    SetKindAnmeldung(kindId, 0, aufnahme, QuyIncMonth(aufnahme, -3), kitaId);
    return kindId;
}

// Admission comes before birth date here, but after it in insertAnmeldung. Both are TDateTime, so
// the compiler would not notice a swap.
int TdmDemo::InsertAnmeldungAt(int kitaId, TDateTime aufnahme, TDateTime geb)
{
    return insertAnmeldung(kitaId, NextSurname(), geb, aufnahme);
}

int TdmDemo::InsertAnmeldungStr(int kitaId, int gebJahr, const QString& aufnahme)
{
    // Name and birth date are drawn in separate statements, which fixes their order; as arguments
    // of one call it would be left open.
    const QString nam = NextSurname();
    const TDateTime geb = RandomDateInYear(gebJahr);
    return insertAnmeldung(kitaId, nam, geb, _StrToDemoDate(aufnahme));
}

// The child gets the status G but neither an institution nor registration data, which sets it
// apart from the registrations above.
int TdmDemo::InsertKindGeplant(const QString& nam, int gebJahr)
{
    const TDateTime geb = RandomDateInYear(gebJahr);
    int eb1 = 0;
    int eb2 = 0;
    const int eltId = InsertEltern(nam, eb1, eb2);
    const int kindId = InsertKind(eltId, nam, geb, eb1, false);
    SetKindStr(kindId, "STATUS", QStringLiteral("G"));
    return kindId;
}

void TdmDemo::CreateKindJahressoll(int kindId)
{
    // This makes everything written so far in tr permanent while the transaction goes on, so a
    // later rollback can no longer undo the family.
    QuyCommitRetaining(&tr);
    dmOT()->CreateKindJahressoll(dt, qu, QuyEndOfYear(QuySystemDate()), TDateTime(), kindId);
}

QString TdmDemo::TodayStr() const
{
    return QuyDateToStr(QuySystemDate());
}

// Counts from the real system date: any day in May gives 30.06.
QString TdmDemo::EndOfQuarterStr() const
{
    return QuyDateToStr(QuyEndOfQuarter(QuySystemDate()));
}

TDateTime TdmDemo::RandomDateInYear(int year)
{
    const int tag = DemoRandom(364);
    const QString text = QStringLiteral("01.01.%1").arg(year);
    try {
        // With a demo date set, 1 January goes through the demo conversion first, so the result
        // need not lie in the calendar year passed in.
        const TDateTime start = dateSet_ ? _StrToDemoDate(text) : QuyStrToDate(text);
        return start + tag;
    } catch (...) {
        // Shows year, text and day offset, for instance "_DD(2005)01.01.2005 17", before the error
        // goes on to the caller.
        QuyInfoBox(QStringLiteral("_DD(%1)%2 %3").arg(year).arg(text).arg(tag));
        throw;
    }
}

QString TdmDemo::RandomDateInYearStr(int year)
{
    return DemoDateToStr(RandomDateInYear(year));
}

// Gives a birth date for a child of about n years. For n = 3 it goes back 48 months, then further
// by monthShift_, and adds a random part of a year.
QString TdmDemo::RandomBirthDateStr(int n) const
{
    const TDateTime base = QuyIncMonth(QuyToday(), -12 * (n + 1));
    return QuyDateToStr(QuyIncMonth(base, -monthShift_) + DemoRandom(365));
}

QString TdmDemo::GetDemoBLZ()
{
    return NextDemoBLZ();
}

// Cut to 60 characters like the first names, so the same text can go into each row of a family.
QString TdmDemo::NextSurname()
{
    return NextDemoSurname().left(60);
}

// Gives the name alone; unlike the pool record used in InsertKind it carries no sex, so the caller
// has to store the matching one.
QString TdmDemo::NextFemaleFirstName()
{
    return NextDemoVornameW().left(60);
}

QString TdmDemo::NextMaleFirstName()
{
    return NextDemoVornameM().left(60);
}
