#pragma once

#include <QObject>

// The free integer of a control that forms use to mark controls, such as 99 for the values a
// window keeps between runs; kept as the dynamic property "tag", 0 when unset.
int QuyTag(const QObject* object);
void QuySetTag(QObject* object, int tag);
