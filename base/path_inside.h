#pragma once

#include <QString>

// Whether a path stays inside a folder. Routines that put a sub-folder or a file under a data,
// temporary or target root ask this first, so that a name from outside ("..", an absolute path,
// a link planted on the way) cannot lead them elsewhere.

// A relative folder or file text that stays below its root as text: not empty, not absolute,
// no ".." part.
bool QuyIsPlainSubPath(const QString& relative);
// Whether path is root or lies below it, also after following every link on the way that
// exists already. A ".." part refuses, and so does a dangling link.
bool QuyIsInsideFolder(const QString& root, const QString& path);
// The path with every link resolved as far as the path exists, the rest as written; empty when
// a dangling link lies on the way.
QString QuyResolvedPath(const QString& path);
