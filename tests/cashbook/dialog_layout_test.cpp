/*
 * Checks at two font sizes and two window sizes that the dialogs and child windows show their
 * captions whole and their buttons within reach. A test opens a form, pageFaults() walks through
 * its tabs, layoutFaults() measures the visible controls of a page, and reachable() decides
 * whether a control can be seen or scrolled to. Faults travel back as text, and an empty list
 * means a pass. The fixture sets application-wide fonts and command line arguments before a form
 * opens and puts the fonts back at the end.
 */
#include "cashbook/entries/am_qiv_kasse_browser.h"
#include "cashbook/entries/am_qiv_kasse_eingabe.h"
#include "cashbook/entries/am_qiv_kassenbuch_2012.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/import/am_qiv_import_umsaetze.h"
#include "cashbook/main/am_qiv_anfang.h"
#include "cashbook/options/am_backup_2.h"
#include "cashbook/options/am_restore.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/statistics/am_qiv_statistik_01.h"
#include "cashbook/statistics/am_qiv_statistik_02.h"
#include "cashbook/statistics/am_qiv_statistik_03.h"
#include "cashbook/statistics/am_qiv_statistik_04.h"
#include "framework/fontsize/font_sizing.h"
#include "framework/forms/am_passwort.h"
#include "framework/forms/am_passwort_aendern.h"
#include "tests/cashbook/codes/codes_fixture.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>

using namespace vt::test;

namespace {

// The control lies wholly inside each widget that holds it, up to the window or to the content
// of a scroll area, which the user scrolls to.
bool reachable(QWidget* control, QWidget* window)
{
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        // Compared in the coordinates of up. In a parent 100 wide, a control at x 90 with a width
        // of 20 ends at 110 and so is not reachable.
        const QRect place(control->mapTo(up, QPoint(0, 0)), control->size());
        if (!up->rect().contains(place))
            return false;
        // The content of a QScrollArea is a child of its viewport, and the viewport is a child of
        // the area, hence two steps up.
        auto* area = up->parentWidget()
                         ? qobject_cast<QScrollArea*>(up->parentWidget()->parentWidget())
                         : nullptr;
        // Tested after the bounds, so the control must also fit the window or the scrolled content
        // itself. At the content the climb stops, because the viewport may be smaller than what it
        // scrolls.
        if (up == window || (area && area->widget() == up))
            return true;
    }
    return true;
}

// What a user would find cut or out of reach in the shown window: a caption narrower than its
// text needs, a button, tab bar or caption outside what the window shows or scrolls to.
QStringList layoutFaults(QWidget* window, QWidget* part = nullptr)
{
    QStringList faults;
    // With part given, only the controls below it are searched, but reachable() still measures
    // them against the whole window.
    for (QWidget* control : (part ? part : window)->findChildren<QWidget*>()) {
        // Controls on tab pages that are not current count as invisible, which is why pageFaults()
        // turns the pages.
        if (!control->isVisible())
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        // Wrapped labels and labels with a picture are left out, as their size hint is not the
        // width of one line of text.
        const bool caption = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                             qobject_cast<QCheckBox*>(control) ||
                             qobject_cast<QRadioButton*>(control);
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->objectName();
        if (caption && control->width() < control->sizeHint().width())
            faults << name + QStringLiteral(" cut: %1 < %2")
                                 .arg(control->width())
                                 .arg(control->sizeHint().width());
        if ((caption || qobject_cast<QAbstractButton*>(control) ||
             qobject_cast<QTabBar*>(control)) &&
            !reachable(control, window))
            faults << name + QStringLiteral(" outside the window");
    }
    return faults;
}

// The faults of every page of the window's tabs, each page named.
QStringList pageFaults(QWidget* window)
{
    // This pass covers the current page of each visible tab widget and what lies outside the tabs,
    // so the loop skips that page.
    QStringList faults = layoutFaults(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                continue;
            // layoutFaults() passes over invisible controls, so the page must be current before it
            // is measured.
            tabs->setCurrentIndex(page);
            for (const QString& fault : layoutFaults(window, tabs->widget(page)))
                faults << tabs->tabText(page) + QStringLiteral(": ") + fault;
        }
        // The page shown at the start comes back, so the next tab widget is examined in the state
        // of the first pass.
        tabs->setCurrentIndex(shown);
    }
    return faults;
}

