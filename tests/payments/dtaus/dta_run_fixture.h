#pragma once

#include "payments/dtaus/dm_dta_lauf.h"
#include "services/list_viewer.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace vt::test {

// The payments ground with the bank codes and accounts a DTAUS file needs (the sender and the
// two direct-debit payers; payer 50 with the largest account number), a run record for December
// into a folder of its own, and the protocol viewer recorded.
class DtaRunTest : public PaymentsTest
{
protected:
    DtaRunTest()
    {
        previousViewer_ = SetListViewer([this](const QStringList& lines, const QString& caption) {
            shown << caption;
            shownLines = lines;
            return true;
        });
        db.execute("UPDATE VQ_ADR SET BLZ = '370 400 44', KONTO = '532013000' WHERE ID = 90");
        db.execute("UPDATE VQ_ADR SET BLZ = '12030000', KONTO = '9999999999' WHERE ID = 50");
        db.execute("UPDATE VQ_ADR SET BLZ = '50010517', KONTO = '648489890' WHERE ID = 60");
        record.ErstelltAm = heute() + 0.4375;
        record.Bearbeiter = 7;
        record.Datum = heute() + 0.4375;
        record.Bez = QStringLiteral("Lastschrift Dezember");
        record.DTADatei = dir.file(QStringLiteral("dtaus.dat"));
        record.ProtokollDatei = dir.file(QStringLiteral("protokoll.txt"));
        record.Von = dezember();
        record.Bis = dezemberEnde();
        record.VZweck1 = QStringLiteral("Beitrag MM/JJ");
        record.VZweck2 = QStringLiteral("BEZ");
        record.EinreicherID = Absender;
        record.AusgabeVon = QStringLiteral("Verwaltung");
        recordedMessages().clear();
    }
    ~DtaRunTest() override { SetListViewer(previousViewer_); }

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
    // Nothing of a run stays in the database: no run rows, the positions as they were.
    void expectNothingBooked()
    {
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTA"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAX"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAY"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISE"), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISX WHERE IST = SOLL"), "1");
        EXPECT_EQ(record.DTA_ID, 0);
    }

    TempDir dir;
    TDTARecord record;
    QStringList shown;
    QStringList shownLines;

private:
    ListViewer previousViewer_;
};

} // namespace vt::test
