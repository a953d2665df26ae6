/*
 * Keeps one colour list per kind and signals a kind only after its new list is stored.
 */
#include "services/cache/object_colors.h"

const QList<ObjectColor>& ObjectColors::colors(Kind kind) const
{
    return colors_.at(size_t(kind));
}

void ObjectColors::setColors(Kind kind, QList<ObjectColor> colors)
{
    colors_.at(size_t(kind)) = std::move(colors);
    Q_EMIT changed(kind);
}

ObjectColors& objectColors()
{
    static ObjectColors colors;
    return colors;
}
