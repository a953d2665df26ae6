/*
 * Checks version comparison, the local address list, and small helpers for string lists, labels
 * and system facts. Several helpers change the variable passed to them, so the tests look at that
 * variable as well as at the result.
 */
#include "base/system_info.h"
#include "base/ui/ui_layout.h"

#include <QCheckBox>
#include <QLabel>
#include <QNetworkInterface>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SystemInfo, ComparesVersionsNumberByNumber)
{
    struct Case
    {
        const char* a;
        const char* b;
        int result;
    };
    // 1 means that b is newer, -1 that a is. 5.10 beats 5.9 because 10 > 9 as numbers. The
    // comparison stops when one text runs out, so 1.2 equals 1.2.5; x counts as 0, so x.3 against
    // 0.2 is decided by 3 > 2.
    const Case cases[] = {
        {"5.2.2536", "5.2.2540", 1}, {"5.10", "5.9", -1}, {"5.2", "5.2.0", 0}, {"1.2", "1.2.5", 0},
        {"5.2", "5.2", 0},           {"x.3", "0.2", -1},  {"", "1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersion(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.result)
            << c.a << " " << c.b;

    QString version = QStringLiteral("12.x.3");
    // Each call cuts the first part and its dot off the variable: 12.x.3 becomes x.3, then 3.
    EXPECT_EQ(NextVersionNumber(version), 12);
    EXPECT_EQ(NextVersionNumber(version), 0);
    EXPECT_EQ(version, QStringLiteral("3"));
    version = QStringLiteral(".7");
    EXPECT_EQ(NextVersionNumber(version), 0);
    EXPECT_TRUE(version.isEmpty());
}

// The addresses come from the system without Qt Network; they are the ones it would list.
TEST(SystemInfo, LocalAddressesAreThoseOfQtNetwork)
{
    QStringList expected;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            expected.append(address.toString());
    QStringList addresses;
    ASSERT_TRUE(GetLocalIPList(addresses));
    EXPECT_EQ(addresses, expected);
}

TEST(SystemInfo, StringListsLabelsAndHost)
{
    QStringList list{QStringLiteral("Anna")};
    // The result is the index of the entry, found without regard to case; ANNA is not added beside
    // Anna.
    EXPECT_EQ(AddUnique(list, QStringLiteral("ANNA")), 0);
    EXPECT_EQ(AddUnique(list, QStringLiteral("Berta")), 1);
    RemoveString(list, QStringLiteral("anna"));
    EXPECT_EQ(list, QStringList{QStringLiteral("Berta")});

    QWidget parent;
    auto* box = new QCheckBox(&parent);
    auto* bound = new QLabel(&parent);
    auto* other = new QLabel(&parent);
    // The buddy ties the label to the box. The other label shares the parent but has no buddy, so
    // it stays enabled.
    bound->setBuddy(box);
    EnableWithLabel(box, false);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(bound->isEnabled());
    EXPECT_TRUE(other->isEnabled());

    // The entry "old" must be gone afterwards: the list is replaced, not extended.
    QStringList addresses{QStringLiteral("old")};
    EXPECT_TRUE(GetLocalIPList(addresses));
    for (const QString& a : addresses)
        EXPECT_FALSE(a.startsWith(QLatin1String("127.")) || a == QLatin1String("old"));
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/etc/hostname")), QString());
#if defined(__x86_64__) || defined(__aarch64__)
    EXPECT_TRUE(Is64BitWindows());
    EXPECT_FALSE(IsWow64());
#endif
}
