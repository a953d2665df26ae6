#pragma once

#include "framework/forms/d_form_f2.h"

class TZymDirectoryEdit;

// Asks for one existing folder, e.g. the folder to import templates from or export them to.
class Tam_VerzeichnisEingabe : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_VerzeichnisEingabe(QWidget* owner = nullptr);

    // Shows the folder under the caption ("Verzeichnis wählen" when empty) with the OK button
    // captioned okCaption. True only when OK confirms a folder that exists; then it is written
    // into folder, otherwise folder stays.
    bool Execute(const QString& caption, QString& folder, const QString& okCaption);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TZymDirectoryEdit* ed_Dir;
};

// The dialog, created on first use.
Tam_VerzeichnisEingabe* am_VerzeichnisEingabe();
