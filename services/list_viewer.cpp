#include "services/list_viewer.h"

#include <utility>

namespace {

ListViewer& viewer()
{
    static ListViewer current;
    return current;
}

} // namespace

ListViewer SetListViewer(ListViewer next)
{
    return std::exchange(viewer(), std::move(next));
}

bool ShowListLines(const QStringList& lines, const QString& caption)
{
    return viewer() ? viewer()(lines, caption) : false;
}
