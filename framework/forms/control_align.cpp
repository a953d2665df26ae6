/*
 * Stores a widget's docking as an int in a dynamic property and casts it back to the enum, with
 * None for a widget that has no such property.
 */
#include "framework/forms/control_align.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* AlignProperty = "quyAlign";
}

void QuySetAlign(QWidget* widget, QuyAlign align)
{
    widget->setProperty(AlignProperty, int(align));
}

QuyAlign QuyAlignOf(const QWidget* widget)
{
    const QVariant value = widget->property(AlignProperty);
    return value.isValid() ? QuyAlign(value.toInt()) : QuyAlign::None;
}
