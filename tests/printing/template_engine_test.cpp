/*
 * Prints template projects through the engine and compares the report's text dump with the
 * expected pages. A test writes template files to a temporary folder, the fixture lists them in a
 * project file and hooks preparation and printing to the canvas events, and running the canvas
 * yields the dump. Answers to variables, records, pictures and file names come from handlers the
 * tests install on the engine. Engine and canvas live for a whole test, so a second print in the
 * same test also shows what a job leaves behind. Expected positions follow from the fixed metrics
 * and the A4 margins.
 */
#include "base/internal_error.h"
#include "base/range_error.h"
#include "base/text/codec_1252.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_dump.h"
#include "framework/report/report_routines.h"
#include "printing/templates/am_txtvorlage_input.h"
#include "printing/templates/quy_txt_vorlage.h"
#include "printing/templates/template_files.h"
#include "tests/support/fixed_text_measurer.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An engine on an A4 canvas with fixed metrics (10 pt: 2 mm per character, 4 mm lines, first
// baseline 13 mm) printing projects as the print dialog does: the job prepared in the canvas's
// report-begin event, the project printed in its print event.
struct EngineTest : ::testing::Test
{
    vt::test::TempDir dir;
    ReportCanvas canvas{nullptr, std::make_shared<vt::test::FixedTextMeasurer>()};
    TQuyTXTVorlage engine;
    QHash<QString, QString> variables;
    // Names in the order the engine asked for them, repeats included.
    QStringList asked;

    void SetUp() override
    {
        engine.setBaseReport(&canvas);
        // A name without an entry in the table gets an empty text. Tests that need other answers
        // replace this handler.
        engine.OnVariable = [this](QObject*, const QString& name, QString& value) {
            asked << name;
            value = variables.value(name);
        };
    }

    // Writes the lines as Windows-1252 with CR LF (or LF).
    void write(const QString& name, const QStringList& lines, const char* lineEnd = "\r\n")
    {
        write(name, lines, QByteArrayList{lineEnd});
    }
    // Writes the lines with the line ends taken in turn.
    void write(const QString& name, const QStringList& lines, const QByteArrayList& lineEnds)
    {
        QFile file(dir.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The last line gets a line end too. With two ends in the list the lines alternate between
        // them, starting with the first.
        for (qsizetype i = 0; i < lines.size(); ++i)
            file.write(toWindows1252(lines[i]) + lineEnds[i % lineEnds.size()]);
    }

    // The pages the lines print as one file with each form of line ends: CR LF, LF, both mixed.
    QList<QStringList> printWithEachLineEnd(const QStringList& lines)
    {
        // The file is overwritten for each form and the same engine prints it again, so equal
        // results also mean that no state of the earlier run shows. Results come in the order CR
        // LF, LF, mixed.
        QList<QStringList> results;
        for (const QByteArrayList& ends :
             {QByteArrayList{"\r\n"}, QByteArrayList{"\n"}, QByteArrayList{"\n", "\r\n"}}) {
            write(QStringLiteral("vorlage.txt"), lines, ends);
            results << printProject({QStringLiteral("vorlage.txt")});
        }
        return results;
    }

    // A record loop over count records.
    void records(int count)
    {
        // Sets the end flag on the last record itself, not after it: with a count of 3 the calls
        // give 1, 2 and 3, and the third reports the end. The count must be at least 1, because 0
        // would never be matched. It is captured by value since the handler outlives this call.
        engine.OnNextRecord = [this, count](QObject*, const QString&, bool first, bool& ende) {
            record = first ? 1 : record + 1;
            ende = record == count;
        };
    }
    // A member, because the handler needs the number to last from one call to the next; the first
    // call of a loop resets it to 1.
    int record = 0;

    // Prints the project of the files; the dump of the report.
    QStringList printProject(const QStringList& files, bool* prepared = nullptr)
    {
        write(QStringLiteral("projekt.txt"), files);
        bool ok = false;
        // Stays false if the preparation fails or is not reached. The handlers are set anew on
        // each call, as this one refers to a local variable.
        canvas.onBeforePrint = [&] { ok = engine.BeforeDruckeProjekt(dir.path(), "projekt.txt"); };
        canvas.onPrint = [&] { engine.DruckeProjekt(dir.path(), "projekt.txt"); };
        canvas.execute();
        if (prepared)
            *prepared = ok;
        return QuyReportDump(canvas.document());
    }

    QStringList print(const QStringList& lines)
    {
        write(QStringLiteral("vorlage.txt"), lines);
        return printProject({QStringLiteral("vorlage.txt")});
    }

    // Text operations as "page x y text".
    static QStringList texts(const QStringList& dump)
    {
        QStringList result;
        for (const QString& line : dump.filter(QStringLiteral(" text "))) {
            // A dump line starts with page, kind, x and y, so parts 0, 2 and 3 are kept. The text
            // is taken from the first quote to the last one, which preserves blanks and quotes
            // inside it.
            const QStringList parts = line.split(QLatin1Char(' '));
            result << parts[0] + QLatin1Char(' ') + parts[2] + QLatin1Char(' ') + parts[3] +
                          QLatin1Char(' ') + line.section(QLatin1Char('"'), 1, -2);
        }
        return result;
    }
};

TEST_F(EngineTest, VariablesAreAskedOnceAndInsertedValuesNotScannedAgain)
{
    // The value "Sonne & Mond" has an ampersand of its own, which must come out as it is and not
    // open another variable.
    variables = {{"NAME", "Sonne & Mond"}, {"LEITUNG", "Frau Beispiel"}, {"Z", "dreizehn"}};
    const QStringList result = texts(
        print({"Gruppe &NAME&, Leitung &LEITUNG&\\par", "&NAME&/&NAME& Seite &SNR& &snr&\\par",
               "vor &Z& && nach &Z& &LEITUNG&\\par"}));
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 Gruppe Sonne & Mond, Leitung Frau Beispiel",
                                   "1 20.0 17.0 Sonne & Mond/Sonne & Mond Seite 1 ",
                                   "1 20.0 21.0 vor dreizehn && nach dreizehn &LEITUNG&"}));
    // Asking is once per line, not once per job: NAME is asked again on the second line, but a
    // single time for its two places there. SNR in capitals is filled by the engine, while snr
    // goes to the handler. After "&&" no new name is asked: the second &Z& still gets the first
    // one's answer, and &LEITUNG& stays as written.
    EXPECT_EQ(asked, QStringList({"NAME", "LEITUNG", "NAME", "snr", "Z"}));
}

