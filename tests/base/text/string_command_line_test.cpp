/*
 * Checks how program parameters are looked up and how passwords are taken out of them. The tests
 * either install a parameter list directly through set() or pass a C-style argument array to
 * QuyTakeSecretArguments, and then ask for values by option name. The list is shared by the whole
 * process, so the fixture resets it after each test. Standard input and the environment serve as
 * further password sources and are put back by the tests that change them.
 */
#include "base/command_line.h"
#include "base/secret_arguments.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

class CommandLine : public ::testing::Test
{
protected:
    void TearDown() override { resetCommandLineArguments(); }
    // Replaces the whole list, so a second call within a test starts afresh.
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
    // Option names ignore case, and the later of two matches wins.
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/Systemdatum=")), QStringLiteral("03.04.2021"));
    EXPECT_EQ(QuyAdminOption(), QStringLiteral("Geheim"));
    EXPECT_EQ(QuyCmdLineValueUpper(QStringLiteral("/admin=")), QStringLiteral("GEHEIM"));
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/Kunde=")), QString());
    // A prefix is enough: "/SYSTEM" is found in "/systemdatum=...".
    EXPECT_TRUE(QuyHasCmdLineSwitch(QStringLiteral("/SYSTEM")));
    EXPECT_FALSE(QuyHasCmdLineSwitch(QStringLiteral("/REORG")));
}

TEST_F(CommandLine, ReadsNumbersSwitchesAndTheDatabaseOption)
{
    set({"/bearb_id=12", "/Kita=x", "8x6", "/Datenbank=/srv/b.fdb", "Datenbank=/srv/a.fdb"});
    EXPECT_EQ(QuyCmdLineValueInt(QStringLiteral("/BEARB_ID=")), 12);
    // A value that is no number reads as 0.
    EXPECT_EQ(QuyCmdLineValueInt(QStringLiteral("/Kita=")), 0);
    EXPECT_TRUE(QuyHas8X6Switch());
    // The option is accepted with and without the slash; here the spelling without it supplies the
    // value.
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

namespace {

// Arguments laid out as the system hands them to a program: one block, each ended by a NUL.
struct ArgumentBlock
{
    explicit ArgumentBlock(std::initializer_list<const char*> args)
    {
        // The block must be complete before pointers into it are taken, because appending may move
        // its memory. For the same reason it must not grow later.
        for (const char* a : args)
            block += QByteArray(a) + '\0';
        // Steps from one NUL to the next: "Quy_Qiv" has 7 characters, so the second argument
        // starts at offset 8.
        for (qsizetype offset = 0; offset < block.size();
             offset += qstrlen(block.data() + offset) + 1)
            argv.push_back(block.data() + offset);
    }
    int argc() const { return int(argv.size()); }

    QByteArray block;
    std::vector<char*> argv;
};

} // namespace

TEST_F(CommandLine, PasswordsAreKeptForTheOptionsAndWipedFromTheArgumentMemory)
{
    ArgumentBlock args{"Quy_Qiv", "/passwort=geheim", "/Kunde=x", "/ADMIN= Chef 1",
                       "/BEARBEITER=Anna"};
    // Also installs the parameters for the lookups below; set() is not called here.
    QuyTakeSecretArguments(args.argc(), args.argv.data());

    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/PASSWORT=")), QStringLiteral("geheim"));
    EXPECT_EQ(QuyAdminOption(), QStringLiteral("Chef 1"));
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/Kunde=")), QStringLiteral("x"));
    // Searches the whole block, including bytes behind a NUL that argv would no longer show.
    EXPECT_FALSE(args.block.contains("geheim"));
    EXPECT_FALSE(args.block.contains("Chef"));
    // The option name stays in place and only the value is gone; options without a password keep
    // theirs.
    EXPECT_EQ(QByteArray(args.argv[1]), "/passwort=");
    EXPECT_EQ(QByteArray(args.argv[3]), "/ADMIN=");
    EXPECT_EQ(QByteArray(args.argv[4]), "/BEARBEITER=Anna");
}

TEST_F(CommandLine, APasswordOfMinusIsReadFromStandardInput)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Kept so that the real standard input can be put back after the call.
    const int savedStdin = ::dup(STDIN_FILENO);
    ::dup2(pipeEnds[0], STDIN_FILENO);
    // The 16 bytes fit into the pipe's buffer, so writing does not wait for a reader. Closing the
    // write end afterwards lets the reader see the end of input.
    ASSERT_EQ(::write(pipeEnds[1], "Sommer 24\r\nRest\n", 16), 16);
    ::close(pipeEnds[1]);

    ArgumentBlock args{"Quy_Qiv", "/PASSWORT=-", "/BEARBEITER=Anna"};
    QuyTakeSecretArguments(args.argc(), args.argv.data());
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    ::close(pipeEnds[0]);

    // Only the first line counts, without its CR and LF; the blank inside stays.
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/PASSWORT=")), QStringLiteral("Sommer 24"));
    EXPECT_EQ(QuyCmdLineValue(QStringLiteral("/BEARBEITER=")), QStringLiteral("Anna"));
}

TEST_F(CommandLine, TheAdministratorPasswordMayComeFromTheEnvironment)
{
    qputenv("VAXO_ADMIN_PASSWORT", "Chef");
    set({"/Kunde=x"});
    EXPECT_EQ(QuyAdminOption(), QStringLiteral("Chef"));
    set({"/ADMIN=Anders"});
    // A parameter takes precedence over the environment variable.
    EXPECT_EQ(QuyAdminOption(), QStringLiteral("Anders"));
    // The environment outlives the test, so the variable must go before others ask for the option.
    qunsetenv("VAXO_ADMIN_PASSWORT");
    set({"/Kunde=x"});
    EXPECT_EQ(QuyAdminOption(), QString());
}
