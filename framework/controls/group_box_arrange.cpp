/*
 * Stretches the controls of group boxes according to what their first few child widgets are.
 * QuyCxArrangeGroupBoxes passes each box to arrange, which tries known combinations in a fixed
 * order; two or more controls that fit none are left as they are.
 */
#include "framework/controls/group_box_arrange.h"

#include "base/ui/ui_layout.h"
#include "framework/controls/db_text_edit.h"
#include "framework/controls/quy_db_key_combo_box.h"
#include "framework/controls/quy_speedbutton_fuer_cb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>

namespace {

bool isEllipsisButton(const QWidget* control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    // A check box is an abstract button too, so it is excluded explicitly.
    return button && !qobject_cast<const QCheckBox*>(control) &&
           button->text() == QLatin1String("...");
}

bool isCombo(const QWidget* control)
{
    return qobject_cast<const TQuyDBKeyComboBox*>(control);
}

bool isComboButton(const QWidget* control)
{
    return qobject_cast<const TQuySpeedbuttonFuerCB*>(control);
}

bool isTextEdit(const QWidget* control)
{
    return qobject_cast<const TDBEdit*>(control);
}

// The editor and its button, in whichever order they were created; nullptr when the pair does
// not match.
QWidget* editorBeside(QWidget* a, QWidget* b, bool (*isEditor)(const QWidget*),
                      bool (*isButton)(const QWidget*), QWidget** button)
{
    // button is set only on a match, so the caller may use it only when an editor is returned.
    if (isEditor(a) && isButton(b)) {
        *button = b;
        return a;
    }
    if (isEditor(b) && isButton(a)) {
        *button = a;
        return b;
    }
    return nullptr;
}

void arrange(QGroupBox* box)
{
    QList<QWidget*> controls;
    for (QObject* child : box->children()) {
        // Windows such as dialogs can be children of the box without lying inside it. The order of
        // children decides which controls count as first and second.
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            controls.append(widget);
    }
    if (controls.size() == 1) {
        QuyStretchRight(controls[0]);
        return;
    }
    if (controls.size() < 2)
        return;
    QWidget* c0 = controls[0];
    QWidget* c1 = controls[1];
    QWidget* button = nullptr;
    // Only the first two controls are tested for a pair, so a box with more still matches and the
    // rest stay untouched.
    QWidget* editor = editorBeside(c0, c1, isCombo, isComboButton, &button);
    if (!editor)
        editor = editorBeside(c0, c1, isTextEdit, isEllipsisButton, &button);
    if (editor) {
        QuyStretchWithNeighbour(editor, button, 0);
    } else if (isCombo(c0) && qobject_cast<QCheckBox*>(c1)) {
        QuyStretchRight(c0);
        // Each is stretched on its own; unlike the pairs above, this needs the combo box first.
        QuyStretchRight(c1);
    } else if (controls.size() == 2 && isTextEdit(c0) && isTextEdit(c1)) {
        // The count must be exact here: a third text edit leads to the next case, another third
        // control to none.
        QuyLayoutFifthAndRest(c0, c1);
    } else if (controls.size() == 3 && isTextEdit(c0) && isTextEdit(c1) &&
               isTextEdit(controls[2])) {
        for (QWidget* control : controls)
            QuyStretchRight(control);
    }
}

} // namespace

void QuyCxArrangeGroupBoxes(QWidget* container)
{
    if (!container)
        return;
    // Direct children only, so a group box nested inside another is not arranged.
    for (QGroupBox* box : container->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        arrange(box);
}
