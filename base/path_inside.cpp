/*
 * Tests containment twice, first on the cleaned text and then with links resolved, and accepts a
 * path only if both agree.
 */
#include "base/path_inside.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasParentPart(const QString& path)
{
    // Compares whole parts, so a name like "a..b" passes.
    return path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

bool isInside(const QString& root, const QString& path)
{
    // Appending a slash to "/" would give "//", which no clean path starts with.
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // The added slash keeps "/data2" out of "/data".
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

bool QuyIsPlainSubPath(const QString& relative)
{
    return !relative.isEmpty() && !relative.startsWith(QLatin1Char('/')) &&
           !(relative.size() > 1 && relative.at(1) == QLatin1Char(':')) && !hasParentPart(relative);
}

QString QuyResolvedPath(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir().absoluteFilePath(path));
    QString existing = clean;
    while (existing.size() > 1) {
        const QFileInfo info(existing);
        // A dangling link does not exist but must stop the climb; its canonical path is then empty
        // and the result too.
        if (info.exists() || info.isSymLink())
            break;
        existing = info.path();
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        return {};
    const QString rest = clean.mid(existing.size());
    // With "/a" linking to "/x", "/a/b" becomes "/x/b". A link to "/" returns only the rest,
    // avoiding a double slash.
    return real == QLatin1String("/") && rest.startsWith(QLatin1Char('/')) ? rest : real + rest;
}

bool QuyIsInsideFolder(const QString& root, const QString& path)
{
    if (root.isEmpty() || path.isEmpty() || hasParentPart(path))
        return false;
    const QString cleanRoot = QDir::cleanPath(root);
    if (!isInside(cleanRoot, QDir::cleanPath(path)))
        return false;
    const QString realRoot = QuyResolvedPath(cleanRoot);
    const QString realPath = QuyResolvedPath(path);
    return !realRoot.isEmpty() && !realPath.isEmpty() && isInside(realRoot, realPath);
}
