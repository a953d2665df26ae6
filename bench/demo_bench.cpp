// The demo generator, one piece per process:
//   bench_demo scenario CONNECTIONFILE CODE  starts on the connection file's database with the
//                                           program's hooks and installs the scenario
//   bench_demo rows DATABASE ROWS           the demo row helper inserting ROWS log rows
#include "base/command_line.h"
#include "base/dates/program_date.h"
#include "base/db/db_transactions.h"
#include "base/fb/transaction.h"
#include "base/instances.h"
#include "base/message_sink.h"
#include "base/ui/quy_application.h"
#include "cashbook/main/install_program_hooks.h"
#include "database/datenbank.h"
#include "database/startup_hooks.h"
#include "demo/demo_dispatch.h"
#include "demo/demo_row.h"
#include "demo/demo_scenarios.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <cstdio>
#include <memory>

namespace {

// Returns 0 only when the database opened and the generation succeeded. If OpenDatabase fails,
// RunDemoData is not called and the result stays 1.
int scenario(const QString& conf, int code)
{
    InstallProgramHooks();
    // This has to follow InstallProgramHooks, so that the fixed answer 10 stands in place of
    // whatever the program's hooks put there.
    databaseHooks().selectBundesland = [] { return 10; };
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    // The connection file travels as a command line argument, since OpenDatabase gets no path. The
    // arguments must therefore be set before it is called.
    setCommandLineArguments({QStringLiteral("/Datenbank=") + conf, QStringLiteral("/Demodaten"),
                             QStringLiteral("/DemoSeed=1")});
    int result = 1;
    {
        TDatenbank datenbank;
        if (datenbank.OpenDatabase(7) && RunDemoData(code))
            result = 0;
        // Runs after a failure too, and inside the block, so that the instances are finalized
        // while datenbank still exists. Its destructor runs at the closing brace.
        QuyFinalizeInstances();
    }
    return result;
}

// Log rows, as the writers of the generator insert theirs.
int rows(const QString& database, int count)
{
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    TDatenbank datenbank;
    fb::ConnectionParams params;
    params.database = database;
    datenbank.dbMandant.attach(params);
    // Declared after datenbank and therefore destroyed before it, as the transaction holds a
    // pointer to dbMandant.
    fb::Transaction transaction(&datenbank.dbMandant);
    transaction.start();
    DemoRowWriter writer(transaction);
    const TDateTime start = TDateTime::encodeDate(2024, 1, 1);
    for (int i = 1; i <= count; ++i) {
        DemoRow row = writer.begin(QStringLiteral("VQ_LOGBUCH"));
        row.setInt("KATEGORIE", 7);
        row.setStr("HOSTNAME", QStringLiteral("bench"));
        row.setStr("USERNAME", QStringLiteral("Demo"));
        // A day has 1440 minutes, so row 1 is stamped 00:01 on 1 January 2024 and row 1440 falls
        // on midnight of 2 January. The divisor must stay a floating-point number: integer
        // division would give 0 for the first 1439 rows.
        row.setDate("ZEITPUNKT", start + i / 1440.0);
        row.setStr("MELDUNG", QStringLiteral("Zeile %1 Öß€").arg(i));
        row.setInt("ART_ID", i);
        row.setIntValue("BEARBEITER_ID", 0);
        row.insert();
    }
    // All rows share one transaction, so the time measured holds a single commit however large
    // count is.
    transaction.commit();
    datenbank.dbMandant.detach();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform while the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    app.setUnattended(true);
    QuyInitSystemDate();
    const QStringList args = app.arguments();
    // The count includes the program's name. toInt gives 0 for text that is no number, and rows
    // then inserts nothing and still returns 0.
    if (args.size() == 4 && args[1] == u"scenario")
        return scenario(args[2], args[3].toInt());
    if (args.size() == 4 && args[1] == u"rows")
        return rows(args[2], args[3].toInt());
    std::fprintf(stderr, "bench_demo scenario <connection file> <code> | rows <database> <rows>\n");
    return 2;
}
