/*
 * Gives forms their life cycle: creation, activation, modal display, closing and the use of Enter
 * as a step to the next control. The constructor posts an event to itself, and that event or the
 * first show, whichever comes first, runs ZymFormCreate. One key filter on the application finds
 * the form around the control and hands it Enter and Alt+F1. ShowModal runs a local event loop,
 * which an accepted close or the destructor ends. Event handlers catch exceptions and show them,
 * as these must not pass through Qt's event loop.
 */
#include "framework/forms/zym_form.h"

#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "framework/forms/window_message.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

const QEvent::Type AfterCreateEvent = QEvent::Type(QEvent::registerEventType());

// Built on first use, so other units can register classes during their own static initialisation.
QList<const QMetaObject*>& excludedEnterClasses()
{
    static QList<const QMetaObject*> classes{&QPushButton::staticMetaObject};
    return classes;
}

QList<QWidget*>& formRegistry()
{
    static QList<QWidget*> forms;
    return forms;
}

bool isExcludedEnterControl(const QWidget* control)
{
    for (const QMetaObject* cls : excludedEnterClasses()) {
        // Subclasses of a registered class count as well.
        if (control->metaObject()->inherits(cls))
            return true;
    }
    return false;
}

// The nearest form that holds the widget (an MDI child rather than the main window around it);
// none when the widget lies in a window of its own, such as a message box over the form.
TZymForm* owningForm(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<TZymForm*>(w))
            return form;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

} // namespace

