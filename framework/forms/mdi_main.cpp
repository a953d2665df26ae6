/*
 * Runs the main frame: a menu, an MDI area for the child windows and a status bar. The start page
 * is held in anfang_, while other windows enter through ShowChild and are registered by object
 * name in sl_Childs, which serves refreshing and closing. Posted window messages arrive in event
 * and are dispatched by WindowMessage, mostly to Sprung, which clears the children and returns to
 * the start page. Settings pass through the signals of PAR, and the frame stays invisible until
 * they are loaded. Font size changes spread from SetFontSize to the open children.
 */
#include "framework/forms/mdi_main.h"

#include "base/busy_cursor.h"
#include "base/command_line.h"
#include "base/developer_flag.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_shell.h"
#include "base/ui/ui_status_bar.h"
#include "framework/browsers/cx_browser_y.h"
#include "framework/fontsize/font_size_dlg.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/mdi_child.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <algorithm>

Td_MDIMain::Td_MDIMain(QWidget* owner) : TZymForm(owner)
{
    resize(784, 562);

    ax_Ende = AddAction(QStringLiteral("ax_Ende"), QStringLiteral("Beenden"));
    ax_Hilfe = AddAction(QStringLiteral("ax_Hilfe"), QStringLiteral("Hilfe"));
    ax_Hilfe->setShortcut(Qt::Key_F1);
    ax_RefreshChilds =
        AddAction(QStringLiteral("ax_RefreshChilds"), QStringLiteral("Refresh der Anzeige"));
    ax_RefreshChilds->setShortcut(Qt::Key_F5);
    ax_FontSize = AddAction(QStringLiteral("ax_FontSize"), QStringLiteral("Schriftgröße ändern"));
    connect(ax_Ende, &QAction::triggered, this, QuyGuard([this] { close(); }));
    connect(ax_Hilfe, &QAction::triggered, this, QuyGuard([] { QuyShowHelp(0); }));
    connect(ax_RefreshChilds, &QAction::triggered, this, QuyGuard([this] { RefreshChilds(); }));
    connect(ax_FontSize, &QAction::triggered, this, QuyGuard([this] { ax_FontSizeExecute(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mm = new QMenuBar(this);
    mm->setObjectName(QStringLiteral("mm"));
    mm_Datei = mm->addMenu(QStringLiteral("Datei"));
    mm_Datei->setObjectName(QStringLiteral("mm_Datei"));
    mm_Datei->addAction(ax_Ende);
    mm_Hilfe = mm->addMenu(QStringLiteral("Hilfe"));
    mm_Hilfe->setObjectName(QStringLiteral("mm_Hilfe"));
    mm_Hilfe->addAction(ax_Hilfe);
    mm_Hilfe->addAction(ax_RefreshChilds);
    // The menu entry is the action itself, so a change to one is a change to the other.
    mm_FontSize = ax_FontSize;
    mm_Hilfe->addAction(mm_FontSize);
    layout->setMenuBar(mm);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea_, 1);
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    layout->addWidget(sb);

    // Children get their activation handling from the frame, as top-level windows get it from
    // the window system.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, QuyGuard([](QMdiSubWindow* sub) {
                if (auto* form = sub ? qobject_cast<TZymForm*>(sub->widget()) : nullptr)
                    form->Activate();
            }));

    PAR = new TQuyParameter(this);
    PAR->SetFormPosSizeSave(true);
    connect(PAR, &TQuyParameter::beforeLaden, this, QuyGuard([this] { PARBeforeLaden(); }));
    connect(PAR, &TQuyParameter::laden, this, QuyGuard([this] { PARLaden(); }));
    connect(PAR, &TQuyParameter::speichern, this, QuyGuard([this] { PARSpeichern(); }));
}

Td_MDIMain::~Td_MDIMain()
{
    QuySetHintHandler(nullptr);
}

QAction* Td_MDIMain::AddAction(const QString& name, const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setShortcutContext(Qt::WindowShortcut);
    // Attaching the action to the form as well makes its shortcut work throughout the window, even
    // without a menu entry.
    addAction(action);
    ax.append(action);
    return action;
}

