// The peer of the program's warm start: a minimal Qt Widgets program that attaches the same
// database and shows one window, then ends.
//   bench_min_window DATABASE
#include "base/fb/database.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fb::ConnectionParams params;
    params.database = app.arguments().value(1);
    fb::Database db;
    try {
        db.attach(params);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Startseite"), &window));
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
