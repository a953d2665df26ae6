#include "database/first_steps.h"

#include "base/command_line.h"
#include "base/ui/ui_developer_flag.h"

bool QuyOhneErsteSchritte()
{
    return QuyIsMeinComputer() && QuyHasCmdLineSwitch(QStringLiteral("/OHNEERSTESCHRITTE"));
}
