#pragma once

#include "framework/reportpages/rv_vorlage.h"

#include <QStringList>

// The program status card: the facts a support call needs (program and database versions,
// system, folders, connection, last backup, rights and users, screen and font), one labelled row
// each. Its folder links open the folder in the desktop's file manager, its database links copy
// their text to the clipboard.
class Tam_ProgStatusKarte : public Tam_rvVorlage
{
    Q_OBJECT

public:
    explicit Tam_ProgStatusKarte(QWidget* parent = nullptr);

    void BuildHeader() override;
    void Jump(int id) override;

private:
    void addProgramm();
    void addSystem();
    void addDatenbank();
    void addBearbeiter();
    void addRechte();
    void addBildschirm();

    QStringList sl_IBConf;
};
