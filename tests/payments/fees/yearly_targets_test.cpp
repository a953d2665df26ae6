#include "base/db/db_transactions.h"
#include "base/errors.h"
#include "base/fb/error.h"
#include "framework/forms/form_sl.h"
#include "framework/forms/quy_tacho.h"
#include "payments/fees/yearly_targets.h"
#include "services/fees/dm_beitrag.h"
#include "tests/payments/payments_fixture.h"
#include "tests/support/recording_message_sink.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Institution 1 in fee area 7, whose fee place takes the contract's own fee; contracts of 150 a
// month from November for Ben, Max and Mia. The run visits Ben, Kim, Max, Mia.
class YearlyTargetsTest : public PaymentsTest
{
protected:
    YearlyTargetsTest()
    {
        db.execute(QStringLiteral("UPDATE VQ_KITA SET BEITABORT = 7 WHERE ID = 1"));
        db.execute(QStringLiteral("INSERT INTO VQ_BEITRAG (ID, ART, BEZ, BETREUUNG) VALUES (20, "
                                  "'KG', 'Kindergarten', 'K')"));
        db.execute(QStringLiteral("INSERT INTO VQ_BEIORT (ID, ORT_ID, VON, BV_MODUS, OHNEBEITRAG, "
                                  "OHNEELTHIS, PROGVERSION) VALUES (8, 7, '2020-01-01', 2, 'J', "
                                  "'J', 2300)"));
        for (const int kind : {KindBen, KindMax, KindMia})
            vertrag(kind, 0);
    }
    void vertrag(int kindId, int personenAnz)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_KINDHIS (ID, ELT_ID, KIND_ID, STATUS, DATUM, "
                                  "NACHKITA, NACHART, BEITRAG, ELTHISPERSONENANZ) SELECT %1, "
                                  "ELT_ID, ID, 'A', '2026-11-01', 1, 20, 150, %2 FROM VQ_KIND "
                                  "WHERE ID = %1")
                       .arg(kindId)
                       .arg(personenAnz));
    }
    bool run() { return CreateYearlyTargets(*dmBeitrag(), false, dezemberEnde()); }
    // The children that have fee targets of their contracts.
    QStringList withTargets()
    {
        return rows("SELECT K.KURZ FROM VQ_KIND K WHERE EXISTS (SELECT * FROM VQ_BEILISY Y WHERE "
                    "Y.KIND_ID = K.ID AND Y.QUELLE = 'V' AND Y.BETRAG = 150) ORDER BY K.KURZ");
    }
    QString runSetting()
    {
        return value("SELECT WERT FROM VQ_PAR WHERE NAME = 'BV_JAHRESSOLL_2026'");
    }
};

TEST_F(YearlyTargetsTest, EveryChildGetsItsTargetsAndTheRunIsRecorded)
{
    EXPECT_TRUE(run());
    EXPECT_EQ(withTargets(), QStringList({"Beispiel, Ben", "Muster, Max", "Muster, Mia"}));
    EXPECT_FALSE(runSetting().isEmpty());
}

// With one institution the run takes every child, also one that names none; with several, only
// the children of the current one.
TEST_F(YearlyTargetsTest, TheCurrentInstitutionRestrictsTheRunOnlyAmongSeveral)
{
    db.execute(QStringLiteral("UPDATE VQ_KIND SET KITA_ID = NULL WHERE ID = 3"));
    datenbank.SetAktKita(1);
    EXPECT_TRUE(run());
    EXPECT_EQ(withTargets(), QStringList({"Beispiel, Ben", "Muster, Max", "Muster, Mia"}));

    db.execute(QStringLiteral("DELETE FROM VQ_BEILISY"));
    db.execute(QStringLiteral("INSERT INTO VQ_KITA (ID, KURZ) VALUES (2, 'Regenbogen')"));
    db.execute(QStringLiteral("UPDATE VQ_KIND SET KITA_ID = 2 WHERE ID = 2"));
    datenbank.SetAktKita(1);
    EXPECT_TRUE(run());
    EXPECT_EQ(withTargets(), QStringList({"Muster, Max"}));
}

