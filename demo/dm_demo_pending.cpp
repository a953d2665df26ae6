#include "base/internal_error.h"
#include "demo/dm_demo.h"

// Writers whose bodies are still being written; each one stops the generation with an internal
// error until it is there.

namespace {

[[noreturn]] void pending(const char* name)
{
    QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                          QStringLiteral("%1 fehlt noch.").arg(QString::fromUtf8(name)));
}

} // namespace

int TdmDemo::InsertWiedervorlage(const QString&, int, const QString&, int, const QString&)
{
    pending("InsertWiedervorlage");
}
int TdmDemo::InsertBrief(const QString&, TDateTime, const QString&, int)
{
    pending("InsertBrief");
}
int TdmDemo::InsertBriefAdr(int, int, int, const QString&)
{
    pending("InsertBriefAdr");
}
int TdmDemo::InsertSqlDemo()
{
    pending("InsertSqlDemo");
}
int TdmDemo::InsertKindGutschein(int, TDateTime, TDateTime)
{
    pending("InsertKindGutschein");
}
int TdmDemo::InsertTerminJaehrlich(int, const QString&, TDateTime, int)
{
    pending("InsertTerminJaehrlich");
}
int TdmDemo::InsertTerminZeitraum(int, const QString&, TDateTime, TDateTime, int)
{
    pending("InsertTerminZeitraum");
}
int TdmDemo::InsertBerlinPass(int, TDateTime, TDateTime, Currency, int)
{
    pending("InsertBerlinPass");
}
int TdmDemo::InsertSchicht(int, const QString&, const QString&, int)
{
    pending("InsertSchicht");
}
int TdmDemo::InsertAdrAllFields()
{
    pending("InsertAdrAllFields");
}
void TdmDemo::CreateMitAnwesenheit(int, int, TDateTime, TDateTime)
{
    pending("CreateMitAnwesenheit");
}
void TdmDemo::CreateGroupsAndStaff(int, int&, int&, int&)
{
    pending("CreateGroupsAndStaff");
}
void TdmDemo::CreateInventar(int)
{
    pending("CreateInventar");
}
void TdmDemo::CreateStaffMealPositions()
{
    pending("CreateStaffMealPositions");
}
void TdmDemo::CreateExtraData()
{
    pending("CreateExtraData");
}
int TdmDemo::InsertWVUser()
{
    pending("InsertWVUser");
}
TdmDemo::DemoSchule TdmDemo::InsertSchule(int)
{
    pending("InsertSchule");
}
int TdmDemo::GetOrCreateLeiterin(int)
{
    pending("GetOrCreateLeiterin");
}
int TdmDemo::InsertAnmeldung(const QString&, int, int, int)
{
    pending("InsertAnmeldung");
}
