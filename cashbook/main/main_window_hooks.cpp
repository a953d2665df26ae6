#include "cashbook/main/main_window_hooks.h"

MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
