#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace vt::test {

// Answers the region question with the states queued for it and closes every other modal
// window at once, noting it: a case that opens an unexpected window fails instead of hanging.
class ModalWatchdog : public QObject
{
public:
    ModalWatchdog();

    // The next region question is answered with the state of this code ("HH").
    void answerRegion(const QString& code) { regions_.append(code); }
    const QStringList& unexpected() const { return unexpected_; }
    int regionAnswersLeft() const { return int(regions_.size()); }

private:
    void handle(QWidget* window);

    QStringList regions_;
    QStringList unexpected_;
    QTimer timer_;
};

} // namespace vt::test
