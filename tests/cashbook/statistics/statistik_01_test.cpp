/*
 * Drives a statistics window over a small set of cash entries and checks the series its chart
 * holds, the files and pictures it exports and the settings it keeps. The fixture stores codes and
 * entries before a window is opened; the helpers then set the window's controls and read labels
 * and values back from the chart. Radio buttons are clicked and take effect at once, while account
 * and period are set in code and need a call to BuildChart. Modal dialogs block the call that
 * opens them, so the answer to a dialog is set up beforehand.
 */
#include "base/dates/date_time.h"
#include "base/text/codec_1252.h"
#include "cashbook/entries/am_qiv_ea_anzeige.h"
#include "cashbook/entries/am_qiv_ea_frame.h"
#include "cashbook/statistics/am_fusion_charts_com.h"
#include "cashbook/statistics/am_qiv_statistik_01.h"
#include "cashbook/statistics/statistik_chart.h"
#include "framework/controls/am_fr_zeitraum.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/radio_group.h"
#include "framework/forms/parameter_control_kinds.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"
#include "tests/cashbook/statistics/statistik_fixture.h"
#include "tests/framework/mdi_fixture.h"
#include "tests/support/find_child.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QPieSeries>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

using Punkte = QList<TStatistikPunkt>;

class Statistik01Test : public StatistikTest
{
protected:
    Statistik01Test()
    {
        code("VQ_QIVKAT", 5, "Gebühren", "Elternbeiträge und Gebühren");
        code("VQ_QIVKAT", 6, "Spenden");
        code("VQ_QIVKAT", 7, "Nebenkosten für Strom und Gas");
        code("VQ_QIVKAT", 8, "Ausgleich");
        code("VQ_QIVKST", 3, "Haus");
        // The arguments are id, account, date, amount, category, cost centre and the ignored flag.
        // The expected sums below are worked out from these rows, so a changed or added entry
        // shifts them in several tests.
        entry(10, 1, "2025-03-05", "100.00", 5, 3);
        entry(11, 1, "2025-03-20", "-40.00", 7, 3);
        entry(12, 1, "2025-02-10", "5.00", 6);
        // The one ignored entry, and the only one on account 2.
        entry(13, 2, "2025-03-07", "-10.00", 0, 0, 1);
        entry(14, 1, "2025-03-08", "-300.00", 6);
        // This entry and the next cancel out, so category 8 has entries but sums to 0.
        entry(15, 1, "2025-03-09", "25.00", 8);
        entry(16, 1, "2025-03-10", "-25.00", 8);
    }

    Tam_qivStatistik_01* open()
    {
        Tam_qivStatistik_01* window = am_qivStatistik_01();
        window->resize(1000, 700);
        window->show();
        // Work posted while the window is shown is done here, before a test reads the chart.
        runPostedEvents();
        return window;
    }
    static void choose(Tam_qivStatistik_01* window, const char* group, int index)
    {
        // A real click, so the window reacts as it does for a user and the chart needs no separate
        // rebuild.
        child<TRadioGroup>(window, group)->Button(index)->click();
    }
    static void konto(Tam_qivStatistik_01* window, int id)
    {
        child<TQuyKeyComboBox>(window, "cb_QIV")->SelectKeyInt(id);
        window->BuildChart();
    }
    // The kinds used here are 0 for no period, 2 for the week, 3 for the month and 8 for the year
    // around the given day.
    static void zeitraum(Tam_qivStatistik_01* window, int kind, int year, int month, int day)
    {
        child<Tam_frZeitraum>(window, "frZeitraum")
            ->SetZeitraum(kind, TDateTime::encodeDate(year, month, day));
        window->BuildChart();
    }
    // The reference leads into the chart itself, so fetch the series again after each change of
    // the controls.
    static const QList<TStatistikSerie>& serien(Tam_qivStatistik_01* window)
    {
        return child<TStatistikChart>(window, "ch")->Serien();
    }
    static QStringList labels(const TStatistikSerie& serie)
    {
        QStringList result;
        for (const TStatistikPunkt& punkt : serie.Punkte)
            result.append(punkt.Label);
        return result;
    }
    static QList<double> werte(const TStatistikSerie& serie)
    {
        QList<double> result;
        for (const TStatistikPunkt& punkt : serie.Punkte)
            result.append(punkt.Wert);
        return result;
    }
    // Accepts the next file dialog with the name, in the filter when one is given.
    static void acceptFileDialog(const QString& fileName, const QString& filter = {},
                                 QString* proposed = nullptr)
    {
        // The timer fires inside the event loop of the dialog that the caller opens next. By then
        // this function has returned, so the names are captured by copy; only the string behind
        // proposed has to outlive the dialog.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before selectFile replaces the name the window proposed.
            if (proposed)
                *proposed = dialog->selectedFiles().value(0);
            if (!filter.isEmpty())
                dialog->selectNameFilter(filter);
            dialog->selectFile(fileName);
            // accept is protected in QFileDialog, so it is called by its name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // The caption and the entry ids of the entry list a click on the point opens; empty when
    // none opens.
    static QStringList clickedEntries(Tam_qivStatistik_01* window, int index)
    {
        QStringList shown;
        // PointClicked doesn't return while the entry list is open, so a timer looks for the list
        // every 5 ms meanwhile. If no list opens, the call returns at once and the result stays
        // empty.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* list = qobject_cast<Tam_QivEAAnzeige*>(w);
                if (!list || !list->IsShownModal())
                    continue;
                // Stopped first, so that the same list isn't read a second time.
                poll.stop();
                shown.append(list->windowTitle());
                const fb::DataSet& dt = list->Frame()->dt;
                QStringList ids;
                for (int row = 0; row < dt.recordCount(); ++row)
                    ids.append(dt.valueAt(row, dt.fieldByName("ID").index()).toString());
                // Sorted as text, so the expected ids don't depend on the order in the list.
                ids.sort();
                shown.append(ids);
                // Ends the modal list; without it PointClicked would never return.
                list->SetModalResult(ModalResult::Cancel);
            }
        });
        poll.start(5);
        window->PointClicked(index);
        return shown;
    }

    const QColor blau{Qt::blue};
    const QColor rot{Qt::red};
};

} // namespace

