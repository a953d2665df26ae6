// One side of the ratio demo_testcase of bench_ratios: the generation of a test case into a copy
// of the empty schema, the program's whole sequence with its fee and payment runs.
//   bench_demo_testcase <database> <code>   the database is made from the schema template
#include "base/ui/quy_application.h"
#include "database/datenbank.h"
#include "demo/demo_scenarios.h"
#include "demo/dm_demo_testfaelle.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"

#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "bench_demo_testcase <database> <code>\n");
        return 2;
    }
    const std::optional<TDemodaten_Record> scenario = FindDemoScenario(args[2].toInt());
    if (!scenario || !vt::test::CopySchemaTemplate(args[1]))
        return 1;
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    TDatenbank datenbank;
    fb::ConnectionParams params;
    params.database = args[1];
    datenbank.dbMandant.attach(params);
    datenbank.Demodaten = true;
    // The runs' files go beside the database.
    datenbank.DatenPfad = QFileInfo(args[1]).absolutePath() + u'/';
    TdmDemoTestfaelle testfaelle;
    const bool done = testfaelle.CreateDemoData(*scenario);
    datenbank.dbMandant.detach();
    return done ? 0 : 1;
}
