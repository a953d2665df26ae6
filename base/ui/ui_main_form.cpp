/*
 * Holds the main window in one guarded pointer that turns null when the window is destroyed.
 */
#include "base/ui/ui_main_form.h"

#include <QPointer>

namespace {

QPointer<QWidget>& mainForm()
{
    static QPointer<QWidget> form;
    return form;
}

} // namespace

QWidget* QuyMainForm()
{
    return mainForm();
}

void QuySetMainForm(QWidget* form)
{
    mainForm() = form;
}
