// One side of the ratios dtaus_run and export_run of bench_ratios: a real DTAUS or MICOS run over
// a database of many direct-debit payers, each process doing one step, so that the runner times
// the run alone.
//   bench_dtaus_run prepare <database> <payers>   a schema copy with the payers, each owing a fee
//                                                 and a meal for March 2024
//   bench_dtaus_run run <database> <folder>       the DTAUS run over March 2024, its file in the
//                                                 folder
//   bench_dtaus_run micos <database> <folder>     the MICOS run over March 2024, likewise
//   bench_dtaus_run mps <database> <folder>       the MPS-BTSN run up to April 2024 (fees and
//                                                 March meals), likewise; it first gives the
//                                                 payers accounts and the institution its levy
//                                                 types, linear work on both sides
//   bench_dtaus_run dunning <database> <folder>   a dunning run in April of what was due in March
#include "base/fb/query.h"
#include "base/ui/quy_application.h"
#include "database/datenbank.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "payments/dunning/dm_mahnlauf.h"
#include "payments/exports/dm_micos_lauf.h"
#include "payments/exports/dm_mps_btsn.h"
#include "tests/support/neutral_database_hooks.h"
#include "tests/support/neutral_service_hooks.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_template.h"

#include <QDir>
#include <cstdio>

namespace {

// Runs one statement without parameters. Closing the query leaves it free for the next text, so
// callers can pass the same query again and again.
void exec(fb::Query& query, const QString& sql)
{
    query.setSql(sql);
    query.execute();
    query.close();
}

// Fills the copy through a plain fb::Database, without TDatenbank or hooks. One number links
// everything a payer has: payer 1000 is address 1000, parents 1000, child 1000 and list 1000, with
// two positions pointing at them. With payers at 0 only the three fixed rows are written.
int prepare(const QString& database, int payers)
{
    if (!vt::test::CopySchemaTemplate(database))
        return 1;
    fb::Database db;
    fb::ConnectionParams params;
    params.database = database;
    db.attach(params);
    fb::Transaction tr(&db);
    fb::Query q(&tr);
    // The id 18 is used three times: here, as MICOSLAUF of institution 1 in the next statement,
    // and as LaufartId in micos. Change them together.
    exec(q, "INSERT INTO VQ_UNIVERS (ID, TITEL_ID, KURZ, BEZ) VALUES (18, 10, 'M1', 'MICOS')");
    exec(q, "INSERT INTO VQ_KITA (ID, KURZ, MICOSLAUF) VALUES (1, 'Sonne', 18)");
    // Address 100 is the EinreicherID of run. Its ART '0' sets it apart from the payers' '1',
    // which the update in mps relies on.
    exec(q, "INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, KONTO, ZAHLART) "
            "VALUES (100, '0', 'Kita-Träger e.V.', '12030000', '1234567890', 'L')");
    // Each text is set once, outside the loop, and then only the parameters change from payer to
    // payer.
    fb::Query adr(&tr), eltern(&tr), kind(&tr), liste(&tr), position(&tr);
    adr.setSql("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, KONTO, ZAHLART, BVAKTENZ) "
               "VALUES (:ID, '1', :KURZ, '10020030', :KONTO, 'L', :KONTO)");
    eltern.setSql("INSERT INTO VQ_ELTERN (ID, KURZ, EB1ID) VALUES (:ID, :KURZ, :ID)");
    kind.setSql("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, KITA_ID) VALUES (:ID, :ID, :KURZ, 1)");
    liste.setSql("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, KITA_ID, DATUM) "
                 "VALUES (:ID, :ID, :ID, 1, DATE '2024-03-01')");
    // The generator supplies the ID here, because a payer has two positions and they could not
    // both take the payer's number. IST is 0, so the whole SOLL is still open.
    position.setSql("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, ELT_ID, POSART, "
                    "SOLL, IST, DATUM) VALUES (GEN_ID(VQ_BEILISX, 1), :ID, :ID, :ID, :ID, "
                    ":POSART, :SOLL, 0, DATE '2024-03-01')");
    // Counting from 1000 keeps the payers' ids clear of address 100. With payers at 2 the ids are
    // 1000 and 1001.
    for (int i = 1000; i < payers + 1000; ++i) {
        const QString kurz = QStringLiteral("Zahler %1, Müller").arg(i);
        // The order follows the references: parents name the address in EB1ID, the child names the
        // parents, and the list names both child and parents.
        for (fb::Query* insert : {&adr, &eltern, &kind, &liste}) {
            insert->param("ID").setAsInteger(i);
            // The four statements differ in their parameters: each has ID, the list has no KURZ,
            // and only the address has KONTO. findParam returns null for a missing name, hence the
            // tests.
            if (fb::Param* name = insert->findParam("KURZ"))
                name->setAsString(kurz);
            if (fb::Param* konto = insert->findParam("KONTO"))
                konto->setAsString(QString::number(1000000 + i));
            insert->execute();
        }
        // Each payer owes 180 + 45 = 225, so 10 payers owe 2250 in all.
        for (const auto& [posart, soll] : {std::pair{"B", 180}, std::pair{"V", 45}}) {
            position.param("ID").setAsInteger(i);
            position.param("POSART").setAsString(QLatin1String(posart));
            position.param("SOLL").setAsCurrency(Currency(soll));
            position.execute();
        }
    }
    // Everything goes in with one commit, which must precede the detach; the later steps are
    // separate processes and see only committed rows.
    tr.commit();
    db.detach();
    return 0;
}

// The caller owns datenbank and must keep it alive until its run has finished. The hooks and the
// message sink are in place before the database is attached.
void attach(TDatenbank& datenbank, const QString& database)
{
    vt::test::installNeutralDatabaseHooks();
    vt::test::installNeutralServiceHooks();
    setMessageSink(std::make_unique<vt::test::RecordingMessageSink>());
    fb::ConnectionParams params;
    params.database = database;
    datenbank.dbMandant.attach(params);
}

// Success needs both a true result from Execute and the file on disk. filePath only joins names
// and creates nothing.
int run(const QString& database, const QString& folder)
{
    TDatenbank datenbank;
    attach(datenbank, database);

    TDTARecord record;
    record.Datum = TDateTime::encodeDate(2024, 3, 20);
    record.ErstelltAm = record.Datum;
    record.Bez = QStringLiteral("Lastschrift März");
    record.DTADatei = QDir(folder).filePath(QStringLiteral("dtaus.dat"));
    record.ProtokollDatei = QDir(folder).filePath(QStringLiteral("protokoll.txt"));
    // The period has to include 1 March, the date prepare gives to each position.
    record.Von = TDateTime::encodeDate(2024, 3, 1);
    record.Bis = TDateTime::encodeDate(2024, 3, 31);
    record.VZweck1 = QStringLiteral("Beitrag MM/JJ");
    record.VZweck2 = QStringLiteral("BEZ");
    record.EinreicherID = 100;
    const bool done = dmDTALauf()->Execute(record) && QFile::exists(record.DTADatei);
    return done ? 0 : 1;
}

int micos(const QString& database, const QString& folder)
{
    TDatenbank datenbank;
    attach(datenbank, database);
    TMicosRecord rec;
    rec.Datum = TDateTime::encodeDate(2024, 3, 20);
    rec.ErstelltAm = rec.Datum;
    rec.BelegDat = rec.Datum;
    rec.LaufartId = 18;
    rec.Firma = 1;
    rec.Abstimmkreis = 1;
    rec.Gegenkonto = 4711;
    rec.BelegNum = 1;
    rec.Bez = QStringLiteral("MICOS März");
    rec.Bis = TDateTime::encodeDate(2024, 3, 31);
    rec.MitLastschrift = true;
    // Starts at an invalid id, so that a run which reports success without setting a positive id
    // still counts as failed.
    int runId = -1;
    Currency sum;
    const bool done = dmMicoslauf()->Execute(folder, QDir(folder).filePath("protokoll.txt"), rec,
                                             runId, false, false, sum);
    return done && runId > 0 ? 0 : 1;
}

// Writes the additional master data first and commits it, then does the run on the same attached
// database.
int mps(const QString& database, const QString& folder)
{
    TDatenbank datenbank;
    attach(datenbank, database);
    {
        // The block ends the query and the transaction before Execute starts.
        fb::Transaction tr(&datenbank.dbMandant);
        fb::Query q(&tr);
        // Replaces the account number prepare stored in BVAKTENZ with KK and the id padded to
        // eight digits: payer 1000 becomes KK00001000. Address 100 has ART '0' and keeps its
        // value.
        exec(q, "UPDATE VQ_ADR SET BVAKTENZ = 'KK' || LPAD(CAST(ID AS VARCHAR(8)), 8, '0') WHERE "
                "ART = '1'");
        for (const auto& [art, wert] :
             {std::pair{15300, "07"}, std::pair{15301, "B01"}, std::pair{15302, "V01"},
              std::pair{15303, "S01"}, std::pair{15304, "Z01"}})
            exec(q, QStringLiteral("INSERT INTO VQ_KITA_V (KITA_ID, ART_ID, BEZ) VALUES (1, %1, "
                                   "'%2')")
                        .arg(art)
                        .arg(QLatin1String(wert)));
        tr.commit();
    }
    TMPS_BTSNRecord rec;
    rec.Datum = TDateTime::encodeDate(2024, 4, 20);
    rec.ErstelltAm = rec.Datum;
    rec.FaelligAm = rec.Datum;
    rec.Bis = TDateTime::encodeDate(2024, 4, 30);
    rec.Bez = QStringLiteral("MPS April");
    rec.PersonenkontoVom = 1;
    // The slash is needed because the check below appends the file name to Dir directly.
    rec.Dir = folder + u'/';
    // The order of the conditions matters: DtaId and the file name are read from rec only after
    // Execute has worked on it.
    const bool done = dmMPS_BTSN()->Execute(rec) && rec.DtaId > 0 &&
                      QFile::exists(rec.Dir + TdmMPS_BTSN::FileName(rec));
    return done ? 0 : 1;
}

// Execute returns the number of notices, so a run that finds nothing to dun counts as failed. The
// cut-off of 31 March lies after the positions' date of 1 March, and none of them has been paid.
int dunning(const QString& database)
{
    TDatenbank datenbank;
    attach(datenbank, database);
    int runId = 0;
    Currency total;
    const int notices = dmMahnlauf()->Execute(
        0, 0, runId, total, TDateTime::encodeDate(2024, 4, 16), QString(), Currency(10),
        TDateTime::encodeDate(2024, 3, 31), 14, 3, false, false, 0, false, nullptr);
    return notices > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuyApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Each step takes exactly two arguments after its name, four with the program's own. A wrong
    // count or an unknown step falls through to the usage text and exit code 2, distinct from the
    // 1 of a failed step.
    if (args.size() == 4 && args[1] == u"prepare")
        return prepare(args[2], args[3].toInt());
    if (args.size() == 4 && args[1] == u"run")
        return run(args[2], args[3]);
    if (args.size() == 4 && args[1] == u"micos")
        return micos(args[2], args[3]);
    if (args.size() == 4 && args[1] == u"mps")
        return mps(args[2], args[3]);
    if (args.size() == 4 && args[1] == u"dunning")
        return dunning(args[2]);
    std::fprintf(stderr, "bench_dtaus_run prepare <database> <payers> | run|micos|mps|dunning "
                         "<database> <folder>\n");
    return 2;
}
