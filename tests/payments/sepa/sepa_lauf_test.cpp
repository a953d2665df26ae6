/*
 * Runs SEPA collections and refunds against the fixture's fee lists and checks them from several
 * sides. A test takes a record from record(), changes what it needs and passes it to Execute,
 * which reports back through the record's DtaId, Summe and Fehler and through the protocol memo.
 * The XML file is then validated and parsed from a temporary folder, and the booked rows are read
 * from the database. Failing runs must leave DtaId at 0 and the run tables empty, except where a
 * run was already booked when its file could not be renamed.
 */
#include "framework/controls/quy_memo.h"
#include "payments/sepa/dm_sepa_lauf.h"
#include "tests/payments/payments_fixture.h"
#include "tests/payments/sepa_schema.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

class SEPALaufTest : public PaymentsTest
{
protected:
    // A real direct-debit run over December into the test's folder.
    TSEPARecord record()
    {
        // The folder may be set before InitSEPARecord because that call leaves it alone. Testlauf,
        // Bez and the other defaults must be set afterwards, or they would be reset; Testlauf
        // would then be true and nothing would be booked.
        TSEPARecord r;
        r.Ausgabeverzeichnis = dir.path();
        InitSEPARecord(r);
        r.Laufdatum = heute();
        r.Ausfuehrungsdatum = heute() + 1;
        r.EinreicherId = Absender;
        r.Bez = QStringLiteral("Beitrag Dezember");
        r.Von = dezember();
        r.Bis = dezemberEnde();
        r.Testlauf = false;
        // MM/JJ BEZ becomes "12/26 Beitrag Dezember" and VORNAMEN the first names of the children
        // in the payment, such as "Max Mia".
        r.VZweckMaske1 = QStringLiteral("MM/JJ BEZ");
        r.VZweckMaske2 = QStringLiteral("VORNAMEN");
        // The record just points to the fixture's memo, so it must not be used after the test
        // object is gone.
        r.Protokoll = &memo;
        return r;
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QStringList protocol() const { return memo.KorvaltLines(); }
    bool protocolHas(const QString& line) const { return protocol().contains(line); }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. If the
    // file is missing, the document stays empty and the comparisons in the test fail as well.
    QDomDocument file(const QString& name)
    {
        EXPECT_TRUE(SEPASchemaValid(dir.file(name)));
        QFile f(dir.file(name));
        f.open(QIODevice::ReadOnly);
        QDomDocument doc;
        doc.setContent(f.readAll());
        return doc;
    }
    // Values come in document order, so the lists in the tests also fix the order of groups and
    // payments in the file.
    static QStringList texts(const QDomDocument& doc, const char* tag)
    {
        QStringList result;
        const QDomNodeList nodes = doc.elementsByTagName(QLatin1String(tag));
        for (int i = 0; i < nodes.size(); ++i)
            result << nodes.at(i).toElement().text();
        return result;
    }
    // Nothing of a run is left in the run tables, and every position is as the fixture made it.
    void expectNothingBooked()
    {
        for (const char* table : {"VQ_DTAX", "VQ_DTAY", "VQ_BEILISE"})
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                      QStringLiteral("0"))
                << table;
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTA")), QStringLiteral("0"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTAIBAN")), QStringLiteral("0"));
        // The four open items are Max's fee and meals, Mia's fee and Kim's fee, all of December.
        // Ben's items have an IST, so they do not count. A test that adds open items cannot use
        // this check unchanged.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST IS NULL")),
                  QStringLiteral("4"));
    }

    TQuyMemo memo;
    TempDir dir;
};

