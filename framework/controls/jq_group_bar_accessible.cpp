/*
 * Presents the owner-drawn group bar to accessibility clients as a flat list. The factory gives Qt
 * a list interface for the bar; that interface works out its children from the bar's present state
 * as pairs of group and item index, and creates an entry the first time a pair is asked for. An
 * entry stores only the bar and its two indices and reads text, place and state from the bar at
 * each question, so nothing needs updating when a group opens or closes. Qt's id registry owns the
 * entries until the list interface is destroyed.
 */
#include "framework/controls/jq_group_bar_accessible.h"

#include "framework/controls/jq_group_bar.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <map>
#include <utility>

namespace {

// One caption (item -1) or item of a group, found again by its indices on every question, so it
// follows the bar's layout and turns invalid when the bar or the entry is gone.
class GroupBarEntry : public QAccessibleInterface
{
public:
    GroupBarEntry(TJqCustomGroupBar* bar, int group, int item)
        : bar_(bar), group_(group), item_(item)
    {
    }

    // A caption exists whenever its group does, so item() is only asked for a real item index.
    bool isValid() const override { return group() && (item_ < 0 || item()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !isValid())
            return QString();
        return item_ < 0 ? group()->Caption() : item()->Caption();
    }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // Only the corner is mapped to the screen; the size is the same in both coordinate
        // systems.
        const QRect local = item_ < 0 ? group()->CaptionRect() : item()->TextRect();
        return QRect(bar_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return item_ < 0 ? QAccessible::Heading : QAccessible::ListItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.disabled = item_ < 0 ? !group()->Enabled() : !item()->Enabled();
        state.expandable = item_ < 0;
        state.expanded = item_ < 0 && group()->Opened();
        return state;
    }

private:
    TJqGroup* group() const
    {
        return bar_ && group_ < bar_->GroupCount() ? bar_->Group(group_) : nullptr;
    }
    TJqGroupItem* item() const
    {
        TJqGroup* g = group();
        // An item_ of -1 would pass this upper bound check, so callers test for a caption first.
        return g && item_ < g->ItemCount() ? g->Item(item_) : nullptr;
    }

    QPointer<TJqCustomGroupBar> bar_;
    int group_;
    int item_;
};

class GroupBarAccessible : public QAccessibleWidget
{
public:
    explicit GroupBarAccessible(TJqCustomGroupBar* bar) : QAccessibleWidget(bar, QAccessible::List)
    {
    }
    ~GroupBarAccessible() override
    {
        // Registering handed the entries over to Qt, so they are removed by id here and not with
        // delete.
        for (const auto& [key, id] : entries_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto list = shown();
        if (index < 0 || index >= int(list.size()))
            return nullptr;
        // Looked up by pair, not by position: with group 0 closed, the caption of group 1 is child
        // 1; once group 0 shows two items it is child 3, yet the same entry answers.
        auto it = entries_.find(list[size_t(index)]);
        if (it == entries_.end()) {
            auto* entry =
                new GroupBarEntry(bar(), list[size_t(index)].first, list[size_t(index)].second);
            it = entries_
                     .emplace(list[size_t(index)], QAccessible::registerAccessibleInterface(entry))
                     .first;
        }
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Comparing pointers works because child() returns the same interface for the same pair.
        // An entry whose group has closed is no longer listed and gives -1.
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

private:
    TJqCustomGroupBar* bar() const { return static_cast<TJqCustomGroupBar*>(widget()); }

    // The captions of the shown groups, each followed by the visible items of an open group.
    std::vector<std::pair<int, int>> shown() const
    {
        // With group 0 open, its item 0 visible and item 1 hidden, and group 1 closed, the list is
        // (0,-1), (0,0), (1,-1).
        std::vector<std::pair<int, int>> list;
        for (int g = 0; g < bar()->GroupCount(); ++g) {
            const TJqGroup* group = bar()->Group(g);
            if (!bar()->IsGroupShown(group))
                continue;
            list.emplace_back(g, -1);
            if (!group->Opened())
                continue;
            for (int i = 0; i < group->ItemCount(); ++i)
                if (group->Item(i)->Visible())
                    list.emplace_back(g, i);
        }
        return list;
    }

    // Mutable because the const child() fills it on demand.
    mutable std::map<std::pair<int, int>, QAccessible::Id> entries_;
};

QAccessibleInterface* groupBarFactory(const QString&, QObject* object)
{
    if (auto* bar = qobject_cast<TJqCustomGroupBar*>(object))
        return new GroupBarAccessible(bar);
    // Null lets Qt go on to its other factories for objects that are not group bars.
    return nullptr;
}

} // namespace

void QuyInstallGroupBarAccessibility()
{
    // The initializer of a static runs once, so repeated calls install nothing further.
    static const bool installed = [] {
        QAccessible::installFactory(groupBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
