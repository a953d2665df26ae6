/*
 * Answers two start-up questions from the command line; skipping the first steps also needs the
 * developer computer check.
 */
#include "database/first_steps.h"

#include "base/command_line.h"
#include "base/developer_flag.h"

bool QuyOhneErsteSchritte()
{
    return QuyIsMeinComputer() && QuyHasCmdLineSwitch(QStringLiteral("/OHNEERSTESCHRITTE"));
}

bool QuyInstallsDataSet()
{
    return QuyHasCmdLineSwitch(QStringLiteral("/InstallDemo")) ||
           QuyHasCmdLineSwitch(QStringLiteral("/InstallTest"));
}
