/*
 * Creates frames from a map of class names to factories, which must be registered before
 * QuyCreateFrame asks for them.
 */
#include "framework/controls/frame_registry.h"

#include "base/errors.h"

#include <QFrame>
#include <map>

namespace {

std::map<QString, QuyFrameFactory>& registry()
{
    // Built on first use, so registering from static initialisers works in whatever order they
    // run.
    static std::map<QString, QuyFrameFactory> factories;
    return factories;
}

} // namespace

void QuyRegisterFrameClass(const QString& className, QuyFrameFactory factory)
{
    // A second registration under the same name replaces the first.
    registry()[className] = std::move(factory);
}

void QuyUnregisterFrameClass(const QString& className)
{
    registry().erase(className);
}

QFrame* QuyCreateFrame(const QString& className, QWidget* parent)
{
    const auto it = registry().find(className);
    if (it == registry().end() || !it->second) {
        throw QuyException(
            QStringLiteral("Unable to create an instance of the %1 class").arg(className));
    }
    QWidget* widget = it->second(parent);
    auto* frame = qobject_cast<QFrame*>(widget);
    if (!frame) {
        // The rejected widget is deleted, which also takes it out of its parent; a factory's null
        // ends here too, as deleting null does nothing.
        delete widget;
        throw QuyException(QStringLiteral("The %1 class must inherit from TFrame").arg(className));
    }
    return frame;
}
