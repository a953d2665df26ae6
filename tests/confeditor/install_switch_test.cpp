/*
 * Runs the built editor program as a separate process and checks its install switch by exit code,
 * error output and the connection file it leaves. SetUp() copies the program into the temporary
 * folder, and run() starts that copy and keeps its error text for the failure messages.
 */
#include "tests/confeditor/editor_fixture.h"

#include <QFileInfo>
#include <QProcess>

namespace vt::test {
namespace {

// The program copied into the temporary program folder, run there without a display.
class InstallSwitch : public EditorFolder
{
protected:
    void SetUp() override
    {
        EditorFolder::SetUp();
        program = dir.file(QStringLiteral("Vaxo_RUZiriRodoru"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VT_EDITOR_PROGRAM), program));
    }

    int run(const QString& option)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a program that tried to open a window would fail, so exit code 0
        // shows that none was needed.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program, {option});
        EXPECT_TRUE(process.waitForFinished(30000));
        errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
        // A crash gives -1 and so cannot pass for the expected 0 or 1.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString program;
    QString errorOutput;
};

TEST_F(InstallSwitch, WritesTheDefaultFileWithoutAWindow)
{
    writeDefaults(R"(<Default SERVER="dbhost" DATABASE="daten/kita.fdb" USER_NAME="kasse"/>)");
    EXPECT_EQ(run(QStringLiteral("-i")), 0) << qPrintable(errorOutput);
    // The relative DATABASE value is completed with the program's folder.
    EXPECT_EQ(confLines().mid(0, 3),
              (QStringList{"SERVER=dbhost", "DATABASE=" + dir.path() + "daten/kita.fdb",
                           "USER_NAME=kasse"}));

    // Without its defaults file the program says why and writes nothing.
    QFile::remove(confFile());
    QFile::remove(dir.file(QStringLiteral("ZymRUZiriRodoru.dat")));
    EXPECT_EQ(run(QStringLiteral("/I")), 1);
    EXPECT_TRUE(errorOutput.contains(u"ZymRUZiriRodoru.dat")) << qPrintable(errorOutput);
    EXPECT_FALSE(QFileInfo::exists(confFile()));
}

} // namespace
} // namespace vt::test
