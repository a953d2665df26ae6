/*
 * Moves the command line into the option store and then blanks the password values in the original
 * argument memory. The order matters: the texts are copied into QStrings and handed to
 * setCommandLineArguments first, because after the wipe argv holds only the names of those
 * options.
 */
#include "base/secret_arguments.h"

#include "base/command_line.h"
#include "base/text/string_utils.h"

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* const SecretOptions[] = {"/PASSWORT=", "/ADMIN="};
const QString PasswortOption = QStringLiteral("/PASSWORT=");

// One line of standard input without its line end; on a terminal without echo.
QByteArray readLine()
{
    termios saved = {};
    // Piped input is no terminal, so it gets neither the prompt nor the echo switching.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= tcflag_t(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        const char prompt[] = "Passwort: ";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, prompt, sizeof prompt - 1);
    }
    QByteArray line;
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    // A line ending in CR LF must not leave the CR in the password.
    if (line.endsWith('\r'))
        line.chop(1);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, "\n", 1);
    }
    return line;
}

} // namespace

void QuyTakeSecretArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        QString argument = QString::fromLocal8Bit(argv[i]);
        if (QuyUpperCase(argument).startsWith(PasswortOption) &&
            argument.mid(PasswortOption.size()).trimmed() == u"-")
            argument = PasswortOption + QString::fromLocal8Bit(readLine());
        arguments += argument;
    }
    setCommandLineArguments(arguments);

    for (int i = 1; i < argc; ++i) {
        for (const char* option : SecretOptions) {
            const size_t length = std::strlen(option);
            // The option name stays and only its value turns to zero bytes: "/ADMIN=abc" becomes
            // "/ADMIN=".
            if (::strncasecmp(argv[i], option, length) == 0)
                std::memset(argv[i] + length, 0, std::strlen(argv[i] + length));
        }
    }
}
