/*
 * Checks how a report page turns links into jump entries, what a jump then does, how a rebuild
 * starts over and how pages are printed. In the fixture tests a spy widget stands as the main
 * form, so a followed link can be compared by the message number and parameters that arrive there.
 * A click is simulated without a mouse: the anchor of the link text is looked up in the document,
 * emitted as the view's signal, and the posted events are flushed. Mail links go to a URL handler
 * instead and leave the spy empty. The print tests need no main form; they check plain position
 * arithmetic first and then a PDF file.
 */
#include "base/busy_cursor.h"
#include "base/errors.h"
#include "framework/forms/window_message.h"
#include "framework/reportpages/rv_minimal.h"
#include "framework/reportpages/rv_print.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

class MainFormSpy : public QWidget
{
public:
    struct Message
    {
        int message;
        qintptr wParam;
        qintptr lParam;
    };
    QList<Message> messages;

protected:
    // The cast is valid only because the type was compared first. Other events must still reach
    // QWidget, or the widget would lose its normal handling.
    bool event(QEvent* event) override
    {
        if (event->type() != TQuyWindowMessage::eventType())
            return QWidget::event(event);
        const auto* m = static_cast<TQuyWindowMessage*>(event);
        messages.append({m->message(), m->wParam(), m->lParam()});
        return true;
    }
};

class MailCatcher : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the slot by its name, so it has to stay a public slot of a Q_OBJECT
    // class. The handler is process-wide, and the destructor removes it so that no later mailto
    // URL reaches a dead object.
    MailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// Reads the entries in index order. An entry holds its index, the value posted as lParam, the type
// and the text, each closed by a semicolon: "0;3;21;Portokasse;".
QStringList jumps(const Tam_rvGrundlage& page)
{
    QStringList list;
    for (int i = 0; i < page.sl_Jump()->Count(); ++i)
        list.append(page.sl_Jump()->GetString(i));
    return list;
}

// The anchor of the link text, as the view reports a click on it.
QString hrefOf(const Tam_rvGrundlage& page, const QString& text)
{
    // A fragment is a run of equally formatted characters, so the text must fill a whole fragment
    // to be found. The first match wins; text that is absent and text that is no link both give an
    // empty string.
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == text)
                return it.fragment().charFormat().anchorHref();
        }
    }
    return {};
}

// Every block of the page is laid out, as a click on a link needs.
void expectLaidOut(const Tam_rvGrundlage& page)
{
    const QAbstractTextDocumentLayout* layout = page.document()->documentLayout();
    for (QTextBlock block = page.document()->begin(); block.isValid(); block = block.next())
        EXPECT_GT(layout->blockBoundingRect(block).height(), 0) << qPrintable(block.text());
}

class ReportPageTest : public ::testing::Test
{
protected:
    // The main form is a global pointer to a member of the fixture, so TearDown has to clear it
    // before that member dies.
    void SetUp() override { QuySetMainForm(&main); }
    void TearDown() override { QuySetMainForm(nullptr); }

    void click(Tam_rvGrundlage& page, const QString& text)
    {
        // The jump posts its message rather than sending it. Without flushing the queue here, a
        // test would look at the spy before anything had arrived.
        Q_EMIT page.rv()->anchorClicked(QUrl(hrefOf(page, text)));
        QCoreApplication::sendPostedEvents();
    }

    MainFormSpy main;
};

TEST_F(ReportPageTest, LinksAreRegisteredInOrderAndPostTheirJump)
{
    Tam_rvMinimal page(nullptr, {}, 80, 400, 0);
    EXPECT_EQ(page.rv()->lineWrapColumnOrWidth(), 480);
    page.AddLink("Konto", "Portokasse", 3, 21);
    page.AddLink("Kostenstelle", "Verwaltung", 9, 23);
    // The type 0x1FF (511) is stored as 255, so it stays within one byte. The semicolon in the
    // text becomes a blank because semicolons separate the fields of an entry, and the outer
    // blanks are dropped.
    page.AddJump(5, 0x1FF, " a;b ");
    EXPECT_EQ(jumps(page),
              QStringList({"0;3;21;Portokasse;", "1;9;23;Verwaltung;", "2;5;255;a b;"}));

    // "Verwaltung" is entry 1, "1;9;23;Verwaltung;": the type 23 arrives as wParam and the value 9
    // as lParam, the reverse of their order in AddLink.
    click(page, "Verwaltung");
    ASSERT_EQ(main.messages.size(), 1);
    EXPECT_EQ(main.messages[0].message, 0x8010);
    EXPECT_EQ(main.messages[0].wParam, 23);
    EXPECT_EQ(main.messages[0].lParam, 9);
}

