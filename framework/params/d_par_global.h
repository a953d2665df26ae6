#pragma once

#include "framework/params/d_par_form.h"

class QTabBar;
class QuyGrid;
class Tam_rvMinimal;

// Base of the program-wide settings dialogs (VQ_PAR): a control named "ED_" + setting edits the
// setting, "CLIENT_" + setting the workstation's own variant. The optional page "Historie" edits
// dated integer settings (VQ_PARHIS); descendants add a tab per kind (AddHistorieArt) and show it.
class Td_ParGlobal : public Td_ParForm
{
    Q_OBJECT

public:
    explicit Td_ParGlobal(QWidget* owner = nullptr);
    ~Td_ParGlobal() override;

    // Writes every prefixed control, commits and tells the main window that data changed.
    virtual void Speichern();
    // Before the values are applied: descendants fill their combo boxes.
    virtual void InitControls() {}
    virtual void AfterLaden() {}
    // After writing, before the commit.
    virtual void AfterSpeichern() {}
    // Reads the values, shows the form and closes it again without saving; true.
    virtual bool Initialisieren();
    // Edits the settings modally; on "Speichern" they are stored, the caches reloaded and the
    // program's view refreshed. True when closed with "Speichern".
    virtual bool Bearbeiten();
    // As Bearbeiten without refreshing the program's view.
    virtual bool BearbeitenLokal();

    // Reads every setting into its control.
    void Laden();

    // The current history kind; 0 for none.
    int HistorieArt() const { return historieArt_; }

protected:
    // A history tab for the kind, with the kind's caption; shows the history page.
    void AddHistorieArt(int art);

    void ZymFormCreate() override;
    void tc_ParHisChange();
    void bp_ParHisNewClick();
    void bp_ParHisEditClick();
    void bp_ParHisDeleteClick();

    QWidget* pc_ParHis;
    QTabBar* tc_ParHis;
    QWidget* bp_ParHis;
    QWidget* pa_ParHis;
    QuyGrid* gr_ParHis;
    fb::DataSet* dtParHis;

private:
    bool bearbeiten(bool refresh);
    void apply(const QString& name, const QString& value);
    void buildErklaerung();
    void reloadAndLocate(int id);

    Tam_rvMinimal* erklaerung_ = nullptr;
    int historieArt_ = 0;
};
