/*
 * Shows the progress of long operations in one window shared by overlapping runs. Starting a run
 * sets titles, options and limits and then activates it. The first active run builds the window
 * and holds pointers to its controls, while later ones just raise the count in nesting. StepBy
 * moves the bar, refreshes the texts and processes events, so a click on the cancel button gets
 * through between steps. Cancelling merely sets a flag that the operation has to query through
 * Cancelled(). The last run to end re-enables what was disabled and deletes the window.
 */
#include "framework/forms/quy_tacho.h"

#include "base/dates/date_text.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/text/delphi_format.h"
#include "base/ui/qt_edge.h"
#include "framework/forms/window_message.h"
#include "framework/forms/zym_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

const QString BitteWarten = QStringLiteral("Bitte warten...");
const QString Vorbereitung = QStringLiteral("Vorbereitung ...");

// The window the user cannot close; it goes when the last run ends.
class TachoWindow : public QWidget
{
public:
    TachoWindow() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("QuyTachoWindow"));
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    // Close requests are refused here, so the window goes away by being hidden and deleted in
    // tearDownWindow.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// One window for all runs; the last run to end takes it down.
QPointer<QWidget> progressWindow;
// Number of active runs minus one: -1 without a run, 0 for a single run, 1 when a second one has
// joined.
int nesting = -1;
// What the window's modal option disabled, and the window that was active before.
QList<QPointer<QWidget>> disabledWindows;
QPointer<QWidget> previousActive;
// Disabling the windows moves the focus away, in a main window into another MDI child, which
// then comes to the front; the run gives it back at its end.
QPointer<QWidget> previousFocus;

// The height is at least 13 pixels but grows with the bold font, so callers place what follows by
// the label's real height.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& color,
                  int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(14, y, 337, qMax(13, label->sizeHint().height()));
    return label;
}

} // namespace

TQuyTacho::TQuyTacho(QObject* owner) : QObject(owner) {}

// A run dropped without Finish still gives back its place in nesting; otherwise the window would
// stay up and the other windows disabled.
TQuyTacho::~TQuyTacho()
{
    SetActive(false);
}

QWidget* TQuyTacho::ProgressWindow()
{
    return progressWindow;
}

void TQuyTacho::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (captionLabel_) {
        captionLabel_->setText(caption);
        QCoreApplication::processEvents();
    }
}

// The options decide which controls buildWindow creates, so a change during a run would not match
// the window.
void TQuyTacho::SetOptions(Options options)
{
    if (!active_)
        options_ = options;
}

void TQuyTacho::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (timer_)
        timer_->setInterval(milliseconds);
}

void TQuyTacho::SetMax(int max)
{
    max_ = max;
    if (bar_)
        bar_->setMaximum(max);
}

// With a maximum of 0 the bar shows a busy animation and has no value to set; the position is
// still kept for the counter.
void TQuyTacho::SetPosition(int position)
{
    position_ = position;
    if (bar_ && bar_->maximum() > 0)
        bar_->setValue(position);
}

void TQuyTacho::SetFormCaption(const QString& caption)
{
    // While runs overlap, the title stays as it is, so an inner run cannot rename the window of
    // the outer one.
    if (nesting > 0)
        return;
    formCaption_ = caption;
    if (active_ && progressWindow)
        progressWindow->setWindowTitle(caption);
}

void TQuyTacho::Start(const QString& title, int max)
{
    SetFormCaption(title);
    SetPosition(0);
    SetMax(max);
    // Restarting an active run resets the clock behind the time labels, but not shown_, from which
    // Finish reports the whole duration.
    started_.start();
    if (active_) {
        if (cancelButton_)
            cancelButton_->setEnabled(true);
    } else {
        SetActive(true);
    }
}

void TQuyTacho::StartDefault(int max)
{
    Start(BitteWarten, max);
}

void TQuyTacho::StartRun(const QString& name, int max, bool cancelable)
{
    runName_ = name;
    // The window title is the caption if there is one; when it is empty, buildWindow falls back to
    // the run name set above.
    SetFormCaption(caption_);
    Options options = Options(doLabel | doModal | doSmooth | doZeit);
    if (cancelable)
        options |= doCancel;
    SetOptions(options);
    SetPosition(0);
    SetMax(max);
    if (!active_)
        SetActive(true);
}

void TQuyTacho::StartWait(int max, bool cancelable)
{
    StartRun(BitteWarten, max, cancelable);
}

