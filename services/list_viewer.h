#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The window that shows a list of text lines modally (the protocol window of the framework).
// The services only know this hook; the program entry installs the window, tests their own.
using ListViewer = std::function<bool(const QStringList& lines, const QString& caption)>;

// Installs the viewer; returns the one it replaces.
ListViewer SetListViewer(ListViewer viewer);
// Shows the lines; false when the user cancelled. Without an installed viewer it raises an
// internal error.
bool ShowListLines(const QStringList& lines, const QString& caption);
