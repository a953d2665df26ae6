#pragma once

#include "cashbook/codes/qiv_code_browser.h"

class Td_MDIMain;

// The list window "Kostenstellen": all cost centres or those without entries, with the entries
// of the current one.
class Tam_qivKostenstellenBrowser : public TqivCodeBrowser
{
    Q_OBJECT

public:
    explicit Tam_qivKostenstellenBrowser(QWidget* owner = nullptr);

protected:
    int NewCode() override;
    bool EditCode(int id) override;
    int CopyCode(int id) override;
    QString UmsatzText(int id) override;
    TQivCodeListeDruck* ListenDruck() override;
};

// Shows the one cost-centre window as a child of the main window.
void QuyShowKostenstellen(Td_MDIMain* main);
