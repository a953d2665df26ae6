/*
 * Sets up the shared input form for VQ_QIVKST with title case off, so the form gets no context
 * menu and a new row starts without preset texts.
 */
#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"

#include "framework/forms/form_instance.h"

Tam_qivKostenstellenEingabe::Tam_qivKostenstellenEingabe(QWidget* owner)
    : TqivCodeEingabe({QStringLiteral("VQ_QIVKST"), QStringLiteral("Kostenstelle"), false}, owner)
{
    setObjectName(QStringLiteral("am_qivKostenstellenEingabe"));
}

Tam_qivKostenstellenEingabe* am_qivKostenstellenEingabe()
{
    static TQuyInstance<Tam_qivKostenstellenEingabe> instance;
    return instance.Get();
}
