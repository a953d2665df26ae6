#include "cashbook/main/main_window_hooks.h"

namespace {

// Made at start, so its hooks are registered before anyone asks which are unset.
MainWindowHooks hooks;

} // namespace

MainWindowHooks& mainWindowHooks()
{
    return hooks;
}
