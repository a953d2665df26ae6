// The configuration editor: edits and tests the connection file of the main program. With the
// switch "-i" (or "/i") it writes the default connection file of its defaults file and ends
// without a window, as an installation does.
#include "base/developer_flag.h"
#include "base/errors.h"
#include "base/ui/quy_application.h"
#include "base/ui/ui_layout.h"
#include "confeditor/am_main.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

bool hasInstallSwitch(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.compare(u"-i", Qt::CaseInsensitive) == 0 ||
            argument.compare(u"/i", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// No window: the error goes to the caller's terminal or log.
int writeDefaultFile(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        confeditor::TfmMain::ErstellenDefaultDefDatei();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (hasInstallSwitch(argc, argv))
        return writeDefaultFile(argc, argv);

    QuyApplication app(argc, argv);
    QuyInitSystem();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Datenbank-Setup"));
    confeditor::Tam_Main window;
    try {
        window.EnsureCreated();
    } catch (...) {
        QuyApplication::showException(std::current_exception());
        return 1;
    }
    // In the middle of the screen rather than wherever the window manager puts a new window.
    window.adjustSize();
    QuyCentreOver(&window, nullptr);
    window.show();
    return app.exec();
}
