#pragma once

// True on a developer workstation started with "/OHNEERSTESCHRITTE": a first start asks nothing
// (a new database gets federal state 10 and is created without asking), so it runs headless.
bool QuyOhneErsteSchritte();
// True when the start installs a demo or test data set ("/InstallDemo", "/InstallTest"): the
// user asked for a new database, so it is made without asking.
bool QuyInstallsDataSet();
