#include "base/command_line.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class CommandLine : public ::testing::Test
{
protected:
    void TearDown() override { resetCommandLineArguments(); }
    static void set(std::initializer_list<const char*> args)
    {
        QStringList list;
        for (const char* a : args)
            list += QString::fromUtf8(a);
        setCommandLineArguments(list);
    }
};

} // namespace

TEST_F(CommandLine, LastMatchingParameterGivesTheValue)
{
    set({"/systemdatum=01.02.2020", "/ADMIN= Geheim ", "/SYSTEMDATUM=03.04.2021"});
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/Systemdatum=")), QStringLiteral("03.04.2021"));
    EXPECT_EQ(QuyAdminOption(), QStringLiteral("Geheim"));
    EXPECT_EQ(QuyCmdLineValueUpper(QStringLiteral("/admin=")), QStringLiteral("GEHEIM"));
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/Kunde=")), QString());
    EXPECT_TRUE(QuyHasCmdLineSwitch(QStringLiteral("/SYSTEM")));
    EXPECT_FALSE(QuyHasCmdLineSwitch(QStringLiteral("/REORG")));
}

TEST_F(CommandLine, ReadsNumbersSwitchesAndTheDatabaseOption)
{
    set({"/bearb_id=12", "/Kita=x", "8x6", "/Datenbank=/srv/b.fdb", "Datenbank=/srv/a.fdb"});
    EXPECT_EQ(QuyCmdLineValueInt(QStringLiteral("/BEARB_ID=")), 12);
    EXPECT_EQ(QuyCmdLineValueInt(QStringLiteral("/Kita=")), 0);
    EXPECT_TRUE(QuyHas8X6Switch());
    EXPECT_EQ(QuyDatenbankOption(), QStringLiteral("/srv/a.fdb"));

    set({"/Datenbank=/srv/b.fdb"});
    EXPECT_EQ(QuyDatenbankOption(), QStringLiteral("/srv/b.fdb"));
    EXPECT_FALSE(QuyHas8X6Switch());
}

TEST_F(CommandLine, JoinsParametersQuotingThoseWithBlanks)
{
    set({"/Kunde=7", "/Datenbank=/home/a b/x.fdb"});
    EXPECT_EQ(QuyCommandLine(), QStringLiteral("/Kunde=7 \"/Datenbank=/home/a b/x.fdb\""));
    resetCommandLineArguments();
    // The test program's own parameters, without the program file.
    EXPECT_EQ(commandLineArguments(), QCoreApplication::arguments().mid(1));
}
