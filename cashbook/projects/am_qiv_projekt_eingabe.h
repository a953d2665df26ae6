#pragma once

#include "cashbook/codes/qiv_code_eingabe.h"

class QGroupBox;
class TQuyDBKeyComboBox;

// Creates, edits and copies one project of the cash book (VQ_QIVPROJEKT). Besides name and
// description a project may belong to a top-level project; the form refuses a parent whose
// chain of parents leads back to the edited project, which would take the project out of the
// project tree.
class Tam_qivProjektEingabe : public TqivCodeEingabe
{
    Q_OBJECT

public:
    explicit Tam_qivProjektEingabe(QWidget* owner = nullptr);

    // True when saved; false at once when no row has that id.
    bool EditProjekt(int id);
    // The copy's id; 0 when cancelled or not found.
    int CopyProjekt(int id);
    // The new project's id; 0 when cancelled.
    int NewProjekt();

protected:
    bool CanSave() override;
    void showEvent(QShowEvent* event) override;

private:
    // "Hauptprojekt" and every top-level project except the edited one.
    void fillParents(int editedId);
    // True when the parent chain starting at the parent reaches the project.
    bool parentChainReaches(int parentId, int projectId);

    QGroupBox* gb_Ober_ID;
    TQuyDBKeyComboBox* cb_Ober_ID;
};

// The one project form, created on first use.
Tam_qivProjektEingabe* am_qivProjektEingabe();
