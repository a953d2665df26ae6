#pragma once

#include "framework/controls/quy_string_list.h"

#include <QObject>
#include <memory>

// A list kept as a component of a form or data module, so it lives and dies with its owner.
class TZymCustomBox : public QObject
{
    Q_OBJECT

public:
    bool Sorted() const { return list_->Sorted(); }
    void SetSorted(bool on) { list_->SetSorted(on); }
    // Empties the list; attached objects are left to the caller.
    void Clear() { list_->Clear(); }
    int Count() const { return list_->Count(); }
    QString GetString(int index) const { return list_->Strings(index); }

protected:
    TZymCustomBox(std::unique_ptr<QuyStringList> list, QObject* owner);
    QuyStringList& list() const { return *list_; }

private:
    std::unique_ptr<QuyStringList> list_;
};

// A string list as a component; the list owns nothing.
class TStringListBox : public TZymCustomBox
{
    Q_OBJECT

public:
    explicit TStringListBox(QObject* owner = nullptr);

    // The held list itself: callers add, read and attach objects through it.
    QuyStringList& Strings() const { return list(); }
    // Replaces the content by a copy of the list.
    void SetStrings(const QuyStringList& strings) { list().Assign(strings); }
    int Add(const QString& text) { return list().Add(text); }
};

// The list type of the integer list component; a string list of number texts.
class TIntegerList : public QuyStringList
{
};

class TIntegerListBox : public TZymCustomBox
{
    Q_OBJECT

public:
    explicit TIntegerListBox(QObject* owner = nullptr);

    TIntegerList& IntegerList() const { return static_cast<TIntegerList&>(list()); }
};

// An object list as a component; with OwnsObjects (the default) it frees an object when its
// entry is removed, the list is cleared or the component is destroyed.
class TObjectListBox : public QObject
{
    Q_OBJECT

public:
    explicit TObjectListBox(QObject* owner = nullptr);
    ~TObjectListBox() override;

    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool on) { ownsObjects_ = on; }

    int Count() const { return int(objects_.size()); }
    QuyListObject* Items(int index) const { return objects_.at(index); }
    int Add(QuyListObject* object);
    void Delete(int index);
    // Removes the object's entry; -1 when it is not in the list.
    int Remove(QuyListObject* object);
    void Clear();

private:
    QList<QuyListObject*> objects_;
    bool ownsObjects_ = true;
};
