#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// The walk through the program: a list of steps, each a row of waits, actions and checks that
// run one after the other from short timers, so they go on inside every modal dialog the program
// opens. Nothing blocks: an action that opens a modal dialog returns when the dialog closes, while
// the walk drives that dialog from its next timers. Each step has a time limit; on expiry the walk
// saves NN-timeout.png, reports what it waited for and ends the program with exit code 3. A failed
// check saves the step's screenshot and ends the program with exit code 2.
class Walk : public QObject
{
    Q_OBJECT

public:
    // The screenshots and index.txt go into screens; the report lines are appended to report.
    Walk(const QString& screens, const QString& report, QObject* parent = nullptr);

    // A new step numbered number with its time limit; the later calls add to it.
    void step(int number, const QString& name, int limitSeconds = 60);
    // Waits until ready returns true.
    void waitFor(const QString& what, std::function<bool()> ready);
    // Runs act once; it may open a modal dialog and return only when that closes.
    void act(const QString& what, std::function<void()> act);
    // Runs the check; a non-empty text is the fault and fails the step.
    void check(const QString& what, std::function<QString()> check);
    // Saves the whole screen as NN-<name>.png and lists it in index.txt with the caption of the
    // active window.
    void shot(const QString& name);
    // Lets the program run for ms milliseconds (a repaint, a posted jump).
    void pause(int ms);
    // Marks the step passed in the report.
    void done(const QString& note = QString());
    // When skipped() returns a reason, the step is reported as skipped with it and its remaining
    // operations are left out; an empty reason goes on.
    void skipWhen(std::function<QString()> skipped);

    // Starts the walk once the event loop runs.
    void start();

    // Ends the program at once with the fault of the current step.
    [[noreturn]] void fail(const QString& reason, int exitCode = 2);

    int currentStep() const;

private:
    enum class Kind
    {
        Wait,
        Act,
        Check,
        Shot,
        Pause,
        Done,
        Skip
    };
    struct Op
    {
        Kind kind;
        int step;
        QString name;
        QString what;
        int limitSeconds;
        std::function<bool()> ready;
        std::function<void()> run;
        std::function<QString()> verify;
        int ms = 0;
    };

    void tick();
    // Runs the operation; false while it waits. A control a user could not use throws.
    bool perform(const Op& op);
    void next(int ms);
    void saveShot(const QString& fileName);
    void report(const QString& line);
    const Op& current() const { return ops_[index_]; }

    QString screens_;
    QString report_;
    std::vector<Op> ops_;
    size_t index_ = 0;
    int stepSeen_ = -1;
    QElapsedTimer stepClock_;
    QElapsedTimer pauseClock_;
    bool pausing_ = false;
    bool skipping_ = false;
};