TEST_F(EngineTest, CommandLinesAsWritten)
{
    const QStringList dump =
        print({".posy=50;Kommentar", "Text", ".HR=dick", ".PAWENN=NEIN", ".PA", ".POSXY=30,40",
               "zweite\\par", ".PUSHXY", ".POSX=100", "a", ".POPXY", "b"});
    // "zweite\par" leaves the position at 20, 44, which .PUSHXY saves. "a" is printed at 100, and
    // .POPXY brings "b" back to 20; without it "b" would come after "a". The one page change is
    // from .PA, as .PAWENN=NEIN does not break.
    EXPECT_EQ(texts(dump), QStringList({"1 20.0 50.0 Text", "2 30.0 40.0 zweite", "2 100.0 44.0 a",
                                        "2 20.0 44.0 b"}));
    // .HR=dick has no number as its value and draws nothing.
    EXPECT_TRUE(dump.filter(" line ").isEmpty());
}

TEST_F(EngineTest, DesignerModePrintsUnrecognisedCommands)
{
    engine.setDesignerModus(true);
    const QStringList dump = print({".PA", ".UNBEKANNT=1", ".HR=x"});
    // .PA is carried out, hence page 2. The unknown command appears in its normalised form, and so
    // does .HR with an unusable value. The first text has 13 characters, 26 mm, so the second
    // starts at 46.
    EXPECT_EQ(texts(dump), QStringList({"2 20.0 13.0 .UNBEKANNT=1;", "2 46.0 13.0 .HR=X;"}));
}

TEST_F(EngineTest, ConditionsSuppressOutputAndNest)
{
    variables = {{"ANZAHL", "12"}, {"A", "ja"}};
    const QStringList result = texts(
        print({".KREUZWENN=(&ANZAHL&>=3)", "\\par", ".KREUZWENN=(&ANZAHL&<3)", "eins\\par",
               ".IF(&A&=WAHR)", "zwei\\par", ".IF(1=2)", "nie\\par", ".IF(1=1)", "auch nie\\par",
               ".ENDIF", ".ENDIF", "drei", ".ENDIF", "vier", ".EXIT_IF(1<2)", "nicht mehr"}));
    // The false .KREUZWENN leaves no gap before "eins". Inside the false .IF(1=2) the nested
    // .IF(1=1) is suppressed but still counted, so the first .ENDIF closes the inner one, the
    // second closes 1=2, and "drei" prints again. "vier" starts at 30: four characters take 8 mm
    // and the line change another 2 mm. The true .EXIT_IF drops the rest.
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 X", "1 20.0 17.0 eins", "1 20.0 21.0 zwei",
                                   "1 20.0 25.0 drei", "1 30.0 25.0 vier"}));
}

