#pragma once

#include "framework/forms/d_form_f2.h"

#include <QString>

class Tam_frDemo2;

// "Demodaten": the scenario list with a description of the chosen one; OK ("Installieren")
// installs it after asking, since the present data are lost.
class Tam_Demo2 : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_Demo2(QWidget* owner = nullptr);

    // True when a demo data set was installed.
    bool Execute();
    void FontSizeChanged() override;

    Tam_frDemo2* frDemo2;

protected:
    void ZymFormCreate() override;
};

// The one dialog of the program.
Tam_Demo2* am_Demo2();

// The data sets a new database gets with /InstallDemo and /InstallTest; 1 when they were
// installed, else 0.
int InstallDemoDaten(int bundesland, bool zentrale);
int InstallTestDaten(const QString& testName);
