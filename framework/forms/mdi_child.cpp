/*
 * Gives a child window its tool bar, a scrolling client area and its parameters, and ties it to
 * the main window by messages. After creation the parameters are loaded, the font size is applied
 * and Aktualisieren fills the content; the close query saves the parameters again. Later reloads
 * arrive as a posted refresh message, and the way back is posted as BackMessage.
 */
#include "framework/forms/mdi_child.h"

#include "base/ui/qt_edge.h"
#include "framework/controls/jq_group_bar.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/mdi_main.h"
#include "framework/forms/quy_parameter.h"
#include "framework/forms/window_message.h"
#include "framework/tools/tools_toolbar.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Td_MDIChild::Td_MDIChild(QWidget* owner)
    : TZymForm(owner), BackMessage(QuyMsgAnfang), IsUpdating(true)
{
    ax_Zurueck = new QAction(QStringLiteral("Anfang"), this);
    ax_Zurueck->setObjectName(QStringLiteral("ax_Zurueck"));
    addAction(ax_Zurueck);
    connect(ax_Zurueck, &QAction::triggered, this, QuyGuard([this] { ax_ZurueckExecute(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tb->addAction(ax_Zurueck);
    // The button exists only once the action is in the tool bar, so this lookup has to follow
    // addAction.
    tb_Zurueck = qobject_cast<QToolButton*>(tb->widgetForAction(ax_Zurueck));
    tb_Zurueck->setObjectName(QStringLiteral("tb_Zurueck"));
    tb_Zurueck->setMinimumSize(42, 21);
    layout->addWidget(tb);
    // The content scrolls when the main window is smaller than it needs, so every control can
    // still be reached.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sa_client"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    client_ = new QWidget(scroll);
    client_->setObjectName(QStringLiteral("pa_client"));
    scroll->setWidget(client_);
    layout->addWidget(scroll, 1);

    PAR = new TQuyParameter(this);

    // A child is always shown maximised in the frame.
    connect(this, &TZymForm::activated, this, [this] {
        // The parent is a sub-window only inside an MDI area; shown elsewhere, the form keeps its
        // size.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showMaximized();
    });
}

bool Td_MDIChild::event(QEvent* event)
try {
    if (event->type() == TQuyWindowMessage::eventType()) {
        auto* message = static_cast<TQuyWindowMessage*>(event);
        if (message->message() == QuyMsgRefreshChilds) {
            // wParam can hold the address of a window that is to be left out: it skips the reload
            // but still consumes the message. The main window's RefreshChilds sends 0, so there no
            // receiver is left out.
            if (message->wParam() != qintptr(this))
                Refresh();
            return true;
        }
    }
    return TZymForm::event(event);
} catch (...) {
    // Qt does not support exceptions passing through its event loop, so they end here and the
    // event counts as handled.
    QuyShowCaught();
    return true;
}

bool Td_MDIChild::Anzeigen()
{
    Aktualisieren();
    return true;
}

void Td_MDIChild::ApplyFontSize()
{
    QuyApplyMainFormFontSize(this);
    FontSizeChanged();
}

void Td_MDIChild::SetGroupBarFontSize(TJqCustomGroupBar* bar, int size)
{
    if (!FontSizingEnabled() || !bar || size <= 0)
        return;
    // Changing a copy of the present font keeps its family and style; only the size is replaced.
    QFont caption = bar->GroupCaptionFont();
    caption.setPointSize(size);
    bar->SetGroupCaptionFont(caption);
    QFont item = bar->GroupItemFont();
    item.setPointSize(size);
    bar->SetGroupItemFont(item);
}

void Td_MDIChild::ZymFormCreate()
{
    IsUpdating = true;
    // Set again at this stage, so a descendant's own value must be assigned after this method has
    // run.
    BackMessage = QuyMsgAnfang;
    SetToolBarGradient(tb);
}

void Td_MDIChild::ZymFormAfterCreate()
{
    PAR->Laden();
    QuyApplyMainFormFontSize(this);
    if (!RefreshedSinceCreate)
        Aktualisieren();
}

bool Td_MDIChild::ZymFormCloseQuery()
{
    PAR->Speichern();
    return true;
}

void Td_MDIChild::ax_ZurueckExecute()
{
    QuyPostMainFormMessage(BackMessage);
}
