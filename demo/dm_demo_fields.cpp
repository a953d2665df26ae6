// Single fields of rows the demo writers wrote, with the writers' NULL rules: a blank text, an
// id 0 and a day 0 are NULL.

#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "demo/demo_pools.h"
#include "demo/dm_demo.h"
#include "services/fees/sanhalt_cap.h"
#include "services/sp_wrappers.h"
#include "services/tables/adr_rows.h"

namespace {

const QString Adressen = QStringLiteral("VQ_ADR");
const QString Kinder = QStringLiteral("VQ_KIND");
const QString Vertraege = QStringLiteral("VQ_KINDHIS");

// Trimming serves the blank test alone; text that is not blank is stored with its outer spaces.
fb::Value textValue(const QString& text)
{
    return text.trimmed().isEmpty() ? fb::Value() : fb::Value(text);
}

fb::Value idValue(int value)
{
    return value == 0 ? fb::Value() : fb::Value(value);
}

fb::Value hoursValue(double hours)
{
    return hours == 0 ? fb::Value() : fb::Value(Currency::fromDouble(hours));
}

// Day 0 and negative days become NULL, so passing a default date clears the column if its value is
// 0.
fb::Value dateValue(TDateTime value)
{
    return value.value() <= 0 ? fb::Value() : fb::Value(value);
}

} // namespace

void TdmDemo::SetAdrDate(int adrId, const char* field, TDateTime value)
{
    updateField(Adressen, field, adrId, dateValue(value));
}

void TdmDemo::CopyAdrPlzOrt(int fromId, int toId)
{
    AdrRows(tr).copyOrt(fromId, toId, false);
}

// Same copy as CopyAdrPlzOrt with the last flag switched on. In both, the source comes first and
// the target second.
void TdmDemo::CopyAdrStrPlzOrt(int fromId, int toId)
{
    AdrRows(tr).copyOrt(fromId, toId, true);
}

void TdmDemo::SetKindStr(int kindId, const char* field, const QString& text)
{
    updateField(Kinder, field, kindId, textValue(text));
}

void TdmDemo::SetKindDate(int kindId, const char* field, TDateTime value)
{
    updateField(Kinder, field, kindId, dateValue(value));
}

void TdmDemo::SetKindInt(int kindId, const char* field, int value)
{
    updateField(Kinder, field, kindId, idValue(value));
}

void TdmDemo::SetKindHisStr(int kindHisId, const char* field, const QString& text)
{
    updateField(Vertraege, field, kindHisId, textValue(text));
}

// Zero is stored as 0 here; the NULL rule for ids does not extend to amounts.
void TdmDemo::SetKindHisCurr(int kindHisId, const char* field, Currency value)
{
    updateField(Vertraege, field, kindHisId, fb::Value(value));
}

void TdmDemo::SetKindHisInt(int kindHisId, const char* field, int value)
{
    updateField(Vertraege, field, kindHisId, idValue(value));
}

// The counterpart of SetKindHisInt for columns where 0 is a real value: it is stored as 0, where
// SetKindHisInt would write NULL.
void TdmDemo::SetKindHisValue(int kindHisId, const char* field, int value)
{
    updateField(Vertraege, field, kindHisId, fb::Value(value));
}

// The registration number is drawn for the admission date, not for the registration date. STATUS
// is the text "0", which is not blank and so is stored, while a kitaId or beitragId of 0 ends up
// as NULL.
void TdmDemo::SetKindAnmeldung(int kindId, int beitragId, TDateTime aufnahme, TDateTime anmeldung,
                               int kitaId)
{
    SetKindStr(kindId, "STATUS", QStringLiteral("0"));
    SetKindStr(kindId, "ANMELDNUM", GetAnmeldNummer(qu, aufnahme));
    SetKindDate(kindId, "DATGEWAUFNAHME", aufnahme);
    SetKindInt(kindId, "ANMELDKITA", kitaId);
    SetKindInt(kindId, "ANMELDBEITRAGSART", beitragId);
    SetKindDate(kindId, "DATANMELDUNG", anmeldung);
}

// Selects all columns so that the field can be chosen by name at run time without building it into
// the SQL. A missing row, an unknown column and a NULL all return 0, so the caller cannot tell
// them apart.
int TdmDemo::KindIntField(int kindId, const QString& field)
{
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_KIND WHERE ID=:ID"),
               {{"ID", fb::Value(kindId)}});
    const fb::Field* f = qu.eof() ? nullptr : qu.findField(field);
    // Read before the close below, since f points into the open query.
    const int value = f && !f->isNull() ? f->asInteger() : 0;
    qu.close();
    return value;
}

// The column is written before the cap is applied, because the cap call receives the contract id
// alone. A beitragId of 0 is stored as 0 and skips the cap.
void TdmDemo::SetSAnhalt60Von(int kindHisId, int beitragId)
{
    SetKindHisValue(kindHisId, "SANHALT_60VON", beitragId);
    if (beitragId != 0)
        ApplySAnhalt60Cap(qu, kindHisId);
}

