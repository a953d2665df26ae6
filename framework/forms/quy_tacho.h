#pragma once

#include <QElapsedTimer>
#include <QFlags>
#include <QObject>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

// Progress of a long operation in a small shared window: a caption that turns into
// "position / maximum = percent", elapsed and remaining time, a bar and a cancel button that asks
// first. A run started while another is shown opens no second window and stays silent. Every
// step processes pending events, so the program stays responsive.
class TQuyTacho : public QObject
{
    Q_OBJECT

public:
    enum Option
    {
        doCancel = 1,
        doLabel = 2,
        doModal = 4,
        doSmooth = 8,
        doAutomatic = 16,
        doZeit = 32
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit TQuyTacho(QObject* owner = nullptr);
    ~TQuyTacho() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Options GetOptions() const { return options_; }
    // Ignored while the window is shown.
    void SetOptions(Options options);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    // 0 makes the bar run without end.
    int Max() const { return max_; }
    void SetMax(int max);
    int Position() const { return position_; }
    void SetPosition(int position);
    QString FormCaption() const { return formCaption_; }
    // Ignored while runs are nested.
    void SetFormCaption(const QString& caption);

    bool Active() const { return active_; }
    // The user confirmed the cancel of the current run.
    bool Cancelled() const { return cancelled_; }

    void Start(const QString& title, int max);
    void StartDefault(int max);
    void StartRun(const QString& name, int max, bool cancelable);
    void StartWait(int max, bool cancelable);
    void StartWaitOpen(bool cancelable);
    void StartMarquee(const QString& name);
    void Step() { StepBy(1); }
    void StepCaption(const QString& title);
    void StepBy(int n);
    // Ends the run; with report it tells how the run ended and how long it took.
    void Finish(bool report);
    void Hide() { SetActive(false); }
    void SetCancelVisible(bool visible);

    // The shared progress window while one is open.
    static QWidget* ProgressWindow();

private:
    void SetActive(bool on);
    void buildWindow();
    void tearDownWindow();
    void askCancel();
    void refreshCounter();
    void refreshTimes();

    QString caption_;
    Options options_ = Options(doCancel | doLabel | doModal | doSmooth | doZeit);
    int interval_ = 1000;
    int max_ = 100;
    int position_ = 0;
    QString formCaption_;
    QString runName_;
    bool active_ = false;
    bool cancelled_ = false;
    bool cancelVisible_ = true;
    QElapsedTimer shown_;
    QElapsedTimer started_;
    QElapsedTimer lastTimeRefresh_;

    QPointer<QLabel> captionLabel_;
    QPointer<QLabel> remainingLabel_;
    QPointer<QLabel> elapsedLabel_;
    QPointer<QProgressBar> bar_;
    QPointer<QPushButton> cancelButton_;
    QPointer<QTimer> timer_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TQuyTacho::Options)