void TQuyTacho::StartWaitOpen(bool cancelable)
{
    StartRun(BitteWarten, 0, cancelable);
}

void TQuyTacho::StartMarquee(const QString& name)
{
    runName_ = name.isEmpty() ? QStringLiteral("Bitte warten ...") : name;
    SetFormCaption(caption_);
    SetOptions(Options(doModal | doSmooth | doAutomatic));
    if (!active_)
        SetActive(true);
    // Done after activation because the bar exists only then. The range 0 to 0 gives the busy
    // animation, and the timer of doAutomatic leaves such a bar alone. A run that joined an open
    // window has no bar of its own and changes nothing.
    if (bar_)
        bar_->setRange(0, 0);
}

void TQuyTacho::StepCaption(const QString& title)
{
    SetFormCaption(title);
    StepBy(1);
}

void TQuyTacho::StepBy(int n)
{
    // Steps count just while exactly one run is active; with overlapping runs neither the position
    // nor the window moves.
    if (nesting != 0)
        return;
    SetPosition(position_ + n);
    refreshCounter();
    refreshTimes();
    if (progressWindow && progressWindow->isVisible())
        progressWindow->raise();
    QCoreApplication::processEvents();
}

void TQuyTacho::refreshCounter()
{
    if (!(options_ & doLabel) || !captionLabel_)
        return;
    // Position 3 of 12 gives 25 percent; an open-ended run with maximum 0 gives 0 instead of
    // dividing by zero.
    const double percent = max_ > 0 ? double(position_) / max_ * 100.0 : 0.0;
    captionLabel_->setText(
        QuyFormat(QStringLiteral("%d / %d = %n %%"), {position_, max_, percent}));
}

void TQuyTacho::refreshTimes()
{
    if (!(options_ & doZeit))
        return;
    // The labels change at most about once a second, however quick the steps are. SetActive
    // invalidates this timer, so the first step of a run refreshes at once.
    if (lastTimeRefresh_.isValid() && lastTimeRefresh_.elapsed() <= 1000)
        return;
    lastTimeRefresh_.start();
    const qint64 elapsed = started_.isValid() ? started_.elapsed() : 0;
    // The rest is estimated from the average step so far: 10000 ms for 4 of 10 steps make 2500 ms
    // a step and 6 * 2500 = 15000 ms to go. Before the first step, the whole elapsed time stands
    // for one step. Steps beyond the maximum leave 0.
    const qint64 perStep = position_ > 0 ? elapsed / position_ : elapsed;
    const qint64 remaining = qMax(0, max_ - position_) * perStep;
    if (remainingLabel_)
        remainingLabel_->setText(QuyFormat(QStringLiteral("verbleibende Zeit = %s "),
                                           {QuyTimeToStr(TDateTime::fromMSecsOfDay(remaining))}));
    if (elapsedLabel_)
        elapsedLabel_->setText(QuyFormat(QStringLiteral("verstrichene Zeit = %s "),
                                         {QuyTimeToStr(TDateTime::fromMSecsOfDay(elapsed))}));
}

void TQuyTacho::Finish(bool report)
{
    if (!active_)
        return;
    if (report) {
        if (!progressWindow || !progressWindow->isVisible())
            messageSink().beep();
        // Taken before the message box opens, so the time the user needs to answer does not count.
        const QString elapsed = QuyTimeToStr(TDateTime::fromMSecsOfDay(shown_.elapsed()));
        QuyInfoBox(runName_ + QStringLiteral(" nach ") + elapsed +
                   (cancelled_ ? QStringLiteral(" abgebrochen.") : QStringLiteral(" beendet.")));
    }
    SetActive(false);
}

void TQuyTacho::SetCancelVisible(bool visible)
{
    cancelVisible_ = visible;
    if (cancelButton_)
        cancelButton_->setVisible(visible);
}

void TQuyTacho::SetActive(bool on)
{
    if (on == active_)
        return;
    if (on) {
        cancelled_ = false;
        shown_.start();
        started_.start();
        lastTimeRefresh_.invalidate();
        // The window is built while nesting is still -1, and taken down below while it is still 0;
        // moving either count change ahead of its test would break the pairing. The events
        // processed after building let the window paint before the work starts.
        if (nesting < 0)
            buildWindow();
        ++nesting;
        QCoreApplication::processEvents();
    } else {
        if (nesting == 0)
            tearDownWindow();
        --nesting;
    }
    active_ = on;
}