TEST_F(Statistik01Test, IncomeAndExpenseByMonthOrYearUnderTheConditions)
{
    Tam_qivStatistik_01* window = open();
    choose(window, "rg_Statistik", 0);
    // The window opens with March 2025 as its period. Account 1 then has 100 + 25 as income and 40
    // + 300 + 25 as expense.
    konto(window, 1);
    ASSERT_EQ(serien(window).size(), 1);
    // March on account 1: income and expense, the expense drawn positive.
    EXPECT_EQ(serien(window).at(0).Punkte,
              Punkte({{"E 3/2025", 125, blau}, {"A 3/2025", 365, rot}}));

    konto(window, 0);
    // Key 0 above stands for all accounts. Choice 1 keeps only the ignored entries, which leaves
    // the -10 of account 2; choice 2 leaves them out, and choice 0 takes both kinds.
    choose(window, "rg_Ignorieren", 1);
    EXPECT_EQ(serien(window).at(0).Punkte, Punkte({{"E 3/2025", 0, blau}, {"A 3/2025", 10, rot}}));
    choose(window, "rg_Ignorieren", 2);
    EXPECT_EQ(werte(serien(window).at(0)), QList<double>({125, 365}));

    // Without a period: one pair per year, nothing to click.
    choose(window, "rg_Ignorieren", 0);
    zeitraum(window, 0, 2025, 3, 15);
    // February's 5 joins the income and the ignored 10 the expense: 100 + 5 + 25 and 40 + 10 + 300
    // + 25.
    EXPECT_EQ(serien(window).at(0).Punkte, Punkte({{"E 2025", 130, blau}, {"A 2025", 375, rot}}));
    EXPECT_EQ(clickedEntries(window, 1), QStringList());

    // A click on March's expense bar lists that month's entries under the same conditions.
    zeitraum(window, 3, 2025, 3, 15);
    konto(window, 1);
    // Incomes 10 and 15 are listed too, although the expense bar was clicked. Entry 12 is missing
    // because of its month, entry 13 because of its account.
    EXPECT_EQ(clickedEntries(window, 1),
              QStringList({"01.03.2025 bis 31.03.2025", "10", "11", "14", "15", "16"}));
    // The chart data list holds no figures of an earlier chart.
    EXPECT_EQ(am_FusionChartsCom()->Count(), 0);
    // Hidden while that list is empty; the test of the totals sees it with a filled list.
    EXPECT_FALSE(child<QAction>(window, "ax_ExportFusionCharts")->isVisible());
}

