// The peer of the program's warm start: a minimal Qt Widgets program that attaches the same
// database and shows one window, then ends once the window has been drawn.
//   bench_min_window DATABASE
#include "base/fb/database.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

namespace {

// The window's content; its first paint ends the program, as the program's timed start ends
// once its start page has been drawn.
class Startseite : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
};

} // namespace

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
    window.setCentralWidget(new Startseite(QStringLiteral("Startseite"), &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
