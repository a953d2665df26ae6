#pragma once

#include "confeditor/server_ping.h"
#include "framework/forms/zym_form.h"

class QPlainTextEdit;
class QPushButton;

namespace confeditor {

// "Server testen": pings the server four times once the window is shown, one line per answer,
// and enables "OK" when done.
class TfmPing : public TZymForm
{
    Q_OBJECT

public:
    explicit TfmPing(const PingTarget& target, QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Not closed while the pings run: they wait inside the window.
    bool ZymFormCloseQuery() override;

private:
    void pingen();

    PingTarget target_;
    bool started_ = false;
    QPlainTextEdit* mmPing;
    QPushButton* btnOk;
};

// Shows the ping window modally for the server ("host" or "host/port"); without a port in it
// the instance's port is used, else 3050.
void ServerPingen(const QString& server, const QString& instancePort);

} // namespace confeditor
