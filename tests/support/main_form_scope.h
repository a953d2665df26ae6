#pragma once

#include "base/ui/ui_main_form.h"

#include <QWidget>

namespace vt::test {

// A plain widget registered as the program's main window while it lives, as the program
// registers its own.
class MainFormScope
{
public:
    MainFormScope() { QuySetMainForm(&form_); }
    ~MainFormScope() { QuySetMainForm(nullptr); }
    MainFormScope(const MainFormScope&) = delete;
    MainFormScope& operator=(const MainFormScope&) = delete;

private:
    QWidget form_;
};

} // namespace vt::test
