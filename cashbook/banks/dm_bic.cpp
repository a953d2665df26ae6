/*
 * Decides whether a BIC may be saved with an IBAN: first by form, then by the register and the
 * built-in directory, and last by asking the user, whose yes adds it to the register.
 */
#include "cashbook/banks/dm_bic.h"

#include "base/banking/bank_directory.h"
#include "base/banking/bic.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "framework/forms/form_database.h"
#include "services/tables/bic_rows.h"

#include <QPointer>

TdmBIC::TdmBIC(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dmBIC"));
}

TdmBIC::~TdmBIC()
{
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
    // An empty BIC that passed the check above needs no lookup.
    if (bic.trimmed().isEmpty())
        return true;
    Tr.setDefaultDatabase(QuyFormDatabase());
    BicRows rows(Tr);
    const bool registered = rows.contains(bic);
    // Ends the read before the question, so that no transaction stays open while the user decides.
    Tr.commit();
    if (registered || QuyIsKnownBic(bic))
        return true;
    if (!QuyAskYesNo(QStringLiteral("Der BIC ") + bic +
                     QStringLiteral(" ist unbekannt. Wollen Sie diesen BIC anlegen?")))
        return false;
    rows.insert(bic);
    Tr.commit();
    return true;
}

TdmBIC* dmBIC()
{
    static QPointer<TdmBIC> instance;
    return QuyModuleInstance(instance, [] { return new TdmBIC; });
}