void TQuyTacho::buildWindow()
{
    auto* window = new TachoWindow;
    progressWindow = window;
    window->setWindowTitle(formCaption_.isEmpty() ? runName_ : formCaption_);
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    // y is the top of the next control, each block adding its height and a gap. With labels 13
    // pixels high and all blocks present, the caption is at 14, the times at 32 and 50, the bar at
    // 68 and the button at 93, ending at 118; the window becomes 127 high.
    int y = 14;
    if (options_ & doLabel) {
        captionLabel_ = makeLabel(panel, QStringLiteral("laCaption"), caption_, Qt::blue, 14);
        y = captionLabel_->height() + 19;
    }
    if (options_ & doZeit) {
        remainingLabel_ =
            makeLabel(panel, QStringLiteral("laRestzeit"), Vorbereitung, QColor(0x80, 0, 0), y);
        elapsedLabel_ = makeLabel(panel, QStringLiteral("laZeit"), Vorbereitung, QColor(0, 0x80, 0),
                                  y + remainingLabel_->height() + 5);
        y += remainingLabel_->height() + elapsedLabel_->height() + 10;
    }
    bar_ = new QProgressBar(panel);
    bar_->setObjectName(QStringLiteral("pbTacho"));
    bar_->setTextVisible(false);
    bar_->setGeometry(14, y, 337, 15);
    bar_->setRange(0, max_);
    if (max_ > 0)
        bar_->setValue(position_);
    y += bar_->height() + 5;
    if (options_ & doCancel) {
        cancelButton_ = new QPushButton(QStringLiteral("Abbruch"), panel);
        cancelButton_->setObjectName(QStringLiteral("btnAbbruch"));
        cancelButton_->setGeometry(145, y + 5, 75, 25);
        cancelButton_->setVisible(cancelVisible_);
        // The click reaches the run that built the window, so that run's Cancelled() turns true,
        // not that of a run that joined later.
        connect(cancelButton_, &QPushButton::clicked, this, QuyGuard(this, &TQuyTacho::askCancel));
        y += cancelButton_->height() + 5;
    }
    if (options_ & doAutomatic) {
        // The timer is a child of the window and dies with it.
        timer_ = new QTimer(window);
        timer_->setInterval(interval_);
        connect(timer_, &QTimer::timeout, this, [this] {
            if (!bar_ || bar_->maximum() <= 0)
                return;
            // Steps from the minimum to the maximum and starts over, independent of the position.
            bar_->setValue(bar_->value() >= bar_->maximum() ? bar_->minimum() : bar_->value() + 1);
        });
        timer_->start();
    }
    window->setFixedSize(364, y + 9);
    panel->setGeometry(0, 0, 364, y + 9);
    if (QWidget* main = QuyMainForm())
        window->move(main->frameGeometry().center() - window->rect().center());

    if (options_ & doModal) {
        // Both must be remembered before the loop, since disabling a window takes the focus from
        // its controls.
        previousActive = QApplication::activeWindow();
        previousFocus = QApplication::focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Windows that were already disabled are not recorded, so tearDownWindow does not
            // enable what another part had locked.
            if (w != window && w->isVisible() && w->isEnabled()) {
                w->setEnabled(false);
                disabledWindows.append(w);
            }
        }
    }
    window->show();
}

void TQuyTacho::tearDownWindow()
{
    if (progressWindow)
        progressWindow->hide();
    // From here on SetPosition and SetMax skip the bar, which is deleted with the window below.
    bar_.clear();
    // Enabling comes before activating and focusing, because a disabled widget cannot take the
    // focus. Windows deleted during the run have become null and are skipped.
    for (const QPointer<QWidget>& w : std::as_const(disabledWindows)) {
        if (w)
            w->setEnabled(true);
    }
    disabledWindows.clear();
    if (previousActive)
        previousActive->activateWindow();
    if (previousFocus)
        previousFocus->setFocus();
    previousActive.clear();
    previousFocus.clear();
    // Deletes the child controls too, which turns the remaining control pointers of the run that
    // built the window to null.
    delete progressWindow.data();
}

void TQuyTacho::askCancel()
{
    // The operation's code is waiting in processEvents while the question is open, so it does not
    // advance until the user answers.
    if (!QuyAskYesNo(QStringLiteral("Soll die Verarbeitung wirklich abgebrochen werden ?")))
        return;
    cancelled_ = true;
    if (cancelButton_)
        cancelButton_->setEnabled(false);
}