// IBAN and mandate reference are both derived from adrId, so repeated runs with the same ids ask
// for the same values. The date passed along is the start of the previous year.
void TdmDemo::SetAdrBankIban(int adrId, const QString& land, const QString& zahlArt,
                             const QString& bic)
{
    AdrRows(tr).setBank(adrId,
                        {QString(), QString(), DemoIban(land, adrId), bic, QuyPrevYearStart(),
                         QStringLiteral("Mandat-") + QuyIntToStr8(adrId), zahlArt});
}

// The bank data belongs to the address, so the kita is first resolved to its ADR_ID.
void TdmDemo::SetKitaAdrBank(int kitaId, const QString& zahlArt)
{
    SetAdrBank(KitaIntField(kitaId, QStringLiteral("ADR_ID")), zahlArt);
}

void TdmDemo::SetAdrAktenzeichen(const QString& prefix, int width)
{
    AdrRows(tr).setAktenzeichen(prefix, width);
}

void TdmDemo::ClearDomesticBIC()
{
    AdrRows(tr).clearDomesticBic();
}

// Resolves the family row to the address in EB1ID and writes there. If the lookup gives 0, nothing
// is written and the caller is not told.
void TdmDemo::SetEB1Str(int eltId, const char* field, int maxLength, const QString& text)
{
    const int id = scalarInt(QStringLiteral("SELECT EB1ID FROM VQ_ELTERN WHERE ID=:ID"),
                             {{"ID", fb::Value(eltId)}});
    if (id != 0)
        SetAdrStr(id, field, maxLength, text);
}

// Works like SetEB1Str through EB2ID, so a family without that link is skipped silently.
void TdmDemo::SetEB2Str(int eltId, const char* field, int maxLength, const QString& text)
{
    const int id = scalarInt(QStringLiteral("SELECT EB2ID FROM VQ_ELTERN WHERE ID=:ID"),
                             {{"ID", fb::Value(eltId)}});
    if (id != 0)
        SetAdrStr(id, field, maxLength, text);
}

// KURZ is built from the trimmed names, while NAM and VOR are stored as given. Setting a name
// through SetKindStr alone would leave KURZ outdated.
void TdmDemo::SetKindName(int kindId, const QString& nam, const QString& geschl, const QString& vor)
{
    SetKindStr(kindId, "KURZ", QuyJoinComma(nam.trimmed(), vor.trimmed()));
    SetKindStr(kindId, "NAM", nam);
    SetKindStr(kindId, "VOR", vor);
    SetKindStr(kindId, "GESCHL", geschl);
}

// Has no WHERE clause, so it changes every fee table present. Tables inserted afterwards are not
// touched, so call it once they all exist. AUFNAHMETAG becomes 0, not NULL.
void TdmDemo::SetBeiOrtBVModus(int modus)
{
    QuyExecSQL(qu, QStringLiteral("UPDATE VQ_BEIORT SET BV_MODUS=:MODUS, AUFNAHMETAG=:TAG"),
               {{"MODUS", fb::Value(modus)}, {"TAG", fb::Value(0)}});
    qu.close();
}

// The position in the array selects the column, so the order must match the list below. {0, 6.5,
// 0, 0, 0} puts 6.5 into STUNDEN_K and NULL into the other four.
void TdmDemo::SetMitHisStunden(int mitHisId, const std::array<double, 5>& stunden)
{
    const char* columns[] = {"STUNDEN_U", "STUNDEN_K", "STUNDEN_H", "STUNDEN_KI", "STUNDEN_HI"};
    for (int i = 0; i < 5; ++i)
        updateField(QStringLiteral("VQ_MITHIS"), columns[i], mitHisId, hoursValue(stunden[i]));
}

void TdmDemo::SetMitHisFortbildung(int mitHisId, const std::array<double, 3>& stunden)
{
    const char* columns[] = {"STUNDEN_FB_INTERN", "STUNDEN_FB_EXTERN", "STUNDEN_FK_INTERN"};
    for (int i = 0; i < 3; ++i)
        updateField(QStringLiteral("VQ_MITHIS"), columns[i], mitHisId, hoursValue(stunden[i]));
}

// Also matched by position, but a category of 0 is stored as 0, unlike the hours above, where 0
// means NULL.
void TdmDemo::SetPreiseStatKat(int preisId, const std::array<int, 4>& kategorien)
{
    const char* columns[] = {"STATKAT_1", "STATKAT_2", "STATKAT_3", "STATKAT_4"};
    for (int i = 0; i < 4; ++i)
        updateField(QStringLiteral("VQ_PREISE"), columns[i], preisId, fb::Value(kategorien[i]));
}