TEST_F(EngineTest, RecordLoopsEndAlsoWhenTheirEndIsSuppressed)
{
    const QStringList names = {"Anna", "Ben", "Clara"};
    int index = 0;
    int lastCalls = 0;
    engine.OnNextRecord = [&](QObject*, const QString& kennung, bool first, bool& ende) {
        EXPECT_EQ(kennung, "KINDER");
        index = first ? 0 : index + 1;
        // The end is reported together with the last name, so index stays within the list.
        ende = index == names.size() - 1;
    };
    engine.AfterLastRecord = [&](QObject*, const QString& kennung) {
        EXPECT_EQ(kennung, "KINDER");
        ++lastCalls;
    };
    engine.OnVariable = [&](QObject*, const QString&, QString& value) { value = names[index]; };
    QStringList result = texts(print({".BEGIN=Kinder", "&LFDNR&. &NAME&\\par", ".END", "Ende"}));
    // LFDNR is the engine's own record counter; the handler would have answered with a name.
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 1. Anna", "1 20.0 17.0 2. Ben",
                                   "1 20.0 21.0 3. Clara", "1 20.0 25.0 Ende"}));
    EXPECT_EQ(lastCalls, 1);

    lastCalls = 0;
    result = texts(print(
        {".BEGIN=Kinder", "Kind &NAME&\\par", ".IF(&NAME&=Anna)", ".END", ".ENDIF", "Schluss"}));
    // For Anna the .END is reached and the loop jumps back. For Ben the condition is false, so the
    // .END is suppressed and the loop stops there: Clara and "Schluss" are not printed, yet the
    // handler for the last record still runs, once.
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 Kind Anna", "1 20.0 17.0 Kind Ben"}));
    EXPECT_EQ(lastCalls, 1);
}

TEST_F(EngineTest, ReplicateFillsTheSectionOnlyWhileItsPassesMoveDown)
{
    QStringList result = texts(print({".REPLICATE=20", ".POSX=30", ".ENDREPLICATE", "Ende"}));
    // A pass that only moves sideways would repeat without end, so the block runs a single time
    // and "Ende" follows at the x it set.
    EXPECT_EQ(result, QStringList({"1 30.0 13.0 Ende"}));

    result = texts(print({".REPLICATE=20", "Zeile\\par", ".ENDREPLICATE", "Ende"}));
    // 65 passes and the closing text: the first baseline is 13 mm and the 65th is 13 + 64 * 4 =
    // 269.
    ASSERT_EQ(result.size(), 66);
    EXPECT_EQ(result[64], "1 20.0 269.0 Zeile"); // 287 - 269 > 20 no more
    EXPECT_EQ(result[65], "1 20.0 273.0 Ende");
}

TEST_F(EngineTest, HeaderAndFooterBandsFrameEveryPage)
{
    QStringList lines = {".KOPF=15", "Kopf Seite &SNR&", ".ENDKOPF", ".FUSS=10",
                         "Fuss",     ".ENDFUSS"};
    // Between 30 and 274 mm there is room for 62 lines of 4 mm, so 130 lines need a third page.
    for (int line = 1; line <= 130; ++line)
        lines << QStringLiteral("Zeile %1\\par").arg(line);
    const QStringList result = texts(print(lines));
    for (int page = 1; page <= 3; ++page) {
        const QString p = QString::number(page);
        EXPECT_TRUE(result.contains(p + " 20.0 13.0 Kopf Seite " + p)) << page;
        // The 10 mm footer band begins at 277, above the bottom margin at 287, and its baseline is
        // 3 mm lower.
        EXPECT_TRUE(result.contains(p + " 20.0 280.0 Fuss")) << page;
        // Keeps the numbered body lines of this page and leaves out both bands.
        const QStringList body = result.filter(QRegularExpression("^" + p + " .* Zeile"));
        ASSERT_FALSE(body.isEmpty());
        EXPECT_TRUE(body.first().startsWith(p + " 20.0 30.0 ")) << qPrintable(body.first());
        for (const QString& line : body)
            EXPECT_LE(line.section(' ', 2, 2).toDouble(), 274) << qPrintable(line);
    }
    // The last operation is a body line although page 3 has a footer: the bands are printed before
    // the page's body.
    EXPECT_TRUE(result.last().endsWith("Zeile 130"));
}

