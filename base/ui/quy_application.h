#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object of both programs: whatever an event handler lets escape is shown as an
// error box instead of ending the program; a silent abort ends the action without a message.
// It installs the desktop front end: message boxes, clipboard and busy cursor.
class QuyApplication : public QApplication
{
    Q_OBJECT

public:
    QuyApplication(int& argc, char** argv);
    ~QuyApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // A run nobody watches (/HALT, a platform without a screen) answers every box and modal
    // window at once and logs it; set at construction, switched off by tests that answer
    // themselves.
    void setUnattended(bool on);

    // Shows the exception as the application shows what escapes a handler; nothing for one
    // the user has seen already.
    static void showException(std::exception_ptr error);
    // Runs the program's body; whatever it lets escape is shown and gives exit code 1, so no
    // exception ever reaches std::terminate.
    static int runGuarded(const std::function<int()>& body);

private:
    QObject* unattendedWindows_ = nullptr;
};
