#pragma once

#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "database/datenbank.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "services/list_viewer.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace vt::test {

// An institution, a sender with bank details and two direct-debit payers of one child, each
// owing a fee of 100 and a meal of 20 for March 2024; the run module on that database, its
// protocol viewer recorded.
class DtaRunTest : public ::testing::Test
{
protected:
    DtaRunTest()
    {
        datenbank.dbMandant.attach(db.params());
        previousViewer_ = SetListViewer([this](const QStringList& lines, const QString& caption) {
            shown << caption;
            shownLines = lines;
            return true;
        });
        db.execute("INSERT INTO VQ_KITA (ID, KURZ) VALUES (1, 'Sonne')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, KONTO, ZAHLART) VALUES "
                   "(90, '0', 'Kita-Träger e.V.', '120 300 00', '1234567890', 'L')");
        db.execute("INSERT INTO VQ_ELTERN (ID, KURZ) VALUES (1, 'Muster')");
        db.execute("INSERT INTO VQ_KIND (ID, ELT_ID, KURZ, VOR, NAM, KITA_ID) "
                   "VALUES (1, 1, 'Muster, Max', 'Max', 'Muster', 1)");
        db.execute("INSERT INTO VQ_BEILIS (ID, KIND_ID, ELT_ID, KITA_ID, DATUM) "
                   "VALUES (1, 1, 1, 1, DATE '2024-03-01')");
        addPayer(10, "Muster, Eva", "10020030", "9999999999");
        addPayer(11, "Beispiel, Bob", "20030040", "8888888888");
        record.ErstelltAm = TDateTime::encodeDateTime(2024, 3, 20, 10, 30, 0);
        record.Bearbeiter = 7;
        record.Datum = TDateTime::encodeDateTime(2024, 3, 20, 10, 30, 0);
        record.Bez = QStringLiteral("Lastschrift März");
        record.DTADatei = dir.file(QStringLiteral("dtaus.dat"));
        record.ProtokollDatei = dir.file(QStringLiteral("protokoll.txt"));
        record.Von = TDateTime::encodeDate(2024, 3, 1);
        record.Bis = TDateTime::encodeDate(2024, 3, 31);
        record.VZweck1 = QStringLiteral("Beitrag MM/JJ");
        record.VZweck2 = QStringLiteral("BEZ");
        record.EinreicherID = 90;
        record.AusgabeVon = QStringLiteral("Verwaltung");
        recordedMessages().clear();
    }
    ~DtaRunTest() override { SetListViewer(previousViewer_); }

    // A payer of the child paying by direct debit, with a fee and a meal position of March.
    void addPayer(int id, const QString& kurz, const QString& blz, const QString& konto)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, BLZ, KONTO, ZAHLART) VALUES "
                                  "(%1, '1', '%2', '%3', '%4', 'L')")
                       .arg(id)
                       .arg(kurz, blz, konto));
        for (const auto& [posart, soll] : {std::pair{"B", 100}, std::pair{"V", 20}})
            db.execute(QStringLiteral("INSERT INTO VQ_BEILISX (ID, BEILIS_ID, ZAHLER_ID, KIND_ID, "
                                      "ELT_ID, POSART, SOLL, IST, DATUM) VALUES "
                                      "(GEN_ID(VQ_BEILISX, 1), 1, %1, 1, 1, '%2', %3, 0, "
                                      "DATE '2024-03-01')")
                           .arg(id)
                           .arg(QLatin1String(posart))
                           .arg(soll));
    }

    QByteArray fileBytes(const QString& name = QStringLiteral("dtaus.dat")) const
    {
        QFile file(dir.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& message : recordedMessages().messages())
            texts << message.text();
        return texts;
    }
    QStringList folderEntries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Nothing of a run stays in the database: no run rows, every position open.
    void expectNothingBooked()
    {
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_DTA"), "0");
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_DTAX"), "0");
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_DTAY"), "0");
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
        EXPECT_EQ(db.value("SELECT SUM(IST) FROM VQ_BEILISX"), "0");
        EXPECT_EQ(record.DTA_ID, 0);
    }

    SchemaDatabase db;
    TDatenbank datenbank;
    TempDir dir;
    TDTARecord record;
    QStringList shown;
    QStringList shownLines;

private:
    ListViewer previousViewer_;
};

} // namespace vt::test
