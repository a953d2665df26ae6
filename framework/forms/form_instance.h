#pragma once

#include "base/instances.h"
#include "framework/forms/zym_form.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <type_traits>

namespace quy_instance_detail {
// The MDI frame window around the widget; nullptr when it is not an MDI child.
QWidget* mdiFrameOf(QWidget* widget);
} // namespace quy_instance_detail

// The one global instance of a window or data-module class: made on first use and shared,
// forgotten as soon as it is destroyed (so the next use makes a fresh one), freed at program end.
// A construction that throws leaves no instance behind.
template <class T> class TQuyInstance
{
public:
    T* Get()
    {
        if (!instance_) {
            auto made = std::make_unique<T>();
            if constexpr (std::is_base_of_v<TZymForm, T>)
                made->EnsureCreated();
            instance_ = made.release();
            if (!registered_) {
                registered_ = true;
                QuyRegisterFinalizer([this] {
                    registered_ = false;
                    Release();
                });
            }
        }
        return instance_;
    }
    // The instance when there is one, without making it.
    T* Peek() const { return instance_; }
    // Frees the instance when there is one; a child window goes with its frame window.
    void Release()
    {
        if (!instance_)
            return;
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (QWidget* frame = quy_instance_detail::mdiFrameOf(instance_)) {
                delete frame;
                return;
            }
        }
        delete instance_.data();
    }

private:
    QPointer<T> instance_;
    bool registered_ = false;
};
