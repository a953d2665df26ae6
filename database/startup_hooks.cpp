/*
 * Creates the hook table on the first call; later calls share it.
 */
#include "database/startup_hooks.h"

DatabaseHooks& databaseHooks()
{
    static DatabaseHooks hooks;
    return hooks;
}