TEST_F(YearlyTargetsTest, LockedHouseholdsStopTheRunBeforeAnything)
{
    db.execute(QStringLiteral("INSERT INTO VQ_LOCK (ID, QUELLE_ID, SATZ_ID) VALUES (1, 3, 1)"));
    db.execute(QStringLiteral("INSERT INTO VQ_LOCK (ID, QUELLE_ID, SATZ_ID) VALUES (2, 3, 2)"));
    db.execute(QStringLiteral("INSERT INTO VQ_LOCK (ID, QUELLE_ID, SATZ_ID) VALUES (3, 1, 3)"));
    EXPECT_FALSE(run());
    EXPECT_EQ(recordedMessages().last().text(),
              "Es sind 2 Elternhäuser durch andere Bearbeiter gesperrt.");
    EXPECT_TRUE(withTargets().isEmpty());
    EXPECT_TRUE(runSetting().isEmpty());
}

// The user cancels while the second child is under way: the first keeps its targets.
TEST_F(YearlyTargetsTest, ACancelledRunKeepsTheChildrenDoneAndRecordsNoRun)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = TQuyTacho::ProgressWindow();
        if (!window || !window->windowTitle().contains("Kasse, Kim"))
            return;
        poll.stop();
        recordedMessages().queueAnswer(ModalResult::Yes);
        window->findChild<QPushButton*>("btnAbbruch")->click();
    });
    poll.start(0);
    EXPECT_FALSE(run());
    EXPECT_EQ(withTargets(), QStringList({"Beispiel, Ben"}));
    EXPECT_TRUE(runSetting().isEmpty());
}

