#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Root of the objects attached to the entries of a string list; deleting through it frees the
// whole object.
class QuyListObject
{
public:
    virtual ~QuyListObject() = default;
};

// A list of texts, each with an optional attached object that the list does not own. A sorted
// list keeps its entries in ascending order ignoring letter case, ignores a text it already
// holds and finds texts by binary search.
class QuyStringList
{
public:
    virtual ~QuyStringList() = default;

    int Count() const { return int(entries_.size()); }
    bool IsEmpty() const { return entries_.isEmpty(); }
    QString Strings(int index) const { return entries_.at(index).text; }
    void SetStrings(int index, const QString& text) { entries_[index].text = text; }
    QuyListObject* Objects(int index) const { return entries_.at(index).object; }
    void SetObjects(int index, QuyListObject* object) { entries_[index].object = object; }

    // The index of the new entry; on a sorted list the index of an equal text already there.
    int Add(const QString& text) { return AddObject(text, nullptr); }
    int AddObject(const QString& text, QuyListObject* object);
    void Delete(int index) { entries_.removeAt(index); }
    void Clear() { entries_.clear(); }

    // The first entry equal to the text ignoring case; -1 when none.
    int IndexOf(const QString& text) const;
    // On a sorted list: true when found; index is the entry or the place it would go.
    bool Find(const QString& text, int& index) const;

    bool Sorted() const { return sorted_; }
    // Switching sorting on sorts the entries.
    void SetSorted(bool on);

    // Replaces the whole content by a copy of the other list's texts and objects.
    void Assign(const QuyStringList& other) { entries_ = other.entries_; }
    QStringList Texts() const;

private:
    struct Entry
    {
        QString text;
        QuyListObject* object = nullptr;
    };
    QList<Entry> entries_;
    bool sorted_ = false;
};
