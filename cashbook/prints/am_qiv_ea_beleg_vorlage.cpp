#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"

#include "framework/forms/form_instance.h"
#include "services/resolvers/dm_get_dt.h"

Tam_qivEABelegVorlage::Tam_qivEABelegVorlage(QWidget* owner) : TQivEADruck(owner)
{
    setObjectName(QStringLiteral("am_qivEABelegVorlage"));
    setWindowTitle(QStringLiteral("Tessaro Beleg drucken"));
}

bool Tam_qivEABelegVorlage::PrintBeleg(int entryId)
{
    id_ = entryId;
    return ExecuteSimple(QStringLiteral("Qiv_BelegEA"), QString());
}

void Tam_qivEABelegVorlage::BeforePrint(ReportCanvas* writer)
{
    TQivEADruck::BeforePrint(writer);
    LoadEntry(id_);
}

void Tam_qivEABelegVorlage::GetTabellenVariable(ReportCanvas* writer, const QString& name,
                                                QString& value, const QString& feld,
                                                const QString& tabelle)
{
    TQivEADruck::GetTabellenVariable(writer, name, value, feld, tabelle);
    QString table = tabelle;
    if (!CommonVariable(name, value, feld, table, EntryInt("QIV_ID"), true))
        dmGet_DT()->GetQivEAVariable(dt_QIVEA, feld, value, name, NameBeiUnbekannt);
}

Tam_qivEABelegVorlage* am_qivEABelegVorlage()
{
    static TQuyInstance<Tam_qivEABelegVorlage> instance;
    return instance.Get();
}
