// Small records of the demo data: value entries of addresses, children, institutions and groups,
// further addresses and emergency contacts of children, free months of fee periods, check-ups,
// monthly amounts, to-dos, accidents and municipalities.

#include "base/dates/program_date.h"
#include "demo/dm_demo.h"

namespace {

// A value entry of a record: owner, kind and text, no id.
void insertValue(DemoRowWriter& rows, const QString& table, const char* owner, int ownerId,
                 int artId, const QString& bez)
{
    DemoRow row = rows.begin(table);
    row.setInt(owner, ownerId);
    row.setInt("ART_ID", artId);
    row.setStr("BEZ", bez);
    row.insert();
}

void insertMonth(DemoRowWriter& rows, const QString& table, int beiOrtId, int monat)
{
    DemoRow row = rows.begin(table);
    row.setInt("BEIORT_ID", beiOrtId);
    row.setIntValue("MONAT", monat);
    row.insert();
}

} // namespace

void TdmDemo::InsertAdrV(int adrId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_ADR_V"), "ADR_ID", adrId, artId, bez);
}

void TdmDemo::InsertKindV(int kindId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_KINDV"), "KIND_ID", kindId, artId, bez);
}

void TdmDemo::InsertKindW(int kindId, int adrId)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KIND_W"));
    row.setInt("KIND_ID", kindId);
    row.setInt("ADR_ID", adrId);
    row.insert();
}

void TdmDemo::InsertKindNotfall(int kindId, int adrId, int prio)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KINDNOTFALL"));
    row.setInt("KIND_ID", kindId);
    row.setInt("ADR_ID", adrId);
    row.setIntValue("PRIO", prio);
    row.insert();
}

void TdmDemo::InsertKitaV(int kitaId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_KITA_V"), "KITA_ID", kitaId, artId, bez);
}

void TdmDemo::InsertGruppeV(int gruppeId, int artId, const QString& bez)
{
    insertValue(rows_, QStringLiteral("VQ_GRUPPEV"), "GRUPPE_ID", gruppeId, artId, bez);
}

void TdmDemo::InsertGruppeVJN(int gruppeId, int artId, bool value)
{
    InsertGruppeV(gruppeId, artId, value ? QStringLiteral("J") : QStringLiteral("N"));
}

void TdmDemo::InsertBeiOrtBFM(int beiOrtId, int monat)
{
    insertMonth(rows_, QStringLiteral("VQ_BEIORTBFM"), beiOrtId, monat);
}

void TdmDemo::InsertBeiOrtVFM(int beiOrtId, int monat)
{
    insertMonth(rows_, QStringLiteral("VQ_BEIORTVFM"), beiOrtId, monat);
}

int TdmDemo::InsertKindU(int kindId, int lfdNr, TDateTime datum, const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_KIND_U"));
    row.setInt("KIND_ID", kindId);
    row.setIntValue("LFDNR", lfdNr);
    row.setDate("DATUM", datum);
    row.setStr("KURZ", kurz);
    return row.insert();
}

int TdmDemo::InsertBeiMon(int kindId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_BEIMON"));
    row.setInt("KIND_ID", kindId);
    row.setDate("DATUM", datum);
    row.setCurr("ESSENGELD", 20);
    row.setCurr("GETRAENKEGELD", 10);
    row.setCurr("SONSTKOST", 5);
    row.setCurr("ZUSBETR", 50);
    row.setCurr("ZUSATZSTD", 10);
    return row.insert();
}

int TdmDemo::InsertToDo(int bearbeiterId, int prio, const QString& kurz)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_TODO"));
    row.setInt("BEARB_ID", bearbeiterId);
    row.setIntValue("PRIO", prio);
    row.setStr("ERLEDIGT", QStringLiteral("N"));
    row.setStr("KURZ", kurz);
    row.setDate("ANGELEGT_AM", QuySystemDate());
    row.setIntValue("PRIVAT", 0);
    return row.insert();
}

int TdmDemo::InsertUnfall(int kindId, int kitaId, TDateTime datum)
{
    DemoRow row = rows_.begin(QStringLiteral("VQ_UNFALL"));
    row.setIntValue("QUELLE", 1);
    row.setInt("KIND_ID", kindId);
    row.setInt("KITA_ID", kitaId);
    row.setDate("DATUM", datum);
    row.setInt("ARZT_ID", NextArzt());
    for (const char* column : {"U_TOEDLICH", "U_SCHILDERUNG_V", "U_SCHILDERUNG_A"})
        row.setStr(column, QStringLiteral("N"));
    return row.insert();
}

int TdmDemo::InsertGemeinde(const QString& name, const QString& plz, int landkreisId)
{
    const int id = InsertAdr(QStringLiteral("G"), name, plz, name);
    SetAdrInt(id, "LANDKREIS_ID", landkreisId);
    return id;
}
