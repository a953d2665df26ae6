// Measures the program and the access layer against their peers, and the cash book at 100 000
// entries against smaller ones, and prints the ratios, one line per comparison: median, minimum
// and maximum of the per-run ratios (this side / peer). Each run
// is one whole process; the two sides take turns, so that a drifting machine hits both alike.
//   bench_ratios [--runs N] [--rows ROWS] [--only NAME]
// The output format is fixed, so that runs can be compared line by line.
#include "base/fb/database.h"
#include "base/fb/transaction.h"
#include "tests/support/firebird_server.h"
#include "tests/support/schema_template.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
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
// benchmark ends. The MICOS run over 50 000 payers takes about two minutes on its own.
constexpr unsigned TimeoutSeconds = 600;
// The size of the table of running children, and so the largest number of commands runProcesses
// takes at once; workstationsRow starts four.
constexpr int MaxParallel = 8;
// The scenario with the most institutions and children: the filled youth office of Heide.
constexpr int LargestDemoScenario = 37;
// Shared between runProcesses and the alarm handler, hence volatile. A slot holds the process id
// while the child may still run, and 0 once it has been waited for or when the slot is unused.
volatile pid_t runningChildren[MaxParallel] = {};
// Set by the handler so that runProcesses can tell a child killed for taking too long from one
// that failed by itself.
volatile sig_atomic_t timedOut = 0;

// Handler for SIGALRM. It may interrupt the program anywhere, so it keeps to setting a flag and
// calling kill, which are allowed in a signal handler; the message is printed later by
// runProcesses, whose wait returns once the child is dead.
void killStuckChildren(int)
{
    timedOut = 1;
    for (int i = 0; i < MaxParallel; ++i) {
        // Skipping 0 matters: kill with process id 0 would hit the benchmark's own process group.
        if (runningChildren[i] > 0)
            kill(runningChildren[i], SIGKILL);
    }
}

struct Run
{
    double wall = 0; // seconds
    // Peak resident memory as the kernel reports it in ru_maxrss, which Linux counts in kilobytes.
    long peakKb = 0;
};

struct Command
{
    // The program comes first, as a path, since posix_spawn does not search PATH.
    QStringList args;
    QString stdinFile;       // empty: /dev/null
    bool showErrors = false; // its standard error goes to the runner's instead of /dev/null
};

// Starts the command and returns at once with its process id; the caller has to wait for it. A
// command that cannot be started ends the benchmark with exit code 1.
pid_t spawnProcess(const Command& command, const QProcessEnvironment& environment)
{
    // argBytes owns the texts and argv merely points into them, so both must live until
    // posix_spawn has returned. The same holds for envBytes and envp below.
    std::vector<QByteArray> argBytes;
    for (const QString& a : command.args)
        argBytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    // Both arrays need a null pointer as their end mark, as posix_spawn gets no length.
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
    // With /dev/null as its input, a process that tries to read an answer gets end of file at once
    // instead of waiting for the terminal.
    const QByteArray input = command.stdinFile.isEmpty() ? QByteArray("/dev/null")
                                                         : QFile::encodeName(command.stdinFile);
    posix_spawn_file_actions_addopen(&actions, 0, input.constData(), O_RDONLY, 0);
    // The output is still produced and written, so its cost stays in the measured time, but no
    // terminal or disk slows it down.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!command.showErrors)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, 0 for success, and does not report through
    // errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    return pid;
}