TEST_F(ReportPageTest, TabRowsRegisterOnlyTheirTypedLinkColumns)
{
    Tam_rvMinimal page(nullptr, {}, 80, 400, 0);
    page.AddTab(100, 0, 0);
    page.AddTab(100, 4, 0);
    page.AddTab(100, 4, 3);
    // Three AddTab calls give the indexes 0 to 2, so index 3 is one past the end and yields null.
    EXPECT_EQ(page.GetTab(3), nullptr);
    TQuyrvTabelle* table = page.AddTabZeile("Name;Konto;Stelle", 3, 0);
    // The trailing numbers come in threes of column, value and type: 1, 7, 21 links "Bank" and 2,
    // 8, 23 links "Haus". Columns count from 0, so column 0, "Miete", stays plain text.
    page.AddTabZeileZu(table, "Miete;Bank;Haus", 3, 1, 7, 21, 2, 8, 23);
    page.AddTabZeileZu(table, "Porto;Kasse;Büro", 3, 1, 4, 0, 2, 6, 23); // A without a type
    // With a null table neither a row nor an entry is added, although both link columns have a
    // type. The count of 3 is therefore the heading plus two rows.
    page.AddTabZeileZu(nullptr, "x;y;z", 3, 1, 1, 21, 2, 2, 23);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(jumps(page), QStringList({"0;7;21;Bank;", "1;8;23;Haus;", "2;6;23;Büro;"}));
    EXPECT_EQ(hrefOf(page, "Haus"), "1");
    EXPECT_EQ(hrefOf(page, "Büro"), "2");
    EXPECT_EQ(hrefOf(page, "Kasse"), "") << "no entry, no link";

    // Blanks count as empty, so no row is made; one filled text out of the two is enough for a
    // row.
    EXPECT_EQ(page.AddZeileWennGefuellt("  ", ""), nullptr);
    EXPECT_NE(page.AddZeileWennGefuellt("", "Wert"), nullptr);
}

TEST_F(ReportPageTest, MailLinksAndMissingTargets)
{
    MailCatcher mail;
    Tam_rvMinimal page(nullptr, {}, 80, 400, 0);
    page.AddLink("Mail", "kita@example.org", 0, 14);
    // These become entries 1 and 2, after the link's entry 0. An empty address and an address with
    // a line break open no mail, so only the first link reaches the catcher.
    page.AddJump(0, 14, "");
    page.AddJump(0, 14, "a@b.de\nBcc: x@y.de");
    click(page, "kita@example.org");
    page.Jump(1);
    page.Jump(2);
    ASSERT_EQ(mail.urls.size(), 1);
    EXPECT_EQ(mail.urls[0].path(), "kita@example.org");
    EXPECT_TRUE(main.messages.isEmpty());

    // Index 3 is one past the last of the three entries. The single recorded message also shows
    // that jumps 1 and 2 were refused silently.
    page.Jump(3);
    ASSERT_EQ(recordedMessages().count(), 1);
    EXPECT_EQ(recordedMessages().last().text(),
              "Für diesen Verweis ist kein Sprungziel eingetragen.");
}

TEST_F(ReportPageTest, AufbauenRunsInitAndTheHooksAndEndsTheBusyCursor)
{
    int builds = 0;
    bool fail = false;
    Tam_rvMinimal* page = nullptr;
    // The builder uses the page pointer, which is set only after construction, so the first build
    // has to be the explicit Aufbauen call.
    Tam_rvMinimal minimal(
        nullptr,
        [&] {
            ++builds;
            if (fail)
                throw QuyAbort();
            page->AddTitel("Finanzkonten");
            page->AddLink("Konto", "Kasse", 1, 21);
            page->AddBreak();
        },
        80, 400, 0);
    page = &minimal;
    // Init runs again on each build of this page class and puts the placeholders back, so a
    // heading set from outside does not outlive Aufbauen.
    minimal.KopfLinks = "geändert";
    minimal.Aufbauen();
    minimal.Aufbauen();
    expectLaidOut(minimal);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(jumps(minimal), QStringList({"0;1;21;Kasse;"})) << "cleared before each build";
    EXPECT_EQ(minimal.KopfLinks, "&z");
    EXPECT_EQ(minimal.KopfRechts, "&s");
    EXPECT_TRUE(minimal.ReportName.endsWith("_Report"));
    // The busy cursor is counted. A build that throws must give back the level it took, or the
    // cursor would stay busy after the error; the build after it shows that the page remains
    // usable.
    const int level = QuyBusyLevel();
    fail = true;
    EXPECT_THROW(minimal.Aufbauen(), QuyAbort);
    EXPECT_EQ(QuyBusyLevel(), level);
    fail = false;
    minimal.Aufbauen();
    expectLaidOut(minimal);
}

