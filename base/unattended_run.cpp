/*
 * Holds one process-wide flag, false until the setter changes it.
 */
#include "base/unattended_run.h"

namespace {

bool unattended = false;

} // namespace

bool QuyUnattendedRun()
{
    return unattended;
}

void QuySetUnattendedRun(bool on)
{
    unattended = on;
}