// Runs the processes at once with their output thrown away, until the last one ends; ends the
// benchmark when one fails. The peak memory is the largest of them.
Run runProcesses(const std::vector<Command>& commands, const QProcessEnvironment& environment)
{
    // An empty list would give a time without any work, and more than MaxParallel commands would
    // write past the end of runningChildren. Both are mistakes in the calling row, told apart from
    // a failed process by exit code 2.
    if (commands.empty() || commands.size() > size_t(MaxParallel))
        std::exit(2);
    // The clock starts before the first spawn, so the time to start the processes is part of the
    // result.
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < commands.size(); ++i)
        runningChildren[i] = spawnProcess(commands[i], environment);
    // The handler is armed once the table is filled, so it finds each child of this call. There is
    // one alarm for the whole group: the processes share the 600 seconds, they do not get them one
    // by one.
    timedOut = 0;
    signal(SIGALRM, killStuckChildren);
    alarm(TimeoutSeconds);
    Run run;
    bool failed = false;
    // Waiting in the order of the table is enough: a child that ended earlier keeps its status and
    // usage until its turn comes, and the loop is over when the last one has ended.
    for (size_t i = 0; i < commands.size(); ++i) {
        int status = 0;
        rusage usage{};
        // A signal may break off the wait with EINTR before the child has ended, so the wait is
        // repeated; other results end the loop.
        while (wait4(runningChildren[i], &status, 0, &usage) < 0 && errno == EINTR) {
        }
        // A process id can be given to a new process after the wait, so the slot is emptied before
        // the handler could use it again.
        runningChildren[i] = 0;
        // The maximum, not the sum: four processes of 50 000 KB each give 50 000.
        run.peakKb = std::max(run.peakKb, usage.ru_maxrss);
        // Being killed by a signal counts as a failure like a nonzero exit code. The number
        // printed below is the raw wait status, so exit code 1 shows up as 256.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (timedOut)
                std::fprintf(stderr, "stopped after %u s: %s\n", TimeoutSeconds,
                             qPrintable(commands[i].args.join(u' ')));
            else
                std::fprintf(stderr, "failed (%d): %s\n", status,
                             qPrintable(commands[i].args.join(u' ')));
            // The loop goes on after a failure, so that the remaining children are waited for
            // before the benchmark ends.
            failed = true;
        }
    }
    // Cancels the pending alarm; otherwise it would go off during a later call and kill children
    // that have run for a short time.
    alarm(0);
    if (failed)
        std::exit(1);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

Run runProcess(const Command& command, const QProcessEnvironment& environment)
{
    return runProcesses({command}, environment);
}

struct Ratios
{
    double median, min, max;
};

// Takes its own copy of the ratios because it sorts them. For 1.2, 0.9 and 1.0 the median is the
// middle value 1.0; for an even count such as 1, 2, 3 and 4 it is the mean of the two middle ones,
// 2.5. The list must not be empty, which main ensures by allowing no fewer than one run.
Ratios summarize(std::vector<double> ratios)
{
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    return {median, ratios.front(), ratios.back()};
}

// The goal is printed beside the median for the reader; nothing here compares the two, and a
// missed goal does not change the exit code.
void printLine(const char* name, double goal, const Ratios& r)
{
    std::printf("%-26s %7.2f goal %5.2f   min %7.2f max %7.2f\n", name, r.median, goal, r.min,
                r.max);
    // Standard output is buffered when it goes to a file or pipe. Flushing shows each row as soon
    // as it is measured and keeps it if a later row ends the benchmark through a failure.
    std::fflush(stdout);
}

// Holds the settings, the paths of the helper programs and one temporary folder for the databases
// and files of the rows. run picks the rows; each row method prepares its data first, then times
// both sides in turn and prints the summary.
class Bench
{
public:
    Bench(int runs, int rows, QString only) : runs_(runs), rows_(rows), only_(std::move(only))
    {
        // The helper programs are expected in the benchmark's own folder, and the cash book in the
        // folder cashbook next to it, so the result does not depend on the current directory.
        const QString here = QCoreApplication::applicationDirPath();
        program_ = QDir::cleanPath(here + QStringLiteral("/../cashbook/Quy_Qiv"));
        fbRows_ = here + QStringLiteral("/bench_fb_rows");
        qiv_ = here + QStringLiteral("/bench_qiv");
        minWindow_ = here + QStringLiteral("/bench_min_window");
        rawInsert_ = here + QStringLiteral("/bench_raw_insert");
        sepaFile_ = here + QStringLiteral("/bench_sepa_file");
        dtausRun_ = here + QStringLiteral("/bench_dtaus_run");
        demo_ = here + QStringLiteral("/bench_demo");
        demoTestcase_ = here + QStringLiteral("/bench_demo_testcase");
        demoWriters_ = here + QStringLiteral("/bench_demo_writers");
        environment_ = QProcessEnvironment::systemEnvironment();
        // Lets Qt programs with windows run without a display.
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Firebird's client library takes the user name from here when a program gives none, so
        // the helpers need no argument for it.
        environment_.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        // Qt warns on every start without it, on the standard error that some rows pass on.
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    }

