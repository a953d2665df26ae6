/*
 * Checks report pages made of modules that a user can reorder and hide, and how that arrangement
 * is stored per role. A test page registers three modules that write their captions, so one short
 * string shows which were built and in what order. The fixture supplies a database with two roles,
 * redirects main window messages into a list and can log in a user with or without a role. The
 * view dialog is modal, so its steps are queued before it opens and have to end by setting a modal
 * result.
 */
#include "database/startup_hooks.h"
#include "framework/forms/form_database.h"
#include "framework/reportpages/rv_design.h"
#include "framework/reportpages/rv_modul.h"
#include "framework/reportpages/rv_vorlage.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/services/services_database_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/neutral_database_hooks.h"

#include <QAction>
#include <QListWidget>
#include <QTextDocument>
#include <QTimer>

using namespace vt::test;

namespace {

// A page with the modules "A", "B", "C" of source 7 at positions 0, 1, 2, each writing its
// caption; `built` lists what the last build wrote.
class ModulPage : public Tam_rvVorlage
{
public:
    using Tam_rvVorlage::Tam_rvVorlage;

    void Init() override
    {
        // The base part comes first; the modules and the visible design action are added on top of
        // it.
        Tam_rvVorlage::Init();
        for (const QString& caption :
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            auto* modul = new TQuyrvModul;
            // The count grows with each AddModul, so reading it before the call gives the IDs 100,
            // 101, 102 and the positions 0, 1, 2.
            modul->ModulID = 100 + sl_Module()->Count();
            modul->Quelle = 7;
            modul->Position = sl_Module()->Count();
            modul->Caption = caption;
            // The caption is captured by value because the loop variable is gone when the module
            // is built later.
            modul->Build = [this, caption] {
                built += caption;
                AddText(caption);
            };
            AddModul(modul);
        }
        ax_Design()->setVisible(true);
    }
    // The header is built before the modules, so clearing here keeps only the captions of the
    // latest build.
    void BuildHeader() override { built.clear(); }

    // The index is the place in the list, which moving a module does not change: modul(1) stays
    // "B" whatever its Position is.
    TQuyrvModul* modul(int i) const { return static_cast<TQuyrvModul*>(sl_Module()->Items(i)); }

    QString built;
};

class RvVorlageTest : public ServicesDatabaseTest
{
protected:
    void SetUp() override
    {
        installNeutralDatabaseHooks();
        // Replaces one hook of the neutral set just installed; in the opposite order the neutral
        // set would overwrite it.
        databaseHooks().postMainWindowMessage = [this](int message, qintptr w, qintptr l) {
            posted.append({message, int(w), int(l)});
        };
        QuySetFormDatabase(&datenbank.dbMandant);
        db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (5, 'Leitung')");
        db.execute("INSERT INTO VQ_ROLLE (ID, KURZ) VALUES (6, 'Team')");
    }
    void TearDown() override
    {
        // Both data modules are freed while the form database is still set. The neutral hooks come
        // back at the end because the posting hook captures this fixture.
        FreeDmRecht();
        delete dmPAR();
        QuySetFormDatabase(nullptr);
        installNeutralDatabaseHooks();
    }

    // The current user, of the role (0: none), with the rights loaded.
    void login(int rolle)
    {
        // A user without a role is stored with NULL, not with 0. The row has to exist before the
        // user is made current and the rights are loaded.
        db.execute(QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, ROLLE_ID) VALUES (2, 'B', "
                                  "'Anna', %1)")
                       .arg(rolle == 0 ? QStringLiteral("NULL") : QString::number(rolle)));
        datenbank.SetBearbeiterID(2);
        dmRecht()->LoadRechte();
    }

    void storeRow(int id, int modulId, int quelle, int rolle, const char* sichtbar, int folge)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_RVMODULE (ID, MODUL_ID, QUELLE, ROLLE_ID, "
                                  "SICHTBAR, FOLGE) VALUES (%1, %2, %3, %4, '%5', %6)")
                       .arg(id)
                       .arg(modulId)
                       .arg(quelle)
                       .arg(rolle)
                       .arg(QLatin1String(sichtbar))
                       .arg(folge));
    }

    // Runs the view dialog; the step acts on it while it is shown.
    void design(ModulPage& page, const std::function<void(Tam_rvDesign&)>& step)
    {
        // Triggering the action blocks until the dialog closes, so the step is queued first and
        // runs in the dialog's own event loop. The dialog is fetched inside the timer call, when
        // it is already on screen. A step that sets no modal result would leave the test waiting.
        QTimer::singleShot(0, [step] { step(*am_rvDesign()); });
        page.ax_Design()->trigger();
    }

    struct Posted
    {
        int message, wParam, lParam;
    };
    QList<Posted> posted;
};

TEST_F(RvVorlageTest, PageWithoutModulesRunsInitOnceAndPostsJumpsThroughTheDatabase)
{
    Tam_rvVorlage page;
    page.Aufbauen();
    EXPECT_TRUE(page.Initialisiert);
    EXPECT_FALSE(page.ax_Design()->isVisible());
    EXPECT_EQ(page.sl_Module()->Count(), 0);

    page.KopfLinks = "eigener Kopf";
    // This link is added before the second build, which clears it, so the document ends up empty.
    // The link added after that build is therefore entry 0 again.
    page.AddLink("Konto", "Kasse", 12, 21);
    page.Aufbauen();
    EXPECT_EQ(page.KopfLinks, "eigener Kopf") << "Init runs only before the first build";
    EXPECT_TRUE(page.document()->isEmpty());

    page.AddLink("Konto", "Kasse", 12, 21);
    page.Jump(0);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].message, 0x8010);
    EXPECT_EQ(posted[0].wParam, 21);
    EXPECT_EQ(posted[0].lParam, 12);
}

