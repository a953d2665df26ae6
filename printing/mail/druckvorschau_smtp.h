#pragma once

#include "framework/forms/d_form_f2.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Sending a preview by mail: over the program's own SMTP set-up after a small dialog when the
// settings ask for it, else through the desktop's mail program.

// The dialog asks for the recipient, subject and text and sends the file; the recipient used
// last is offered again when the preview brings none.
class Tam_DruckvorschauSMTP : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_DruckvorschauSMTP(QWidget* owner = nullptr);

    // True when the mail was sent.
    bool Execute(const QString& address, const QString& subject, const QString& file,
                 const QString& text);
    bool Send(const QString& file);

protected:
    bool ZymFormCloseQuery() override;

private:
    QLineEdit* ed_SendTo;
    QLineEdit* ed_Subject;
    QPlainTextEdit* ed_Body;
    QLabel* la_From;
};

Tam_DruckvorschauSMTP* am_DruckvorschauSMTP();

// True when the mail went out or was handed to the desktop's mail program.
bool SendPreviewByMail(const QString& name, const QString& address, const QString& subject,
                       const QString& file, const QString& text);
