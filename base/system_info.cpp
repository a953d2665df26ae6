/*
 * Answers questions about the machine, the session and the program's version, and offers small
 * helpers for string lists. The functions keep no state between calls. The version functions build
 * on one another: NextVersionNumber eats one part of the text per call, and both
 * GetFileVersionText and CompareVersion call it until they have what they need.
 */
#include "base/system_info.h"

#include "base/text/string_numbers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

QString GetFileVersionText(const QString& fileName)
{
    const QFileInfo file(fileName);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString version = QCoreApplication::applicationVersion();
    // Canonical paths are compared, so a symbolic link to the program counts as the program
    // itself.
    if (version.isEmpty() || !file.exists() ||
        file.canonicalFilePath() != program.canonicalFilePath())
        return QString();
    QString rest = version;
    int parts[4] = {};
    for (int& part : parts)
        part = NextVersionNumber(rest);
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

int NextVersionNumber(QString& version)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    // Without a dot, or with one in first place, the whole text is the last part. Clearing it lets
    // the loop in CompareVersion end.
    if (dot <= 0) {
        const int number = QuyTryStrToInt(version).value_or(0);
        version.clear();
        return number;
    }
    const int number = QuyTryStrToInt(QStringView(version).left(dot)).value_or(0);
    version.remove(0, dot + 1);
    return number;
}

int CompareVersion(const QString& a, const QString& b)
{
    if (a == b)
        return 0;
    QString restA = a;
    QString restB = b;
    // Compares numbers, not text: "5.2" against "5.10" meets 5 and 5, then 2 and 10, and gives 1.
    while (!restA.isEmpty() && !restB.isEmpty()) {
        const int numberA = NextVersionNumber(restA);
        const int numberB = NextVersionNumber(restB);
        if (numberA != numberB)
            return numberA < numberB ? 1 : -1;
    }
    return 0;
}

bool GetLocalIPList(QStringList& list)
{
    list.clear();
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface can come without an address, so the null test must stand before the family
        // is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        // Loopback is the whole 127 network; ntohl puts that byte on top whatever the machine's
        // byte order.
        if ((ntohl(address.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address, text, sizeof text))
            list.append(QString::fromLatin1(text));
    }
    ::freeifaddrs(interfaces);
    return true;
}

bool IsWow64()
{
    return QSysInfo::WordSize < 64 && Is64BitWindows();
}

bool Is64BitWindows()
{
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
}

namespace {

qsizetype indexOf(const QStringList& list, const QString& text, Qt::CaseSensitivity cs)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, cs) == 0)
            return i;
    }
    return -1;
}

} // namespace

int AddUnique(QStringList& list, const QString& text, Qt::CaseSensitivity cs)
{
    const qsizetype index = indexOf(list, text, cs);
    // The entry in the list keeps its spelling: with the default setting, adding "abc" where "ABC"
    // stands returns the index of "ABC".
    if (index >= 0)
        return int(index);
    list.append(text);
    return int(list.size() - 1);
}

void RemoveString(QStringList& list, const QString& text, Qt::CaseSensitivity cs)
{
    // Only the first match goes; a further one stays in the list.
    const qsizetype index = indexOf(list, text, cs);
    if (index >= 0)
        list.removeAt(index);
}

QString QuyNewGuidStr()
{
    const QUuid guid = QUuid::createUuid();
    return guid.isNull() ? QString() : guid.toString(QUuid::WithBraces).toUpper();
}

QString QuyWindowsUserName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty()) {
        // USER can be unset, so the account database then answers for the real user id.
        if (const passwd* entry = ::getpwuid(::getuid()))
            name = QString::fromLocal8Bit(entry->pw_name);
    }
    return name.left(99);
}

QString QuyComputerName()
{
    return QSysInfo::machineHostName();
}

bool IsWindows64()
{
    return false;
}

QString QuyWindowsVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" Kernel ") + QSysInfo::kernelVersion();
}

bool QuyIsRemoteSession()
{
    return qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("SSH_CLIENT") ||
           qEnvironmentVariableIsSet("XRDP_SESSION");
}

QString QuyLocalHostName()
{
    return QStringLiteral("localhost");
}
