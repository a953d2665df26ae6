/*
 * Makes containers taller so that their contents fit after a change of the font size. Panels and
 * frames share fitChildren, which fits nested containers first and adds up the heights they
 * return. Group boxes re-stack their children instead, and a page control goes by the tallest
 * child on its pages. The results are set through QuySetControlHeight, so they also hold inside a
 * layout.
 */
#include "framework/fontsize/height_fitters.h"

#include "framework/fontsize/font_sizing.h"
#include "framework/fontsize/width_fitters.h"
#include "framework/forms/zym_frame.h"

#include <QGroupBox>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>

namespace {

QList<QWidget*> childControls(const QWidget* parent)
{
    QList<QWidget*> controls;
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            controls.append(widget);
    }
    return controls;
}

// A plain container placed in code: a bare widget or frame.
bool isPanel(const QWidget* widget)
{
    // Compares the exact class, since a cast to QFrame would also accept a QLabel, which derives
    // from it.
    const QMetaObject* meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject;
}

int fitChildren(QWidget* parent, bool framesToo)
{
    int sum = 0;
    for (QWidget* child : childControls(parent)) {
        if (auto* frame = qobject_cast<TZymFrame*>(child); frame && framesToo)
            sum += QuyFitFrameHeight(frame);
        else if (isPanel(child))
            sum += QuyFitPanelHeight(child);
        else if (auto* box = qobject_cast<QGroupBox*>(child))
            sum += QuyResizeCxGroupBox(box);
        else
            sum += child->height();
    }
    // Heights are added even for children side by side: 25 and 40 give 65, which a parent of 50
    // grows to and one of 100 ignores. An empty parent keeps its height.
    const int height = std::max(sum, parent->height());
    QuySetControlHeight(parent, height);
    return height;
}

} // namespace

int QuyResizeGroupBoxAfterFontSizeChanging(QWidget* control, int fontSize)
{
    QList<QWidget*> children = childControls(control);
    if (!FontSizingEnabled() || children.isEmpty())
        return control->height();
    std::stable_sort(children.begin(), children.end(),
                     [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    int topMin = control->height();
    for (const QWidget* child : children)
        topMin = std::min(topMin, child->y());
    // Size 10 with children at 20, 22 and 50 starts at 25: the first two share that row, being 2
    // apart, and the third goes to 25 + 24 = 49.
    int y = fontSize / 2 + topMin;
    int bottom = control->height();
    for (int i = 0; i < children.size(); ++i) {
        QWidget* child = children.at(i);
        const int oldTop = child->y();
        child->move(child->x(), y);
        QuySetHintFromCaption(child);
        // The next child has not moved yet, so the tops from before the re-stacking are compared.
        // The last child is compared with 0.
        const int next = i + 1 < children.size() ? children.at(i + 1)->y() : 0;
        if (std::abs(oldTop - next) > 8) {
            y += fontSize * 2 + 4;
            if (bottom < y)
                bottom = y + 4;
        }
    }
    // Adds the part of the box outside contentsRect and 4 to the bottom. As bottom starts at the
    // full height, the box grows by at least 4.
    const int height = control->height() + bottom - control->contentsRect().height() + 4;
    QuySetControlHeight(control, height);
    QuySetHintFromCaption(control);
    return height;
}

int QuyResizeGroupBox(QGroupBox* box)
{
    return QuyResizeGroupBoxAfterFontSizeChanging(box, box->font().pointSize());
}

int QuyResizeCxGroupBox(QGroupBox* box)
{
    return QuyResizeGroupBox(box);
}

int QuyFitPanelHeight(QWidget* panel)
{
    if (!FontSizingEnabled())
        return panel->height();
    return fitChildren(panel, false);
}

int QuyFitFrameHeight(TZymFrame* frame)
{
    if (!FontSizingEnabled())
        return frame->height();
    return fitChildren(frame, true);
}

int QuyFitPageControlHeight(QTabWidget* pageControl)
{
    if (!FontSizingEnabled())
        return pageControl->height();
    int largest = 0;
    for (int i = 0; i < pageControl->count(); ++i) {
        for (QWidget* child : childControls(pageControl->widget(i))) {
            int height = 0;
            if (auto* frame = qobject_cast<TZymFrame*>(child))
                height = QuyFitFrameHeight(frame);
            else if (isPanel(child))
                height = QuyFitPanelHeight(child);
            else if (auto* box = qobject_cast<QGroupBox*>(child))
                height = QuyResizeCxGroupBox(box);
            // Children of one page are not added up, and other kinds count as 0. With 300 as the
            // largest, a present height of 200 and size 9, the result is 300 + 36 = 336.
            largest = std::max(largest, height);
        }
    }
    const int height =
        std::max(largest, pageControl->height()) + pageControl->font().pointSize() * 4;
    QuySetControlHeight(pageControl, height);
    return height;
}
