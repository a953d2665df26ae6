/*
 * Implements a text list that is either in insertion order or sorted without regard to case.
 * Adding, searching and sorting share one comparison, which the binary search in Find depends on.
 */
#include "framework/controls/quy_string_list.h"

#include <algorithm>

namespace {

int compareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

int QuyStringList::AddObject(const QString& text, QuyListObject* object)
{
    // An unsorted list appends at the end. On a sorted one Find replaces index by the match or the
    // insertion place; for a match the new object is not attached and the old entry stays as it
    // is.
    int index = Count();
    if (sorted_ && Find(text, index))
        return index;
    entries_.insert(index, Entry{text, object});
    return index;
}

int QuyStringList::IndexOf(const QString& text) const
{
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (compareText(entries_.at(i).text, text) == 0)
            return i;
    }
    return -1;
}

bool QuyStringList::Find(const QString& text, int& index) const
{
    // Finds the first entry not less than the text. In "Anna", "Carl" the text "bert" gives index
    // 1 and false, "CARL" index 1 and true.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), text,
                                     [](const Entry& entry, const QString& value) {
                                         return compareText(entry.text, value) < 0;
                                     });
    index = int(it - entries_.begin());
    return it != entries_.end() && compareText(it->text, text) == 0;
}

void QuyStringList::SetSorted(bool on)
{
    if (on && !sorted_) {
        // Equal texts keep their relative order and are not merged. Switching sorting off later
        // leaves the order as it is.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return compareText(a.text, b.text) < 0;
        });
    }
    sorted_ = on;
}

QStringList QuyStringList::Texts() const
{
    QStringList texts;
    for (const Entry& entry : entries_)
        texts.append(entry.text);
    return texts;
}
