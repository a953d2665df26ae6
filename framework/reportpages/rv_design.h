#pragma once

#include "framework/forms/d_form_f2.h"

class QListWidget;
class QToolBar;
class Tam_rvVorlage;

// "Ansicht anpassen": the modules of a report page as a check list; ticking shows or hides a
// module and the arrows move it, each change rebuilt on the page at once. Appears with its
// top-right corner at the page's top-left corner.
class Tam_rvDesign : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_rvDesign(QWidget* owner = nullptr);

    // Shows the dialog for the page's modules; true when it closed with OK.
    bool Anzeigen(Tam_rvVorlage* page, int x, int y);
    // Moves the selected module one place up (-1) or down (+1).
    void Verschieben(int step);

    QAction* ax_Hoch;
    QAction* ax_Runter;

protected:
    void ZymFormCreate() override;

private:
    void ZymFormActivate();
    void lb_ModuleClickCheck();
    void renumber();

    QListWidget* lb_Module;
    QToolBar* tb;
    Tam_rvVorlage* page_ = nullptr;
    int top_ = 0;
    int left_ = 0;
};

// The one dialog, made on first use.
Tam_rvDesign* am_rvDesign();