TEST_F(Statistik01Test, CoursesFollowTheDateStepsAndSkipStepsWithoutEntries)
{
    Tam_qivStatistik_01* window = open();
    choose(window, "rg_Statistik", 1);
    // The week of 15.03.2025: only the days with entries.
    zeitraum(window, 2, 2025, 3, 15);
    ASSERT_EQ(serien(window).size(), 2);
    // The week runs from 10 to 16 March, and only the -25 of Monday the 10th lies in it. The
    // income series still gets a point for that day, so both series keep the same steps.
    EXPECT_EQ(labels(serien(window).at(0)), QStringList({"Montag"}));
    EXPECT_EQ(serien(window).at(0).Punkte.at(0).Farbe, blau);
    EXPECT_EQ(werte(serien(window).at(1)), QList<double>({25}));
    EXPECT_EQ(serien(window).at(1).Punkte.at(0).Farbe, rot);

    // A month: the days of the month, labelled with their number.
    zeitraum(window, 3, 2025, 3, 15);
    EXPECT_EQ(labels(serien(window).at(0)), QStringList({"5", "7", "8", "9", "10", "20"}));
    // Without a period: the months from the first to the last entry of the user's accounts.
    zeitraum(window, 0, 2025, 3, 15);
    EXPECT_EQ(labels(serien(window).at(0)), QStringList({"02/25", "03/25"}));

    // The balance counts ignored entries and all before the step; the axis widens by 10 %.
    choose(window, "rg_Statistik", 2);
    zeitraum(window, 8, 2025, 3, 15);
    const TStatistikSerie& stand = serien(window).at(0);
    EXPECT_EQ(labels(stand).mid(0, 3), QStringList({"01/25", "02/25", "03/25"}));
    // January stays as a step with 0, unlike in the courses above. March is 5 + 100 - 40 - 10 -
    // 300 + 25 - 25 = -245.
    EXPECT_EQ(werte(stand).mid(0, 3), QList<double>({0, 5, -245}));
    const auto* chart = child<TStatistikChart>(window, "ch");
    // The extremes are -245 and 5, and each moves out by a tenth of itself.
    EXPECT_DOUBLE_EQ(chart->WerteMin, -269.5);
    EXPECT_DOUBLE_EQ(chart->WerteMax, 5.5);
    EXPECT_FALSE(child<TRadioGroup>(window, "rg_Ignorieren")->isEnabled());
}

// The courses as they were computed per step, up to three reads each, against the one grouped
// read, on entries from November 2024 to March 2025 in both accounts, some ignored, some of 0.
TEST_F(Statistik01Test, CoursesEqualTheStepwiseReads)
{
    // 13 and 150 have no common factor, so the 60 entries fall on 60 different days. Accounts
    // alternate and every fifth entry is ignored. The amounts run from -25 to 25 in steps of 1.25,
    // which a double holds exactly, so the sums can be compared without a tolerance. Only i = 36
    // gives 0.
    for (int i = 0; i < 60; ++i) {
        const QString datum = QDate(2024, 11, 1).addDays(i * 13 % 150).toString(Qt::ISODate);
        entry(100 + i, 1 + i % 2, datum.toLatin1().constData(),
              QByteArray::number((i * 37 % 41 - 20) * 1.25).constData(), 0, 0, i % 5 == 0);
    }
    const auto sum = [this](const QString& where) {
        return db.value(QStringLiteral("SELECT SUM(BETRAG) FROM VQ_QIVEA WHERE ") + where)
            .replace(u',', u'.')
            .toDouble();
    };
    struct Schritt
    {
        QString label;
        QDate von, bis;
    };
    const auto tage = [](int year, int month) {
        QList<Schritt> schritte;
        for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1))
            schritte.append({QString::number(d.day()), d, d});
        return schritte;
    };
    const auto monate = [](QDate von, QDate bis) {
        QList<Schritt> schritte;
        // von has to be the first of a month; only then is the day before the next step the
        // month's last day.
        for (QDate d = von; d <= bis; d = d.addMonths(1))
            schritte.append({d.toString(QStringLiteral("MM/yy")), d, d.addMonths(1).addDays(-1)});
        return schritte;
    };
    // In a Qt date format two single quotes stand for one, so the result is already quoted for the
    // SQL text.
    const auto date = [](QDate d) { return d.toString(QStringLiteral("''yyyy-MM-dd''")); };
    // The filter has to say in SQL what konto and ignorieren choose in the window: account 1 with
    // choice 2 is QIV_ID=1 AND IGNORIEREN=0.
    const struct
    {
        int statistik, konto, ignorieren, zeitraum;
        QList<Schritt> schritte;
        QString filter;
    } cases[] = {
        {1, 0, 0, 3, tage(2025, 3), "1=1"},
        {1, 1, 2, 3, tage(2025, 1), "QIV_ID=1 AND IGNORIEREN=0"},
        {1, 0, 1, 0, monate(QDate(2024, 11, 1), QDate(2025, 3, 1)), "IGNORIEREN<>0"},
        {2, 0, 0, 8, monate(QDate(2025, 1, 1), QDate(2025, 12, 1)), "1=1"},
        {2, 2, 0, 3, tage(2025, 2), "QIV_ID=2"},
    };
    Tam_qivStatistik_01* window = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.toStdString() + " " + std::to_string(c.zeitraum));
        choose(window, "rg_Statistik", c.statistik);
        choose(window, "rg_Ignorieren", c.ignorieren);
        // No rebuild here; the zeitraum call that follows builds the chart with both settings.
        child<TQuyKeyComboBox>(window, "cb_QIV")->SelectKeyInt(c.konto);
        zeitraum(window, c.zeitraum, 2025, c.schritte.first().von.month(), 15);
        QStringList namen;
        QList<double> ein, aus;
        for (const Schritt& schritt : c.schritte) {
            // A balance sums all entries up to the end of the step and keeps steps without
            // entries, so it skips the check below.
            if (c.statistik == 2) {
                namen.append(schritt.label);
                ein.append(sum(c.filter + QStringLiteral(" AND DATUM<=") + date(schritt.bis)));
                continue;
            }
            const QString where = c.filter + QStringLiteral(" AND CAST(DATUM AS DATE) BETWEEN ") +
                                  date(schritt.von) + QStringLiteral(" AND ") + date(schritt.bis);
            // A day whose entries are all 0 counts as empty and gets no point.
            if (db.count(QStringLiteral("SELECT ID FROM VQ_QIVEA WHERE BETRAG<>0 AND ") + where) ==
                0)
                continue;
            namen.append(schritt.label);
            ein.append(sum(QStringLiteral("BETRAG>0 AND ") + where));
            // Expenses are drawn positive. A step without any gives -0.0, which compares equal to
            // 0.
            aus.append(-sum(QStringLiteral("BETRAG<0 AND ") + where));
        }
        // Without steps the comparison would prove nothing, so a case has to yield at least one.
        ASSERT_FALSE(namen.isEmpty());
        EXPECT_EQ(labels(serien(window).at(0)), namen);
        EXPECT_EQ(werte(serien(window).at(0)), ein);
        if (c.statistik == 1) {
            EXPECT_EQ(werte(serien(window).at(1)), aus);
        }
    }
}