TEST_F(EngineTest, InputValuesAreAskedOnceForTheWholeProject)
{
    write("a.txt", {".INPUT_Monat=Mai", "Monat &INPUT_Monat&\\par"});
    write("b.txt", {".input_Jahr= 2024 ", "Jahr &INPUT_Jahr& im &INPUT_Monat&"});
    QStringList labels;
    // The input dialog blocks the print call, so the answer is queued beforehand and runs in the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tam_TXTVorlage_Input*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (QLabel* label : dialog->sc->widget()->findChildren<QLabel*>())
            labels << label->text();
        dialog->sc->widget()->findChildren<QLineEdit*>().first()->setText("Juni");
        dialog->Button1->click();
    });
    bool prepared = false;
    // "B.TXT" finds b.txt, as project lines ignore case.
    const QStringList result = texts(printProject({"a.txt", "B.TXT"}, &prepared));
    EXPECT_TRUE(prepared);
    EXPECT_EQ(labels, QStringList({"Monat", "Jahr"}));
    // The changed month replaces the default, while the untouched year keeps its default with the
    // blanks trimmed. The command is accepted in small letters, but the name keeps its spelling.
    // One list serves the whole project, so b.txt can use the month declared in a.txt.
    EXPECT_EQ(engine.inputList(), QStringList({"Monat=Juni", "Jahr=2024"}));
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 Monat Juni", "1 20.0 17.0 Jahr 2024 im Juni"}));
}

TEST_F(EngineTest, InputDialogLaysOutFieldsAndWritesBackOnCancel)
{
    Tam_TXTVorlage_Input dialog;
    QStringList list = {"Datum=01.01.2024", "Ohne", "=leer", "Name = Frau X "};
    QTimer::singleShot(0, [&] {
        const QList<QLineEdit*> fields = dialog.sc->widget()->findChildren<QLineEdit*>();
        // Four entries give three fields: "=leer" has no name and is passed over.
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[0]->text(), "01.01.2024");
        EXPECT_EQ(fields[0]->geometry().topLeft(), QPoint(120, 10));
        EXPECT_EQ(fields[1]->y(), 10 + fields[0]->height() + 2);
        // The tag is the index in the list, not among the fields. The skipped entry makes the
        // third field's tag 3, which is what lets its value return to the right entry.
        EXPECT_EQ(fields[2]->property("tag").toInt(), 3);
        EXPECT_EQ(fields[2]->text(), "Frau X");
        // QRect::right() is one less than the true edge, hence the + 1. Labels end at 115 whatever
        // their length, 5 pixels before the fields at 120.
        for (QLabel* label : dialog.sc->widget()->findChildren<QLabel*>())
            EXPECT_EQ(label->geometry().right() + 1, 115) << qPrintable(label->text());
        fields[1]->setText("getippt");
        dialog.Button2->click();
    });
    // Cancelling returns false but still writes the fields back. "Ohne" gains an equals sign with
    // its value, and "Name " keeps the blank before the sign while its value is trimmed.
    EXPECT_FALSE(dialog.Execute(&list));
    EXPECT_EQ(list, QStringList({"Datum=01.01.2024", "Ohne=getippt", "=leer", "Name =Frau X"}));
    EXPECT_EQ(dialog.windowTitle(), "Bitte geben Sie folgende Werte ein:");
    EXPECT_FALSE(dialog.Execute(nullptr));
}

TEST_F(EngineTest, TabColumnsShareTheSectionWidth)
{
    engine.setSpaltentrenner(QLatin1Char('|'));
    const QStringList result =
        texts(print({".TAB=3;40;;20,R,LROU,10", "|Name    |  Mitte |12", ".TAB=0", "frei"}));
    const QList<ReportTab>& tabs = canvas.tabs();
    // .TAB=0 has removed the columns again, so the last line prints as plain text at the left
    // edge.
    EXPECT_TRUE(tabs.isEmpty());
    // The column without a width takes what is left of 170 mm: 170 - 40 - 20 = 110, from 60 to
    // 170. "Mitte" is 10 mm wide and centred there, 60 + 50 = 110. "12" is 4 mm wide and set right
    // in the last column, 190 - 4 = 186.
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 Name", "1 110.0 13.0 Mitte", "1 186.0 13.0 12",
                                   "1 20.0 17.0 frei"}));
    const QStringList dump = QuyReportDump(canvas.document());
    // The four letters LROU give four border lines.
    EXPECT_EQ(dump.filter(" line ").size(), 4); // the boxed third column
    EXPECT_EQ(dump.filter(" rect 170.0 10.0 190.0 14.0 ").size(), 1);
}

