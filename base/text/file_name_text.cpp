/*
 * Cuts paths into folder, name and extension by searching the text for its last "/" and last dot.
 * The functions that deal with extensions share one dot search, so they agree on what an extension
 * is.
 */
#include "base/text/file_name_text.h"

namespace {

constexpr QChar Slash = QLatin1Char('/');

// The index of the extension's dot, or -1.
qsizetype extensionDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot inside a folder name does not count: "a.b/c" has no extension.
    return dot > path.lastIndexOf(Slash) ? dot : -1;
}

QString withoutExtension(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? path : path.left(dot);
}

} // namespace

QString QuyIncludeBackslash(const QString& text)
{
    return text.isEmpty() || text.endsWith(Slash) ? text : text + Slash;
}

QString QuyFileNameNoExt(const QString& path)
{
    const QString name = withoutExtension(path);
    // Without a slash the search gives -1, so the cut starts at 0 and keeps everything.
    return name.mid(name.lastIndexOf(Slash) + 1);
}

QString QuyFilePath(const QString& path)
{
    return path.left(path.lastIndexOf(Slash) + 1);
}

QString QuyFileExt(const QString& path)
{
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? QString() : path.mid(dot);
}

QString QuyChangeFileExt(const QString& path, const QString& ext)
{
    const QString base = withoutExtension(path);
    return ext.startsWith(QLatin1Char('.')) ? base + ext : base + QLatin1Char('.') + ext;
}

bool QuyHasSlash(const QString& text)
{
    return text.contains(Slash);
}

QString QuyLastPathPart(const QString& text)
{
    const QChar separator = text.contains(Slash) ? Slash : QLatin1Char('\\');
    return text.mid(text.lastIndexOf(separator) + 1);
}

QString QuyParentFolder(const QString& path)
{
    QString folder = QuyFilePath(path);
    // The trailing slash must go first, or the second call would return the same folder:
    // "a/b/c.txt" gives "a/b/", then "a/b", then "a/".
    folder.chop(1);
    return QuyFilePath(folder);
}