// Sees every key before the focused control does, so Enter can move the focus before a control
// or a default button uses it.
class ZymFormKeyFilter : public QObject
{
public:
    static void ensureInstalled()
    {
        // One filter serves all forms and belongs to the application object; without an
        // application nothing is installed, and a later call tries again.
        static ZymFormKeyFilter* filter = nullptr;
        if (!filter && qApp) {
            filter = new ZymFormKeyFilter(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    try {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A popup (an open combo list) handles its own keys.
        if (widget->window()->windowType() == Qt::Popup)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        TZymForm* form = owningForm(widget);
        if (!form)
            return false;
        // Enter on the number pad carries the keypad modifier, which is masked out; Enter with
        // Shift, Ctrl or Alt goes on to the control.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return form->handleReturn(QApplication::focusWidget());
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::AltModifier)
            return form->handleAltF1();
        return false;
    } catch (...) {
        QuyShowCaught();
        return true;
    }

private:
    using QObject::QObject;
};

std::function<void(TZymForm*)> TZymForm::ZymFormAltF1Hook;

TZymForm::TZymForm(QWidget* owner) : QWidget(owner, Qt::Window)
{
    ZymFormKeyFilter::ensureInstalled();
    formRegistry().append(this);
    // Posted, not called, so that it normally arrives once the constructors of derived classes are
    // through and their overrides and controls exist.
    QCoreApplication::postEvent(this, new QEvent(AfterCreateEvent));
}

TZymForm::~TZymForm()
{
    formRegistry().removeOne(this);
    // A modal form deleted while shown must still end its loop, or ShowModal would never return.
    if (loop_)
        loop_->quit();
}

QList<QWidget*> TZymForm::openForms()
{
    return formRegistry();
}

void TZymForm::ExcludeEnterClass(const QMetaObject* cls)
{
    if (!excludedEnterClasses().contains(cls))
        excludedEnterClasses().append(cls);
}

void TZymForm::SetMainFormSize(bool on)
{
    mainFormSize_ = on;
    if (on)
        MaxWindow(nullptr);
}

void TZymForm::MaxWindow(QWidget* control)
{
    QWidget* main = QuyMainForm();
    if (!main || main == this)
        return;
    const QRect mainFrame = main->frameGeometry();
    // What title bar and borders add; move() works with the frame, resize() with the area inside
    // it.
    const QSize frameExtra = frameGeometry().size() - size();
    if (control) {
        // Sizes the form to end 10 pixels beyond the control. With a frame of 16 x 39 and a
        // control at 20, 30 of 300 x 200, the outer size is 346 x 279 and the inner one 330 x 240.
        // The outer size then centres the form over the main window.
        QPoint corner(frameExtra.width() + control->x() + control->width() + 10,
                      frameExtra.height() + control->y() + control->height() + 10);
        QWidget* parent = control->parentWidget();
        // The control's position is relative to its parent, so inside a panel it must be converted
        // to the form's coordinates.
        if (parent && parent != this)
            corner = mapFromGlobal(parent->mapToGlobal(corner));
        const int w = corner.x();
        const int h = corner.y();
        move(mainFrame.left() + (mainFrame.width() - w) / 2,
             mainFrame.top() + (mainFrame.height() - h) / 2);
        resize(w - frameExtra.width(), h - frameExtra.height());
        return;
    }
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen && screen->virtualGeometry().width() > 800) {
        move(mainFrame.topLeft());
        resize(mainFrame.size() - frameExtra);
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

ModalResult TZymForm::ShowModal()
{
    // A form already in its modal loop is not started again.
    if (loop_)
        return ModalResult::None;
    // Qt applies a changed modality only when the window is shown anew.
    if (isVisible())
        hide();
    modalResult_ = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    // Over the main form, or over what is shown before it (the splash).
    QWidget* over =
        QuyMainForm() && QuyMainForm()->isVisible() ? QuyMainForm() : QApplication::activeWindow();
    if (isWindow()) {
        // Its layout first takes the size it is shown in.
        if (layout())
            layout()->activate();
        QuyCentreOver(this, over != this ? over : nullptr);
    }
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    // The form may be deleted while the loop runs; the guard then prevents any further access to
    // its members.
    QPointer<TZymForm> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return ModalResult::None;
    loop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TZymForm::SetModalResult(ModalResult result)
{
    modalResult_ = result;
    // Closing goes through closeEvent, where the form can still refuse; it then stays open and the
    // result falls back to None.
    if (loop_ && result != ModalResult::None)
        close();
}

void TZymForm::EnsureCreated()
{
    if (created_)
        return;
    // Set before the call, so a show triggered from within ZymFormCreate does not run it a second
    // time.
    created_ = true;
    ZymFormCreate();
}

void TZymForm::Activate()
{
    if (!firstActivated_) {
        firstActivated_ = true;
        Q_EMIT firstActivate(this);
    }
    Q_EMIT activated(this);
}

// True means the key was used up and the control never sees it; false passes it on.
bool TZymForm::handleReturn(QWidget* focus)
{
    if (!activReturn_)
        return false;
    if (focus && isExcludedEnterControl(focus)) {
        // Enter on a button presses it, whether or not it is a default button.
        if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
            button->click();
            return true;
        }
        return false;
    }
    bool replaceReturn = true;
    if (focus)
        Q_EMIT testReturn(this, replaceReturn);
    if (!replaceReturn)
        return false;
    focusNextPrevChild(true);
    return true;
}

bool TZymForm::handleAltF1()
{
    if (!ZymFormAltF1Hook)
        return false;
    ZymFormAltF1Hook(this);
    return true;
}

bool TZymForm::event(QEvent* event)
try {
    if (event->type() == AfterCreateEvent) {
        EnsureCreated();
        // Lets pending events such as painting run first, so a form already shown can appear
        // before the possibly lengthy work after creation.
        QCoreApplication::processEvents();
        ZymFormAfterCreate();
        Q_EMIT afterCreate(this);
        return true;
    }
    if (event->type() == QEvent::WindowActivate && isWindow())
        Activate();
    return QWidget::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void TZymForm::closeEvent(QCloseEvent* event)
try {
    // The close box of a modal form answers Cancel.
    if (loop_ && modalResult_ == ModalResult::None)
        modalResult_ = ModalResult::Cancel;
    bool canClose = false;
    try {
        canClose = ZymFormCloseQuery();
    } catch (...) {
        // A failed save keeps the form open; the error goes on to be shown.
        event->ignore();
        // Without the reset, a later click on the close box would return the refused answer
        // instead of Cancel.
        if (loop_)
            modalResult_ = ModalResult::None;
        throw;
    }
    // Listeners are asked only if the form itself agrees, and can still veto.
    if (canClose)
        Q_EMIT closeQuery(this, canClose);
    if (!canClose) {
        if (loop_)
            modalResult_ = ModalResult::None;
        event->ignore();
        return;
    }
    ZymFormClose();
    Q_EMIT closed(this);
    event->accept();
    // Lets ShowModal go on, which hides the form and returns the result.
    if (loop_)
        loop_->quit();
} catch (...) {
    QuyShowCaught();
}

void TZymForm::showEvent(QShowEvent* event)
try {
    // Runs before the base class handles the show, so the form is set up by the time it appears,
    // even if the posted event has not arrived yet.
    EnsureCreated();
    QWidget::showEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TZymForm::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    Q_EMIT resized(this);
} catch (...) {
    QuyShowCaught();
}