void Td_MDIMain::ZymFormCreate()
{
    anfang_ = nullptr;
    // The handler is stored outside the form, so it holds a guarded pointer and does nothing once
    // the bar is destroyed. The destructor removes the handler.
    QPointer<QStatusBar> bar = sb;
    QuySetHintHandler([bar](const QString& hint) {
        if (bar)
            bar->showMessage(hint);
    });
}

// Until the settings are loaded, a request to show is only remembered, so the frame does not
// appear first at one size and then jump to another. A request to hide cancels the remembered one
// and is carried out at once.
void Td_MDIMain::setVisible(bool visible)
{
    if (!settingsLoaded_) {
        showPending_ = visible;
        if (visible)
            return;
    }
    TZymForm::setVisible(visible);
}

void Td_MDIMain::ZymFormAfterCreate()
{
    // Also when loading fails: the frame must not stay hidden.
    const auto show = qScopeGuard([this] {
        // The flag must be set before setVisible, which would otherwise just remember the request
        // again.
        settingsLoaded_ = true;
        if (showPending_)
            setVisible(true);
    });
    PAR->Laden();
}

// Finds the sub-window that already wraps the form in this area. Null means the form still has to
// be added, or is closed directly as a window of its own.
QMdiSubWindow* Td_MDIMain::subWindowOf(const TZymForm* form) const
{
    if (!form)
        return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    return sub && sub->mdiArea() == mdiArea_ ? sub : nullptr;
}

TZymForm* Td_MDIMain::ActiveChild() const
{
    QMdiSubWindow* sub = mdiArea_->currentSubWindow();
    return sub ? qobject_cast<TZymForm*>(sub->widget()) : nullptr;
}

QList<TZymForm*> Td_MDIMain::ChildForms() const
{
    QList<TZymForm*> forms;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (auto* form = qobject_cast<TZymForm*>(sub->widget()))
            forms.append(form);
    }
    return forms;
}

// The start page is kept apart from sl_Childs: ShowStatus does not count it as registered, and
// CloseChilds spares it. Passing null just forgets it, without closing the window.
void Td_MDIMain::SetAnfang(TZymForm* form)
{
    anfang_ = form;
    if (form)
        showAnfang();
}

// Needs a start page to be set; callers test anfang_ first. The page is added to the area only if
// it is not there yet.
void Td_MDIMain::showAnfang()
{
    QMdiSubWindow* sub = subWindowOf(anfang_);
    if (!sub)
        sub = mdiArea_->addSubWindow(anfang_);
    sub->showMaximized();
    mdiArea_->setActiveSubWindow(sub);
}

void Td_MDIMain::refreshAnfang()
{
    if (auto* child = qobject_cast<Td_MDIChild*>(anfang_.data()))
        child->Aktualisieren();
}

// Shows the form as a maximised child and registers it. The release function is kept with the
// entry and run by CloseChilds after the window was closed.
void Td_MDIMain::ShowChild(TZymForm* form, std::function<void()> release)
{
    QMdiSubWindow* sub = subWindowOf(form);
    if (!sub)
        sub = mdiArea_->addSubWindow(form);
    form->show();
    sub->showMaximized();
    mdiArea_->setActiveSubWindow(sub);

    const QString name = form->objectName();
    auto found = std::find_if(sl_Childs.cbegin(), sl_Childs.cend(),
                              [&](const auto& entry) { return entry->FormName == name; });
    // The object name is the key, so showing the same window again adds no second entry, and the
    // release function stored first stays in force.
    if (found == sl_Childs.cend()) {
        sl_Childs.append(std::make_shared<TQuyChildsObj>(
            TQuyChildsObj{name, QPointer<TZymForm>(form), std::move(release)}));
    } else if (!(*found)->Form) {
        // The window registered under this name is gone; the entry follows its successor, so
        // F5 reaches the window that is open now.
        (*found)->Form = form;
    }
    ShowStatus();
}

