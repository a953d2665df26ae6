/*
 * Sets the process umask, which threads share and child processes inherit.
 */
#include "base/private_files.h"

#include <sys/stat.h>

void QuyMakeNewFilesPrivate()
{
    ::umask(077);
}
