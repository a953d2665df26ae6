// Measures the program and the access layer against their peers and prints the ratios, one line
// per comparison: median, minimum and maximum of the per-run ratios (this side / peer). Each run
// is one whole process; the two sides take turns, so that a drifting machine hits both alike.
//   bench_ratios [--runs N] [--rows ROWS] [--only NAME]
// The output format is fixed, so that runs can be compared line by line.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A run that takes longer than this is stuck (a question nobody answers): it is killed and the
// benchmark ends.
constexpr unsigned TimeoutSeconds = 120;
volatile pid_t runningChild = 0;

void killStuckChild(int)
{
    if (runningChild > 0)
        kill(runningChild, SIGKILL);
}

struct Run
{
    double wall = 0; // seconds
    long peakKb = 0;
};

struct Command
{
    QStringList args;
    QString stdinFile; // empty: /dev/null
};

// Runs one process with its output thrown away; ends the benchmark when it fails.
Run runProcess(const Command& command, const QProcessEnvironment& environment)
{
    std::vector<QByteArray> argBytes;
    for (const QString& a : command.args)
        argBytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& e : environment.toStringList())
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray input = command.stdinFile.isEmpty() ? QByteArray("/dev/null")
                                                         : QFile::encodeName(command.stdinFile);
    posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    runningChild = pid;
    signal(SIGALRM, killStuckChild);
    alarm(TimeoutSeconds);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    alarm(0);
    runningChild = 0;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, qPrintable(command.args.join(u' ')));
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

struct Ratios
{
    double median, min, max;
};

Ratios summarize(std::vector<double> ratios)
{
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    return {median, ratios.front(), ratios.back()};
}

void printLine(const char* name, double goal, const Ratios& r)
{
    std::printf("%-22s %6.2f %7.2f %7.2f %7.2f\n", name, goal, r.median, r.min, r.max);
    std::fflush(stdout);
}

class Bench
{
public:
    Bench(int runs, int rows, QString only) : runs_(runs), rows_(rows), only_(std::move(only))
    {
        const QString here = QCoreApplication::applicationDirPath();
        program_ = QDir::cleanPath(here + QStringLiteral("/../cashbook/Quy_Qiv"));
        fbRows_ = here + QStringLiteral("/bench_fb_rows");
        rawInsert_ = here + QStringLiteral("/bench_raw_insert");
        sepaFile_ = here + QStringLiteral("/bench_sepa_file");
        dtausRun_ = here + QStringLiteral("/bench_dtaus_run");
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment_.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    }

    void run()
    {
        std::printf("bench_ratios: runs %d, rows %d (this side / peer)\n", runs_, rows_);
        std::printf("%-22s %6s %7s %7s %7s\n", "what", "goal", "median", "min", "max");
        if (wants("first_start") || wants("warm_start") || wants("warm_start_memory"))
            startRows();
        if (wants("insert") || wants("read"))
            rowRows();
        if (wants("sepa_file"))
            sepaRows();
        if (wants("dtaus_run"))
            dtausRow();
    }

private:
    bool wants(const QString& name) const { return only_.isEmpty() || only_ == name; }
    QString file(const QString& name) const { return dir_.filePath(name); }

    // The program's home and data folders, and its connection file for the database. The home
    // marks a developer machine, so that a first start asks no question without a screen.
    QProcessEnvironment programEnvironment(const QString& home) const
    {
        QProcessEnvironment e = environment_;
        QDir().mkpath(home);
        QFile(home + QStringLiteral("/.vaxo-entwickler")).open(QIODevice::WriteOnly);
        e.insert(QStringLiteral("HOME"), home);
        e.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        return e;
    }

    Command programCommand(const QString& home, const QString& database) const
    {
        const QString conf = home + QStringLiteral("/bench.IBConf");
        QFile f(conf);
        f.open(QIODevice::WriteOnly);
        f.write("DATABASE=" + QFile::encodeName(database) + "\r\n");
        return {{program_, QStringLiteral("/Datenbank=") + conf,
                 QStringLiteral("/OHNEERSTESCHRITTE"), QStringLiteral("/HALT")},
                {}};
    }

    Command isql(const QString& database, const QString& script) const
    {
        return {{QStringLiteral("/usr/bin/isql-fb"), QStringLiteral("-q"), QStringLiteral("-user"),
                 QStringLiteral("SYSDBA"), database},
                script};
    }

    QString writeScript(const QString& name, const QByteArray& text) const
    {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    }

    void startRows()
    {
        // A database made by the program, and its backup for the restoring peer.
        const QString home = file(QStringLiteral("home"));
        const QString made = file(QStringLiteral("made.fdb"));
        runProcess(programCommand(home, made), programEnvironment(home));
        const QString backup = file(QStringLiteral("made.fbk"));
        runProcess({{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-b"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA"), made, backup},
                    {}},
                   environment_);

