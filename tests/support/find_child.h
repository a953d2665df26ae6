#pragma once

#include <QObject>
#include <gtest/gtest.h>

namespace vt::test {

// The control of a window by its object name, as a test drives it; fails the test when the
// window has no such control.
template <typename T> T* child(const QObject* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

} // namespace vt::test
