#pragma once

#include <QString>
#include <QStringList>

// Starting files, folders, programs and mail. A program file is started with an argument list,
// never through a shell command line; documents, folders and addresses go to the desktop's
// handler for them.

// Opens the file (a program is started with the parameters in the folder); the classic shell
// result codes decide success; a failure shows the error text when asked.
bool QuyShellOpen(const QString& file, const QStringList& parameters, bool showErrors,
                  const QString& folder);
// QuyShellOpen once the main window exists; before that an internal-error information.
bool QuyDateiStarten(const QString& file, const QStringList& parameters, const QString& folder,
                     bool showErrors);
bool QuyStartFile(const QString& file, bool showErrors);
QString QuyShellExecuteErrorText(quint32 code);
// Opens a new mail to the address in the desktop's mail program.
bool QuyMailTo(const QString& address);
// Opens the program's HTML help (program name + ".html" beside the program) at the topic of the
// context, or its start for 0; without it the missing-file message.
void QuyShowHelp(int helpContext);