TEST_F(SEPALaufTest, InitSetsTheDefaultsAndLeavesTheCallersPart)
{
    // Testlauf, Lastschrift, V, Bez and DtaId start away from their defaults and must be reset.
    // FuerKunde, Mahngebuehr, H and the folder must come through as the caller set them.
    TSEPARecord r;
    r.Ausgabeverzeichnis = QStringLiteral("/tmp/x");
    r.FuerKunde = 1;
    r.Mahngebuehr = true;
    r.H = true;
    r.Testlauf = false;
    r.Lastschrift = false;
    r.Bez = QStringLiteral("alt");
    r.V = false;
    r.DtaId = 5;
    InitSEPARecord(r);
    EXPECT_TRUE(r.Testlauf && r.Lastschrift && r.V && r.Mahngebuehr && r.H);
    EXPECT_TRUE(r.Bez.isEmpty());
    EXPECT_EQ(r.DtaId, 0);
    EXPECT_EQ(r.FuerKunde, 1);
    EXPECT_EQ(r.Ausgabeverzeichnis, QStringLiteral("/tmp/x"));
}

TEST_F(SEPALaufTest, ADebitRunBooksTheMonthAndWritesFirstAndRecurringCollections)
{
    position(KindBen, dezember(), "V", "40"); // payer 60 owes 40 - 15 = 25
    // The earlier run recorded the reference in lower case while the payer's address has "M-60".
    // The payment must still count as recurring, so the comparison has to ignore case.
    mandatAusFruehererLauf(IbanBeispiel, QStringLiteral("m-60"), date(2025, 1, 15), ZahlerBeispiel);
    TSEPARecord r = record();
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();

    ASSERT_GT(r.DtaId, 1);
    // Payer 50 owes 180 + 45 + 100 = 325 and payer 60 owes 25, together 350. Kim's 90 are missing
    // because her payer pays cash.
    EXPECT_EQ(r.Summe, Currency(350));
    const QString name = QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId);
    EXPECT_EQ(files(), QStringList({name}));
    EXPECT_TRUE(protocolHas(QStringLiteral("Dateiname ") + dir.file(name)));
    const QDomDocument doc = file(name);
    // First and recurring collections go into separate groups; the first group has the plain run
    // id and the second gets the suffix "-2".
    EXPECT_EQ(texts(doc, "PmtInfId"),
              QStringList({QString::number(r.DtaId), QString::number(r.DtaId) + "-2"}));
    EXPECT_EQ(texts(doc, "SeqTp"), QStringList({"FRST", "RCUR"}));
    EXPECT_EQ(texts(doc, "InstdAmt"), QStringList({"325.00", "25.00"}));
    EXPECT_EQ(texts(doc, "MndtId"), QStringList({"M-50", "M-60"}));
    // The record asks for 17.12.2026, yet both groups are collected on 18.12.2026.
    EXPECT_EQ(texts(doc, "ReqdColltnDt"), QStringList({"2026-12-18", "2026-12-18"}));
    // Max and Mia share a payer, so their items become one payment that names both children.
    EXPECT_EQ(texts(doc, "Ustrd"),
              QStringList({"12/26 Beitrag Dezember Max Mia", "12/26 Beitrag Dezember Ben"}));

    // The evaluated kinds are cut to the column's width.
    const QString kinds = QStringLiteral(
        "Beitrag, Verpflegung, Getränkegeld, Zusätzliche Betreuung, Sonstige Kosten, Weitere "
        "Verträge (Förderbeitrag), Weitere Verträge (andere Angebote), Büchergeld, Weitere "
        "Verträge (Schulgeld)");
    EXPECT_EQ(rows(QStringLiteral("SELECT STATUS, DTAART, SUMME, POSMASKE, BEZ2 FROM VQ_DTA WHERE "
                                  "ID = %1")
                       .arg(r.DtaId)),
              QStringList({QStringLiteral("A|L|350|BZSVGRFWAEUCDN|") + kinds.left(128)}));
    // Payer 60 is missing because his mandate is already on record from the earlier run. KIND_ID
    // is NULL as the run collects per payer.
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, MANDATSREFERENZ, KIND_ID FROM VQ_DTAIBAN "
                                  "WHERE DTA_ID = %1")
                       .arg(r.DtaId)),
              QStringList({"50|M-50|<null>"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, BETRAG, VZWECK1, VZWECK2 FROM VQ_DTAY ORDER "
                                  "BY ZAHLER_ID")),
              QStringList(
                  {"50|325|12/26 Beitrag Dezember|Max Mia ", "60|25|12/26 Beitrag Dezember|Ben "}));
    // IS DISTINCT FROM also counts an open item, whose IST is NULL; a plain <> would skip it.
    // Ben's over-paid fee must now read 150 paid, not 165.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = "
                                   "X.BEILIS_ID WHERE L.DATUM = '2026-12-01' AND X.ZAHLER_ID IN "
                                   "(50, 60) AND X.IST IS DISTINCT FROM X.SOLL")),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT IST FROM VQ_BEILISX X JOIN VQ_BEILIS L ON L.ID = "
                                   "X.BEILIS_ID WHERE L.KIND_ID = 4")),
              QStringLiteral("<null>"))
        << "the cash payer is not collected";

    // The next run with the same mandate collects it as recurring.
    position(KindMax, dezember(), "S", "12");
    TSEPARecord next = record();
    ASSERT_TRUE(dmSEPALauf()->Execute(next));
    const QDomDocument second =
        file(QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(next.DtaId));
    // Just the new 12 is still open, and the first run has recorded "M-50" by now. With a single
    // group the id has no suffix.
    EXPECT_EQ(texts(second, "SeqTp"), QStringList({"RCUR"}));
    EXPECT_EQ(texts(second, "PmtInfId"), QStringList({QString::number(next.DtaId)}));
}

