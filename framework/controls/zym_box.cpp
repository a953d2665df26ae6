/*
 * Wraps string lists and an object list as QObject components. The removing methods of the object
 * list read ownsObjects_ at the moment of removal, so the flag also decides about entries added
 * before it was changed.
 */
#include "framework/controls/zym_box.h"

TZymCustomBox::TZymCustomBox(std::unique_ptr<QuyStringList> list, QObject* owner)
    : QObject(owner), list_(std::move(list))
{
}

TStringListBox::TStringListBox(QObject* owner)
    : TZymCustomBox(std::make_unique<QuyStringList>(), owner)
{
}

TIntegerListBox::TIntegerListBox(QObject* owner)
    : TZymCustomBox(std::make_unique<TIntegerList>(), owner)
{
}

TObjectListBox::TObjectListBox(QObject* owner) : QObject(owner) {}

TObjectListBox::~TObjectListBox()
{
    Clear();
}

int TObjectListBox::Add(QuyListObject* object)
{
    objects_.append(object);
    return Count() - 1;
}

void TObjectListBox::Delete(int index)
{
    QuyListObject* object = objects_.takeAt(index);
    if (ownsObjects_)
        delete object;
}

int TObjectListBox::Remove(QuyListObject* object)
{
    const int index = int(objects_.indexOf(object));
    if (index >= 0)
        Delete(index);
    return index;
}

void TObjectListBox::Clear()
{
    // The member is emptied before the objects are deleted, so a destructor that looks at the list
    // finds no dying entries.
    const QList<QuyListObject*> objects = std::exchange(objects_, {});
    if (ownsObjects_)
        qDeleteAll(objects);
}
