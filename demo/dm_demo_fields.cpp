// Single fields of rows the demo writers wrote, with the writers' NULL rules: a blank text, an
// id 0 and a day 0 are NULL.

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "demo/dm_demo.h"
#include "services/sp_wrappers.h"

namespace {

const QString Adressen = QStringLiteral("VQ_ADR");
const QString Kinder = QStringLiteral("VQ_KIND");
const QString Vertraege = QStringLiteral("VQ_KINDHIS");

fb::Value textValue(const QString& text)
{
    return text.trimmed().isEmpty() ? fb::Value() : fb::Value(text);
}

fb::Value idValue(int value)
{
    return value == 0 ? fb::Value() : fb::Value(value);
}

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
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_ADR SET PLZ=(SELECT A.PLZ FROM VQ_ADR A WHERE A.ID=:VON), "
                              "ORT=(SELECT A.ORT FROM VQ_ADR A WHERE A.ID=:VON) WHERE ID=:ID"),
               {{"VON", fb::Value(fromId)}, {"ID", fb::Value(toId)}});
    qu.close();
}

void TdmDemo::CopyAdrStrPlzOrt(int fromId, int toId)
{
    CopyAdrPlzOrt(fromId, toId);
    QuyExecSQL(qu,
               QStringLiteral("UPDATE VQ_ADR SET STR=(SELECT A.STR FROM VQ_ADR A WHERE A.ID=:VON) "
                              "WHERE ID=:ID"),
               {{"VON", fb::Value(fromId)}, {"ID", fb::Value(toId)}});
    qu.close();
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

void TdmDemo::SetKindHisCurr(int kindHisId, const char* field, Currency value)
{
    updateField(Vertraege, field, kindHisId, fb::Value(value));
}

void TdmDemo::SetKindHisInt(int kindHisId, const char* field, int value)
{
    updateField(Vertraege, field, kindHisId, idValue(value));
}

void TdmDemo::SetKindHisValue(int kindHisId, const char* field, int value)
{
    updateField(Vertraege, field, kindHisId, fb::Value(value));
}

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

int TdmDemo::KindIntField(int kindId, const QString& field)
{
    QuyExecSQL(qu, QStringLiteral("SELECT * FROM VQ_KIND WHERE ID=:ID"),
               {{"ID", fb::Value(kindId)}});
    const fb::Field* f = qu.eof() ? nullptr : qu.findField(field);
    const int value = f && !f->isNull() ? f->asInteger() : 0;
    qu.close();
    return value;
}
