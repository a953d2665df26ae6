/*
 * Keeps the program-wide sizing switch and carries a font size down a widget tree.
 * QuyApplyFontSize treats a control by its kind and then calls itself for each child control;
 * QuyApplyMainFormFontSize supplies the point size of the main form. Turning the switch only
 * stores it, so open forms change when a size is next applied to them.
 */
#include "framework/fontsize/font_sizing.h"

#include "framework/controls/quy_memo.h"
#include "framework/controls/zym_cx_date_edit.h"
#include "framework/fontsize/width_fitters.h"
#include "framework/forms/window_message.h"
#include "framework/forms/zym_form.h"

#include <QDateEdit>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

bool sizingEnabled = false;

// Every text style of a report page at the size.
void setRichTextFontSize(QTextEdit* view, int size)
{
    QFont font = view->document()->defaultFont();
    font.setPointSize(size);
    view->document()->setDefaultFont(font);
}

bool isDateEdit(const QWidget* control)
{
    return qobject_cast<const TZymcxDateEdit*>(control) || qobject_cast<const QDateEdit*>(control);
}

// A control that adapts itself declares an invokable SetFontSize(int), as the browser panels do.
bool invokeOwnFontSize(QWidget* control, int size)
{
    if (control->metaObject()->indexOfMethod("SetFontSize(int)") < 0)
        return false;
    return QMetaObject::invokeMethod(control, "SetFontSize", Q_ARG(int, size));
}

} // namespace

bool FontSizingEnabled()
{
    return sizingEnabled;
}

void SetFontSizingEnabled(bool on)
{
    sizingEnabled = on;
}

// Does not look at the switch. Zero and less are ignored, as pointSize() gives -1 for a font set
// in pixels.
void QuySetFontPointSize(QWidget* widget, int size)
{
    if (size <= 0)
        return;
    QFont font = widget->font();
    font.setPointSize(size);
    widget->setFont(font);
}

void QuyApplyMainFormFontSize(QWidget* form)
{
    QWidget* main = QuyMainForm();
    if (FontSizingEnabled() && main)
        QuyApplyFontSize(form, main->font().pointSize());
}

void QuyApplyFontSize(QWidget* control, int size)
{
    if (!FontSizingEnabled() || !control || size <= 0)
        return;
    // Only the first match applies, and it works from the given size, not the present one: at 10 a
    // memo gets 12, and a date edit without a SetFontSize of its own gets 10 × 8 + 20 = 100
    // pixels.
    if (qobject_cast<TZymForm*>(control))
        QuySetFontPointSize(control, size);
    else if (auto* memo = qobject_cast<TQuyMemo*>(control))
        QuySetFontPointSize(memo, size + 2);
    else if (auto* page = qobject_cast<QTextBrowser*>(control))
        setRichTextFontSize(page, size);
    else if (!invokeOwnFontSize(control, size) && isDateEdit(control))
        QuySetControlWidth(control, size * 8 + 20);
    for (QObject* child : control->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            QuyApplyFontSize(widget, size);
    }
}