        if (wants("first_start")) {
            std::vector<double> ratios;
            for (int i = 0; i < runs_; ++i) {
                const QString runHome = file(QStringLiteral("first%1").arg(i));
                const QString created = runHome + QStringLiteral("/neu.fdb");
                const Run a =
                    runProcess(programCommand(runHome, created), programEnvironment(runHome));
                const QString restored = runHome + QStringLiteral("/restored.fdb");
                const Run b = runProcess(
                    {{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-c"),
                      QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, restored},
                     {}},
                    environment_);
                QFile::remove(created);
                QFile::remove(restored);
                ratios.push_back(a.wall / b.wall);
            }
            printLine("first_start", 1.0, summarize(ratios));
        }
        if (wants("warm_start") || wants("warm_start_memory")) {
            const QString select = writeScript(QStringLiteral("select.sql"),
                                               "SELECT COUNT(*) FROM RDB$RELATIONS;\nEXIT;\n");
            std::vector<double> times, memory;
            for (int i = 0; i < runs_; ++i) {
                const Run a = runProcess(programCommand(home, made), programEnvironment(home));
                const Run b = runProcess(isql(made, select), environment_);
                times.push_back(a.wall / b.wall);
                memory.push_back(double(a.peakKb) / double(b.peakKb));
            }
            if (wants("warm_start"))
                printLine("warm_start", 3.0, summarize(times));
            if (wants("warm_start_memory"))
                printLine("warm_start_memory", 2.0, summarize(memory));
        }
    }

    void rowRows()
    {
        const QString empty = file(QStringLiteral("empty.fdb"));
        runProcess({{fbRows_, QStringLiteral("create"), empty}, {}}, environment_);
        const QString rows = QString::number(rows_);
        const QString target = file(QStringLiteral("insert.fdb"));
        const auto fresh = [&] {
            QFile::remove(target);
            QFile::copy(empty, target);
        };
        if (wants("insert")) {
            std::vector<double> ratios;
            for (int i = 0; i < runs_; ++i) {
                fresh();
                const Run a = runProcess({{fbRows_, QStringLiteral("insert"), target, rows}, {}},
                                         environment_);
                fresh();
                const Run b = runProcess({{rawInsert_, target, rows}, {}}, environment_);
                ratios.push_back(a.wall / b.wall);
            }
            printLine(qPrintable(QStringLiteral("insert_%1").arg(rows_)), 1.1, summarize(ratios));
        }
        if (wants("read")) {
            fresh();
            runProcess({{rawInsert_, target, rows}, {}}, environment_);
            const QString select = writeScript(QStringLiteral("read.sql"),
                                               "SELECT ID, NAME, BETRAG, ZEIT FROM T;\nEXIT;\n");
            std::vector<double> ratios;
            for (int i = 0; i < runs_; ++i) {
                const Run a =
                    runProcess({{fbRows_, QStringLiteral("read"), target}, {}}, environment_);
                const Run b = runProcess(isql(target, select), environment_);
                ratios.push_back(a.wall / b.wall);
            }
            printLine(qPrintable(QStringLiteral("read_%1").arg(rows_)), 0.6, summarize(ratios));
        }
    }

    // The writer building and saving 10 000 payments against xmllint validating the file.
    void sepaRows()
    {
        const QString xml = file(QStringLiteral("sepa.xml"));
        const Command write{{sepaFile_, xml, QStringLiteral("10000")}, {}};
        const Command validate{{QStringLiteral("/usr/bin/xmllint"), QStringLiteral("--noout"),
                                QStringLiteral("--schema"), QStringLiteral(VT_SEPA_SCHEMA), xml},
                               {}};
        runProcess(write, environment_);
        std::vector<double> ratios;
        for (int i = 0; i < runs_; ++i) {
            const Run a = runProcess(write, environment_);
            const Run b = runProcess(validate, environment_);
            ratios.push_back(a.wall / b.wall);
        }
        printLine("sepa_file", 1.0, summarize(ratios));
    }

    // A real DTAUS run over 10 000 payers against one over 1 000: linear work stays near 10.
    void dtausRow()
    {
        const QString small = file(QStringLiteral("dtaus_1000.fdb"));
        const QString big = file(QStringLiteral("dtaus_10000.fdb"));
        runProcess({{dtausRun_, QStringLiteral("prepare"), small, QStringLiteral("1000")}, {}},
                   environment_);
        runProcess({{dtausRun_, QStringLiteral("prepare"), big, QStringLiteral("10000")}, {}},
                   environment_);
        // Each run books its copy of the prepared payers and writes its file into a new folder.
        const auto runOn = [&](const QString& prepared) {
            const QString folder = file(QStringLiteral("dtaus_run"));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const QString database = folder + QStringLiteral("/run.fdb");
            QFile::copy(prepared, database);
            return runProcess({{dtausRun_, QStringLiteral("run"), database, folder}, {}},
                              environment_);
        };
        std::vector<double> ratios;
        for (int i = 0; i < runs_; ++i) {
            const Run a = runOn(big);
            const Run b = runOn(small);
            ratios.push_back(a.wall / b.wall);
        }
        printLine("dtaus_run", 12.0, summarize(ratios));
    }

    int runs_;
    int rows_;
    QString only_;
    QTemporaryDir dir_;
    QString program_, fbRows_, rawInsert_, sepaFile_, dtausRun_;
    QProcessEnvironment environment_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    int rows = 100000;
    QString only;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--rows")
            rows = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--only")
            only = args[i + 1];
    }
    Bench(runs, rows, only).run();
    return 0;
}