TEST_F(SEPALaufTest, APayerWhoseBalanceIsZeroIsBookedWithoutPayment)
{
    position(KindBen, dezember(), "V", "15"); // payer 60: 15 owed, 15 over-paid
    TSEPARecord r = record();
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    // Both items are booked although they cancel out: 150 - 165 = -15 for the fee and 15 for the
    // meals. The payer therefore has run positions but no payment in the file.
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG FROM VQ_DTAX WHERE ZAHLER_ID = 60 ORDER BY ID")),
              QStringList({"-15", "15"}));
    const QDomDocument doc =
        file(QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId));
    EXPECT_EQ(texts(doc, "MndtId"), QStringList({"M-50"}));
    // The one item left is Ben's November fee, 150 with 170 paid.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISX WHERE KIND_ID = 3 AND IST IS "
                                   "DISTINCT FROM SOLL")),
              QStringLiteral("1"))
        << "November lies outside the period";
}

TEST_F(SEPALaufTest, ARefundRunTransfersWhatWasOverpaid)
{
    TSEPARecord r = record();
    r.Lastschrift = false;
    // Starting in November brings in both of Ben's over-payments, 20 from November and 15 from
    // December.
    r.Von = november();
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    // The record's sum keeps the sign of the balance, while the file states the amount as a
    // positive 35.00.
    EXPECT_EQ(r.Summe, Currency(-35));
    // The name begins with SEPA_U for a transfer and still says 2026_12 although the period starts
    // in November.
    const QString name = QStringLiteral("SEPA_U_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId);
    const QDomDocument doc = file(name);
    EXPECT_EQ(doc.documentElement().attribute(QStringLiteral("xmlns")),
              QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.002.03"));
    EXPECT_EQ(texts(doc, "InstdAmt"), QStringList({"35.00"}));
    // The sender's name also appears under this tag, so the recipient is read as the last one.
    EXPECT_EQ(texts(doc, "Nm").last(), QStringLiteral("Jan Beispiel"));
    // The refund lowers IST to SOLL: 170 and 165 both become 150.
    EXPECT_EQ(rows(QStringLiteral("SELECT SOLL, IST FROM VQ_BEILISX WHERE KIND_ID = 3")),
              QStringList({"150|150", "150|150"}));
    // Transfers need no mandate, so none is recorded.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTAIBAN")), QStringLiteral("0"));
}

TEST_F(SEPALaufTest, ARunThatFailsLeavesNothingBehind)
{
    // The writer refuses the sender's IBAN after every position is booked.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET IBAN = 'DE00370400440532013000' WHERE ID = 90"));
    TSEPARecord r = record();
    // The error leaves Execute as an exception here, while the unusable folder further down is
    // reported by a return value of false. Catching it by hand allows a check of its text.
    try {
        dmSEPALauf()->Execute(r);
        ADD_FAILURE() << "no error";
    } catch (const EZymSEPAError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("DE00370400440532013000 ist kein gültiger IBAN."));
    }
    // The record is changed by the run, so its id must be taken back together with the bookings.
    EXPECT_EQ(r.DtaId, 0);
    EXPECT_TRUE(files().isEmpty());
    expectNothingBooked();

    // A folder that cannot be made.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET IBAN = '%1' WHERE ID = 90").arg(IbanAbsender));
    // A path below a plain file cannot be created as a folder, whatever rights the test user has.
    // The sender's IBAN was restored first, so that the folder is the reason for the failure.
    QFile blocker(dir.file(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TSEPARecord blocked = record();
    blocked.Ausgabeverzeichnis = dir.file(QStringLiteral("datei/sepa"));
    EXPECT_FALSE(dmSEPALauf()->Execute(blocked));
    EXPECT_TRUE(protocolHas(
        QStringLiteral("FEHLER: Kein Schreibrecht im Ausgabeverzeichnis für SEPA-Dateien.")));
    EXPECT_TRUE(protocolHas(QStringLiteral("SEPA Lauf wurde abgebrochen.")));
    EXPECT_EQ(blocked.DtaId, 0);
    EXPECT_EQ(files(), QStringList({"datei"}));
    expectNothingBooked();
}

TEST_F(SEPALaufTest, AFileThatCannotBeWrittenOrNamedIsReported)
{
    // The part file's name is taken by a folder: the file cannot be written, the run rolls back.
    const int next =
        value(QStringLiteral("SELECT GEN_ID(VQ_DTA, 0) FROM RDB$DATABASE")).toInt() + 1;
    // GEN_ID with a step of 0 reads the generator without moving it, so the next run gets that
    // value plus 1. The name must be known beforehand to block it.
    const QString name = QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(next);
    // mkpath also creates the folder x inside, so the blocking folder is not empty and cannot
    // simply be replaced by a file.
    QDir(dir.path()).mkpath(name + QStringLiteral(".part/x"));
    TSEPARecord r = record();
    EXPECT_FALSE(dmSEPALauf()->Execute(r));
    EXPECT_TRUE(
        protocolHas(QStringLiteral("FEHLER: Die SEPA-Datei kann nicht in das Verzeichnis ") +
                    dir.path() + QStringLiteral(" geschrieben werden.")));
    EXPECT_EQ(r.DtaId, 0);
    expectNothingBooked();
    QDir(dir.file(name + QStringLiteral(".part"))).removeRecursively();

    // The final name is taken by a folder: the run stays booked and its part file is kept.
    const int run = next + 1;
    // The number is one higher because the failed run used up its id; a rollback does not reset a
    // generator.
    const QString final = QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(run);
    QDir(dir.path()).mkpath(final + QStringLiteral("/x"));
    TSEPARecord kept = record();
    // Execute reports success although the rename fails, because the bookings stand and the
    // complete file exists under its part name.
    EXPECT_TRUE(dmSEPALauf()->Execute(kept));
    EXPECT_EQ(kept.DtaId, run);
    const QString text =
        QStringLiteral("Die SEPA-Datei konnte nicht umbenannt werden. Der Lauf ist "
                       "gebucht, die Datei liegt unter ") +
        dir.file(final) + QStringLiteral(".part.");
    EXPECT_TRUE(protocolHas(QStringLiteral("FEHLER: ") + text));
    ASSERT_GT(recordedMessages().count(), 0);
    // The text goes to the user's message box as well as to the protocol, where it has the prefix
    // "FEHLER: ".
    EXPECT_EQ(recordedMessages().last().text(), text);
    EXPECT_TRUE(SEPASchemaValid(dir.file(final) + QStringLiteral(".part")));
    // One row proves both halves: the first run was rolled back and the second was kept.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTA")), QStringLiteral("1"));
}

TEST_F(SEPALaufTest, APaymentAgainstTheRunsDirectionFailsTheRun)
{
    position(KindMia, dezember(), "S", "0", "110"); // Mia: 100 owed, 110 paid
    TSEPARecord r = record();
    // Collected per child, Mia stands at 100 - 110 = -10 and cannot be debited. Per payer, Max's
    // 225 would have covered her credit and the run would have had 215 to collect.
    r.FuerKunde = 1;
    r.ZahlerId = ZahlerMuster;
    EXPECT_FALSE(dmSEPALauf()->Execute(r));
    EXPECT_TRUE(protocolHas(QStringLiteral(
        "FEHLER: Zahler \"Muster, Eva\", Kind \"Muster, Mia\": Das Guthaben von 10,00 kann nicht "
        "eingezogen werden.")))
        << protocol().join(u'\n').toStdString();
    EXPECT_TRUE(
        protocolHas(QStringLiteral("FEHLER: Die SEPA-Datei kann nicht geschrieben werden.")));
    EXPECT_EQ(r.DtaId, 0);
    EXPECT_TRUE(files().isEmpty());
    // Max's valid 225 are not booked either: one wrong payment fails the whole run.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTAX")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISX WHERE KIND_ID = 2 AND IST IS "
                                   "NULL")),
              QStringLiteral("1"));
}

