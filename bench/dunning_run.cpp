// One side of the ratio dunning of bench_ratios: a real dunning run over a database that
// bench_dtaus_run prepared (every payer owes a fee and a meal for March 2024), one run per
// process, so that the runner times the run alone.
//   bench_dunning_run <database>
#include "base/ui/quy_application.h"
#include "database/datenbank.h"
#include "payments/dunning/dm_mahnlauf.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "bench_dunning_run <database>\n");
        return 2;
    }
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    TDatenbank datenbank;
    fb::ConnectionParams params;
    params.database = args[1];
    datenbank.dbMandant.attach(params);

    int runId = 0;
    Currency total;
    const int notices = dmMahnlauf()->Execute(
        0, 0, runId, total, TDateTime::encodeDate(2024, 4, 16), QString(), Currency(10),
        TDateTime::encodeDate(2024, 3, 31), 14, 3, false, false, 0, false, nullptr);
    return notices > 0 ? 0 : 1;
}
