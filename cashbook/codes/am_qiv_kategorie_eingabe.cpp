/*
 * Sets up the general code form for the table VQ_QIVKAT and keeps its single instance, which the
 * first call creates.
 */
#include "cashbook/codes/am_qiv_kategorie_eingabe.h"

#include "framework/forms/form_instance.h"

Tam_qivKategorieEingabe::Tam_qivKategorieEingabe(QWidget* owner)
    : TqivCodeEingabe({QStringLiteral("VQ_QIVKAT"), QStringLiteral("Kategorie"), true}, owner)
{
    setObjectName(QStringLiteral("am_qivKategorieEingabe"));
}

Tam_qivKategorieEingabe* am_qivKategorieEingabe()
{
    static TQuyInstance<Tam_qivKategorieEingabe> instance;
    return instance.Get();
}