TEST_F(SEPALaufTest, PerChildEachChildPaysWithItsOwnMandate)
{
    // With FuerKunde 1 the mandate, amount and purpose come from the child: Max pays 180 + 45 =
    // 225 and Mia 100, though both have payer 50. PKKIND is replaced by the child's person
    // account, such as K1.
    TSEPARecord r = record();
    r.FuerKunde = 1;
    r.ZahlerId = ZahlerMuster;
    r.VZweckMaske1 = QStringLiteral("VORNAMEN NACHNAMEN PKKIND");
    r.VZweckMaske2.clear();
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    const QDomDocument doc =
        file(QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId));
    EXPECT_EQ(texts(doc, "MndtId"), QStringList({"K-1", "K-2"}));
    EXPECT_EQ(texts(doc, "DtOfSgntr"), QStringList({"2024-03-01", "2025-08-01"}));
    EXPECT_EQ(texts(doc, "InstdAmt"), QStringList({"225.00", "100.00"}));
    EXPECT_EQ(texts(doc, "Ustrd"), QStringList({"Max Muster K1", "Mia Muster K2"}));
    // Unlike a run per payer, the child's id is stored with the mandate.
    EXPECT_EQ(rows(QStringLiteral("SELECT ZAHLER_ID, KIND_ID, MANDATSREFERENZ FROM VQ_DTAIBAN "
                                  "ORDER BY KIND_ID")),
              QStringList({"50|1|K-1", "50|2|K-2"}));
}