void Td_MDIMain::CloseChilds()
{
    // Closing a window may run code that touches the registry; work on a copy.
    const QList<std::shared_ptr<TQuyChildsObj>> entries = sl_Childs;
    for (const auto& entry : entries) {
        // The start page stays open even if it was also registered through ShowChild; its release
        // function is not run either.
        if (entry->Form && entry->Form == anfang_)
            continue;
        if (entry->Form) {
            if (QMdiSubWindow* sub = subWindowOf(entry->Form))
                sub->close();
            else
                entry->Form->close();
        }
        // Runs even when the window is already gone, so whatever the release function cleans up is
        // not left behind.
        if (entry->Release)
            entry->Release();
    }
    sl_Childs.clear();
    // Catches sub-windows that have no entry, such as a second live window under a name already
    // registered.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (sub->widget() != anfang_)
            sub->close();
    }
}

void Td_MDIMain::RefreshChilds()
{
    for (const auto& entry : QList<std::shared_ptr<TQuyChildsObj>>(sl_Childs)) {
        // Posting lets each window reload from the event loop rather than inside this call. Sender
        // 0 matches no window's address, so no Td_MDIChild takes the message for its own.
        if (entry->Form)
            QuyPostMessage(entry->Form, QuyMsgRefreshChilds, 0, 0);
    }
    if (QMdiSubWindow* sub = mdiArea_->currentSubWindow())
        sub->raise();
}

// Reports only where QuyIsMeinComputer holds. With the start page and two registered children
// open, the hint counts 3 open and 2 registered windows.
void Td_MDIMain::ShowStatus()
{
    if (!QuyIsMeinComputer())
        return;
    QuySetHint(QString::number(mdiArea_->subWindowList().size()) +
               QStringLiteral(" geöffnete Fenster. | ") + QString::number(sl_Childs.size()) +
               QStringLiteral(" erfasste Fenster."));
}

void Td_MDIMain::SetFontSize(int size)
{
    // The same size is skipped only while sizing is on. With sizing off the call goes through, so
    // loading the settings still applies the size once.
    if (FontSizingEnabled() && size == fontSize_)
        return;
    fontSize_ = size;
    QuySetFontPointSize(this, size);
    // The application's main form can be a different window from this frame and then needs the
    // size separately.
    if (QWidget* main = QuyMainForm(); main && main != this)
        QuySetFontPointSize(main, size);
    QuyStatusBarText(sb, QString::number(size));
    for (TZymForm* form : ChildForms()) {
        // Browsers and Td_MDIChild windows adapt by their own methods, which may do more than set
        // a font; other forms simply get the size.
        if (auto* browser = qobject_cast<Td_cxBrowserY*>(form))
            browser->AdaptFontSize();
        else if (auto* child = qobject_cast<Td_MDIChild*>(form))
            child->ApplyFontSize();
        else
            QuySetFontPointSize(form, size);
    }
    QuyPostMessage(this, QuyMsgFontSizeChanged);
}

void Td_MDIMain::ax_FontSizeExecute()
{
    bool useChosen = false;
    int size = fontSize_;
    if (!QuyFontSizeDialog(useChosen, size))
        return;
    if (useChosen) {
        // Sizing is switched on first, because SetGroupBarFontSize ignores calls while it is off.
        SetFontSizingEnabled(true);
        SetFontSize(size);
    } else {
        // The reverse order here: the windows must return to the default size while sizing is
        // still on, and only then is it switched off.
        SetFontSize(defaultFontSize_);
        SetFontSizingEnabled(false);
    }
}

// Only type 1 is acted on, and only with a start page: the other windows close, and the page comes
// to the front and is rebuilt.
void Td_MDIMain::Sprung(int typ, int index)
{
    if (typ != 1 || !anfang_)
        return;
    CloseChilds();
    showAnfang();
    refreshAnfang();
    ShowStatus();
}

