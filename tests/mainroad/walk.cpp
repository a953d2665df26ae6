/*
 * Queues a scripted run of the program and plays it from single-shot timers. The builder calls
 * append operations to ops_, start() sets the first timer, and tick() hands the operation at
 * index_ to perform(), which moves index_ on and sets the next timer, or polls again while a wait
 * or pause is unfinished. step() must come before the other builder calls, because they copy the
 * number, name and time limit of the last operation. A failed wait, a failed check or a thrown
 * walk::Fault ends the process through fail().
 */
#include "tests/mainroad/walk.h"

#include "tests/mainroad/walk_gui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

// Used both as the interval for asking an unfinished wait or pause again and as the gap before the
// operation that follows a finished one.
constexpr int PollMs = 40;

// Pads to at least two digits, so 7 gives "07" and sorts before "10"; 123 stays "123".
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The caption of what the user looks at: the modal dialog, else the active window with its active
// MDI child.
QString activeCaption()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->windowTitle();
    QWidget* window = QApplication::activeWindow();
    // Without a window manager a window may be shown without being active.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!window && top->isVisible() && qobject_cast<QMainWindow*>(top))
            window = top;
    if (!window)
        return QString();
    QWidget* child = walk::activeChild();
    return child ? window->windowTitle().trimmed() + QStringLiteral(" - ") + child->windowTitle()
                 : window->windowTitle();
}

// The visible windows as object name, class and caption, a message box with its text.
QString shownWindows()
{
    QStringList shown;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QString line =
            QStringLiteral("%1%2 (%3) \"%4\"")
                .arg(window == modal ? QStringLiteral("modal ") : QString(), window->objectName(),
                     QLatin1String(window->metaObject()->className()), window->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(window))
            line += QStringLiteral(": ") + box->text().simplified();
        shown += line;
    }
    return shown.join(QStringLiteral(", "));
}

// Empty when the dialog in front lies wholly on the screen and over the middle of the window it
// belongs to (its parent's window, else the main window), as a user expects to find it.
QString misplaced()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->screen())
        return QString();
    const QRect frame = dialog->frameGeometry();
    const QString where = QStringLiteral("the dialog \"%1\" (%2) at %3,%4 %5x%6")
                              .arg(dialog->windowTitle(), dialog->objectName())
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height());
    // availableGeometry() leaves out the space the desktop keeps for panels, so a dialog that
    // reaches under a task bar is reported as well.
    if (!dialog->screen()->availableGeometry().contains(frame))
        return where + QStringLiteral(" is not wholly on the screen");
    QWidget* over =
        dialog->parentWidget() ? dialog->parentWidget()->window() : walk::window("am_Main");
    // With no visible window to compare with, the position counts as right.
    if (!over || over == dialog || !over->isVisible())
        return QString();
    const QRect outer = over->frameGeometry();
    // A quarter is cut from each side. For a window of 800x600 at 0,0 this leaves 400x300 at
    // 200,150, and the centre of the dialog's frame has to lie in that part.
    const QRect middle = outer.adjusted(outer.width() / 4, outer.height() / 4, -outer.width() / 4,
                                        -outer.height() / 4);
    return middle.contains(frame.center())
               ? QString()
               : where + QStringLiteral(" is not over the middle of %1").arg(over->objectName());
}

} // namespace

// The folder is made absolute here, so a later change of the working directory does not move the
// screenshots, and it ends in a slash so that file names can be appended directly. The report path
// is kept as given.
Walk::Walk(const QString& screens, const QString& report, QObject* parent)
    : QObject(parent), screens_(QDir(screens).absolutePath() + u'/'), report_(report)
{
}

void Walk::step(int number, const QString& name, int limitSeconds)
{
    // A wait that is ready at once. It gives the later builder calls a last operation to copy
    // from, and it has the position of an open dialog checked as the step begins.
    ops_.push_back({Kind::Wait, number, name, QStringLiteral("the step begins"), limitSeconds,
                    [] { return true; }});
}