TEST_F(EngineTest, QuarterModeEndsWithItsJob)
{
    QStringList result = texts(print({".4XA6AUFA4", "Viertel"}));
    EXPECT_EQ(result, QStringList({"1 0.0 3.0 Viertel"}));
    // The same engine prints a job without the command, and the normal margins must be back.
    result = texts(print({"Ganz"}));
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 Ganz"}));
}

TEST_F(EngineTest, UnixLineEndsAndWindowsBytesPrintTheSamePages)
{
    const QStringList lines = {".FONT=Times New Roman,12", "Grüße aus der Kita\\par",
                               ".STRICHTEXTSTRICH=Mitte", "€ \\b fett\\b0 Ende"};
    write("crlf.txt", lines);
    write("lf.txt", lines, "\n");
    const QStringList crlf = printProject({"crlf.txt"});
    const QStringList lf = printProject({"lf.txt"});
    // Compares the whole dumps, so drawings and fonts have to agree as well as texts.
    EXPECT_EQ(lf, crlf);
    EXPECT_EQ(crlf.filter("\"Grüße aus der Kita\"").size(), 1);
    EXPECT_EQ(crlf.filter(" MITTE ").size(), 1);
}

TEST_F(EngineTest, RecordLoopsRepeatWhateverTheLineEnds)
{
    records(3);
    // The line after the loop's end starts with the command character: read ahead before the
    // jump back, it must not stick to the loop's first line.
    const QList<QStringList> results =
        printWithEachLineEnd({".BEGIN=X", "Satz &LFDNR&\\par", ".END", ".TAB=0", "Ende\\par"});
    for (const QStringList& dump : results)
        EXPECT_EQ(texts(dump), QStringList({"1 20.0 13.0 Satz 1", "1 20.0 17.0 Satz 2",
                                            "1 20.0 21.0 Satz 3", "1 20.0 25.0 Ende"}));
}

TEST_F(EngineTest, ListHeaderRepeatsUnderAPageFooterWhateverTheLineEnds)
{
    records(100);
    const QStringList lines = {".FUSS=10",       "Seite &SNR&", ".ENDFUSS",
                               "Titel\\par",     ".LISTENKOPF", "Kopfzeile\\par",
                               ".ENDLISTENKOPF", ".BEGIN=X",    "Satz &LFDNR&\\par",
                               ".END",           ".TAB=0",      "Ende\\par"};
    const QList<QStringList> results = printWithEachLineEnd(lines);
    QStringList satz;
    for (int n = 1; n <= 100; ++n)
        satz << QStringLiteral("Satz %1").arg(n);
    for (const QStringList& dump : results) {
        const QStringList result = texts(dump);
        EXPECT_TRUE(result.filter("LISTENKOPF").isEmpty()) << qPrintable(result.join('\n'));
        // Strips page and position, leaving the bare sentences: a record lost, doubled or out of
        // order at the page change would show here.
        EXPECT_EQ(result.filter(QRegularExpression(" Satz \\d+$"))
                      .replaceInStrings(QRegularExpression("^.* Satz"), "Satz"),
                  satz);
        // The body keeps its top margin under a footer: 100 records fill two pages.
        ASSERT_EQ(result.last().left(2), "2 ") << qPrintable(result.join('\n'));
        EXPECT_TRUE(result.last().endsWith(" Ende"));
        for (const char* page : {"1", "2"}) {
            const QStringList onPage = result.filter(QRegularExpression(QString("^") + page + " "));
            // The list header has to come once per page: where it is defined on page 1 and
            // repeated at the top of page 2.
            EXPECT_EQ(onPage.filter(" Kopfzeile").size(), 1) << page;
            EXPECT_EQ(onPage.filter(QString(" Seite ") + page).size(), 1) << page;
        }
        EXPECT_TRUE(result.contains("2 20.0 15.0 Kopfzeile")) << qPrintable(result.join('\n'));
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[2], results[0]);
}