TEST_F(SEPALaufTest, ATestRunBooksNothingAndWritesNoFile)
{
    TSEPARecord r = record();
    r.Testlauf = true;
    // A test run passes its checks and returns true, yet gets no id, so success alone does not
    // mean that something was booked.
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    EXPECT_EQ(r.DtaId, 0);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(memo.Lines().at(1), QString(20, u'#') +
                                      QStringLiteral(" T E S T L A U F ohne Buchungen ") +
                                      QString(20, u'#'));
    expectNothingBooked();
}

TEST_F(SEPALaufTest, TheChecksStopARunBeforeItBooks)
{
    // Payer 60 merely has a credit in December, but his bank details are still checked.
    db.execute(QStringLiteral("UPDATE VQ_ADR SET IBAN = NULL WHERE ID = 60"));
    TSEPARecord r = record();
    // The execution date must lie after today, so today itself is refused. The second mask is a
    // single blank, which counts as empty.
    r.Ausfuehrungsdatum = heute();
    r.VZweckMaske1.clear();
    r.VZweckMaske2 = QStringLiteral(" ");
    EXPECT_FALSE(dmSEPALauf()->Execute(r));
    const QStringList expected = {
        "FEHLER: Zahler \"Beispiel, Jan\" IBAN fehlt, Der BIC-Ländercode DE unterscheidet sich "
        "vom IBAN-Ländercode .",
        "FEHLER: Das Ausführungsdatum muss in der Zukunft liegen. 16.12.2026",
        "FEHLER: Der Verwendungszweck ist leer.",
        "FEHLER: 1 fehlerhafte Bankverbindungen.",
        "SEPA Lauf wurde abgebrochen.",
    };
    for (const QString& line : expected)
        EXPECT_TRUE(protocolHas(line)) << line.toStdString() << "\n"
                                       << protocol().join(u'\n').toStdString();
    // The checks go on after the first error, so the user sees them together. The four are the
    // missing IBAN, the date, the empty purpose and the count of bad bank details; the closing
    // line about the abort is not counted.
    EXPECT_EQ(r.Fehler, 4);
    expectNothingBooked();

    // A period without open positions needs no run.
    TSEPARecord leer = record();
    // The fixture has no fee lists in October. The run returns false without an error and creates
    // no run row.
    leer.Von = date(2026, 10, 1);
    leer.Bis = date(2026, 10, 31);
    leer.OhneZahlerErlaubt = true;
    EXPECT_FALSE(dmSEPALauf()->Execute(leer));
    EXPECT_EQ(protocol().last(), QStringLiteral("Ein SEPA Lauf war nicht erforderlich."));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_DTA")), QStringLiteral("0"));
}

