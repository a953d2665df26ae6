#pragma once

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
