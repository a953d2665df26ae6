#pragma once

#include <QString>
#include <QStringList>

// "major.minor.release.build" of a program file; empty when the file carries no version. Only
// the running program has one here: its application version.
QString GetFileVersionText(const QString& fileName);
// Takes the leading number off a dotted version text ("5.2.1" gives 5 and leaves "2.1"); a part
// that is not a number counts 0.
int NextVersionNumber(QString& version);
// 1 when a is the lower version, -1 when the higher, 0 when equal or when one runs out first
// ("5.2" and "5.2.0" are equal).
int CompareVersion(const QString& a, const QString& b);

// The IPv4 addresses of the interfaces that are up, in dotted form, without loopback addresses;
// false when the system does not list its interfaces.
bool GetLocalIPList(QStringList& list);

// The process runs with a narrower word size than the system offers.
bool IsWow64();
// The system is a 64-bit one.
bool Is64BitWindows();

// The index of text in the list, added first when absent.
int AddUnique(QStringList& list, const QString& text, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
void RemoveString(QStringList& list, const QString& text,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);

QString QuyNewGuidStr();
QString QuyWindowsUserName();
QString QuyComputerName();
// There is no 32-bit emulation to detect here: always false.
bool IsWindows64();
// The name and kernel version of the operating system.
QString QuyWindowsVersionText();
// The session runs over a remote connection (SSH, remote desktop).
bool QuyIsRemoteSession();
QString QuyLocalHostName();
