#pragma once

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

// The one order of the lookup cache's key lists, used for sorting and for lookup alike: German
// dictionary order (DIN 5007, variant 1), case-insensitive. Characters are upper-cased one by one,
// "Ä", "Ö", "Ü" compare as "A", "O", "U" and "ß" as "SS"; keys equal under that folding are
// ordered by their upper-cased text, so the order is total and a key is found only under itself
// (case aside). Digits are plain characters: key "10" comes before key "2".
int FastKeyCompare(const QString& a, const QString& b);

// A sorted list of keys, each with an object that the list owns. Adding a key that is already
// there keeps the first entry.
template <typename T> class FastKeyList
{
public:
    int Count() const { return int(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    const QString& Key(int index) const { return entries_.at(size_t(index)).key; }
    // nullptr for an index outside the list.
    T* At(int index) const
    {
        return index < 0 || index >= Count() ? nullptr : entries_[size_t(index)].object.get();
    }

    T* Add(const QString& key, std::unique_ptr<T> object)
    {
        auto it = lowerBound(key);
        if (it != entries_.end() && FastKeyCompare(it->key, key) == 0)
            return it->object.get();
        return entries_.insert(it, Entry{key, std::move(object)})->object.get();
    }
    T* Add(const QString& key, T object)
    {
        return Add(key, std::make_unique<T>(std::move(object)));
    }

    // The object of the key; nullptr when the key is not there.
    T* Find(const QString& key) const
    {
        auto it = const_cast<FastKeyList*>(this)->lowerBound(key);
        return it != entries_.end() && FastKeyCompare(it->key, key) == 0 ? it->object.get()
                                                                         : nullptr;
    }
    T* Find(int id) const { return Find(QString::number(id)); }

    void Clear() { entries_.clear(); }

    template <typename F> void ForEach(F f) const
    {
        for (const auto& e : entries_)
            f(*e.object);
    }

private:
    struct Entry
    {
        QString key;
        std::unique_ptr<T> object;
    };
    typename std::vector<Entry>::iterator lowerBound(const QString& key)
    {
        return std::lower_bound(
            entries_.begin(), entries_.end(), key,
            [](const Entry& e, const QString& k) { return FastKeyCompare(e.key, k) < 0; });
    }
    std::vector<Entry> entries_;
};
