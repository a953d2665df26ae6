#include "base/instances.h"
#include "cashbook/import/dm_qiv.h"
#include "tests/cashbook/import/camt_files.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Bank account 1 of user 1, who is logged in; category Bargeld (5) learnt from an earlier
// cash-machine withdrawal of another name.
class CamtImportTest : public ServicesDatabaseTest
{
protected:
    CamtImportTest()
    {
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (1, 'B', 'Anna', 'J')");
        db.execute("SET GENERATOR VQ_ADR TO 10");
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)");
        db.execute("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES (5, 1, 'Bargeld', "
                   "'Bargeld')");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KURZ, KAT_ID, SEPAINFO, GEGENINHABER) "
                   "VALUES (100, 1, 'alt', 5, 'GELDAUTOMAT', 'Automat Markt')");
        datenbank.SetBearbeiterID(1);
    }
    ~CamtImportTest() override { QuyFinalizeInstances(); }

    bool import(const QByteArray& entries)
    {
        const QString zip = camtArchive(dir.file(QStringLiteral("content")),
                                        {{QStringLiteral("a.xml"), camtReport(entries)}});
        return dmQIV()->ImportCAMT(1, QStringLiteral("Auszug"), false,
                                   TDateTime::encodeDate(2025, 1, 1), zip);
    }
    QString entry(const QString& condition)
    {
        return db.value(
            QStringLiteral("SELECT COALESCE(KAT_ID, 0) || '/' || BETRAG || '/' || KURZ || '/' || "
                           "COALESCE(GEGENINHABER, '-') || '/' || BELEG FROM VQ_QIVEA "
                           "WHERE ") +
            condition);
    }
    int entries() { return db.count(QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE ID <> 100")); }

    TempDir dir;
};

const QByteArray creditor = "<RltdPties><Cdtr><Nm>Stadtwerke</Nm></Cdtr><CdtrAcct><Id><IBAN>"
                            "DE02120300000000202051</IBAN></Id></CdtrAcct></RltdPties>";

TEST_F(CamtImportTest, EntriesComeInSignedWithLearntCategoriesAndOnlyOnce)
{
    const QByteArray report =
        camtEntry("<Amt Ccy=\"EUR\">12.50</Amt>", "DBIT", "2025-02-03", "R1", creditor,
                  "LASTSCHRIFT", "TX-1") +
        camtEntry("<Amt Ccy=\"EUR\">50.00</Amt>", "DBIT", "2025-02-04", "R2",
                  "<RltdPties><Cdtr><Nm>Automat Bahnhof</Nm></Cdtr></RltdPties>", "GELDAUTOMAT",
                  "TX-2") +
        camtEntry("<Amt Ccy=\"EUR\">3.10</Amt>", "DBIT", "2025-02-05", "R3", "", "ENTGELTABSCHLUSS",
                  "") +
        // Skipped: before the from-date, an amount of 0, only a reference with other information.
        camtEntry("<Amt>9.00</Amt>", "CRDT", "2024-12-31", "R4", creditor, "GUTSCHRIFT", "TX-4") +
        camtEntry("<Amt>0.00</Amt>", "CRDT", "2025-02-06", "R5", creditor, "GUTSCHRIFT", "TX-5") +
        camtEntry("<Amt>7.00</Amt>", "CRDT", "2025-02-07", "R6", "", "GUTSCHRIFT", "TX-6");
    ASSERT_TRUE(import(report));
    EXPECT_EQ(entries(), 3);
    EXPECT_EQ(entry("GEGENKENNUNG = 'TX-1'"), "0/-12.50/Stadtwerke/Stadtwerke/Auszug");
    EXPECT_EQ(db.value("SELECT GEGENIBAN FROM VQ_QIVEA WHERE GEGENKENNUNG = 'TX-1'"),
              "DE02120300000000202051");
    EXPECT_EQ(entry("GEGENKENNUNG = 'TX-2'"), "5/-50.00/Bargeld/Automat Bahnhof/Auszug");
    EXPECT_EQ(entry("GEGENKENNUNG = 'R3'"), "0/-3.10/Entgeltabschluss/ENTGELTABSCHLUSS/Auszug");

    // The same archive again adds nothing.
    ASSERT_TRUE(import(report));
    EXPECT_EQ(entries(), 3);
}

TEST_F(CamtImportTest, NoAccountOrNoArchiveImportsNothing)
{
    EXPECT_FALSE(dmQIV()->ImportCAMT(0, "Auszug", false, TDateTime(), dir.file("fehlt.zip")));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(dmQIV()->ImportCAMT(1, "Auszug", false, TDateTime(), dir.file("fehlt.zip")));
    EXPECT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(entries(), 0);
}

} // namespace
