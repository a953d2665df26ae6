#pragma once

#include <QFont>
#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QScrollBar;
class TJqCustomGroupBar;
class TJqGroup;

// The group bar of the start page: an owner-drawn, vertically scrolling bar of collapsible
// groups, each a caption bar with an open/close arrow and either a list of clickable items or an
// embedded frame. Only the arrow opens and closes a group; a click on an item's text selects it.
// Layout and scrolling follow fixed integer rules from ItemHeight (the "Gg" height of the item
// font + 2, or set), GutterWidth and GroupCaptionHeight, so they can be checked without fonts.

class TJqGroupItem
{
public:
    explicit TJqGroupItem(TJqGroup* group) : group_(group) {}
    ~TJqGroupItem();

    TJqGroup* Group() const { return group_; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // Free text for the owner (the start page keeps an action's index in it).
    QString Identifier;
    bool Enabled() const { return enabled_; }
    // Enabling an item of a disabled group enables the group and all its items.
    void SetEnabled(bool enabled);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The registered frame class shown for the item when it is selected, in PaneParent.
    QString PaneClass() const { return paneClass_; }
    void SetPaneClass(const QString& name);
    QWidget* PaneParent() const { return paneParent_; }
    void SetPaneParent(QWidget* parent);
    bool AutoCreatePane = true;
    QFrame* Pane() const { return pane_; }
    void CreatePane();
    void ShowPane();

    // Copies everything and the pane parent; a pane is created when the source has one.
    void Assign(const TJqGroupItem& source);

    bool Hot() const { return hot_; }
    QRect TextRect() const { return textRect_; }
    QRect ImageRect() const { return imageRect_; }

private:
    friend class TJqCustomGroupBar;
    friend class TJqGroup;
    void freePane();

    TJqGroup* group_;
    QString caption_;
    bool enabled_ = true;
    int imageIndex_ = -1;
    bool visible_ = true;
    QString paneClass_;
    QPointer<QWidget> paneParent_;
    QPointer<QFrame> pane_;
    bool hot_ = false;
    QRect textRect_;
    QRect imageRect_;
};

enum class TGroupContents
{
    gcList,
    gcFrame
};

class TJqGroup
{
public:
    explicit TJqGroup(TJqCustomGroupBar* bar) : bar_(bar) {}
    ~TJqGroup();

    TJqCustomGroupBar* Bar() const { return bar_; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Opened() const { return opened_; }
    // Creates the frame of a frame group first; then OnOpenGroup or OnCloseGroup.
    void SetOpened(bool opened);
    TGroupContents Contents = TGroupContents::gcList;
    QString FrameClass;
    bool Enabled() const { return enabled_; }
    // Sets every item the same.
    void SetEnabled(bool enabled);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    TJqGroupItem* AddItem();
    int ItemCount() const { return int(items_.size()); }
    TJqGroupItem* Item(int index) const { return items_.at(size_t(index)).get(); }
    void ClearItems();

    QFrame* Frame() const { return frame_; }
    void CreateFrame();
    // Copies the items, the state, the rectangles and the frame class; a frame is created when
    // the source has one.
    void Assign(const TJqGroup& source);

    QRect GroupRect() const { return groupRect_; }
    QRect CaptionRect() const { return captionRect_; }
    QRect CaptionTextRect() const { return captionTextRect_; }
    QRect ArrowRect() const { return arrowRect_; }
    QRect BodyRect() const { return bodyRect_; }

private:
    friend class TJqCustomGroupBar;
    friend class TJqGroupItem;

    TJqCustomGroupBar* bar_;
    QString caption_;
    bool opened_ = false;
    bool enabled_ = true;
    int imageIndex_ = -1;
    bool visible_ = true;
    std::vector<std::unique_ptr<TJqGroupItem>> items_;
    QPointer<QFrame> frame_;
    QRect groupRect_, captionRect_, captionTextRect_, arrowRect_, bodyRect_;
};

class TJqCustomGroupBar : public QWidget
{
    Q_OBJECT

public:
    explicit TJqCustomGroupBar(QWidget* parent = nullptr);
    ~TJqCustomGroupBar() override;