void Walk::waitFor(const QString& what, std::function<bool()> ready)
{
    // A copy and not a reference, because push_back() may move the elements of ops_. back() needs
    // at least one operation, hence step() first.
    Op op = ops_.back();
    ops_.push_back({Kind::Wait, op.step, op.name, what, op.limitSeconds, std::move(ready)});
}

void Walk::act(const QString& what, std::function<void()> run)
{
    Op op = ops_.back();
    Op next{Kind::Act, op.step, op.name, what, op.limitSeconds};
    next.run = std::move(run);
    ops_.push_back(std::move(next));
}

void Walk::check(const QString& what, std::function<QString()> verify)
{
    Op op = ops_.back();
    Op next{Kind::Check, op.step, op.name, what, op.limitSeconds};
    next.verify = std::move(verify);
    ops_.push_back(std::move(next));
}

void Walk::shot(const QString& name)
{
    Op op = ops_.back();
    ops_.push_back({Kind::Shot, op.step, op.name, name, op.limitSeconds});
}

void Walk::pause(int ms)
{
    Op op = ops_.back();
    Op next{Kind::Pause, op.step, op.name, QStringLiteral("a pause"), op.limitSeconds};
    next.ms = ms;
    ops_.push_back(std::move(next));
}

void Walk::done(const QString& note)
{
    Op op = ops_.back();
    ops_.push_back({Kind::Done, op.step, op.name, note, op.limitSeconds});
}

void Walk::skipWhen(std::function<QString()> skipped)
{
    Op op = ops_.back();
    Op next{Kind::Skip, op.step, op.name, QString(), op.limitSeconds};
    // Shares the verify field with checks, but perform() reads a non-empty text here as the reason
    // to skip and not as a fault.
    next.verify = std::move(skipped);
    ops_.push_back(std::move(next));
}

void Walk::start()
{
    // Creates the folder with its missing parents, since saving a picture or opening index.txt
    // would not create it.
    QDir().mkpath(screens_);
    next(300);
}

int Walk::currentStep() const
{
    // Gives -1 when nothing is queued or the last operation is finished.
    return index_ < ops_.size() ? current().step : -1;
}

void Walk::next(int ms)
{
    // A new timer each time: a timer does not fire again while its own slot still runs, and an
    // action may stay inside a modal dialog's loop.
    QTimer::singleShot(ms, this, &Walk::tick);
}

void Walk::tick()
{
    if (index_ >= ops_.size())
        return;
    const Op& op = current();
    // The clock starts when the step number changes, so the limit covers the step as a whole and
    // not each operation. Neighbouring steps with the same number would share one clock and one
    // skip.
    if (op.step != stepSeen_) {
        stepSeen_ = op.step;
        stepClock_.start();
        skipping_ = false;
    }
    // Passes over one operation per tick until an operation with another step number clears
    // skipping_ above.
    if (skipping_) {
        ++index_;
        next(0);
        return;
    }
    // Tested before the operation is performed, so a step that is over its limit fails even if its
    // condition has just become true. A limit of 60 allows 60000 ms.
    if (stepClock_.elapsed() > op.limitSeconds * 1000LL) {
        saveShot(twoDigits(op.step) + QStringLiteral("-timeout.png"));
        fail(QStringLiteral("timed out after %1 s waiting for %2; shown: %3")
                 .arg(op.limitSeconds)
                 .arg(op.what, shownWindows()),
             3);
    }
    try {
        if (!perform(op))
            return;
    } catch (const walk::Fault& fault) {
        // perform() moves index_ on before it runs an action, and ticks inside a dialog may have
        // moved it further. If operation 5 throws when index_ is already 9, its address in ops_
        // gives 5 again, so fail() names the step that threw. This relies on ops_ not growing
        // while the walk runs.
        index_ = size_t(&op - ops_.data());
        saveShot(twoDigits(op.step) + u'-' + op.name + QStringLiteral(".png"));
        fail(op.what + QStringLiteral(": ") + QString::fromStdString(fault.what()));
    }
}