// The dialogs and windows of the main road at the program's font sizes, in the main window's
// first-start size.
class DialogLayoutTest : public CodesTest,
                         public ::testing::WithParamInterface<std::tuple<int, QSize>>
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        saved_ = QApplication::font();
        QFont font = saved_;
        font.setPointSize(std::get<0>(GetParam()));
        QApplication::setFont(font);
        // The program's own font size, as chosen in its menu.
        SetFontSizingEnabled(true);
        main().SetFontSize(std::get<0>(GetParam()));
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)");
        db.execute("UPDATE VQ_QIV SET IMPORTENABLED = 1");
        db.execute("INSERT INTO VQ_QIVEA (ID, QIV_ID, KAT_ID, KST_ID, KURZ, BETRAG, DATUM) "
                   "VALUES (1, 1, 5, 7, 'Juni', -500, '2025-06-01')");
        // The main window's first-start size, or the whole of a small screen.
        main().resize(std::get<1>(GetParam()));
        // The connection file that backup and restore name.
        const QString connection = dir.file(QStringLiteral("kasse.IBConf"));
        QFile file(connection);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("DATABASE=" + db.params().database.toUtf8());
        file.close();
        setCommandLineArguments({QStringLiteral("prog"), QStringLiteral("/Systemdatum=15.06.2025"),
                                 QStringLiteral("/Datenbank=") + connection});
    }
    void TearDown() override
    {
        // Font sizing and the application font hold for the whole process, so later tests would
        // inherit them if they stayed set.
        SetFontSizingEnabled(false);
        QApplication::setFont(saved_);
        CodesTest::TearDown();
    }
    // The faults of the form once it is shown modally; the form is cancelled afterwards.
    template <class Open> QStringList faultsOf(TZymForm* form, Open open)
    {
        // Stays in place if the form never becomes modal, so a form that does not open fails its
        // check.
        QStringList faults{QStringLiteral("not shown")};
        // Registered before open(), because open() returns only after the form was cancelled.
        whenModal(form, [form, &faults] {
            faults = pageFaults(form);
            form->SetModalResult(ModalResult::Cancel);
        });
        open();
        return faults;
    }

private:
    TempDir dir;
    QFont saved_;
};

} // namespace

TEST_P(DialogLayoutTest, CaptionsAndButtonsOfTheRoadsDialogsAreWhole)
{
    // Compared with an empty list instead of asking isEmpty(), so a failure prints the faults.
    EXPECT_EQ(faultsOf(am_qivKasseEingabe(), [] { am_qivKasseEingabe()->NewKonto(); }),
              QStringList())
        << "account form";
    EXPECT_EQ(faultsOf(am_qivKassenbuchEingabe(), [] { am_qivKassenbuchEingabe()->NewEntry(1); }),
              QStringList())
        << "entry form";
    Tam_PasswortAendern* password = am_PasswortAendern();
    qint32 hash = 0;
    EXPECT_EQ(faultsOf(password, [password, &hash] { password->Execute(0, hash); }), QStringList())
        << "password dialog";
    Tam_Passwort* prompt = am_Passwort();
    EXPECT_EQ(
        faultsOf(prompt, [prompt] { prompt->Execute("Geben Sie das Administratorpasswort ein."); }),
        QStringList())
        << "password prompt";
    Tam_QIVImportUmsaetze* import = am_QIVImportUmsaetze();
    EXPECT_EQ(faultsOf(import, [import] { import->Execute(1); }), QStringList()) << "import dialog";
    Tam_qivKassenbuchVorlage* print = am_qivKassenbuchVorlage();
    EXPECT_EQ(faultsOf(print, [print] { print->PrintKonto(1, "Bank", 0, 0, {}, {}); }),
              QStringList())
        << "print dialog";
    Tam_Backup_2* backup = am_Backup_2();
    EXPECT_EQ(faultsOf(backup, [backup] { backup->Execute(); }), QStringList()) << "backup dialog";
    Tam_Restore* restore = am_Restore();
    EXPECT_EQ(faultsOf(restore, [restore] { restore->Execute(); }), QStringList())
        << "restore dialog";
}

TEST_P(DialogLayoutTest, EveryPageOfTheRoadsWindowsIsWholeOrScrolls)
{
    const QList<std::pair<const char*, std::function<void(Td_MDIMain&)>>> windows = {
        {"start page", [](Td_MDIMain& main) { main.ShowChild(am_qivAnfang(), {}); }},
        {"accounts list",
         [](Td_MDIMain& main) { main.ShowChild(am_qivKasseBrowser(), ReleaseQivKasseBrowser); }},
        {"cash-book window", [](Td_MDIMain& main) { QuyShowKassenbuch(&main, 1); }},
        {"statistic 1", [](Td_MDIMain& main) { QuyShowStatistik01(&main); }},
        {"statistic 2", [](Td_MDIMain& main) { QuyShowStatistik02(&main); }},
        {"statistic 3", [](Td_MDIMain& main) { QuyShowStatistik03(&main); }},
        {"statistic 4", [](Td_MDIMain& main) { QuyShowStatistik04(&main); }},
    };
    for (const auto& [name, open] : windows) {
        open(main());
        // Layout work can still be waiting in the event loop after the window was opened, so
        // measuring comes after a pause.
        waitAsAUserWould();
        QWidget* window = main().ActiveChild();
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(pageFaults(window), QStringList()) << name;
        window->close();
        // What the closing posted runs before the next window opens, so ActiveChild() is not asked
        // while the old one is still going.
        runPostedEvents();
    }
}

namespace {

// Names such as Font12_1024x768.
std::string sizesName(const ::testing::TestParamInfo<std::tuple<int, QSize>>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names, so the size is
    // written with an x.
    const QSize size = std::get<1>(info.param);
    return QStringLiteral("Font%1_%2x%3")
        .arg(std::get<0>(info.param))
        .arg(size.width())
        .arg(size.height())
        .toStdString();
}

} // namespace

// Two font sizes times two window sizes give four parameter sets, so each test above runs four
// times.
INSTANTIATE_TEST_SUITE_P(FontAndWindowSizes, DialogLayoutTest,
                         ::testing::Combine(::testing::Values(9, 12),
                                            ::testing::Values(QSize(1024, 768), QSize(800, 600))),
                         sizesName);