    // Rows that need the same prepared database share a method, which is entered when at least one
    // of its rows is wanted and then asks again for each one. The expensive preparation is so
    // skipped for groups nobody asked for.
    void run()
    {
        std::printf("bench_ratios: runs %d, rows %d (this side / peer)\n", runs_, rows_);
        if (wants("first_start") || wants("warm_start") || wants("warm_start_memory"))
            startRows();
        if (wants("insert") || wants("read"))
            rowRows();
        if (wants("sepa_file"))
            sepaRows();
        // The number is the smaller count of payers; runRow multiplies it by ten for the other
        // side, here 1 000 against 10 000.
        if (wants("dtaus_run"))
            runRow("dtaus_run", QStringLiteral("run"), 1000);
        if (wants("export_run"))
            runRow("export_run", QStringLiteral("micos"), 5000);
        if (wants("mps_btsn"))
            runRow("mps_btsn", QStringLiteral("mps"), 5000);
        if (wants("dunning"))
            runRow("dunning", QStringLiteral("dunning"), 1000);
        if (wants("workstations_4"))
            workstationsRow();
        if (wants("demo_largest") || wants("demo_rows"))
            demoRows();
        if (wants("demo_testcase"))
            demoTestcaseRow();
        if (wants("demo_writers"))
            demoWritersRow();
        // Has to hold the name of each row in sizeRowsRun. A row missing here would still run
        // without --only, but asking for it alone would measure nothing.
        const QStringList sizeRows = {"entries_first_rows", "entries_first_rows_memory",
                                      "month_view",         "statistic4_months",
                                      "statistic4_isql",    "statistic1_course",
                                      "statistic1_isql",    "csv_import_10000",
                                      "csv_import_isql",    "start_page_100000"};
        if (std::any_of(sizeRows.cbegin(), sizeRows.cend(),
                        [this](const QString& name) { return wants(name); }))
            sizeRowsRun();
    }

private:
    // Without --only each row is wanted. A name that fits no row runs nothing, and just the
    // heading line is printed.
    bool wants(const QString& name) const { return only_.isEmpty() || only_ == name; }
    // A path in the temporary folder, which is deleted with its contents when the Bench object
    // goes.
    QString file(const QString& name) const { return dir_.filePath(name); }

    // The program's home and data folders, and its connection file for the database. The home
    // marks a developer machine, so that a first start asks no question without a screen.
    QProcessEnvironment programEnvironment(const QString& home) const
    {
        // Works on a copy, so the folders of one home do not carry over to other runs.
        QProcessEnvironment e = environment_;
        QDir().mkpath(home);
        // Opening for writing is enough to create the empty marker file; the temporary QFile
        // closes it at the end of the statement.
        QFile(home + QStringLiteral("/.vaxo-entwickler")).open(QIODevice::WriteOnly);
        e.insert(QStringLiteral("HOME"), home);
        e.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        return e;
    }

    // Writes the connection file that names the database into the home and returns the start
    // command pointing to it. The file is closed when the method returns, so its content is on
    // disk before the process starts.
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

    // isql reads the script from its standard input, which is why the path goes into stdinFile and
    // not among the arguments.
    Command isql(const QString& database, const QString& script) const
    {
        return {{QStringLiteral("/usr/bin/isql-fb"), QStringLiteral("-q"), QStringLiteral("-user"),
                 QStringLiteral("SYSDBA"), database},
                script};
    }