    TJqGroup* AddGroup();
    int GroupCount() const { return int(groups_.size()); }
    TJqGroup* Group(int index) const { return groups_.at(size_t(index)).get(); }
    void ClearGroups();

    // Colours are 0x00BBGGRR integers.
    int Color() const { return color_; }
    void SetColor(int color);
    int GroupColor() const { return groupColor_; }
    void SetGroupColor(int color);
    int GroupCaptionColour() const { return captionColor_; }
    void SetGroupCaptionColour(int color);
    QFont GroupCaptionFont() const { return captionFont_; }
    void SetGroupCaptionFont(const QFont& font);
    QFont GroupItemFont() const { return itemFont_; }
    void SetGroupItemFont(const QFont& font);
    int GutterWidth() const { return gutterWidth_; }
    void SetGutterWidth(int width); // 0..50
    int GroupCaptionHeight() const { return captionHeight_; }
    void SetGroupCaptionHeight(int height); // 20..40
    bool HideEmptyGroups() const { return hideEmptyGroups_; }
    void SetHideEmptyGroups(bool hide);
    // Pictures by index: 32 x 32 at a caption's left, 16 x 16 before an item. Background
    // pictures are kept for the owner and not drawn.
    std::vector<QPixmap> GroupCaptionImages;
    std::vector<QPixmap> GroupItemImages;
    std::vector<QPixmap> GroupBackgroundImages;

    // The item row height; computed from the item font while 0.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    int TotalHeight() const { return totalHeight_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    QRect DrawingArea() const;

    std::function<void(TJqGroupItem* AGroupItem)> OnSelectGroupItem;
    std::function<void(TJqGroup* AGroup)> OnOpenGroup;
    std::function<void(TJqGroup* AGroup)> OnCloseGroup;

    // Copies the groups, colours, gutter, fonts, heights, pictures, HideEmptyGroups and the
    // three events.
    void Assign(const TJqCustomGroupBar& source);

    bool IsGroupShown(const TJqGroup* group) const;
    void LayoutGroups(bool updateScrollBar = true);
    void InvalidateAll();
    void InvalidateGroup(TJqGroup* group);

protected:
    virtual void DrawGroup(QPainter& painter, TJqGroup* group);
    virtual void DrawGroupCaption(QPainter& painter, TJqGroup* group);
    virtual void DrawGroupBackground(QPainter& painter, TJqGroup* group);
    virtual void DrawGroupContents(QPainter& painter, TJqGroup* group);
    virtual void DrawGroupText(QPainter& painter, TJqGroup* group, const QString& text);
    virtual void DrawGroupItem(QPainter& painter, TJqGroupItem* item);
    virtual void DoSelectGroupItem(TJqGroupItem* item);
    virtual void DoOpenGroup(TJqGroup* group);
    virtual void DoCloseGroup(TJqGroup* group);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TJqGroup;
    friend class TJqGroupItem;

    void computeItemHeight();
    void UpdateScrollBar();
    int bodyHeight(const TJqGroup* group) const;
    QPixmap arrow(bool opened, bool disabled) const;

    std::vector<std::unique_ptr<TJqGroup>> groups_;
    int color_ = 15705983;
    int groupColor_ = 16244695;
    int captionColor_ = 16773103;
    QFont captionFont_;
    QFont itemFont_;
    int gutterWidth_ = 15;
    int captionHeight_ = 25;
    bool hideEmptyGroups_ = false;
    int itemHeight_ = 0;
    int totalHeight_ = 0;
    QScrollBar* scrollBar_;
};

class TJqGroupBar : public TJqCustomGroupBar
{
    Q_OBJECT

public:
    using TJqCustomGroupBar::TJqCustomGroupBar;
};