TEST_F(EngineTest, MissingFilesAreReportedAndAbortTheReport)
{
    // DruckeDatei is called here without a project run, so the report has to be started by hand.
    canvas.start();
    EXPECT_FALSE(engine.DruckeDatei(dir.file("fehlt.txt")));
    EXPECT_EQ(vt::test::recordedMessages().last().text(),
              QuyInternalErrorText("Quy_TXTVorlage",
                                   "Datei " + dir.file("fehlt.txt") + "nicht gefunden."));
    EXPECT_TRUE(canvas.aborted());
    // A missing project file has its own message, with carriage returns around the path. The path
    // is joined directly because dir.path() ends with a separator.
    EXPECT_FALSE(engine.BeforeDruckeProjekt(dir.path(), "fehlt.txt"));
    EXPECT_EQ(vt::test::recordedMessages().last().text(),
              QuyInternalErrorText("Quy_TXTVorlage",
                                   "Projektdatei \r" + dir.path() + "fehlt.txt\rnicht gefunden."));
    EXPECT_FALSE(engine.BeforeDruckeStringList(nullptr));
    EXPECT_EQ(vt::test::recordedMessages().last().text(),
              QuyInternalErrorText("Quy_TXTVorlage", "Stringlist nicht zugeordenet"));
    write("projekt.txt", {"gibt_es_nicht.txt"});
    const int boxes = vt::test::recordedMessages().count();
    // A project whose single template is missing also fails, but without a message: the count
    // stays the same.
    EXPECT_FALSE(engine.BeforeDruckeProjekt(dir.path(), "projekt.txt"));
    EXPECT_EQ(vt::test::recordedMessages().count(), boxes);

    // Comes after the other checks, because from here on the calls throw instead of returning
    // false.
    canvas.setUnits(ReportUnits::Inches); // refused before anything is read
    EXPECT_THROW(engine.BeforeDruckeProjekt(dir.path(), "projekt.txt"), QuyRangeError);
    engine.setBaseReport(nullptr);
    EXPECT_THROW(engine.DruckeDatei(dir.file("projekt.txt")), QuyRangeError);
}

} // namespace

