#pragma once

#include <QTabWidget>
#include <functional>

class QPainter;

// The tab widget of the list windows. Owner drawing is off by default; when switched on, every
// tab is painted by OnDrawTab (the window's own drawing rule) instead of the style. Sheets can be
// marked as highlighted, which the drawing rule shows.
class TQuyPageControl : public QTabWidget
{
    Q_OBJECT

public:
    // Paints one tab into its rectangle.
    using DrawTab =
        std::function<void(QPainter& painter, int index, const QRect& rect, bool active)>;

    explicit TQuyPageControl(QWidget* parent = nullptr);

    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool on);
    bool TabHighlighted(int index) const;
    void SetTabHighlighted(int index, bool on);

    DrawTab OnDrawTab;

private:
    bool ownerDraw_ = false;
};