// Closing is allowed when there is no start page, no sub-window, or the start page is active. With
// two children open and one of them active, the first request closes both and returns false; the
// second finds the start page active and returns true. The parameters are saved on each request.
bool Td_MDIMain::ZymFormCloseQuery()
{
    PAR->Speichern();
    if (!anfang_ || mdiArea_->subWindowList().isEmpty() || ActiveChild() == anfang_)
        return true;
    // The first close request only goes back to the start page.
    CloseChilds();
    // Tested again because code run while the windows closed may have taken the start page away.
    if (anfang_) {
        showAnfang();
        refreshAnfang();
    }
    return false;
}

bool Td_MDIMain::event(QEvent* event)
try {
    if (event->type() == TQuyWindowMessage::eventType() &&
        WindowMessage(*static_cast<TQuyWindowMessage*>(event)))
        return true;
    // Tips from menus and actions arrive as events; handling them here puts them into this form's
    // own bar.
    if (event->type() == QEvent::StatusTip) {
        sb->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TZymForm::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

// True means the message was dealt with; false lets event pass it on to TZymForm.
bool Td_MDIMain::WindowMessage(const TQuyWindowMessage& message)
{
    switch (message.message()) {
    case QuyMsgAnfang:
        // Handles what is still queued before the jump closes the windows it may be meant for.
        QCoreApplication::processEvents();
        Sprung(1, 0);
        return true;
    case QuyMsgSprung:
        // The type is the low byte of wParam: 0x101 gives type 1 and jumps, 0x102 gives 2 and is
        // ignored by Sprung.
        Sprung(int(message.wParam() & 0xFF), int(message.lParam()));
        return true;
    case QuyMsgRefresh:
        Aktualisieren(0);
        return true;
    case QuyMsgHelp:
        QuyShowHelp(int(message.wParam()));
        return true;
    case QuyMsgCloseAnfang:
        if (anfang_) {
            TZymForm* anfang = anfang_;
            // Cleared before closing, so code that runs during the close finds no start page and
            // cannot jump back to it.
            anfang_ = nullptr;
            if (QMdiSubWindow* sub = subWindowOf(anfang))
                sub->close();
            else
                anfang->close();
        }
        QCoreApplication::processEvents();
        return true;
    default:
        return false;
    }
}

// Sets the starting geometry before stored values are read. Where the place is dictated by a
// switch or a small screen, PAR's position and size saving is turned off, so that a stored place
// does not compete with it.
void Td_MDIMain::PARBeforeLaden()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize full = screen ? screen->geometry().size() : work.size();
    // For a work area 1920 wide starting at 0, each half is 959 wide: the left one begins at 1 and
    // the right one at 961, which leaves a narrow gap between two instances.
    const int halfWidth = work.width() / 2 - 1;
    const int height = qMin(768, work.height());
    if (QuyHasCmdLineSwitch(QStringLiteral("/Links"))) {
        PAR->SetFormPosSizeSave(false);
        move(work.left() + 1, work.top());
        resize(halfWidth, height);
    } else if (QuyHasCmdLineSwitch(QStringLiteral("/Rechts"))) {
        PAR->SetFormPosSizeSave(false);
        move(work.left() + work.width() / 2 + 1, work.top());
        resize(halfWidth, height);
    } else if (full.width() <= 1024 || full.height() <= 768) {
        PAR->SetFormPosSizeSave(false);
        move(work.topLeft());
        resize(work.size());
    } else {
        PAR->SetFormPosSizeSave(true);
        resize(1024, 768);
    }
    // The font at this moment becomes the default that the font size dialog can return to, and
    // PARLaden uses it when no size is stored, so it must be recorded first.
    fontSize_ = font().pointSize();
    defaultFontSize_ = fontSize_;
}

void Td_MDIMain::PARLaden()
{
    // The switch is read before the size, because SetFontSize and the child windows consult it.
    SetFontSizingEnabled(PAR->ReadBool(QStringLiteral("QuyFontSizeEnabled"), false));
    SetFontSize(PAR->ReadInteger(QStringLiteral("QuyFontSize"), fontSize_));
}

void Td_MDIMain::PARSpeichern()
{
    PAR->WriteInteger(QStringLiteral("QuyFontSize"), fontSize_);
    PAR->WriteBool(QStringLiteral("QuyFontSizeEnabled"), FontSizingEnabled());
}