    // Returns the path of the script. The QFile is closed on return, so isql finds the complete
    // text.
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
        // This start creates the database and is not timed. The warm starts below use the same
        // home and database again.
        runProcess(programCommand(home, made), programEnvironment(home));
        const QString backup = file(QStringLiteral("made.fbk"));
        runProcess({{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-b"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA"), made, backup},
                    {}},
                   environment_);

        if (wants("first_start")) {
            std::vector<double> ratios;
            for (int i = 0; i < runs_; ++i) {
                // A new home and a new database name for each run keep the start a first one; with
                // files left from the run before, it would measure a warm start.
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
                // Both databases are deleted after each round, so the temporary folder does not
                // grow with the number of runs.
                QFile::remove(created);
                QFile::remove(restored);
                // Above 1 the program took longer than its peer: 3 seconds against 2 give 1.5.
                ratios.push_back(a.wall / b.wall);
            }
            printLine("first_start", 1.0, summarize(ratios));
        }
        if (wants("warm_start") || wants("warm_start_memory")) {
            // One pair of runs supplies both rows, so asking for time and memory together costs no
            // additional starts.
            std::vector<double> times, memory;
            for (int i = 0; i < runs_; ++i) {
                const Run a = runProcess(programCommand(home, made), programEnvironment(home));
                // The peer opens the same database with the same home, so the two differ in the
                // program alone.
                const Run b = runProcess({{minWindow_, made}, {}}, programEnvironment(home));
                times.push_back(a.wall / b.wall);
                // Converted to double first, as whole numbers would turn 130 000 / 100 000 into 1
                // instead of 1.3.
                memory.push_back(double(a.peakKb) / double(b.peakKb));
            }
            if (wants("warm_start"))
                printLine("warm_start", 2.0, summarize(times));
            if (wants("warm_start_memory"))
                printLine("warm_start_memory", 1.3, summarize(memory));
        }
    }

    // The median of the runs of one row: this side's run against the peer's run.
    void ratioRow(const char* name, double goal, const std::function<Run()>& side,
                  const std::function<Run()>& peer, bool memory = false)
    {
        // Calls side and then peer in each round, so side may leave data for the peer of that
        // round, as demo_largest does. Only the Run each returns counts: copying or deleting files
        // inside the two functions stays out of the time. With memory set, the peaks are compared
        // instead of the times.
        std::vector<double> ratios;
        for (int i = 0; i < runs_; ++i) {
            const Run a = side();
            const Run b = peer();
            ratios.push_back(memory ? double(a.peakKb) / double(b.peakKb) : a.wall / b.wall);
        }
        printLine(name, goal, summarize(ratios));
    }

    Command qiv(const QStringList& args) const { return {QStringList{qiv_} + args, {}}; }

    // Cash books of 1 000, 10 000 and 100 000 entries made by the generator from one database
    // made by the program; each row runs the window's statements or the import on them.
    void sizeRowsRun()
    {
        // The database made here is copied for each size, so the three differ in their generated
        // entries and not in how they were created.
        const QString home = file(QStringLiteral("sizes"));
        const QString made = file(QStringLiteral("sizes.fdb"));
        runProcess(programCommand(home, made), programEnvironment(home));
        QMap<int, QString> db;
        for (int entries : {1000, 10000, 100000}) {
            db[entries] = file(QStringLiteral("e%1.fdb").arg(entries));
            // The program has ended by now, so the file is closed and can be copied like any
            // other. QFile::copy never overwrites, which is no trouble here as the names are new.
            QFile::copy(made, db[entries]);
            runProcess(qiv({QStringLiteral("generate"), db[entries], QString::number(entries)}),
                       environment_);
        }
        const auto run = [this](const QStringList& args) {
            return runProcess(qiv(args), environment_);
        };
        // Has bench_qiv write its SQL into a file for isql, so both sides use statements from one
        // place. The first argument names the statement and the file, the rest follows the file
        // name: view, 1, 2024-06 becomes "sql view <folder>/view.sql 1 2024-06".
        const auto script = [&](const QStringList& args) {
            const QString name = file(QStringLiteral("%1.sql").arg(args.first()));
            runProcess(qiv(QStringList{QStringLiteral("sql"), args.first(), name} + args.mid(1)),
                       environment_);
            return name;
        };
        const QString big = db[100000];
        if (wants("entries_first_rows") || wants("entries_first_rows_memory")) {
            // The same view on 100 000 and on 1 000 entries. A goal of 1.5 for a hundred times the
            // data means that the cost must hardly depend on the size of the book.
            std::vector<double> times, memory;
            for (int i = 0; i < runs_; ++i) {
                const Run a = run({QStringLiteral("view"), big, QStringLiteral("1")});
                const Run b = run({QStringLiteral("view"), db[1000], QStringLiteral("1")});
                times.push_back(a.wall / b.wall);
                memory.push_back(double(a.peakKb) / double(b.peakKb));
            }
            if (wants("entries_first_rows"))
                printLine("entries_first_rows", 1.5, summarize(times));
            if (wants("entries_first_rows_memory"))
                printLine("entries_first_rows_memory", 1.5, summarize(memory));
        }
        if (wants("month_view")) {
            // Here both sides read the same database and month, so the ratio shows what the
            // program adds to the bare statements in isql.
            const QString sql =
                script({QStringLiteral("view"), QStringLiteral("1"), QStringLiteral("2024-06")});
            ratioRow(
                "month_view", 1.5,
                [&] {
                    return run({QStringLiteral("view"), big, QStringLiteral("1"),
                                QStringLiteral("2024-06")});
                },
                [&] { return runProcess(isql(big, sql), environment_); });
        }
        // Ten times the entries on this side: linear work gives about 10, and the goal of 12
        // leaves some room, while quadratic work would come near 100. statistic1_course below is
        // built the same way.
        if (wants("statistic4_months"))
            ratioRow(
                "statistic4_months", 12.0,
                [&] {
                    return run({QStringLiteral("statistic4"), big});
                },
                [&] {
                    return run({QStringLiteral("statistic4"), db[10000]});
                });
        if (wants("statistic4_isql")) {
            // The script is written once before the rounds, so creating it is in neither side's
            // time.
            const QString sql = script({QStringLiteral("statistic4")});
            ratioRow(
                "statistic4_isql", 2.0,
                [&] {
                    return run({QStringLiteral("statistic4"), big});
                },
                [&] { return runProcess(isql(big, sql), environment_); });
        }
        if (wants("statistic1_course"))
            ratioRow(
                "statistic1_course", 12.0,
                [&] {
                    return run({QStringLiteral("statistic1"), big});
                },
                [&] {
                    return run({QStringLiteral("statistic1"), db[10000]});
                });
        if (wants("statistic1_isql")) {
            const QString sql = script({QStringLiteral("statistic1")});
            ratioRow(
                "statistic1_isql", 2.0,
                [&] {
                    return run({QStringLiteral("statistic1"), big});
                },
                [&] { return runProcess(isql(big, sql), environment_); });
        }
        if (wants("csv_import_10000") || wants("csv_import_isql")) {
            const QString csv = file(QStringLiteral("import.csv"));
            // One file with 10 000 lines serves all imports of both rows, so the sides get equal
            // input.
            run({QStringLiteral("csv"), csv, QStringLiteral("10000")});
            const QString target = file(QStringLiteral("import.fdb"));
            // An import changes its database, so each run needs an unchanged copy of the big one.
            // The old copy has to go first, since QFile::copy fails if the target exists.
            const auto fresh = [&] {
                QFile::remove(target);
                QFile::copy(big, target);
            };
            // Returns the run of the import alone; the copying in fresh takes place before the
            // clock starts.
            const auto import = [&](const char* konto) {
                fresh();
                return run({QStringLiteral("import"), target, QLatin1String(konto), csv});
            };
            // Both sides import the same file into a copy of the same database; the konto
            // argument, 1 or 4, is the one difference.
            if (wants("csv_import_10000"))
                ratioRow(
                    "csv_import_10000", 1.3, [&] { return import("1"); },
                    [&] { return import("4"); });
            if (wants("csv_import_isql")) {
                // The script gets the same file and the same konto 4 as the import it is compared
                // with.
                const QString sql = script({QStringLiteral("insert"), csv, QStringLiteral("4")});
                ratioRow(
                    "csv_import_isql", 3.0, [&] { return import("4"); },
                    [&] {
                        fresh();
                        return runProcess(isql(target, sql), environment_);
                    });
            }
        }
        if (wants("start_page_100000")) {
            // Each side has its own home, so nothing the program stores there for one database
            // reaches the start with the other.
            const QString bigHome = file(QStringLiteral("home100000"));
            const QString smallHome = file(QStringLiteral("home1000"));
            ratioRow(
                "start_page_100000", 2.0,
                [&] {
                    return runProcess(programCommand(bigHome, big), programEnvironment(bigHome));
                },
                [&] {
                    return runProcess(programCommand(smallHome, db[1000]),
                                      programEnvironment(smallHome));
                });
        }
    }

    void rowRows()
    {
        // Created once by bench_fb_rows and never written to afterwards; both sides fill copies of
        // it and so start from the same state.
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
                // Each side gets a fresh copy of its own, so the second insert does not meet the
                // rows of the first.
                fresh();
                const Run a = runProcess({{fbRows_, QStringLiteral("insert"), target, rows}, {}},
                                         environment_);
                fresh();
                const Run b = runProcess({{rawInsert_, target, rows}, {}}, environment_);
                ratios.push_back(a.wall / b.wall);
            }
            // The printed name carries the number of rows, such as insert_100000, while --only
            // expects the plain insert. The same goes for read below.
            printLine(qPrintable(QStringLiteral("insert_%1").arg(rows_)), 1.1, summarize(ratios));
        }
        if (wants("read")) {
            // Reading leaves the rows as they are, so one filled database serves all runs of both
            // sides.
            fresh();
            runProcess({{rawInsert_, target, rows}, {}}, environment_);
            // isql has to format the rows as text even though its output is thrown away, and that
            // work is part of the peer's time.
            const QString select = writeScript(QStringLiteral("read.sql"),
                                               "SELECT ID, NAME, BETRAG, ZEIT FROM T;\nEXIT;\n");
            std::vector<double> ratios;
            for (int i = 0; i < runs_; ++i) {
                const Run a =
                    runProcess({{fbRows_, QStringLiteral("read"), target}, {}}, environment_);
                const Run b = runProcess(isql(target, select), environment_);
                ratios.push_back(a.wall / b.wall);
            }
            // A goal below 1: reading through the access layer should take clearly less time than
            // isql needs to fetch and print the same rows.
            printLine(qPrintable(QStringLiteral("read_%1").arg(rows_)), 0.6, summarize(ratios));
        }
    }

    // The largest scenario generated into a new database against restoring its result, and the
    // demo row helper against the raw API inserting the same log rows.
    void demoRows()
    {
        if (wants("demo_largest")) {
            const QString code = QString::number(LargestDemoScenario);
            const QString home = file(QStringLiteral("demo"));
            const QString made = file(QStringLiteral("demo-made.fdb"));
            runProcess(programCommand(home, made), programEnvironment(home));
            const QString target = file(QStringLiteral("demo.fdb"));
            const QString conf = file(QStringLiteral("demo.IBConf"));
            QFile f(conf);
            f.open(QIODevice::WriteOnly);
            f.write("DATABASE=" + QFile::encodeName(target) + "\r\n");
            // Closed by hand because f lives on to the end of the block, while the processes
            // started below read the file; without this the text could still sit in the buffer.
            f.close();
            const QString backup = file(QStringLiteral("demo.fbk"));
            const QString restored = file(QStringLiteral("demo-restored.fdb"));
            ratioRow(
                "demo_largest", 3.0,
                [&] {
                    // The generator changes its database, so each round begins with a new copy of
                    // the one the program made. The connection file can stay, as the path remains
                    // the same.
                    QFile::remove(target);
                    QFile::copy(made, target);
                    return runProcess({{demo_, QStringLiteral("scenario"), conf, code}, {}},
                                      programEnvironment(home));
                },
                [&] {
                    // Backs up what the other side has just generated in this round, so the order
                    // of the two matters. The backup's time is dropped and only the restore is
                    // returned.
                    QFile::remove(backup);
                    QFile::remove(restored);
                    runProcess({{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-b"),
                                 QStringLiteral("-user"), QStringLiteral("SYSDBA"), target, backup},
                                {}},
                               environment_);
                    return runProcess(
                        {{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-c"),
                          QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, restored},
                         {}},
                        environment_);
                });
        }
        if (wants("demo_rows")) {
            const QString home = file(QStringLiteral("demo-rows"));
            const QString made = file(QStringLiteral("demo-rows-made.fdb"));
            runProcess(programCommand(home, made), programEnvironment(home));
            const QString target = file(QStringLiteral("demo-rows.fdb"));
            const QString rows = QString::number(rows_);
            // Both sides insert into a copy of the same database made by the program, so they meet
            // the same tables and the same starting content.
            const auto fresh = [&] {
                QFile::remove(target);
                QFile::copy(made, target);
            };
            ratioRow(
                "demo_rows", 1.5,
                [&] {
                    fresh();
                    return runProcess({{demo_, QStringLiteral("rows"), target, rows}, {}},
                                      environment_);
                },
                [&] {
                    fresh();
                    // The additional argument names the table for bench_raw_insert; the rows
                    // insert and read leave it out.
                    return runProcess(
                        {{rawInsert_, target, rows, QStringLiteral("VQ_LOGBUCH")}, {}},
                        environment_);
                });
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
        // One write before the rounds that does not count, so the first measured one does not also
        // pay for loading the program from disk.
        runProcess(write, environment_);
        std::vector<double> ratios;
        for (int i = 0; i < runs_; ++i) {
            // The order matters: xmllint checks the file written in this round. It exits with a
            // nonzero code for a file that breaks the schema, so an invalid file ends the
            // benchmark instead of giving a ratio.
            const Run a = runProcess(write, environment_);
            const Run b = runProcess(validate, environment_);
            ratios.push_back(a.wall / b.wall);
        }
        printLine("sepa_file", 1.0, summarize(ratios));
    }

    // A real payment run over ten times the payers against one over the smaller count: linear
    // work stays near 10. dtaus_run: 10 000 payers against 1 000; export_run: a MICOS run over
    // 100 000 open positions (two per payer) against 10 000; mps_btsn: an MPS-BTSN run likewise;
    // dunning: a dunning run over 10 000 payers against 1 000.
    void runRow(const char* name, const QString& command, int payers)
    {
        // The command is both the mode of bench_dtaus_run and part of the file names: micos with 5
        // 000 payers prepares micos_5000.fdb and micos_50000.fdb.
        const QString count = QString::number(payers);
        const QString bigCount = QString::number(payers * 10);
        const QString small = file(QStringLiteral("%1_%2.fdb").arg(command, count));
        const QString big = file(QStringLiteral("%1_%2.fdb").arg(command, bigCount));
        // Preparing the payers takes place once per size and is not timed; the prepared databases
        // stay unchanged, as runOn works on copies.
        runProcess({{dtausRun_, QStringLiteral("prepare"), small, count}, {}}, environment_);
        runProcess({{dtausRun_, QStringLiteral("prepare"), big, bigCount}, {}}, environment_);
        // Each run settles its copy of the prepared payers and writes its file into a new folder.
        const auto runOn = [&](const QString& prepared) {
            // Both sizes use the same folder one after the other. It is emptied completely before
            // each run, so neither the database nor the written file of the run before is left.
            const QString folder = file(QStringLiteral("payment_run"));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            const QString database = folder + QStringLiteral("/run.fdb");
            QFile::copy(prepared, database);
            return runProcess({{dtausRun_, command, database, folder}, {}}, environment_);
        };
        std::vector<double> ratios;
        for (int i = 0; i < runs_; ++i) {
            const Run a = runOn(big);
            const Run b = runOn(small);
            ratios.push_back(a.wall / b.wall);
        }
        // Ten times the payers should take about ten times as long; the goal of 12 allows a little
        // more than linear growth.
        printLine(name, 12.0, summarize(ratios));
    }

    // Generating the test case of many families (code 59) into an empty schema, the whole
    // sequence with its fee runs, against restoring the database that generation made.
    void demoTestcaseRow()
    {
        const QString made = file(QStringLiteral("testcase/made.fdb"));
        const QString backup = file(QStringLiteral("testcase.fbk"));
        const QString restored = file(QStringLiteral("restored.fdb"));
        QDir().mkpath(file(QStringLiteral("testcase")));
        // Used once below to supply the backup and then again in each round, so the peer restores
        // the result of the very same command.
        const Command generate{{demoTestcase_, made, QStringLiteral("59")}, {}};
        runProcess(generate, environment_);
        runProcess({{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-b"), QStringLiteral("-user"),
                     QStringLiteral("SYSDBA"), made, backup},
                    {}},
                   environment_);
        ratioRow(
            "demo_testcase", 3.0,
            [&] {
                // The database of the run before is deleted first, so that the generation starts
                // from nothing each time.
                QFile::remove(made);
                return runProcess(generate, environment_);
            },
            [&] {
                // Deleted before each restore, because gbak -c creates a new database and refuses
                // one that exists. The backup itself is from before the rounds and serves them
                // all.
                QFile::remove(restored);
                return runProcess(
                    {{QStringLiteral("/usr/bin/gbak"), QStringLiteral("-c"),
                      QStringLiteral("-user"), QStringLiteral("SYSDBA"), backup, restored},
                     {}},
                    environment_);
            });
    }

    // Four workstations saving 500 entries each into one account on a server at once, against
    // one saving 2 000: waiting for the account's lock costs little when it is held only for a
    // save. Each side books into a database of its own: the voucher draw reads the month's
    // vouchers of the account, so a database kept from run to run would make every run slower
    // than the one before. Also prints the lock messages the four got.
    void workstationsRow()
    {
        // Lives until the end of the method, so one server handles all rounds, and starting it is
        // not part of the measured time.
        vt::test::FirebirdServer server;
        if (!server.start()) {
            std::fprintf(stderr, "workstations_4: no server: %s\n", qPrintable(server.error()));
            std::exit(1);
        }
        // Counts up across both sides, which gives kasse1.fdb, kasse2.fdb and so on; no name is
        // used twice while the server runs.
        int databases = 0;
        const auto freshDatabase = [&] {
            const QString database =
                server.dataFolder() + QStringLiteral("kasse%1.fdb").arg(++databases);
            if (!vt::test::CopySchemaTemplate(database)) {
                std::fprintf(stderr, "workstations_4: no schema template for %s\n",
                             qPrintable(database));
                std::exit(1);
            }
            fb::Database db;
            db.attach(server.params(database));
            // Declared after db and therefore destroyed before it, so the transaction never
            // outlives its connection.
            fb::Transaction tr(&db);
            tr.executeImmediate(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) "
                                               "VALUES (990001, 'B', 'Bench', 'J')"));
            // The ID 1 is the number that book passes to each workstation, and BEARBEITER refers
            // to the address row inserted just before.
            tr.executeImmediate(QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) "
                                               "VALUES (1, 'Kasse', 'K', 990001)"));
            // The workstations connect on their own and see nothing but committed rows, so this
            // has to happen before the path is returned.
            tr.commit();
            return database;
        };
        // Builds the command for one workstation. report is the file in which it leaves its number
        // of lock messages, which messagesIn reads after the run.
        const auto book = [&](const QString& database, int entries, const QString& report) {
            Command command =
                qiv({QStringLiteral("book"), server.serverName(), server.password(), database,
                     QStringLiteral("1"), QString::number(entries), report});
            // Lets a workstation's own error text through, as the line from runProcesses gives no
            // more than the status and the arguments.
            command.showErrors = true;
            return command;
        };
        const auto messagesIn = [](const QString& report) {
            QFile f(report);
            // A report that cannot be opened, or that holds no number, counts as 0.
            return f.open(QIODevice::ReadOnly) ? f.readAll().toInt() : 0;
        };
        // Added up over all rounds, not averaged: with 5 runs it is the sum of 20 reports.
        int lockMessages = 0;
        ratioRow(
            "workstations_4", 1.3,
            [&] {
                const QString database = freshDatabase();
                std::vector<Command> four;
                for (int w = 0; w < 4; ++w)
                    four.push_back(
                        book(database, 500, file(QStringLiteral("workstation%1").arg(w))));
                // The time runs until the slowest of the four has ended. Together they save 4 x
                // 500 = 2 000 entries, as many as the peer, so perfect sharing without waiting
                // would even give a ratio below 1.
                const Run run = runProcesses(four, environment_);
                for (int w = 0; w < 4; ++w)
                    lockMessages += messagesIn(file(QStringLiteral("workstation%1").arg(w)));
                // Deleted after the clock has stopped, so the data folder does not collect a
                // database for each side and round.
                QFile::remove(database);
                return run;
            },
            [&] {
                const QString database = freshDatabase();
                const Run run = runProcess(
                    book(database, 2000, file(QStringLiteral("workstation"))), environment_);
                QFile::remove(database);
                return run;
            });
        // Printed as a whole number in the columns of printLine, without minimum and maximum
        // because it is one total. The goal is 0: no workstation should get a lock message.
        std::printf("%-26s %7d goal %5d\n", "workstations_4_locks", lockMessages, 0);
        std::fflush(stdout);
    }

    // A fully staffed demo institution with 100 families against one with 10: the staff are the
    // same on both sides, so the families must not cost more than linear work.
    void demoWritersRow()
    {
        // The staff are created once here; the runs work on copies, so families from one run never
        // add to the next.
        const QString prepared = file(QStringLiteral("demo_writers.fdb"));
        runProcess({{demoWriters_, QStringLiteral("prepare"), prepared}, {}}, environment_);
        const auto runOn = [&](int families) {
            const QString database = file(QStringLiteral("demo_writers_run.fdb"));
            QFile::remove(database);
            QFile::copy(prepared, database);
            return runProcess(
                {{demoWriters_, QStringLiteral("run"), database, QString::number(families)}, {}},
                environment_);
        };
        // 100 families against 10, so linear work stays near 10 or below it, as the part that is
        // equal on both sides pulls the ratio down.
        ratioRow(
            "demo_writers", 12.0, [&] { return runOn(100); }, [&] { return runOn(10); });
    }

    int runs_;
    int rows_;
    QString only_;
    // Deletes the folder with all databases when Bench is destroyed. The constructor already uses
    // its path for the environment.
    QTemporaryDir dir_;
    QString program_, fbRows_, rawInsert_, sepaFile_, dtausRun_, demoWriters_, demo_, demoTestcase_,
        qiv_, minWindow_;
    QProcessEnvironment environment_;
};

} // namespace

// Reads the options and runs the wanted rows. The application object has to exist first, because
// Bench asks it for the program's folder.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 5;
    int rows = 100000;
    QString only;
    // Options come in pairs of name and value. A last option without a value is ignored, and so is
    // an unknown name together with its value.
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