namespace {

TEST_F(EngineTest, DrawingCommandsUseTheirDefaultsAndTheCanvasPen)
{
    // Twice as wide as high: stretched over the 170 mm between the margins it becomes 85 mm high,
    // from 100 to 185.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.file("bild.png")));
    // The name arrives in capitals though the file was saved in small letters; the handler only
    // adds the folder, and the picture is still found.
    engine.OnNextBmp = [&](QObject*, QString& name) {
        EXPECT_EQ(name, "BILD.PNG");
        name = dir.path() + name;
    };
    const QStringList dump =
        print({".RECTANGLE=", ".RECTANGLE=10,20,30,40,clRed", ".LINE=5,6,7,8,BLUE",
               ".RECTANGLE=1,1,1,1", ".MAXRAHMEN", ".HR", ".HALBIEREN", "Text", ".HALBIEREN=nein",
               ".POSXY=20,100", ".BMP=bild.png", "danach", ".GRAFIK=0", ".RECTANGLE=1,1,1,1"});
    QStringList drawn = dump.filter(QRegularExpression(" (rect|line|image) "));
    EXPECT_EQ(drawn, QStringList({"1 rect 0.0 10.0 0.0 20.0 pen=0,solid,0.0 brush=12632256,solid",
                                  "1 rect 10.0 20.0 40.0 60.0 pen=0,solid,0.0 brush=255,solid",
                                  "1 line 5.0 6.0 12.0 14.0 pen=0,solid,0.0",
                                  "1 rect 1.0 1.0 2.0 2.0 pen=0,solid,0.0 brush=12632256,solid",
                                  "1 rect 0.0 0.0 210.0 297.0 pen=0,solid,0.0 brush=16711680,clear",
                                  "1 line 20.0 15.0 190.0 15.0 pen=0,solid,0.2",
                                  "1 line 0.0 148.5 210.0 148.5 pen=0,solid,0.0",
                                  QStringLiteral("1 image 20.0 100.0 190.0 185.0 bytes=%1")
                                      .arg(QFileInfo(dir.file("bild.png")).size())}));
    // "danach" stands at 100, the picture's own top: printing a picture does not move the
    // position.
    EXPECT_EQ(texts(dump), QStringList({"1 20.0 152.5 Text", "1 20.0 100.0 danach"}));
}

TEST_F(EngineTest, BulletsMinimumHeightsAndCollectedTexts)
{
    const QStringList result = texts(print(
        {".RAND=20,20,10,10", ".BULLET=x6,10", "Punkt eins\\par", "Weiter\\par", ".MINHOEHE=20",
         "kurz\\par", ".ENDMINHOEHE", "nach\\par", ".BULLET=-,5", ".ENDBULLET", "danach",
         ".PDFANHANG=anlage1", ".PDFANHANG=Anlage2", ".HE=Kopftext", ".FE=Fuss;Kommentar"}));
    // The bullet's second value is the indent, 20 + 10 = 30, and it holds for one paragraph, as
    // "Weiter" is back at 20. "kurz" needs 4 mm but the minimum height reserves 20, so "nach" is
    // at 21 + 20 = 41. .ENDBULLET finishes a bullet without text, and "danach" starts on a new
    // line.
    EXPECT_EQ(result, QStringList({"1 20.0 13.0 •", "1 30.0 13.0 Punkt eins", "1 20.0 17.0 Weiter",
                                   "1 20.0 21.0 kurz", "1 20.0 41.0 nach", "1 20.0 45.0 -",
                                   "1 20.0 49.0 danach"}));
    // Attachments are collected in capitals in the order of the commands and do not print.
    EXPECT_EQ(engine.PDFAnhangListe, QStringList({"ANLAGE1", "ANLAGE2"}));
    // The .FE text is kept until this call prints it, cut at the semicolon. The .HE text does not
    // appear in the output above either.
    EXPECT_TRUE(engine.DruckFuss());
    EXPECT_TRUE(QuyReportDump(canvas.document()).last().endsWith("\"FUSS\""));
}

TEST_F(EngineTest, ListHeaderAndTextFrameRepeatOnEveryPage)
{
    QStringList lines = {"Start\\par", ".BEGINTEXTRAHMEN", ".LISTENKOPF", "Kopfzeile\\par",
                         ".ENDLISTENKOPF"};
    for (int line = 1; line <= 100; ++line)
        lines << QStringLiteral("Zeile %1\\par").arg(line);
    lines << ".ENDTEXTRAHMEN";
    int ownNewPages = 0;
    // Installed before printing, so the engine finds a handler in place and has to keep it while
    // it uses its own for header and frame.
    canvas.onNewPage = [&] { ++ownNewPages; };
    const QStringList dump = print(lines);
    const QStringList result = texts(dump);
    ASSERT_EQ(result.filter(" Kopfzeile").size(), 2);
    const QStringList second = result.filter(QRegularExpression("^2 "));
    ASSERT_GE(second.size(), 2);
    EXPECT_EQ(second[0], "2 20.5 13.0 Kopfzeile");
    // Reads the number of the last line on page 1 instead of fixing it; page 2 must go on with the
    // next one. The capital Z keeps "Kopfzeile" out of the match.
    const int last =
        result.filter(QRegularExpression("^1 .*Zeile")).last().section(' ', -1).toInt();
    EXPECT_EQ(second[1], QStringLiteral("2 20.5 17.0 Zeile %1").arg(last + 1));
    EXPECT_TRUE(result.last().endsWith("Zeile 100"));
    const QStringList frames = dump.filter(" rect ");
    ASSERT_EQ(frames.size(), 2);
    // On page 1 the frame opens below "Start", at 10 + 4 = 14 mm; on page 2 it begins at the top
    // margin. The text inside is set in by 0.5 mm.
    EXPECT_TRUE(frames[0].startsWith("1 rect 20.0 14.0 190.0 ")) << qPrintable(frames[0]);
    EXPECT_TRUE(frames[1].startsWith("2 rect 20.0 10.0 190.0 ")) << qPrintable(frames[1]);
    // The canvas's own handler ran for the first page only; the file's run put it back.
    EXPECT_EQ(ownNewPages, 1);
    // Called directly to prove that the canvas holds the test's handler again.
    canvas.onNewPage();
    EXPECT_EQ(ownNewPages, 2);
}

} // namespace

