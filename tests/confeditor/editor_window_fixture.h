#pragma once

#include "confeditor/am_main.h"
#include "tests/confeditor/editor_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <memory>

namespace vt::test {

// The editor's window over the temporary program folder, driven by the names of its controls.
class EditorWindow : public EditorFolder
{
protected:
    // The window as it starts: from the connection file when there is one.
    confeditor::Tam_Main& open()
    {
        window = std::make_unique<confeditor::Tam_Main>();
        window->EnsureCreated();
        return *window;
    }
    QLineEdit* edit(const char* name) const
    {
        auto* edit = window->findChild<QLineEdit*>(QLatin1String(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    QAbstractButton* button(const char* name) const
    {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    void click(const char* name) const { button(name)->click(); }
    bool checked(const char* name) const { return button(name)->isChecked(); }
    void type(const char* name, const QString& text) const { edit(name)->setText(text); }

    std::unique_ptr<confeditor::Tam_Main> window;
};

} // namespace vt::test
