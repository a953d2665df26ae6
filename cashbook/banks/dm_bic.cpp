#include "cashbook/banks/dm_bic.h"

#include "base/banking/bank_directory.h"
#include "base/banking/bic.h"
#include "base/db/db_exec.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"

#include <QPointer>

TdmBIC::TdmBIC(QObject* owner) : QObject(owner), qu(&Tr)
{
    setObjectName(QStringLiteral("dmBIC"));
}

TdmBIC::~TdmBIC()
{
    qu.close();
    if (Tr.active())
        Tr.rollback();
}

bool TdmBIC::CheckBIC(const QString& bic, const QString& iban)
{
    QString message;
    if (!CheckBICAgainstIBAN(bic, iban, true, message)) {
        QuyInfoBox(message);
        return false;
    }
    if (bic.trimmed().isEmpty())
        return true;
    Tr.setDefaultDatabase(QuyFormDatabase());
    QuyExecSQL(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_BIC WHERE BIC = :BIC"), {{"BIC", bic}});
    const bool registered = qu.field(0).asInteger() > 0;
    qu.close();
    Tr.commit();
    if (registered || QuyIsKnownBic(bic))
        return true;
    if (!QuyAskYesNo(QStringLiteral("Der BIC ") + bic +
                     QStringLiteral(" ist unbekannt. Wollen Sie diesen BIC anlegen?")))
        return false;
    QuyExecSQL(
        qu, QStringLiteral("INSERT INTO VQ_BIC (ID, BIC, KURZ) VALUES (:ID, :BIC, :KURZ)"),
        {{"ID", Datenbank()->NextId(QStringLiteral("VQ_BIC"), 0)}, {"BIC", bic}, {"KURZ", bic}});
    Tr.commit();
    return true;
}

TdmBIC* dmBIC()
{
    static QPointer<TdmBIC> instance;
    return QuyModuleInstance(instance, [] { return new TdmBIC; });
}
