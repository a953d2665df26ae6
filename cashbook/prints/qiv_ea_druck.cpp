#include "cashbook/prints/qiv_ea_druck.h"

#include "base/db/db_params.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/resolvers/dm_get_adr.h"
#include "services/resolvers/dm_get_kita.h"
#include "services/resolvers/dm_get_qiv.h"

TQivEADruck::TQivEADruck(QWidget* owner) : Td_DruckVorlage(owner), dt_QIVEA(&Tr, this)
{
    dt_QIVEA.setObjectName(QStringLiteral("dt_QIVEA"));
}

Currency TQivEADruck::LoadEntry(int id)
{
    dt_QIVEA.close();
    dt_QIVEA.setSelectSql(QStringLiteral("SELECT * FROM VQ_QIVEA WHERE ID = :ID"));
    QuySetParamInt(dt_QIVEA.params(), QStringLiteral("ID"), id);
    dt_QIVEA.open();
    return dt_QIVEA.isEmpty() ? Currency()
                              : dt_QIVEA.fieldByName(QStringLiteral("BETRAG")).asCurrency();
}

int TQivEADruck::EntryInt(const char* field) const
{
    return dt_QIVEA.active() && !dt_QIVEA.isEmpty()
               ? dt_QIVEA.fieldByName(QLatin1String(field)).asInteger()
               : 0;
}

bool TQivEADruck::CommonVariable(const QString& name, QString& value, const QString& feld,
                                 QString& tabelle, int kontoId, bool mitKostenstelle)
{
    if (tabelle == QLatin1String("KASBUCH"))
        tabelle = QStringLiteral("QIVEA");
    if (tabelle == QLatin1String("KITA")) {
        const int kita = Datenbank()->AktKita;
        if (kita != 0)
            dmGetKita()->GetVariable(kita, feld, value, name, NameBeiUnbekannt);
        else
            dmGetAdr()->GetVariable(dmFast()->GetStammID(), feld, value, TDateTime(0), name,
                                    NameBeiUnbekannt);
    } else if (tabelle == QLatin1String("QIVKONTO")) {
        dmGetQIV()->GetKontoVariable(kontoId, feld, value, name, NameBeiUnbekannt);
    } else if (tabelle == QLatin1String("QIVKAT")) {
        dmGetQIV()->GetKategorieVariable(EntryInt("KAT_ID"), feld, value, name, NameBeiUnbekannt);
    } else if (tabelle == QLatin1String("QIVKST") && mitKostenstelle) {
        dmGetQIV()->GetKostenstelleVariable(EntryInt("KST_ID"), feld, value, name,
                                            NameBeiUnbekannt);
    } else if (tabelle != QLatin1String("QIVEA")) {
        VariableDefault(name, value);
    } else {
        return false;
    }
    return true;
}

bool QivIsEntryLoop(const QString& kennung)
{
    const QString name = kennung.trimmed();
    return !name.isEmpty() && QStringLiteral("KASBUCH_LISTE;QIVEA_TABELLENANFANG;")
                                  .contains(name, Qt::CaseInsensitive);
}