// Mia's contract names a fee step of another area: she is listed, the others, done before her in
// the same uncommitted batch, get their targets and nothing of hers is kept.
TEST_F(YearlyTargetsTest, AChildThatFailsIsListedAndTheRunGoesOn)
{
    db.execute(QStringLiteral("INSERT INTO VQ_BEISTUFE_S (ID, ORT_ID, KURZ) VALUES (3, 99, '4P')"));
    db.execute(QStringLiteral("UPDATE VQ_BEIORT SET OHNEBEITRAG = 'N' WHERE ID = 8"));
    db.execute(QStringLiteral("UPDATE VQ_KINDHIS SET ELTHISPERSONENANZ = 3, BEITRAG = 0 WHERE "
                              "KIND_ID = 2"));
    QStringList shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!d_FormSL()->isVisible())
            return;
        poll.stop();
        shown = d_FormSL()->Lines();
        d_FormSL()->findChild<QPushButton*>("bb_OK")->click();
    });
    poll.start(0);
    EXPECT_TRUE(run());
    EXPECT_EQ(d_FormSL()->windowTitle(), "Fehler bei der Jahressollstellung");
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.value(0).startsWith("Fehler bei ")) << shown.value(0).toStdString();
    EXPECT_TRUE(shown.value(0).endsWith(" Kind Muster, Mia"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILISY WHERE KIND_ID = 2 AND QUELLE = 'V'"), "0");
    EXPECT_EQ(rows("SELECT DISTINCT KIND_ID FROM VQ_BEILISY WHERE QUELLE = 'V' ORDER BY 1"),
              QStringList({"1", "3"}));
    EXPECT_FALSE(runSetting().isEmpty());
}

// A database error at Max ends the run: Ben's targets stay, nothing of Max, no run recorded.
TEST_F(YearlyTargetsTest, ADatabaseErrorRollsBackAndEndsTheRun)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TEST 'Testfehler'"));
    db.execute(QStringLiteral("CREATE TRIGGER T_TEST FOR VQ_BEILISY BEFORE INSERT AS BEGIN IF "
                              "(NEW.KIND_ID = 1) THEN EXCEPTION E_TEST; END"));
    EXPECT_FALSE(run());
    EXPECT_EQ(recordedMessages().last().type(), MsgType::Error);
    EXPECT_EQ(withTargets(), QStringList({"Beispiel, Ben"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_BEILIS WHERE KIND_ID = 1"), "2");
    EXPECT_TRUE(runSetting().isEmpty());
}

// Mia's contract names a fee step of another area.
class KindTargetsTest : public YearlyTargetsTest
{
protected:
    KindTargetsTest()
    {
        db.execute(
            QStringLiteral("INSERT INTO VQ_BEISTUFE_S (ID, ORT_ID, KURZ) VALUES (3, 99, '4P')"));
        db.execute(QStringLiteral("UPDATE VQ_BEIORT SET OHNEBEITRAG = 'N' WHERE ID = 8"));
        db.execute(QStringLiteral("UPDATE VQ_KINDHIS SET ELTHISPERSONENANZ = 3, BEITRAG = 0 "
                                  "WHERE KIND_ID = 2"));
    }
    QString targets(int kindId)
    {
        return value(
            QStringLiteral("SELECT COUNT(*) FROM VQ_BEILISY WHERE KIND_ID = %1 AND QUELLE = 'V'")
                .arg(kindId));
    }
};

TEST_F(KindTargetsTest, OneChildsTargetsAreCommittedOrNothingOfThemStays)
{
    EXPECT_TRUE(dmBeitrag()->CreateKindJahressoll(KindMax, false, dezemberEnde(), true));
    EXPECT_EQ(targets(KindMax), "2");

    // Shown: the month's error goes to a box and the child gets nothing.
    EXPECT_FALSE(dmBeitrag()->CreateKindJahressoll(KindMia, true, dezemberEnde(), true));
    EXPECT_TRUE(recordedMessages().last().text().startsWith(" Jahressoll Fehler [Muster, Mia]"));
    QuyCommit(&dmBeitrag()->trans());
    EXPECT_EQ(targets(KindMia), "0");

    // Not shown: the error passes on, with nothing left pending.
    EXPECT_THROW(dmBeitrag()->CreateKindJahressoll(KindMia, false, dezemberEnde(), true),
                 QuyException);
    QuyCommit(&dmBeitrag()->trans());
    EXPECT_EQ(targets(KindMia), "0");
}

// The place's fees depend on income and no household has an income row: every fee is 0.
class RecalcTest : public YearlyTargetsTest
{
protected:
    RecalcTest()
    {
        db.execute(QStringLiteral(
            "UPDATE VQ_BEIORT SET OHNEBEITRAG = 'N', EINKOMMEN = 'J', OHNEELTHIS = 'N'"));
    }
    QStringList fees() { return rows("SELECT KIND_ID, BEITRAG FROM VQ_KINDHIS ORDER BY KIND_ID"); }
};

TEST_F(RecalcTest, AContractWithoutIncomeRowIsPricedAtZero)
{
    dmBeitrag()->RecalcKindHisBeitrag();
    EXPECT_EQ(fees(), QStringList({"1|0", "2|0", "3|0"}));
}

// The rows are visited by household: Max, Mia (household 1), then Ben. Mia's update fails.
TEST_F(RecalcTest, AFailedRecalculationLeavesNothingForALaterCommit)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TEST 'Testfehler'"));
    db.execute(QStringLiteral("CREATE TRIGGER T_TEST FOR VQ_KINDHIS BEFORE UPDATE AS BEGIN IF "
                              "(NEW.KIND_ID = 2) THEN EXCEPTION E_TEST; END"));
    EXPECT_THROW(dmBeitrag()->RecalcKindHisBeitrag(), fb::Error);
    QuyCommit(&dmBeitrag()->trans());
    EXPECT_EQ(fees(), QStringList({"1|150", "2|150", "3|150"}));
}

} // namespace
} // namespace vt::test
