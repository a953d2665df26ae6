/*
 * Checks what happens to fee items, list totals and run tables when a collected direct debit comes
 * back from the bank. The fixture books Max's open December items into run 5, commits them and
 * then prepares the return form with a fee of 4,50. Tests call BookReturn directly or drive the
 * visible dialog from a timer, and then compare the committed rows.
 */
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/instances.h"
#include "framework/controls/quy_datum_button.h"
#include "framework/forms/form_database.h"
#include "payments/returns/am_dta_rueckbuchung.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Run 5 collected Max's December fee (180) and meals (45) from payer 50.
class RueckbuchungTest : public PaymentsTest
{
protected:
    RueckbuchungTest()
    {
        db.execute(QStringLiteral("INSERT INTO VQ_DTA (ID, STATUS, DTAART) VALUES (5, 'A', 'L')"));
        fb::Transaction tr(&db.database());
        fb::Query booking(&tr);
        // November is already paid, so this finds the two December items, 180 and 45. The ids are
        // read completely before the first booking changes IST.
        for (const QString& id : rows("SELECT ID FROM VQ_BEILISX WHERE KIND_ID = 1 AND IST IS "
                                      "NULL ORDER BY ID")) {
            // The booking is a stored procedure called through a select; its result ASUMME is not
            // read, as just the rows it writes matter here.
            booking.setSql(QStringLiteral("SELECT ASUMME FROM VQ_DTAX_2009(5, %1, 0, 'Max', "
                                          "'Beitrag', 'Dezember', 'SEPA Lauf 0005', 'Lauf')")
                               .arg(id));
            booking.execute();
            booking.close();
        }
        // rows() reads in a transaction of its own, so without this commit items() would still
        // show the December items as unpaid.
        tr.commit();
        QuySetFormDatabase(&datenbank.dbMandant);
        form = am_DTARueckbuchung();
        set<QCheckBox>("cx_DTAEintragDelete")->setChecked(true);
        set<QLineEdit>("ed_Gebuehr")->setText("4,50");
        set<QLineEdit>("ed_BezGebuehr")->setText("Bearbeitungsgebühr");
        set<TQuyDatumButton>("bb_Datum")->SetDatum(dezember());
    }
    // The instances go first, while the form database is still set. The pointer is then cleared
    // because it refers to a member of this fixture, which is about to be destroyed.
    ~RueckbuchungTest() override
    {
        QuyFinalizeInstances();
        QuySetFormDatabase(nullptr);
    }
    // Looks a widget up by type and object name. findChild gives null when nothing matches and the
    // callers dereference at once, so a renamed widget crashes the test.
    template <class T> T* set(const char* name) { return form->findChild<T*>(name); }
    QStringList items()
    {
        return rows("SELECT POSART, SOLL, COALESCE(IST, 0) FROM VQ_BEILISX WHERE KIND_ID = 1 AND "
                    "DATUM = '2026-12-01' ORDER BY ID");
    }
    // Each list's paid total against the sum of its items' paid values.
    QStringList listsPaid()
    {
        // Max has a November and a December list, so two zeros mean that both totals agree with
        // their items.
        return rows("SELECT COALESCE(L.BEZAHLT, 0) - COALESCE((SELECT SUM(X.IST) FROM VQ_BEILISX "
                    "X WHERE X.BEILIS_ID = L.ID), 0) FROM VQ_BEILIS L WHERE L.KIND_ID = 1");
    }
    // The fixture creates no such rows, so whatever is found here came from the return.
    QStringList fees()
    {
        return rows("SELECT Y.POSART, Y.QUELLE, Y.BETRAG, Y.BEZ, Y.DATUM FROM VQ_BEILISY Y WHERE "
                    "Y.KIND_ID = 1");
    }

    Tam_DTARueckbuchung* form = nullptr;
};

