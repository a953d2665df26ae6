#pragma once

#include "framework/browsers/cx_browser_y.h"

class QAction;
class QGroupBox;
class Td_MDIMain;
class Tam_QivEAFrame;
class Tam_rvMinimal;

// The list window "Qiv-Projekte": the projects as a tree (sub-projects indented under their
// parent, names sorted within each level), an info page with the sums of the current project's
// own entries and, below it, the entries of the project and its sub-projects. New, edit, copy
// and delete go through the project form; a project sheet prints the current project.
class Tam_qivProjektBrowser : public Td_cxBrowserY
{
    Q_OBJECT

public:
    explicit Tam_qivProjektBrowser(QWidget* owner = nullptr);

    void RecordChanged() override;
    void OpenData() override;

protected:
    void ZymFormCreate() override;

private:
    int currentId() const;
    void loadAndLocate(int id);
    void buildInfoPage();
    void defineFields();
    // Deletes the current project unless it has sub-projects; its entries keep their rows.
    void deleteProjekt();

    QWidget* pc_Projekt;
    QWidget* pa_Projekt;
    QAction* ax_DruckProjektblatt;
    Tam_rvMinimal* rv_Info;
    QGroupBox* gb_EA;
    Tam_QivEAFrame* fr_EA;
};

// Shows the one project window as a child of the main window.
void QuyShowProjekte(Td_MDIMain* main);
