#pragma once

#include "framework/browsers/cx_browser_y.h"

class QPushButton;
class Td_MDIMain;
class Tam_frRechteAnzeige;
class Tam_rvMinimal;

// The users of the program (addresses of kind "B"): an information page, the rights the user
// works with (his own or his role's), changing a user's password and clearing the passwords of
// all users.
class Tam_Bearbeiter_2012 : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_Bearbeiter_2012(QWidget* owner = nullptr);

    void OpenData() override;
    void RecordChanged() override;

    // The input dialog; afterwards the list is read again, at the new user for New and Kopie.
    void ax_NeuExecute();
    void ax_EditExecute();
    void ax_KopieExecute();
    void ax_PasswortEditExecute();
    void ax_PasswortDelAllExecute();

    QAction* ax_PasswortEdit;
    QAction* ax_PasswortDelAll;

protected:
    void ZymFormCreate() override;

private:
    void pcChange();
    void BuildInfoPage();
    int currentId() const;
    void reloadAt(int id);

    QWidget* ts_Bearbeiter;
    QWidget* ts_Rechte;
    Tam_rvMinimal* rv_Info;
    QPushButton* bb_PasswortAendern;
    Tam_frRechteAnzeige* frRechteAnzeige;
};

Tam_Bearbeiter_2012* am_Bearbeiter_2012();
void FreeAm_Bearbeiter_2012();
// Shows the list as a child of the main window.
void QuyShowBearbeiter(Td_MDIMain* main);
