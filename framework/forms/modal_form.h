#pragma once

#include <QDialog>
#include <functional>

class QTimer;

// The wait box: one line of text shown modally while an operation without progress runs.
class TModalForm : public QDialog
{
    Q_OBJECT

public:
    TModalForm(const QString& text, std::function<void()> operation);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void run();

    std::function<void()> operation_;
    QTimer* closeTimer_;
    bool mayClose_ = true;
    bool started_ = false;
};

// Shows the wait box with the text and runs the operation while it is shown; returns when the
// box has closed. An error of the operation is shown as the application shows escaped errors,
// and the box closes all the same.
void QuyBitteWarten(const QString& text, const std::function<void()>& operation);