TEST_F(RvVorlageTest, ModulesAreBuiltByPositionAndOnlyWhenVisible)
{
    ModulPage page;
    page.Aufbauen();
    EXPECT_EQ(page.built, "ABC");
    // A takes position 2 and C position 0, while B at 1 is hidden, so the build writes "CA".
    // BuildHeader and BuildModules are called directly to rebuild without the rest of Aufbauen.
    page.modul(0)->Position = 2;
    page.modul(2)->Position = 0;
    page.modul(1)->Sichtbar = false;
    page.BuildHeader();
    page.BuildModules();
    EXPECT_EQ(page.built, "CA");
    page.modul(0)->Position = 3; // beyond the list: never built
    page.BuildHeader();
    page.BuildModules();
    EXPECT_EQ(page.built, "C");
}

TEST_F(RvVorlageTest, DialogMovesAndHidesLiveAndOkStoresForTheRole)
{
    login(5);
    // The three rows differ from each other in role or source. Only row 1 matches both the page's
    // source 7 and the user's role 5, so it alone may change.
    storeRow(1, 100, 7, 5, "J", 0);
    storeRow(2, 100, 7, 6, "J", 0);
    storeRow(3, 100, 8, 5, "J", 0);
    ModulPage page;
    page.move(30, 10);
    page.Aufbauen();
    design(page, [&](Tam_rvDesign& dialog) {
        EXPECT_FALSE(page.ax_Design()->isVisible());
        auto* list = child<QListWidget>(&dialog, "lb_Module");
        ASSERT_EQ(list->count(), 3);
        list->setCurrentRow(0);
        dialog.ax_Hoch->trigger(); // the first cannot go up
        EXPECT_EQ(page.built, "ABC");
        // A changes places with B, and the selection moves along with A, so a repeated command
        // would act on the same module.
        dialog.ax_Runter->trigger();
        EXPECT_EQ(page.built, "BAC") << "moved live";
        EXPECT_EQ(list->currentItem()->text(), "A");
        // Row 2 is "C", the last one. Unchecking it rebuilds the page at once, without waiting for
        // OK.
        list->setCurrentRow(2);
        dialog.ax_Runter->trigger(); // the last cannot go down
        list->item(2)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(page.built, "BA") << "hidden live";
        dialog.Activate();
        EXPECT_GE(dialog.x(), 0);
        dialog.SetModalResult(ModalResult::OK);
    });
    EXPECT_TRUE(page.ax_Design()->isVisible());
    // Visibility and order are joined into one value: "J1" means that A is visible at position 1,
    // where the dialog moved it.
    EXPECT_EQ(db.value("SELECT SICHTBAR || FOLGE FROM VQ_RVMODULE WHERE ID=1"), "J1");
    EXPECT_EQ(db.value("SELECT SICHTBAR || FOLGE FROM VQ_RVMODULE WHERE ID=2"), "J0")
        << "another role keeps its order";
    EXPECT_EQ(db.value("SELECT SICHTBAR || FOLGE FROM VQ_RVMODULE WHERE ID=3"), "J0")
        << "another source keeps its order";
}

TEST_F(RvVorlageTest, OkWithoutRoleStoresForAllRolesAndCancelReloadsStoredRows)
{
    login(0);
    // Rows 1 and 2 belong to different roles but to the same module and source, so a user without
    // a role changes both. Row 3 belongs to source 9 and stays hidden at 2.
    storeRow(1, 100, 7, 5, "J", 0);
    storeRow(2, 100, 7, 6, "J", 0);
    storeRow(3, 101, 9, 6, "N", 2);
    ModulPage page;
    page.Aufbauen();
    design(page, [](Tam_rvDesign& dialog) {
        auto* list = child<QListWidget>(&dialog, "lb_Module");
        list->setCurrentRow(0);
        list->item(0)->setCheckState(Qt::Unchecked);
        dialog.SetModalResult(ModalResult::OK);
    });
    EXPECT_EQ(db.value("SELECT SICHTBAR FROM VQ_RVMODULE WHERE ID=1"), "N");
    EXPECT_EQ(db.value("SELECT SICHTBAR FROM VQ_RVMODULE WHERE ID=2"), "N");

    design(page, [](Tam_rvDesign& dialog) {
        auto* list = child<QListWidget>(&dialog, "lb_Module");
        // Moving "C" up gives A 0, C 1, B 2. Cancel then reads the stored rows over the live
        // state.
        list->setCurrentRow(2);
        dialog.ax_Hoch->trigger();
        dialog.SetModalResult(ModalResult::Cancel);
    });
    // Module 101 has a row under another source: the source is not asked on reload.
    EXPECT_EQ(page.modul(1)->Position, 2);
    // B was visible throughout the dialog, so only the stored "N" can have hidden it. Its position
    // of 2 alone would prove nothing, as the move had already put it there.
    EXPECT_FALSE(page.modul(1)->Sichtbar);
    EXPECT_EQ(page.modul(2)->Position, 1) << "no stored row: stays as moved";
    EXPECT_FALSE(page.modul(0)->Sichtbar);
}

} // namespace
