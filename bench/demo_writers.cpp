// One side of the ratio demo_writers of bench_ratios: the demo writers staffing an institution
// and writing families, each process one step, so that the runner times the writers alone.
//   bench_demo_writers prepare <database>          a schema copy with the standard demo settings
//   bench_demo_writers run <database> <families>   institution 12 on schedule B with its groups,
//                                                  shifts and staff, then the families, each with
//                                                  an income, a child and a contract
#include "base/db/db_transactions.h"
#include "base/ui/quy_application.h"
#include "database/datenbank.h"
#include "demo/dm_demo.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"

#include <cstdio>

namespace {

// The standard settings of state 10 on the demo's transaction, which stays open.
void attach(TDatenbank& datenbank, TdmDemo& demo, const QString& database)
{
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    fb::ConnectionParams params;
    params.database = database;
    datenbank.dbMandant.attach(params);
    demo.tr.start();
    demo.SetStandardParameters(10);
    demo.tr.start();
}

int prepare(const QString& database)
{
    if (!vt::test::CopySchemaTemplate(database))
        return 1;
    TDatenbank datenbank;
    TdmDemo demo;
    attach(datenbank, demo, database);
    QuyCommit(&demo.tr);
    return 0;
}

int run(const QString& database, int families)
{
    TDatenbank datenbank;
    TdmDemo demo;
    attach(datenbank, demo, database);
    const TDateTime start = TDateTime::encodeDate(2020, 1, 1);
    const int ort = demo.GetFeePlace(QStringLiteral("Bench"), QStringLiteral("Bench"));
    demo.CreateGanzHalbtagsBeiOrt(ort, start, TDateTime::encodeDate(2040, 12, 31));
    demo.InsertKita(12, QStringLiteral("Kita Bench"), ort, 0, 0, 0, 0, 0, QString(), QString());
    int g1 = 0, g2 = 0, g3 = 0;
    demo.CreateGroupsAndStaff(12, g1, g2, g3);
    for (int i = 0; i < families; ++i) {
        int eb1 = 0, eb2 = 0;
        const QString nam = demo.NextSurname() + QString::number(i);
        const int elt = demo.InsertEltern(nam, eb1, eb2);
        demo.InsertEltHis(elt, QStringLiteral("N"), Currency(2000 + i), start, TDateTime(),
                          Currency());
        const int kind = demo.InsertKind(elt, nam, demo.RandomGebK(), eb1, false);
        if (demo.InsertKindHisPreis(elt, kind, QStringLiteral("GT-1"), 12, QStringLiteral("B"),
                                    start) == 0)
            return 1;
    }
    QuyCommit(&demo.tr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"prepare")
        return prepare(args[2]);
    if (args.size() == 4 && args[1] == u"run")
        return run(args[2], args[3].toInt());
    std::fprintf(stderr, "bench_demo_writers prepare <database> | run <database> <families>\n");
    return 2;
}
