#pragma once

#include "base/hook.h"

#include <functional>

class Tam_Main;
class Td_MDIChild;

// What the main window calls in modules that are installed from outside: the rights module, the
// settings, the start page and the windows of its menu (the lookup cache and the splash window
// are reached through the database hooks). The program entry installs the targets; each hook
// that is empty answers with the neutral value noted beside it.
struct MainWindowHooks
{
    // Rights: the check without message (empty: refused, as with rights management off and no
    // administrator), the administrator mode (empty: off) and its switch, which asks for the
    // password (empty: nothing).
    std::function<bool(int right)> checkRecht;
    std::function<bool()> isAdmin;
    std::function<void(bool on)> setAdmin;

    // Settings: marks now as the time a backup was wanted (empty: nothing), and whether a
    // backup at exit is due (empty: not due).
    std::function<void()> datensicherungGewuenscht;
    std::function<bool()> datensicherungFaellig;

    // The start page, made on first use (empty: none).
    std::function<Td_MDIChild*()> anfang;

    // Windows of the menu (empty: nothing happens).
    std::function<void()> parGlobalQiv;
    std::function<void(Tam_Main& main)> bearbeiter;
    // The backup dialog without close hook, and the restore, true once it completed. Set by the
    // program's installer, so a test of the menu never runs a real backup; unset, they raise.
    QuyHook<void()> backup{QStringLiteral("MainWindowHooks::backup")};
    QuyHook<bool()> restore{QStringLiteral("MainWindowHooks::restore")};
    std::function<void()> programmstatus;
};

// The process-wide hooks of the main window.
MainWindowHooks& mainWindowHooks();