bool Walk::perform(const Op& op)
{
    switch (op.kind) {
    case Kind::Wait:
        if (!op.ready()) {
            next(PollMs);
            return false;
        }
        // Each wait that succeeds also checks where the dialog in front stands, so a badly placed
        // dialog fails the step without a check of its own.
        if (const QString fault = misplaced(); !fault.isEmpty()) {
            saveShot(twoDigits(op.step) + u'-' + op.name + QStringLiteral(".png"));
            fail(op.what + QStringLiteral(": ") + fault);
        }
        break;
    case Kind::Pause:
        // The first visit starts the clock and later visits only compare. A pause of 100 ms is
        // looked at after about 0, 40, 80 and 120 ms and ends at the last of these. Clearing
        // pausing_ then lets the next pause start its own clock.
        if (!pausing_) {
            pausing_ = true;
            pauseClock_.start();
        }
        if (pauseClock_.elapsed() < op.ms) {
            next(PollMs);
            return false;
        }
        pausing_ = false;
        break;
    case Kind::Check:
        if (const QString fault = op.verify(); !fault.isEmpty()) {
            saveShot(twoDigits(op.step) + u'-' + op.name + QStringLiteral(".png"));
            fail(op.what + QStringLiteral(": ") + fault);
        }
        break;
    case Kind::Shot: {
        // The picture is named after the shot and the index line after the step: step 3 "login"
        // with the shot "open" gives "03-open.png" under "03 login". The file name has to stay the
        // third field, where the screenshot check reads it.
        const QString file = twoDigits(op.step) + u'-' + op.what + QStringLiteral(".png");
        saveShot(file);
        QFile index(screens_ + QStringLiteral("index.txt"));
        if (index.open(QIODevice::Append | QIODevice::Text))
            index.write((twoDigits(op.step) + u' ' + op.name + u'\t' + activeCaption() + u'\t' +
                         file + u'\n')
                            .toUtf8());
        break;
    }
    case Kind::Done:
        report(QStringLiteral("ok      %1 %2%3")
                   .arg(twoDigits(op.step), op.name,
                        op.what.isEmpty() ? QString() : QStringLiteral(" (") + op.what + u')'));
        break;
    case Kind::Skip:
        if (const QString reason = op.verify(); !reason.isEmpty()) {
            report(QStringLiteral("SKIPPED %1 %2: %3").arg(twoDigits(op.step), op.name, reason));
            skipping_ = true;
        }
        break;
    case Kind::Act:
        break;
    }
    // Must happen before the action runs. A tick inside a dialog opened by the action would
    // otherwise find the same operation and run it again.
    ++index_;
    // The next operation is due before this one acts, so it runs inside a dialog this opens.
    next(PollMs);
    if (op.kind == Kind::Act)
        ops_[index_ - 1].run();
    return true;
}

void Walk::saveShot(const QString& fileName)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Window 0 stands for the whole screen, so the picture also shows dialogs and menus outside
    // the main window.
    const QPixmap shot = screen->grabWindow(0);
    shot.save(screens_ + fileName, "PNG");
}

void Walk::report(const QString& line)
{
    // Opened and closed for each line, so what was reported is in the file even when fail() ends
    // the process right after.
    QFile file(report_);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((line + u'\n').toUtf8());
    std::fprintf(stdout, "walk: %s\n", qPrintable(line));
    std::fflush(stdout);
}

void Walk::fail(const QString& reason, int exitCode)
{
    // Takes the step from index_, which must therefore point at an operation; the handler in
    // tick() sets it back for this reason.
    const Op& op = current();
    report(QStringLiteral("FAILED  %1 %2: %3").arg(twoDigits(op.step), op.name, reason));
    // _exit() runs no destructors and flushes no streams, so buffered output has to be written out
    // first.
    std::fflush(nullptr);
    // The program may sit in any dialog's loop; it ends here without waiting for one.
    ::_exit(exitCode);
}
