#pragma once

#include <QString>
#include <QStringList>

// Hands a mail to the desktop's mail program (xdg-email) with recipient, subject, text and
// attachments; the user sends it from there.

// A recipient written as "Name <address>" without a separate name is split; "," and ";" in the
// name become blanks. At most the first ten attachments go along. False, after an error box, when
// the mail program could not be started or reported a failure.
bool ZymMAPISendMail(const QString& name, const QString& address, const QString& subject,
                     const QStringList& attachments, const QString& text);

// The folder for files handed to the mail program: a folder of its own in the program's private
// temporary folder, mode 0700, removed when the program ends.
QString QuyMailAttachmentFolder();
