/*
 * Runs an operation behind a modal text box. The first show queues run() through a zero timer, so
 * the operation starts inside the event loop of exec(). From then until the operation has returned
 * or thrown, mayClose_ turns down each request to close.
 */
#include "framework/forms/modal_form.h"

#include "base/ui/qt_edge.h"
#include "base/ui/quy_application.h"
#include "framework/forms/window_message.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TModalForm::TModalForm(const QString& text, std::function<void()> operation)
    : QDialog(QuyMainForm(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      operation_(std::move(operation)), closeTimer_(new QTimer(this))
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("laText"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() + 4);
    label->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    resize(500, 50);
    // Repeats the close request should the first one get lost.
    closeTimer_->setInterval(6000);
    connect(closeTimer_, &QTimer::timeout, this, &QDialog::close);
}

void TModalForm::showEvent(QShowEvent* event)
try {
    QDialog::showEvent(event);
    if (!started_) {
        // Showing the box again does not run the operation a second time.
        started_ = true;
        mayClose_ = false;
        QTimer::singleShot(0, this, &TModalForm::run);
    }
} catch (...) {
    QuyShowCaught();
}

void TModalForm::run()
{
    // Lets pending paint events through, so the text is drawn before the operation blocks the
    // thread.
    QCoreApplication::processEvents();
    try {
        operation_();
    } catch (...) {
        // Caught here so that the lines below still unlock and close the box.
        QuyApplication::showException(std::current_exception());
    }
    mayClose_ = true;
    closeTimer_->start();
    close();
}

void TModalForm::closeEvent(QCloseEvent* event)
try {
    if (!mayClose_) {
        event->ignore();
        return;
    }
    closeTimer_->stop();
    QDialog::closeEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TModalForm::reject()
{
    // Escape arrives here without a close event, so the lock is needed in both places.
    if (mayClose_)
        QDialog::reject();
}

void QuyBitteWarten(const QString& text, const std::function<void()>& operation)
{
    TModalForm box(text, operation);
    box.exec();
    QCoreApplication::processEvents();
}
