/*
 * Re-spaces a bar of hand-placed controls from left to right after the font size changed. It
 * collects the child controls, derives row tops from their y positions, then walks each row by x,
 * moving each control and fitting its width. Nested bars are laid out by the same function calling
 * itself, and its return value becomes their width.
 */
#include "framework/fontsize/button_rows.h"

#include "framework/controls/quy_datum_button.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/radio_group.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/fontsize/width_fitters.h"
#include "framework/forms/control_align.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MinButtonWidth = 75;

// Child windows such as dialogs are left out; hidden controls stay in and take up room in their
// row.
QList<QWidget*> controlsOf(const QWidget* panel)
{
    QList<QWidget*> controls;
    for (QObject* child : panel->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            controls.append(widget);
    }
    return controls;
}

bool nearRow(const QWidget* control, int rowTop)
{
    // With a row at 4, a check box at 20 still belongs to it, while a label at 15 is 11 away and
    // does not.
    const int tolerance = qobject_cast<const QCheckBox*>(control) ? 16 : 10;
    return std::abs(control->y() - rowTop) <= tolerance;
}

// Laid out recursively rather than placed: right-aligned panels and group boxes (a radio group
// is a control of its own).
bool isNestedBar(const QWidget* control)
{
    if (qobject_cast<const TRadioGroup*>(control))
        return false;
    if (qobject_cast<const QGroupBox*>(control))
        return true;
    return QuyAlignOf(control) == QuyAlign::Right;
}

void fitByKind(QWidget* control)
{
    // The first matching kind decides, and a control of no listed kind keeps its width.
    if (auto* button = qobject_cast<QPushButton*>(control))
        QuyFitButtonWidth(button, MinButtonWidth);
    else if (auto* speed = qobject_cast<QToolButton*>(control))
        QuyFitSpeedButtonWidth(speed, MinButtonWidth);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        QuyFitCheckBoxWidth(box);
    else if (auto* label = qobject_cast<QLabel*>(control))
        QuyFitLabelWidth(label);
    else if (auto* group = qobject_cast<TRadioGroup*>(control))
        QuyFitRadioGroupWidth(group);
    else if (auto* period = qobject_cast<TQuyDatumButton*>(control))
        period->FitWidth();
    else if (qobject_cast<TZymcxDateEdit*>(control) || qobject_cast<QDateEdit*>(control))
        QuyFitDateEditWidth(control);
    else if (auto* combo = qobject_cast<TQuyKeyComboBox*>(control))
        combo->FitWidth();
}

} // namespace

int QuyResizeButtonsAfterFontSizeChanging(QWidget* panel)
{
    if (!FontSizingEnabled() || !panel)
        return 0;
    const QList<QWidget*> controls = controlsOf(panel);
    if (controls.isEmpty())
        return 0;

    QList<int> rows;
    int first = panel->height();
    for (const QWidget* control : controls)
        first = std::min(first, control->y());
    rows.append(first);
    // Rows after the topmost one are added in child order, so the last row, whose width is
    // returned, need not be the lowest.
    for (const QWidget* control : controls) {
        if (std::none_of(rows.cbegin(), rows.cend(),
                         [control](int row) { return nearRow(control, row); }))
            rows.append(control->y());
    }

    int x = 4;
    for (int row : rows) {
        QList<QWidget*> members;
        std::copy_if(controls.cbegin(), controls.cend(), std::back_inserter(members),
                     [row](const QWidget* control) { return nearRow(control, row); });
        std::stable_sort(members.begin(), members.end(),
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        x = 4;
        for (QWidget* control : members) {
            if (isNestedBar(control)) {
                // An empty bar keeps its width rather than vanishing.
                if (const int width = QuyResizeButtonsAfterFontSizeChanging(control); width > 0)
                    QuySetControlWidth(control, width);
                // A nested bar keeps its place and does not advance x.
                continue;
            }
            control->move(x, control->y());
            fitByKind(control);
            // The width is read after the fit. Two buttons of 75 start at 4 and 83 and leave x at
            // 162, trailing gap included.
            x += control->width() + 4;
        }
    }
    return x;
}