TEST_F(SEPALaufTest, DunningFeesAreCollectedWithThePayersPayment)
{
    db.execute(QStringLiteral("INSERT INTO VQ_MAHN (ID, DATUM, KURZ) VALUES (1, '2026-11-20', "
                              "'Mahnlauf')"));
    db.execute(QStringLiteral("INSERT INTO VQ_MAHNK (ID, MAHN_ID, ZAHLER_ID) VALUES (1, 1, 50)"));
    db.execute(QStringLiteral("INSERT INTO VQ_MAHNG (ID, MAHNK_ID, ZAHLER_ID, DATUM, SOLL, IST) "
                              "VALUES (1, 1, 50, '2026-11-20', 5, 0)"));
    // Gives payer 60 a balance of 40 - 15 = 25, so that a second payer follows the one with the
    // dunning fee.
    position(KindBen, dezember(), "V", "40");
    TSEPARecord r = record();
    r.Mahngebuehr = true;
    r.SeqTp = 2;
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    // 325 for payer 50, his fee of 5 and 25 for payer 60 make 355. In the file the fee is part of
    // the first payment, 330.00.
    EXPECT_EQ(r.Summe, Currency(355));
    EXPECT_EQ(rows(QStringLiteral("SELECT BETRAG FROM VQ_DTAX WHERE POSART = 'M'")),
              QStringList({"5"}));
    // The fee goes into the payment entry of one of the payer's children, none of its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT E.BELEG FROM VQ_BEILISEX P JOIN VQ_BEILISE E ON E.ID = "
                                  "P.BEILISE_ID WHERE P.POSART = 'M' AND E.KIND_ID IS NOT NULL")),
              QStringList({QStringLiteral("SEPA Lauf %1").arg(r.DtaId, 4, 10, QLatin1Char('0'))}));
    // One entry each for Max and Mia; a third would mean that the fee had been given its own.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISE WHERE ZAHLER_ID = 50")),
              QStringLiteral("2"));
    const QDomDocument doc =
        file(QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId));
    // The fee of the first payer, and the positions of the payer after it.
    EXPECT_EQ(texts(doc, "InstdAmt"), QStringList({"330.00", "25.00"}));
    // No earlier run has recorded these mandates, so without the forced type the collections would
    // be first ones.
    EXPECT_EQ(texts(doc, "SeqTp"), QStringList({"RCUR"})) << "sequence type 2 forces recurring";

    // Sequence type 3 adds no payment at all.
    position(KindMax, dezember(), "S", "12");
    // Max's new item of 12 is open, so the run has something to look at and fails because of the
    // sequence type, not because the period is empty.
    TSEPARecord keine = record();
    keine.SeqTp = 3;
    EXPECT_FALSE(dmSEPALauf()->Execute(keine));
    EXPECT_TRUE(protocolHas(QStringLiteral("Es gibt keine Zahlungen.")));
    EXPECT_EQ(keine.DtaId, 0);
}