TEST_F(Statistik01Test, TotalsPerCategoryAreAbsoluteCutAndOrderedAndExport)
{
    TempDir dir;
    Tam_qivStatistik_01* window = open();
    konto(window, 1);
    choose(window, "rg_Statistik", 5);
    child<QCheckBox>(window, "cx_TitelSumme")->setChecked(true);
    // Ascending by signed sum; the category whose entries cancel out is left out.
    EXPECT_EQ(labels(serien(window).at(0)),
              QStringList({"Spenden", "Nebenkosten für Stro", "Gebühren"}));
    // The sums are -300, -40 and 100. They are ordered with their sign but shown without it, and
    // the title adds up the shown values to 440.
    EXPECT_EQ(werte(serien(window).at(0)), QList<double>({300, 40, 100}));
    EXPECT_EQ(child<TStatistikChart>(window, "ch")->Titel.last(), "440,00 €");

    choose(window, "rg_Sortierung", 0);
    choose(window, "rg_KurzBez", 2);
    // Sorted by name now, with short name and description joined and the whole cut to 20
    // characters. "Spenden" has no description and stands alone.
    EXPECT_EQ(labels(serien(window).at(0)),
              QStringList({"Gebühren - Elternbei", "Nebenkosten für Stro", "Spenden"}));

    // The chart data file holds what the chart shows, under the remembered name.
    choose(window, "rg_KurzBez", 0);
    QAction* export_ = child<QAction>(window, "ax_ExportFusionCharts");
    EXPECT_TRUE(export_->isVisible()) << am_FusionChartsCom()->Count();
    const QString fileName = dir.file("kat.xml");
    QString proposed;
    // Has to come before the trigger, which doesn't return until the dialog is closed.
    acceptFileDialog(fileName, {}, &proposed);
    export_->trigger();
    EXPECT_TRUE(proposed.endsWith("/Kategorie_Balkendiagramm_.xml")) << proposed.toStdString();
    EXPECT_EQ(dmPAR()->GetLocalStr("FC_XML_QIV_STATISTIK_0105", {}), fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<graph caption='Kasse Sonnenschein' "));
    EXPECT_TRUE(bytes.contains(" xAxisName='Kategorien' ") && bytes.contains(" yAxisName='Euro' "))
        << bytes.left(200).toStdString();
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(bytes.contains("name='Geb\xFChren'"));
    // A missing name would give -1 and pass as the smaller index, so the check for it comes first.
    EXPECT_LT(bytes.indexOf("name='Geb\xFChren'"), bytes.indexOf("name='Spenden'"));

    // Pies of the cost centres: all entries without one form one group with empty names.
    choose(window, "rg_Statistik", 4);
    EXPECT_EQ(labels(serien(window).at(0)), QStringList({"", "Haus"}));
    EXPECT_TRUE(serien(window).at(0).Titel.startsWith("Kostenstellen im Zeitraum "));
}

TEST_F(Statistik01Test, PieJoinsSlicesUnderTwoPercentIntoOne)
{
    // The total is 1000, so the limit is 20. B with 9 and D with 11 lie below it and become one
    // slice of 20 at the end, behind the larger ones in their old order.
    const Punkte punkte = {
        {"A", 500, Qt::red}, {"B", 9, Qt::green}, {"C", 480, Qt::blue}, {"D", 11, Qt::yellow}};
    const Punkte segmente = TStatistikChart::KreisSegmente(punkte);
    ASSERT_EQ(segmente.size(), 3);
    EXPECT_EQ(segmente.at(0).Label, "A");
    EXPECT_EQ(segmente.at(1).Label, "C");
    EXPECT_EQ(segmente.at(2).Label, "Andere");
    EXPECT_DOUBLE_EQ(segmente.at(2).Wert, 20);
}

TEST_F(Statistik01Test, PictureGoesToSvgPdfClipboardAndPrinter)
{
    TempDir dir;
    Tam_qivStatistik_01* window = open();
    QAction* save = child<QAction>(window, "ax_SaveAsWMF");
    EXPECT_EQ(save->text(), "als SVG- oder PDF-Datei speichern");

    QString proposed;
    // A new window starts with the course over time, hence the ending of the proposed name.
    acceptFileDialog(dir.file("bild.svg"), {}, &proposed);
    save->trigger();
    EXPECT_TRUE(proposed.endsWith("_Verlauf.svg")) << proposed.toStdString();
    QFile svg(dir.file("bild.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    // The PDF filter makes a PDF, whatever suffix the proposed name had.
    acceptFileDialog(dir.file("grafik.svg"), "PDF-Datei (*.pdf)");
    save->trigger();
    QFile pdf(dir.file("grafik.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // Emptied first, so an image found afterwards can only come from the action.
    QApplication::clipboard()->clear();
    child<QAction>(window, "axBitmapToClipboard")->trigger();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    QPrinter printer;
    // With PDF as output the print run ends in a file and needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("druck.pdf"));
    window->PrintChart(printer);
    EXPECT_GT(QFile(dir.file("druck.pdf")).size(), 0);
}

TEST_F(Statistik01Test, LeftPanelIsKeptButTheTitleChoices)
{
    QuyRegisterParameterControlKinds();
    {
        Tam_qivStatistik_01* window = open();
        EXPECT_EQ(child<TRadioGroup>(window, "rg_Statistik")->ItemIndex(), 1);
        choose(window, "rg_Statistik", 6);
        child<QCheckBox>(window, "cx_Legende")->setChecked(true);
        child<QCheckBox>(window, "cx_TitelZeitraum")->setChecked(true);
        window->close();
        // Ends the first window's instance, so that the next open has to take its choices from
        // what was stored.
        QuyFinalizeInstances();
    }
    Tam_qivStatistik_01* window = open();
    EXPECT_EQ(child<TRadioGroup>(window, "rg_Statistik")->ItemIndex(), 6);
    EXPECT_TRUE(child<QCheckBox>(window, "cx_Legende")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(window, "cx_TitelZeitraum")->isChecked());
    // The restored choice also drives the first chart: statistic 6 is drawn as a pie without
    // another click.
    EXPECT_EQ(serien(window).at(0).Art, TStatistikSerienArt::Kreis);
}

TEST_F(Statistik01Test, UsersWithoutRight1402SeeTheirInstitutionsAccountsOnly)
{
    setPar("MITRECHTEVERWALTUNG", "J");
    addKita(2, "Sonnenschein");
    db.execute("UPDATE VQ_QIV SET KITA_ID=2 WHERE ID=2");
    // User 7 gets right 1400 but not 1402. The rights are loaded again after the insert, and
    // before the window opens.
    db.execute("INSERT INTO VQ_RECHTE (BEARBEITER_ID, RECHT_ID) VALUES (7, 1400)");
    dmRecht()->LoadRechte();
    datenbank.AktKita = 2;
    Tam_qivStatistik_01* window = open();
    choose(window, "rg_Statistik", 0);
    // Only account 2 belongs to institution 2, and its one entry is the expense of 10.
    EXPECT_EQ(werte(serien(window).at(0)), QList<double>({0, 10}));
}
