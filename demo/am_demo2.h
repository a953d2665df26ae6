#pragma once

#include <QString>

// The dialog that installs a demo data set. The generator of the data sets is not part of this
// program version yet: the dialog says so and installs nothing.
class Tam_Demo2
{
public:
    // True when a demo data set was installed.
    bool Execute();
};

// The one dialog of the program.
Tam_Demo2* am_Demo2();

// The data sets a new database gets with /InstallDemo and /InstallTest: until the generator
// exists, both show the dialog's text and install nothing (0 rows).
int InstallDemoDaten(int bundesland, bool zentrale);
int InstallTestDaten(const QString& testName);