TEST_F(SEPALaufTest, APayerWithOnlyDunningFeesGetsAPaymentEntryOfTheRun)
{
    db.execute(QStringLiteral("INSERT INTO VQ_MAHN (ID, DATUM, KURZ) VALUES (1, '2026-11-20', "
                              "'Mahnlauf')"));
    db.execute(QStringLiteral("INSERT INTO VQ_MAHNK (ID, MAHN_ID, ZAHLER_ID) VALUES (1, 1, 60)"));
    db.execute(QStringLiteral("INSERT INTO VQ_MAHNG (ID, MAHNK_ID, ZAHLER_ID, DATUM, SOLL, IST) "
                              "VALUES (1, 1, 60, '2026-11-20', 5, 0)"));
    TSEPARecord r = record();
    r.Mahngebuehr = true;
    ASSERT_TRUE(dmSEPALauf()->Execute(r)) << protocol().join(u'\n').toStdString();
    // Payer 60 is over-paid in December: only his fee is collected, not into payer 50's entry.
    EXPECT_EQ(rows(QStringLiteral("SELECT E.BELEG, E.BEZ, E.BETRAG, P.POSART FROM VQ_BEILISE E "
                                  "JOIN VQ_BEILISEX P ON P.BEILISE_ID = E.ID WHERE E.ZAHLER_ID = "
                                  "60")),
              QStringList({QStringLiteral("SEPA Lauf %1|SEPA Lauf vom 16.12.2026|5|M")
                               .arg(r.DtaId, 4, 10, QLatin1Char('0'))}));
    const QDomDocument doc =
        file(QStringLiteral("SEPA_L_2026_12_Beitrag_Dezember_%1.xml").arg(r.DtaId));
    // The fee is collected in full as 5.00; the 15 over-paid in December are not set against it.
    EXPECT_EQ(texts(doc, "InstdAmt"), QStringList({"325.00", "5.00"}));
}

TEST_F(SEPALaufTest, TheFileNameTellsKindInstitutionPeriodDescriptionAndRun)
{
    // The id is set by hand because no run is executed; the name is built from the record alone.
    // The institution 7 follows the kind, and the slash in "12/2026" turns into an underscore.
    TSEPARecord r = record();
    r.KitaId = 7;
    r.DtaId = 15;
    r.Bez = QStringLiteral("Beitrag 12/2026");
    // dir.path() already ends with a separator, so none is added; "/ablage" below has none and
    // gets one.
    EXPECT_EQ(dmSEPALauf()->SEPAFileName(r),
              dir.path() + QStringLiteral("SEPA_L_7_2026_12_Beitrag_12_2026_15.xml"));
    r.Lastschrift = false;
    // Institution 0 means no restriction to one, and its part of the name is left out.
    r.KitaId = 0;
    r.Ausgabeverzeichnis = QStringLiteral("/ablage");
    EXPECT_EQ(dmSEPALauf()->SEPAFileName(r),
              QStringLiteral("/ablage/SEPA_U_2026_12_Beitrag_12_2026_15.xml"));
}

} // namespace
} // namespace vt::test
