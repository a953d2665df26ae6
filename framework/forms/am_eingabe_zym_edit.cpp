/*
 * Asks for one line of text in a shared modal dialog. Execute loads the edit from the caller's
 * text and copies it back only on OK, while the event handlers keep the focus and the width of the
 * edit in step with the window.
 */
#include "framework/forms/am_eingabe_zym_edit.h"

#include "base/instances.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "framework/controls/zym_edit.h"

#include <QEvent>
#include <QPointer>

Tam_EingabeZymEdit::Tam_EingabeZymEdit(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_EingabeZymEdit"));
    ed = new TZymEdit(ClientArea());
    ed->setObjectName(QStringLiteral("ed"));
    ed->setGeometry(8, 12, 201, ed->sizeHint().height());
    resize(347, 75);
}

bool Tam_EingabeZymEdit::Execute(const QString& caption, QString& text, int minWidth)
{
    setWindowTitle(caption);
    ed->SetDataType(zymdtText);
    ed->setText(text);
    // Only ever widens: at a width of 347, a minWidth of 500 resizes the window and one of 300
    // leaves it alone.
    if (minWidth > 0 && width() < minWidth)
        resize(minWidth, height());
    if (ShowModal() != ModalResult::OK)
        return false;
    text = ed->text();
    return true;
}

bool Tam_EingabeZymEdit::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        ed->setFocus();
    return Td_FormF2::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void Tam_EingabeZymEdit::resizeEvent(QResizeEvent* event)
try {
    Td_FormF2::resizeEvent(event);
    // The client area has its new size only once the layout ran.
    ed->resize(width() - 2 * ed->x(), ed->height());
} catch (...) {
    QuyShowCaught();
}

Tam_EingabeZymEdit* am_EingabeZymEdit()
{
    // The QPointer turns null when the form is deleted, so no dangling pointer is handed on.
    static QPointer<Tam_EingabeZymEdit> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_EingabeZymEdit;
        form->EnsureCreated();
        return form;
    });
}
