/*
 * Keeps one viewer hook in a function-local static, which SetListViewer swaps and ShowListLines
 * calls; reading the old function before the assignment lets callers restore it.
 */
#include "services/list_viewer.h"

#include "base/hook.h"

namespace {

QuyHook<bool(const QStringList&, const QString&)>& viewer()
{
    static QuyHook<bool(const QStringList&, const QString&)> current{QStringLiteral("ListViewer")};
    return current;
}

} // namespace

ListViewer SetListViewer(ListViewer next)
{
    ListViewer previous = viewer().function();
    viewer() = std::move(next);
    return previous;
}

bool ShowListLines(const QStringList& lines, const QString& caption)
{
    return viewer()(lines, caption);
}
