/*
 * Replaces the tab bar of a QTabWidget with one that can hand its painting to a callback. The tab
 * bar asks the page control for the switch and the callback on every paint, so a change needs only
 * a repaint.
 */
#include "framework/browsers/page_control.h"

#include "base/ui/qt_edge.h"

#include <QPainter>
#include <QTabBar>

namespace {

// The mark is a dynamic property of the sheet, not a list by index, so it stays with the sheet
// when tabs are moved or removed.
constexpr char kHighlighted[] = "quyHighlighted";

// Paints the tabs through the page control's drawing rule while owner drawing is on.
class OwnerDrawTabBar : public QTabBar
{
public:
    explicit OwnerDrawTabBar(TQuyPageControl* pages) : QTabBar(pages), pages_(pages) {}

protected:
    void paintEvent(QPaintEvent* event) override
    try {
        // With the switch on but no callback set, the style still paints the tabs.
        if (!pages_->OwnerDraw() || !pages_->OnDrawTab)
            return QTabBar::paintEvent(event);
        QPainter painter(this);
        for (int i = 0; i < count(); ++i) {
            if (isTabVisible(i))
                pages_->OnDrawTab(painter, i, tabRect(i), i == currentIndex());
        }
    } catch (...) {
        QuyShowCaught();
    }

private:
    TQuyPageControl* pages_;
};

} // namespace

TQuyPageControl::TQuyPageControl(QWidget* parent) : QTabWidget(parent)
{
    // Qt wants the tab bar replaced before any tab is added, hence here.
    setTabBar(new OwnerDrawTabBar(this));
}

void TQuyPageControl::SetOwnerDraw(bool on)
{
    ownerDraw_ = on;
    tabBar()->update();
}

bool TQuyPageControl::TabHighlighted(int index) const
{
    const QWidget* sheet = widget(index);
    return sheet && sheet->property(kHighlighted).toBool();
}

void TQuyPageControl::SetTabHighlighted(int index, bool on)
{
    if (QWidget* sheet = widget(index)) {
        sheet->setProperty(kHighlighted, on);
        tabBar()->update();
    }
}
