/*
 * Tests in a modal window whether a server accepts connections and reports each try as a line of
 * text. ServerPingen turns the entered server and the instance port into a target, the first show
 * event queues pingen, and pingen resolves the host and runs the tries one after another on the
 * GUI thread. The enabled state of btnOk doubles as the mark that the run is over: the close query
 * reads it, so it has to be set last.
 */
#include "confeditor/fm_ping.h"

#include "base/text/delphi_format.h"
#include "base/ui/qt_edge.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace confeditor {

namespace {

constexpr int Tries = 4;
constexpr int TimeoutMs = 1000;

} // namespace

TfmPing::TfmPing(const PingTarget& target, QWidget* owner) : TZymForm(owner), target_(target)
{
    setWindowTitle(QStringLiteral("Server testen"));
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    mmPing = new QPlainTextEdit;
    mmPing->setObjectName(QStringLiteral("mmPing"));
    mmPing->setReadOnly(true);
    mmPing->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnOk = new QPushButton(QStringLiteral("OK"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);
    layout->addWidget(mmPing);
    layout->addWidget(btnOk, 0, Qt::AlignHCenter);
    connect(btnOk, &QPushButton::clicked, this,
            QuyGuard([this] { SetModalResult(ModalResult::OK); }));
    resize(360, 220);
}

void TfmPing::showEvent(QShowEvent* event)
try {
    TZymForm::showEvent(event);
    // A window can be shown more than once, for example after being hidden; the flag keeps it to
    // one run.
    if (!started_) {
        started_ = true;
        // The zero timer starts pingen from the event loop, after this handler has returned.
        // Called directly, its waits would hold up the show event itself.
        QTimer::singleShot(0, this, QuyGuard(this, &TfmPing::pingen));
    }
} catch (...) {
    QuyShowCaught();
}

bool TfmPing::ZymFormCloseQuery()
{
    return btnOk->isEnabled();
}

void TfmPing::pingen()
{
    // Lets the empty window paint before the name lookup, which can take seconds.
    QCoreApplication::processEvents();
    const QHostAddress address = ResolvePingHost(target_.host);
    if (address.isNull()) {
        mmPing->appendPlainText(QStringLiteral("Server nicht gefunden"));
    } else {
        for (int i = 0; i < Tries; ++i) {
            const int ms = PingOnce(address, target_.port, TimeoutMs);
            // The measured time is cut to whole milliseconds, so one is added to get an upper
            // bound: 12.7 ms is measured as 12 and shown as "<= 13 ms".
            mmPing->appendPlainText(
                ms < 0 ? QStringLiteral("Server antwortet nicht")
                       : QuyFormat(QStringLiteral("Antwortzeit <= %d ms"), {ms + 1}));
            QCoreApplication::processEvents();
        }
    }
    // Reached after a failed lookup too; otherwise the window could not be closed.
    btnOk->setEnabled(true);
}

void ServerPingen(const QString& server, const QString& instancePort)
{
    TfmPing ping(PingTargetOf(server, instancePort));
    ping.ShowModal();
}

} // namespace confeditor