namespace {

TEST_F(EngineTest, QuarterModePrintsEachRecordInTheNextQuarter)
{
    int index = 0;
    engine.OnNextRecord = [&](QObject*, const QString&, bool first, bool& ende) {
        index = first ? 1 : index + 1;
        ende = index == 5;
    };
    const QStringList dump = print({".4XA6AUFA4", ".BEGIN=X", "Nr &LFDNR&\\par", ".END"});
    // The quarters fill downwards first: top left, bottom left at 148.5 + 3 = 151.5, then the
    // right half from 105. The fifth record opens a new page.
    EXPECT_EQ(texts(dump), QStringList({"1 0.0 3.0 Nr 1", "1 0.0 151.5 Nr 2", "1 105.0 3.0 Nr 3",
                                        "1 105.0 151.5 Nr 4", "2 0.0 3.0 Nr 5"}));
    EXPECT_EQ(dump.filter(QRegularExpression("^1 rect")).size(), 4);
    // The second page gets its four frames although one quarter is used.
    EXPECT_EQ(dump.filter(QRegularExpression("^2 rect")).size(), 4);
}

TEST_F(EngineTest, OrientationAndStripsBreakPages)
{
    // .HOCHFORMAT opens a new page for "hoch", and b.txt goes on printing on that page.
    write("a.txt", {".QUERFORMAT", "quer\\par", ".HOCHFORMAT", "hoch"});
    write("b.txt", {".VIERTELN", ".VIERTELN", ".DRITTELN", ".VIERTELN", "neu", ".HALBIEREN"});
    const QStringList dump = printProject({"a.txt", "b.txt"});
    // One counter for the three keywords, starting at 1 in every file: the third use is a
    // multiple of three and breaks the page, the last one a multiple of two.
    EXPECT_EQ(dump.filter(" page "), QStringList({"1 page 297.0x210.0", "2 page 210.0x297.0",
                                                  "3 page 210.0x297.0", "4 page 210.0x297.0"}));
    // A quarter of 297 is 74.25, shown as 74.3. The page break restarts the count: otherwise the
    // fourth use, a .VIERTELN at 4, would break the page instead of drawing at 74.3 on page 3.
    EXPECT_EQ(dump.filter(" line "), QStringList({"2 line 0.0 74.3 210.0 74.3 pen=0,solid,0.0",
                                                  "2 line 0.0 148.5 210.0 148.5 pen=0,solid,0.0",
                                                  "3 line 0.0 74.3 210.0 74.3 pen=0,solid,0.0"}));
    EXPECT_TRUE(texts(dump).contains("3 20.0 78.3 neu"));
}

} // namespace

namespace {

TEST(TemplateFiles, LetterPaperFolderBesideTheProjectFolder)
{
    // The last folder is replaced by its neighbour, with or without a closing slash. A path that
    // already contains the letter paper folder, in capitals or not, stays as it is. With no slash
    // in the text there is no folder to cut off, and the name is appended directly.
    const std::pair<const char*, const char*> cases[] = {
        {"/daten/Vorlagen/", "/daten/Briefpapier/"},
        {"/daten/Vorlagen", "/daten/Briefpapier/"},
        {"/daten/briefpapier/Kita/", "/daten/briefpapier/Kita/"},
        {"", "Briefpapier/"},
        {"Vorlagen", "VorlagenBriefpapier/"}};
    for (const auto& [folder, letterPaper] : cases)
        EXPECT_EQ(QuyLetterPaperFolder(folder), letterPaper) << folder;
}

TEST_F(EngineTest, ProjectLinesResolveInTheLetterPaperFolderFirstAndIgnoreCase)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("projekt") && QDir(dir.path()).mkpath("Briefpapier"));
    // kopf.txt exists in both folders with different texts, so the output shows which one was
    // taken.
    write("Briefpapier/kopf.txt", {"Briefkopf\\par"});
    write("projekt/kopf.txt", {"nicht dieser\\par"});
    write("projekt/inhalt.txt", {"Inhalt"});
    write("projekt/projekt.txt", {"Kopf.txt", "INHALT.TXT", "fehlt.txt"});
    canvas.onBeforePrint = [&] {
        // Succeeds although fehlt.txt does not exist: a missing template is passed over as long as
        // others are found.
        EXPECT_TRUE(engine.BeforeDruckeProjekt(dir.path() + "projekt", "projekt.txt"));
    };
    canvas.onPrint = [&] { engine.DruckeProjekt(dir.path() + "projekt", "projekt.txt"); };
    canvas.execute();
    EXPECT_EQ(texts(QuyReportDump(canvas.document())),
              QStringList({"1 20.0 13.0 Briefkopf", "1 20.0 17.0 Inhalt"}));

    QStringList asked;
    // The handler receives the name as the project file spells it and returns a full path, which
    // is used instead of the search in the letter paper folder.
    engine.OnNextVorlage = [&](QObject*, QString& name) {
        asked << name;
        name = dir.path() + "projekt/" + name;
    };
    canvas.execute();
    // Three names, asked once while preparing and once while printing; a handler must therefore
    // give the same answer both times.
    EXPECT_EQ(asked, QStringList({"Kopf.txt", "INHALT.TXT", "fehlt.txt", "Kopf.txt", "INHALT.TXT",
                                  "fehlt.txt"}));
    EXPECT_EQ(texts(QuyReportDump(canvas.document())),
              QStringList({"1 20.0 13.0 nicht dieser", "1 20.0 17.0 Inhalt"}));
}

} // namespace