TEST_F(ReportPageTest, ALongPageIsLaidOutToItsEndOnceBuiltAndKeepsItOnResizes)
{
    Tam_rvMinimal* page = nullptr;
    Tam_rvMinimal minimal(
        nullptr,
        [&] {
            for (int i = 0; i < 300; ++i)
                page->AddLink(QStringLiteral("Konto %1").arg(i), "Girokonto der Einrichtung", i,
                              21);
        },
        80, 400, 0);
    page = &minimal;
    minimal.Aufbauen();
    expectLaidOut(minimal);
    // The wrap width is fixed at 480 and does not follow the view, so neither resize may change it
    // or leave blocks without a height.
    minimal.resize(700, 300);
    minimal.resize(900, 400);
    EXPECT_EQ(minimal.rv()->lineWrapColumnOrWidth(), 480);
    expectLaidOut(minimal);
}

TEST(ReportPagePrint, HeaderAndFooterRules)
{
    // "&z" becomes the passed time text and "&s" the page count text. The placeholders are
    // case-sensitive, so "&S" is printed as it stands.
    EXPECT_EQ(Tam_rvGrundlage::FussTextErsetzen("&z &s", 2, 5, "01.02.2026 10:00"),
              "01.02.2026 10:00 Seite 2 von 5");
    EXPECT_EQ(Tam_rvGrundlage::FussTextErsetzen("Kita &S", 1, 1, "x"), "Kita &S");

    // A page of 1000 x 1400 with a print area from (100, 100) to (900, 1300); text height 10.
    const QRect page(0, 0, 1000, 1400);
    const QRect area(100, 100, 800, 1200);
    const TQuyrvPageLines lines = QuyrvPageLines(page, area, 10);
    EXPECT_EQ(lines.headerY, 10);
    // The footer text ends halfway down the lower margin: 1300 plus half of 100, less the text
    // height of 10, gives 1340. In the next case the margin is 101 and its half is rounded down to
    // 50, giving 1339.
    EXPECT_EQ(lines.footerY, 1300 + 50 - 10);
    EXPECT_EQ(QuyrvPageLines(page, QRect(100, 100, 800, 1199), 10).footerY, 1299 + 50 - 10);
    EXPECT_EQ(QuyrvTextLeft(Qt::AlignLeft, area, 61), 100);
    // Half the text width is rounded down before it is taken from the centre: 61 / 2 = 30, so the
    // text starts at 470. Halving the free space, (800 - 61) / 2, would give 469.
    EXPECT_EQ(QuyrvTextLeft(Qt::AlignHCenter, area, 61), 500 - 30);
    // The right edge is 100 + 800 = 900, whereas QRect::right() would return 899.
    EXPECT_EQ(QuyrvTextLeft(Qt::AlignRight, area, 61), 900 - 61);

    QPrinter printer;
    const QString before = printer.printerName();
    EXPECT_FALSE(QuySelectPrinterByName(printer, "Kein Drucker dieses Namens"));
    EXPECT_EQ(printer.printerName(), before);
}

TEST(ReportPagePrint, PrintsEveryPageWithItsLines)
{
    TempDir dir;
    Tam_rvMinimal page(nullptr, {}, 80, 400, 0);
    // Aufbauen is not used here, so Init has to be called before the rows are added.
    page.Init();
    for (int i = 0; i < 120; ++i)
        page.AddZeile(QStringLiteral("Zeile %1").arg(i), "Wert");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("seite.pdf"));
    page.Print(printer);
    // The test sets neither colour mode nor margins; Print itself puts them on the printer it is
    // given.
    EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
    EXPECT_GT(QFileInfo(dir.file("seite.pdf")).size(), 1000);
}

} // namespace

#include "rv_pages_test.moc"
