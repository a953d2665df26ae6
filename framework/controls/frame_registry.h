#pragma once

#include <QString>
#include <functional>

class QFrame;
class QWidget;

// Frames that are created by class name (the frames of group-bar groups and the panes of their
// items): each registers a factory under its class name.
using QuyFrameFactory = std::function<QWidget*(QWidget* parent)>;
void QuyRegisterFrameClass(const QString& className, QuyFrameFactory factory);
void QuyUnregisterFrameClass(const QString& className);

// A new frame of the class; raises "Unable to create an instance of the <name> class" for a
// name that is not registered and "The <name> class must inherit from TFrame" when the factory
// makes no frame.
QFrame* QuyCreateFrame(const QString& className, QWidget* parent);
