#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <set>

class QToolButton;

namespace fb {
class AbstractDataSet;
}

// The record navigator of the list windows, in three layers:
// - TQuyNavigatorPanel lays out the 24 x 24 speed buttons it owns in one row, or in two rows
//   (buttons tagged 2 below the others), and places itself at a side of its parent;
// - TQuyNavigatorX creates the ten buttons, shows the chosen ones and turns clicks into events;
// - TQuyNavigator binds the bar to a dataset: the movement buttons move it (after their event)
//   and the dataset's state enables the buttons.

enum class TAlign
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
    alCustom
};

class TQuyNavigatorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TQuyNavigatorPanel(QWidget* parent = nullptr);

    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool ButtonEnabled() const { return buttonEnabled_; }
    void SetButtonEnabled(bool enabled);
    TAlign ButtonAlign() const { return buttonAlign_; }
    void SetButtonAlign(TAlign align);
    bool Einzeilig() const { return einzeilig_; }
    void SetEinzeilig(bool singleRow);

    // A 24 x 24 speed button with the hint, the glyph and the row tag (2: second row).
    QToolButton* AddButton(const QString& hint, const QIcon& glyph, int rowTag,
                           std::function<void()> onClick);
    void ArrangeButtons();
    void ApplyAlign();
    // The size the visible buttons need.
    QSize computedSize() const { return computed_; }

protected:
    // Ends the creation: height 24, buttons arranged. Called by the constructor of the most
    // derived class.
    void CreateWnd();
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<QToolButton*> Buttons() const { return buttons_; }

private:
    QList<QToolButton*> buttons_;
    QSize computed_;
    bool creating_ = true;
    bool flat_ = false;
    bool buttonEnabled_ = true;
    TAlign buttonAlign_ = TAlign::alRight;
    bool einzeilig_ = true;
};

enum class TQuyNavigateBtn
{
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
using TQuyButtonSet = std::set<TQuyNavigateBtn>;

class TQuyNavigatorX : public TQuyNavigatorPanel
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QToolButton* sender)>;

    explicit TQuyNavigatorX(QWidget* parent = nullptr);

    QToolButton* Button(TQuyNavigateBtn which) const { return buttons_[size_t(which)]; }

    TQuyButtonSet VisibleButtons() const { return visible_; }
    void SetVisibleButtons(const TQuyButtonSet& buttons);
    bool MoveButtonsVisible() const { return moveVisible_; }
    void SetMoveButtonsVisible(bool visible);
    bool EditButtonsVisible() const { return editVisible_; }
    void SetEditButtonsVisible(bool visible);
    bool RefreshButtonVisible() const { return refreshVisible_; }
    void SetRefreshButtonVisible(bool visible);

    TNotifyEvent OnFirstClick, OnPriorClick, OnNextClick, OnLastClick, OnNewClick, OnEditClick,
        OnDelClick, OnPostClick, OnCancelClick, OnRefreshClick;

protected:
    virtual void FirstClick();
    virtual void PriorClick();
    virtual void NextClick();
    virtual void LastClick();
    virtual void NewClick();
    virtual void EditClick();
    virtual void DelClick();
    virtual void PostClick();
    virtual void CancelClick();
    virtual void RefreshClick();

private:
    void fire(const TNotifyEvent& event, TQuyNavigateBtn which);
    void setRange(TQuyNavigateBtn from, TQuyNavigateBtn to, bool visible);

    std::array<QToolButton*, 10> buttons_{};
    TQuyButtonSet visible_;
    bool moveVisible_ = true;
    bool editVisible_ = true;
    bool refreshVisible_ = true;
};

class TQuyNavigator : public TQuyNavigatorX
{
    Q_OBJECT

public:
    explicit TQuyNavigator(QWidget* parent = nullptr);

    fb::AbstractDataSet* DataSource() const { return dataSource_; }
    void SetDataSource(fb::AbstractDataSet* dataSet);
    // Enables the buttons by the dataset's state.
    void UpdateButtons();

protected:
    void FirstClick() override;
    void PriorClick() override;
    void NextClick() override;
    void LastClick() override;
    void changeEvent(QEvent* event) override;

private:
    void move(const std::function<void(fb::AbstractDataSet&)>& step);

    QPointer<fb::AbstractDataSet> dataSource_;
    std::vector<QMetaObject::Connection> links_;
};
