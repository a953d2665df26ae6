/*
 * Stores a tag as a dynamic property; an unset one is an invalid QVariant, whose toInt() gives 0.
 */
#include "framework/forms/component_tag.h"

#include <QVariant>

namespace {
const char* const TagProperty = "tag";
}

int QuyTag(const QObject* object)
{
    return object->property(TagProperty).toInt();
}

void QuySetTag(QObject* object, int tag)
{
    object->setProperty(TagProperty, tag);
}
