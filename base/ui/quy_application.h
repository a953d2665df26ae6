#pragma once

#include <QApplication>
#include <exception>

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

    // Shows the exception as the application shows what escapes a handler.
    static void showException(std::exception_ptr error);
};