TEST_F(RueckbuchungTest, RemovedFromTheRunThePayerOwesAgainAndTheFee)
{
    ASSERT_EQ(items(), QStringList({"B|180|180", "V|45|45"}));
    // With the delete box ticked, the run's rows for the payer disappear and both items fall back
    // from 180 and 45 paid to 0.
    EXPECT_TRUE(form->BookReturn(5, ZahlerMuster));
    for (const char* table : {"VQ_DTAY", "VQ_DTAX", "VQ_BEILISE"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTA_ID = 5").arg(table)), "0")
            << table;
    // The fee is a new open item of the payer.
    EXPECT_EQ(items(), QStringList({"B|180|0", "V|45|0", "S|4,5|0"}));
    EXPECT_EQ(listsPaid(), QStringList({"0", "0"}));
    EXPECT_EQ(fees(), QStringList({"S|H|4,5|Bearbeitungsgebühr Beitrag - Dezember|01.12.2026"}));
}

TEST_F(RueckbuchungTest, KeptInTheRunThePaymentReadsAsReturned)
{
    set<QCheckBox>("cx_DTAEintragDelete")->setChecked(false);
    set<QLineEdit>("ed_Gebuehr")->setText("7,50");
    set<QLineEdit>("ed_BezGebuehr")->setText("Bankgebühr");
    EXPECT_TRUE(form->BookReturn(5, ZahlerMuster));
    // The payment entry stays but its amount drops to 0, and its text carries the fixed program
    // date. The two run positions below are kept too, while the items are open again just as after
    // a removal.
    EXPECT_EQ(rows("SELECT BETRAG, BEZ FROM VQ_BEILISE WHERE DTA_ID = 5"),
              QStringList({"0|Rückbuchung vom 16.12.2026"}));
    EXPECT_EQ(rows("SELECT DISTINCT P.BETRAG FROM VQ_BEILISEX P JOIN VQ_BEILISE E ON E.ID = "
                   "P.BEILISE_ID WHERE E.DTA_ID = 5"),
              QStringList({"0"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAY WHERE DTA_ID = 5 AND RUECKBUCHUNG IS NULL"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_DTAX WHERE DTA_ID = 5"), "2");
    EXPECT_EQ(items(), QStringList({"B|180|0", "V|45|0", "S|7,5|0"}));
    EXPECT_EQ(listsPaid(), QStringList({"0", "0"}));
    EXPECT_EQ(fees(), QStringList({"S|H|7,5|Bankgebühr Beitrag - Dezember|01.12.2026"}));
}

TEST_F(RueckbuchungTest, APayerWithoutBookingInTheRunChangesNothing)
{
    // Run 5 holds bookings of payer 50 alone, so for payer 60 the call reports false and the items
    // stay paid.
    EXPECT_FALSE(form->BookReturn(5, ZahlerBeispiel));
    EXPECT_EQ(items(), QStringList({"B|180|180", "V|45|45"}));
    EXPECT_TRUE(fees().isEmpty());
}

// A zero fee adds no fee position.
TEST_F(RueckbuchungTest, NoFeeNoFeePosition)
{
    set<QLineEdit>("ed_Gebuehr")->setText("0");
    // The return itself still succeeds; a fee of 0 is not treated as an error.
    EXPECT_TRUE(form->BookReturn(5, ZahlerMuster));
    EXPECT_TRUE(fees().isEmpty());
}

// OK is refused while the month has no fee list or the description does not fit; the dialog
// stays open and nothing is booked until the user cancels.
TEST_F(RueckbuchungTest, TheDialogStaysOpenOnARefusal)
{
    ASSERT_TRUE(form->Load(5, ZahlerMuster));
    // The fixture has lists for November and December 2026, so January 2027 triggers the first
    // refusal.
    set<TQuyDatumButton>("bb_Datum")->SetDatum(date(2027, 1, 1));
    QStringList seen;
    int step = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!form->isVisible())
            return;
        auto* ok = set<QPushButton>("bb_OK");
        // Each tick of the timer does one step inside the modal loop, so the message caused by a
        // click is read on the next tick. Had the dialog closed after a refusal, the later steps
        // would not run and seen would be too short.
        switch (step++) {
        case 0:
            ok->click();
            break;
        case 1:
            seen << recordedMessages().last().text();
            set<TQuyDatumButton>("bb_Datum")->SetDatum(dezember());
            set<QLineEdit>("ed_BezBetrag")->setText(QString(120, u'x'));
            ok->click();
            break;
        default:
            seen << recordedMessages().last().text();
            poll.stop();
            set<QPushButton>("bb_Cancel")->click();
        }
    });
    poll.start(0);
    form->ShowModal();
    // Stops here if a step was missed, since the next lines index both entries.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "Für diesen Monat kann keine Rückbuchung erfolgen.");
    EXPECT_TRUE(seen[1].contains("darf nicht länger als")) << seen[1].toStdString();
    EXPECT_EQ(items(), QStringList({"B|180|180", "V|45|45"}));
    EXPECT_TRUE(fees().isEmpty());
}

} // namespace
} // namespace vt::test
