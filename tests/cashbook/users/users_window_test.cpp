#include "base/instances.h"
#include "base/password_hash.h"
#include "base/rights_table.h"
#include "cashbook/users/am_bearbeiter_2012.h"
#include "cashbook/users/fr_rechte_anzeige.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/schema_database.h"

#include <QTabWidget>

using namespace vt::test;

namespace {

// Anna (role "Kasse" with right 1400), Berta without role with her own right 100, Carl
// without role and rights; Anna has a password.
class UsersWindowTest : public MdiTest
{
protected:
    void SetUp() override
    {
        MdiTest::SetUp();
        datenbank.dbMandant.attach(db.params());
        QuySetFormDatabase(&datenbank.dbMandant);
        QuyLoadPasswortSalz();
        db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (3, 'Kasse')");
        db.execute("INSERT INTO VQ_ROLLEX (ROLLE_ID, RECHT_ID) VALUES (3, 1400)");
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV, ROLLE_ID, "
                                  "PASSWORT) VALUES (1, 'B', 'Anna', 'J', 3, %1)")
                       .arg(HashString("Sommer")));
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (2, 'B', 'Berta', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (4, 'B', 'Carl', 'J')");
        db.execute("INSERT INTO VQ_ADR (ID, ART, KURZ) VALUES (5, 'E', 'Eltern')");
        db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (2, 100)");
        datenbank.SetBearbeiterID(1);
        saved_ = TdmRecht::PasswortAendernHook.function();
        TdmRecht::PasswortAendernHook = [this](qint32 stored, qint32& neu) {
            storedHashes.append(stored);
            neu = HashString("Winter");
            return true;
        };
    }
    void TearDown() override
    {
        QuyFinalizeInstances();
        TdmRecht::PasswortAendernHook = saved_;
        QuySetFormDatabase(nullptr);
        MdiTest::TearDown();
    }
    Tam_Bearbeiter_2012* open()
    {
        QuyShowBearbeiter(&main());
        runPostedEvents();
        return am_Bearbeiter_2012();
    }
    QStringList shown(Tam_Bearbeiter_2012* list)
    {
        QStringList kurz;
        for (list->dt.first(); !list->dt.eof(); list->dt.next())
            kurz << list->dt.fieldByName("KURZ").asString();
        return kurz;
    }
    static QList<int> granted(Tam_frRechteAnzeige* rechte)
    {
        QList<int> ids;
        for (rechte->mr.first(); !rechte->mr.eof(); rechte->mr.next())
            if (rechte->mr.fieldByName("Ja").asBoolean())
                ids << rechte->mr.fieldByName("ID").asInteger();
        return ids;
    }

    SchemaDatabase db;
    TDatenbank datenbank;
    QList<qint32> storedHashes;

private:
    QuyHook<bool(qint32, qint32&)>::Function saved_;
};

TEST_F(UsersWindowTest, ListsUsersOnlyAndShowsTheRightsTheyWorkWith)
{
    Tam_Bearbeiter_2012* list = open();
    EXPECT_EQ(shown(list), (QStringList{"Anna", "Berta", "Carl"}));
    auto* rechte = child<Tam_frRechteAnzeige>(list, "frRechteAnzeige");
    list->pc->setCurrentWidget(child<QWidget>(list, "ts_Rechte"));

    struct Case
    {
        int user;
        QString caption;
        QList<int> granted;
    };
    // Berta holds rows of her own, so users without role show their own rights.
    for (const Case& c : {Case{1, "Benutzergruppe Kasse", {1400}},
                          Case{2, "Bearbeiter Berta", {100}}, Case{4, "Bearbeiter Carl", {}}}) {
        list->dt.locate("ID", fb::Value(c.user));
        list->RecordChanged();
        EXPECT_EQ(rechte->Caption(), c.caption) << c.user;
        EXPECT_EQ(granted(rechte), c.granted) << c.user;
    }
    EXPECT_EQ(rechte->mr.recordCount(), int(Rechte().size()) - 1) << "without the Littlebird right";
    EXPECT_EQ(rechte->GetXLSBaseName(), "Rechte_Bearbeiter Carl");

    db.execute("DELETE FROM VQ_RECHTE");
    dmFast()->LoadAll();
    list->RecordChanged();
    EXPECT_EQ(rechte->Caption(), "") << "without individual rights: the empty role 0";
    EXPECT_TRUE(granted(rechte).isEmpty());

    dmPAR()->SetBool("LITTLEBIRDWIZARD", true);
    dmPAR()->ReloadCache();
    rechte->ShowRolle(0);
    EXPECT_EQ(rechte->mr.recordCount(), int(Rechte().size()));
}

TEST_F(UsersWindowTest, PasswordsAreChangedWithTheOldOneUnlessAdministratorAndClearedForAll)
{
    Tam_Bearbeiter_2012* list = open();
    list->dt.locate("ID", fb::Value(1));
    list->ax_PasswortEditExecute();
    EXPECT_EQ(storedHashes, (QList<qint32>{HashString("Sommer")}));
    EXPECT_EQ(db.value("SELECT PASSWORT FROM VQ_ADR WHERE ID = 1"),
              QString::number(HashString("Winter")));

    dmRecht()->Admin = true;
    list->dt.locate("ID", fb::Value(1));
    list->ax_PasswortEditExecute();
    EXPECT_EQ(storedHashes.last(), HashString("")) << "the administrator needs no old password";

    recordedMessages().queueAnswer(ModalResult::No);
    list->ax_PasswortDelAllExecute();
    EXPECT_EQ(recordedMessages().last().text(), "Wollen Sie die Passworte aller Bediener löschen?");
    EXPECT_EQ(recordedMessages().last().defaultResult(), ModalResult::No);
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE PASSWORT IS NOT NULL AND ART = 'B'"), 1);
    recordedMessages().queueAnswer(ModalResult::Yes);
    list->ax_PasswortDelAllExecute();
    EXPECT_EQ(db.count("SELECT * FROM VQ_ADR WHERE PASSWORT IS NOT NULL AND ART = 'B'"), 0);
}

} // namespace
