/*
 * Binds the shared code-list window to the cost-centre table VQ_QIVKST. The base class lists,
 * filters and shows the entries; the overrides here pass new, edit and copy to the cost-centre
 * form, the turnover text to the database module and printing to the list template. One window
 * instance is kept in this file and given to the main window on request.
 */
#include "cashbook/codes/am_qiv_kostenstellen_browser.h"

#include "cashbook/codes/am_qiv_kostenstellen_eingabe.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/mdi_main.h"
#include "services/resolvers/dm_get_qiv.h"

Tam_qivKostenstellenBrowser::Tam_qivKostenstellenBrowser(QWidget* owner)
    : TqivCodeBrowser({QStringLiteral("VQ_QIVKST"), QStringLiteral("KST_ID"),
                       QStringLiteral("Kostenstelle"), QStringLiteral("Kostenstellen")},
                      owner)
{
    setObjectName(QStringLiteral("am_qivKostenstellenBrowser"));
    // Called here and not in the base constructor, because virtual calls made during base
    // construction would not reach the overrides of this class.
    EnsureCreated();
}

int Tam_qivKostenstellenBrowser::NewCode()
{
    return am_qivKostenstellenEingabe()->NewKostenstelle();
}

bool Tam_qivKostenstellenBrowser::EditCode(int id)
{
    return am_qivKostenstellenEingabe()->EditKostenstelle(id);
}

int Tam_qivKostenstellenBrowser::CopyCode(int id)
{
    return am_qivKostenstellenEingabe()->CopyKostenstelle(id);
}

QString Tam_qivKostenstellenBrowser::UmsatzText(int id)
{
    return dmGetQIV()->GetKostenstelleUmsatzText(id);
}

TQivCodeListeDruck* Tam_qivKostenstellenBrowser::ListenDruck()
{
    return am_qivKostenstellenVorlage();
}

namespace {
TQuyInstance<Tam_qivKostenstellenBrowser> instance;
}

void QuyShowKostenstellen(Td_MDIMain* main)
{
    main->ShowChild(instance.Get(), [] { instance.Release(); });
    instance.Get()->Refresh();
}
