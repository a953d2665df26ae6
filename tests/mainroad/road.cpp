/*
 * Drives the program's windows through thirteen numbered steps, as a user would, and compares what
 * they show with the database and with the files written. A step is a chain of actions, waits for
 * the window that should follow, checks that return an empty string or a fault, and screenshots.
 * The paths, the day and the samples come from environment variables. The steps build on each
 * other: part 1 sets up the database and ends with a restore that closes the program, part 2 looks
 * at the restored state after a new start, and part 3 installs the demo data beside the account
 * made in part 1.
 */
#include "tests/mainroad/road.h"

#include "tests/mainroad/bank_files.h"
#include "tests/mainroad/walk.h"
#include "tests/mainroad/walk_database.h"
#include "tests/mainroad/walk_gui.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <stdexcept>
#include <zip.h>

using namespace walk;

namespace {

// Serves as link text, as the start of a window title and, between apostrophes, as part of SQL
// statements, so it must not contain an apostrophe itself.
const QString Konto = QStringLiteral("Girokonto Rundgang");
const QString Passwort = QStringLiteral("Rundgang-2024");
// The day from which the walk imports the bank CSV file, early enough for any file.
const QDate CsvVon(2000, 1, 1);
// The entries of the camt.052 report.
constexpr int CamtRows = 2;
// The account's IBAN when there is no camt.052 report to take it from.
const QString KontoIban = QStringLiteral("DE89370400440532013000");

QWidget* anfang()
{
    return window("am_qivAnfang");
}

QWidget* mainWindow()
{
    return window("am_Main");
}

// Looked up anew at each call, since the dialog is opened and closed several times within one
// step.
QWidget* demoDialog()
{
    return modal("am_Demo2");
}

QWidget* cashBook()
{
    return window("am_qivKassenbuch_2012");
}

// The status page's text view on the start page.
QTextBrowser* statusView()
{
    QWidget* page = control(anfang(), "rv_QIVStatus");
    // A missing page or view gives null, which statusText() turns into an empty text, so a wait
    // for some text simply goes on.
    return page ? page->findChild<QTextBrowser*>() : nullptr;
}

QString statusText()
{
    QTextBrowser* view = statusView();
    return view ? view->toPlainText() : QString();
}

// An open dialog or message box makes this false even when the start page lies behind it, so
// waiting for it also means waiting until all modal windows are gone.
bool startPageActive()
{
    QWidget* child = activeChild();
    return child && child->objectName() == QLatin1String("am_qivAnfang") &&
           !QApplication::activeModalWidget();
}

// Turns a database amount into the form the start page uses: "1234.5" gives "1.234,50 EUR".
QString euro(const QString& amount)
{
    return QLocale(QLocale::German).toString(amount.toDouble(), 'f', 2) + QStringLiteral(" EUR");
}

QDateTime readStamp(const QString& text)
{
    // A stamp may carry seconds, only minutes or no time at all; a date alone counts as midnight.
    // If no format fits, the result is invalid.
    for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
        const QDateTime stamp = QDateTime::fromString(text.trimmed(), QLatin1String(format));
        if (stamp.isValid())
            return stamp;
    }
    return QDateTime();
}

// Writes an archive of one file, as the bank's download comes.
bool zipOne(const QString& archive, const QString& name, const QByteArray& content)
{
    // zip_open does not create directories, so the path is made first.
    QDir().mkpath(QFileInfo(archive).path());
    int error = 0;
    zip_t* zip =
        zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    // The last argument 0 leaves the buffer with the caller. The library reads it only in
    // zip_close, so content has to live until then.
    zip_source_t* source =
        zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
    // A successful zip_file_add takes over the source; after a failure it is still ours and must
    // be freed. zip_discard then drops the archive without writing it.
    if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

// A German amount of the footer ("1.250,00") as a number.
double amount(const QString& text)
{
    // Text that is no German number, an empty cell included, gives 0.
    return QLocale(QLocale::German).toDouble(text.trimmed());
}

// The demo scenario the walk installs: one with accounts and entries.
const QString DemoSzenario = QStringLiteral("Zusatzdaten Tessaro 1");
const QString DemoKonto = QStringLiteral("Kassenbuch 1");
// A piece of the question's text, by which its message box is found.
const QString DemoFrage = QStringLiteral("Wollen Sie die Demodaten");

// Translates a condition into the form the checks return: empty for passed, otherwise the text of
// the fault. The fault text is built in either case, so it must not depend on the failure.
QString noFault(bool ok, const QString& fault)
{
    return ok ? QString() : fault;
}

} // namespace

// Unset variables give 0 or an empty string. The initialiser of iban_ reads camt_, and members are
// initialised in the order of their declaration, so camt_ has to be declared before iban_.
Road::Road()
    : part_(qEnvironmentVariableIntValue("VT_WALK_PART")),
      database_(qEnvironmentVariable("VT_WALK_DATABASE")),
      day_(qEnvironmentVariable("VT_WALK_DAY")), csv_(qEnvironmentVariable("VT_WALK_CSV")),
      camt_(qEnvironmentVariable("VT_WALK_CAMT")), work_(qEnvironmentVariable("VT_WALK_WORK")),
      iban_(camt_.isEmpty() ? QString() : camtAccountIban(camt_))
{
    // Reached without a sample as well as with one that names no IBAN or cannot be read, so the
    // account form always gets one to type.
    if (iban_.isEmpty())
        iban_ = KontoIban;
}

// When the file cannot be read, the error text takes the place of the number. The comparison in
// expect() then fails and shows that text as the expected value.
QString Road::csvCount() const
{
    try {
        return QString::number(csvEntries(csv_, CsvVon));
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
}

QString Road::pdfFile() const
{
    // printList() writes this file and reads it back, so both must take the path from here.
    return work_ + QStringLiteral("/rundgang.pdf");
}

QString Road::scalar(const QString& sql) const
{
    // Without the qualifier the name would find this member instead of the free function.
    return walk::scalar(database_, sql);
}

// Compares as text, which is why the queries cast amounts to two decimals and join several columns
// with "|". A database error becomes a fault like any other instead of leaving the check as an
// exception.
QString Road::expect(const QString& sql, const QString& expected) const
{
    try {
        const QString value = scalar(sql);
        // All three texts go into one arg() call, so a percent sign inside the statement is not
        // taken for a place to fill.
        return value == expected
                   ? QString()
                   : QStringLiteral("%1 gives \"%2\", not \"%3\"").arg(sql, value, expected);
    } catch (const std::exception& error) {
        return QStringLiteral("%1 fails: %2").arg(sql, QString::fromLocal8Bit(error.what()));
    }
}

// The order is fixed: the imports need the account and its open cash book, the list prints the new
// entry, and the backup must contain that entry before it is deleted, so that the restore has
// something to bring back.
void Road::part1(Walk& walk)
{
    firstStart(walk);
    startPage(walk);
    newAccount(walk);
    openCashBook(walk);
    csvImport(walk);
    camtImport(walk);
    newEntry(walk);
    printList(walk);
    backup(walk);
    deleteEntry(walk);
    restore(walk);
}

// Runs in a program started again after the restore, on the database that part 1 left.
void Road::part2(Walk& walk)
{
    restart(walk);
}

void Road::part3(Walk& walk)
{
    demoData(walk);
}

void Road::firstStart(Walk& walk)
{
    walk.step(1, QStringLiteral("erster-start"), 90);
    walk.waitFor(QStringLiteral("the question whether to create the new database"),
                 [] { return messageBox(QStringLiteral("existiert nicht")) != nullptr; });
    walk.shot(QStringLiteral("neue-datenbank"));
    walk.act(QStringLiteral("Ja"),
             [] { answer(messageBox(QStringLiteral("existiert nicht")), QStringLiteral("Ja")); });
    walk.waitFor(QStringLiteral("the federal-state question am_EingabeKeyComboBox"),
                 [] { return modal("am_EingabeKeyComboBox") != nullptr; });
    walk.act(QStringLiteral("Hessen"), [] {
        choose(control(modal("am_EingabeKeyComboBox"), "cb"), QStringLiteral("Hessen"));
    });
    walk.shot(QStringLiteral("bundesland"));
    walk.act(QStringLiteral("OK"), [] { click(control(modal("am_EingabeKeyComboBox"), "bb_OK")); });
    // All three parts are asked for, since the main window can be there before the start page and
    // its text view are.
    walk.waitFor(QStringLiteral("the main window am_Main with the start page am_qivAnfang"),
                 [] { return mainWindow() && startPageActive() && statusView(); });
    walk.pause(500);
    walk.check(QStringLiteral("the database file"), [this] {
        return noFault(QFileInfo::exists(database_), database_ + QStringLiteral(" is missing"));
    });
    // The choice "Hessen" made above is stored as the short form "HE".
    walk.check(QStringLiteral("BUNDESLAND"), [this] {
        return expect(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'BUNDESLAND'"),
                      QStringLiteral("HE"));
    });
    walk.check(QStringLiteral("DATENSICHERUNG_AM"), [this] {
        // The stamp is kept in firstBackup_ because backup() later demands one that is later than
        // this.
        firstBackup_ = readStamp(
            scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'DATENSICHERUNG_AM'")));
        return noFault(firstBackup_.isValid(), QStringLiteral("DATENSICHERUNG_AM is not set"));
    });
    walk.shot(QStringLiteral("startseite-neu"));
    walk.done();
}

void Road::startPage(Walk& walk)
{
    walk.step(2, QStringLiteral("startseite"));
    walk.check(QStringLiteral("the groups of the start page"), [] {
        const QStringList shown = partNames(control(anfang(), "jq"));
        // Only these three groups are required; further ones do no harm. The fault lists what is
        // shown instead.
        for (const QString& group :
             {QStringLiteral("Wartung"), QStringLiteral("Tessaro"), QStringLiteral("Statistik")})
            if (!shown.contains(group))
                return QStringLiteral("the group bar shows ") + shown.join(QStringLiteral(", "));
        return QString();
    });
    // The empty state is checked twice, on the page by the absence of both headings and in the
    // table by a count of 0.
    walk.check(QStringLiteral("no account yet"), [this] {
        const QString text = statusText();
        if (text.contains(QStringLiteral("Bankkonten")) ||
            text.contains(QStringLiteral("Kassenbücher")))
            return QStringLiteral("the start page lists accounts: ") + text;
        return expect(QStringLiteral("SELECT COUNT(*) FROM VQ_QIV"), QStringLiteral("0"));
    });
    walk.shot(QStringLiteral("startseite"));
    walk.done();
}

void Road::newAccount(Walk& walk)
{
    walk.step(3, QStringLiteral("finanzkonto"));
    walk.act(QStringLiteral("Finanzkonten verwalten"),
             [] { clickPart(control(anfang(), "jq"), QStringLiteral("Finanzkonten verwalten")); });
    walk.waitFor(QStringLiteral("the account list am_qivKasseBrowser"), [] {
        // The window alone is not enough, because it may exist behind another one; it has to be
        // the active child.
        return window("am_qivKasseBrowser") && activeChild() == window("am_qivKasseBrowser");
    });
    walk.pause(300);
    walk.shot(QStringLiteral("finanzkonten"));
    walk.act(QStringLiteral("Neu"), [] { click(control(window("am_qivKasseBrowser"), "bb_Neu")); });
    walk.waitFor(QStringLiteral("the account form am_qivKasseEingabe"),
                 [] { return modal("am_qivKasseEingabe") != nullptr; });
    walk.act(QStringLiteral("the account's fields"), [this] {
        QWidget* form = modal("am_qivKasseEingabe");
        choose(control(form, "cb_Art"), QStringLiteral("Bank"));
        type(control(form, "ed_Kurz"), Konto);
        type(control(form, "ed_IBAN"), iban_);
        type(control(form, "ed_Kontoinhaber"), QStringLiteral("Kita Sonnenschein e.V."));
        // A click toggles the box. The form must open with it off, since the check below expects
        // IMPORTENABLED to be 1.
        click(control(form, "cx_Import"));
    });
    walk.pause(200);
    walk.shot(QStringLiteral("finanzkonto-formular"));
    walk.act(QStringLiteral("Speichern"),
             [] { click(control(modal("am_qivKasseEingabe"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the account in the list"), [] {
        // The form closes when saving succeeds, so a modal window that is still open, with the
        // form or a complaint in it, keeps the wait going.
        return !QApplication::activeModalWidget() &&
               currentRowText(window("am_qivKasseBrowser")).contains(Konto);
    });
    walk.check(QStringLiteral("the account's row"), [this] {
        // Joining the four columns lets one comparison cover the whole row. In SQL a NULL in any
        // of them makes the joined text NULL, so a missing value fails too.
        return expect(QStringLiteral("SELECT ART || '|' || IMPORTENABLED || '|' || KONTOINHABER "
                                     "|| '|' || IBAN FROM VQ_QIV WHERE KURZ = '") +
                          Konto + u'\'',
                      QStringLiteral("B|1|Kita Sonnenschein e.V.|") + iban_);
    });
    walk.shot(QStringLiteral("finanzkonten-neu"));
    walk.act(QStringLiteral("Anfang"),
             [] { press(action(window("am_qivKasseBrowser"), "ax_Zurueck")); });
    // The next step clicks the account's link in this text, so the step ends only when the name
    // has appeared there.
    walk.waitFor(QStringLiteral("the start page listing the account"),
                 [] { return startPageActive() && statusText().contains(Konto); });
    walk.done();
}

void Road::openCashBook(Walk& walk)
{
    walk.step(4, QStringLiteral("kassenbuch"));
    walk.act(QStringLiteral("the account's link"), [this] { clickLink(statusView(), Konto); });
    walk.waitFor(QStringLiteral("the cash-book browser am_qivKassenbuch_2012 of the account"), [] {
        // The title is read last, after the window is known to exist. That it begins with the
        // account's name is also what footerFault() relies on.
        return cashBook() && activeChild() == cashBook() &&
               cashBook()->windowTitle().startsWith(Konto);
    });
    walk.pause(300);
    walk.shot(QStringLiteral("kassenbuch"));
    walk.done();
}

// Takes one file through the import dialog, from the open cash book back to it. format is a part
// of the option's label, and an empty shot means no picture of the dialog. The callers run it
// twice with the same file to show that the second run adds nothing.
void Road::importFile(Walk& walk, const QString& format, const QString& file, const QString& from,
                      const QString& shot)
{
    walk.act(QStringLiteral("Umsätze importieren"),
             [] { press(action(cashBook(), "ax_ImportUmsaetze")); });
    walk.waitFor(QStringLiteral("the import dialog am_QIVImportUmsaetze"), [] {
        // Either window ends the wait, so a program that only reports the import as not available
        // is recognised at once.
        return modal("am_QIVImportUmsaetze") || messageBox(QStringLiteral("noch nicht verfügbar"));
    });
    // An empty string lets the step go on, a text is the reason for skipping it. The box is
    // answered first, so that it does not stay open over the cash book.
    walk.skipWhen([] {
        QMessageBox* box = messageBox(QStringLiteral("noch nicht verfügbar"));
        if (!box)
            return QString();
        answer(box, QStringLiteral("OK"));
        return QStringLiteral("the import dialog is not in this program version yet");
    });
    walk.act(QStringLiteral("format, file and from-date"), [format, file, from] {
        QWidget* dialog = modal("am_QIVImportUmsaetze");
        // The buttons are told apart by their labels and not by their position, so the order of
        // the options does not matter.
        for (auto* item : control(dialog, "rg_Format")->findChildren<QAbstractButton*>())
            if (item->text().contains(format))
                click(item);
        type(control(dialog, "ed_CSVVerzeichnis"), QFileInfo(file).path());
        type(control(dialog, "ed_CSVDateiname"), file);
        type(control(dialog, "ed_Von"), from);
        // Clicking toggles, so cx_Rename is clicked only when it is on. The callers pass the same
        // path again for their second import.
        if (auto* rename = qobject_cast<QAbstractButton*>(control(dialog, "cx_Rename"));
            rename->isChecked())
            click(rename);
    });
    if (!shot.isEmpty()) {
        walk.pause(300);
        walk.shot(shot);
    }
    walk.act(QStringLiteral("Importieren"),
             [] { click(control(modal("am_QIVImportUmsaetze"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the end of the import"), [] {
        // The box after the import is confirmed; a refusal over the dialog stays and fails.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The parent tells the two kinds of box apart. One that belongs to the import dialog is
        // left standing, which keeps the condition below false.
        const QWidget* over = box ? box->parentWidget() : nullptr;
        if (box && !(over && over->objectName() == QLatin1String("am_QIVImportUmsaetze")))
            click(box->buttons().value(0));
        // Each call confirms at most one box, and the wait ends only when no modal window is left,
        // so several boxes in a row are handled too.
        return !QApplication::activeModalWidget() && activeChild() == cashBook();
    });
}

void Road::csvImport(Walk& walk)
{
    walk.step(5, QStringLiteral("import-csv"));
    // The import works on a copy in the working directory, not on the file given to the walk.
    const QString file = work_ + QStringLiteral("/bank/umsaetze_rundgang_1.csv");
    walk.check(QStringLiteral("the bank's CSV file"), [this, file] {
        QDir().mkpath(QFileInfo(file).path());
        // QFile::copy does not overwrite, so the check also fails when a file of this name is left
        // from an earlier walk.
        return noFault(QFile::copy(csv_, file), QStringLiteral("no CSV file ") + csv_);
    });
    // Leaves out the amount that newEntry() books by hand, so the count speaks of imported rows
    // only.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE BETRAG <> -12.34");
    const QString von = CsvVon.toString(QStringLiteral("dd.MM.yyyy"));
    importFile(walk, QStringLiteral("csv-Datei"), file, von, QStringLiteral("import-csv"));
    walk.check(QStringLiteral("the imported rows"),
               [this, count] { return expect(count, csvCount()); });
    importFile(walk, QStringLiteral("csv-Datei"), file, von, QString());
    // The expected number is the same as after the first run, so a single row added by the
    // repetition would show.
    walk.check(QStringLiteral("nothing imported twice"),
               [this, count] { return expect(count, csvCount()); });
    walk.done();
}

void Road::camtImport(Walk& walk)
{
    walk.step(6, QStringLiteral("import-camt"));
    // The sample is optional. Without it the step is skipped with a reason, and restart() does not
    // count its rows.
    walk.skipWhen([this] {
        return camt_.isEmpty() ? QStringLiteral("no camt.052 sample beside the repository")
                               : QString();
    });
    const QString file = work_ + QStringLiteral("/bank/umsaetze_rundgang_1.zip");
    walk.check(QStringLiteral("the bank's camt.052 archive"), [this, file] {
        QFile report(camt_);
        if (!report.open(QIODevice::ReadOnly))
            return QStringLiteral("no camt.052 file ") + camt_;
        // Inside the archive the report keeps its own file name; only the archive gets a name of
        // the walk.
        return noFault(zipOne(file, QFileInfo(camt_).fileName(), report.readAll()),
                       QStringLiteral("cannot write ") + file);
    });
    // The sample's credits lie on this day, and the from-date 01.07.2018 used below lies before
    // it, so neither is filtered out.
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE DATUM = '2018-07-20'");
    importFile(walk, QStringLiteral("camt-Datei"), file, QStringLiteral("01.07.2018"),
               QStringLiteral("import-camt"));
    walk.check(QStringLiteral("the two credits"), [this] {
        // The inner query sorts the amounts downwards before LIST joins them, and the cast gives
        // each two decimals. That makes "10.00 0.50" a fixed text to compare with.
        return expect(QStringLiteral("SELECT LIST(CAST(BETRAG AS NUMERIC(18,2)), ' ') FROM "
                                     "(SELECT BETRAG FROM VQ_QIVEA WHERE DATUM = '2018-07-20' "
                                     "ORDER BY BETRAG DESC)"),
                      QStringLiteral("10.00 0.50"));
    });
    importFile(walk, QStringLiteral("camt-Datei"), file, QStringLiteral("01.07.2018"), QString());
    walk.check(QStringLiteral("nothing imported twice"),
               [this, rows] { return expect(rows, QString::number(CamtRows)); });
    // Checked after both imports, so the sum covers the rows of the CSV file as well, as far as
    // they lie in the period shown.
    walk.check(QStringLiteral("the footer sum"), [this] { return footerFault(); });
    walk.done();
}

// Compares what the footer shows with the database: income less expense must equal the sum of the
// signed amounts of this account in the period named by the caption. The cash book has to be open.
QString Road::footerFault() const
{
    QWidget* grid = mainGrid(cashBook());
    QTableView* view = gridOf(cashBook());
    QAbstractItemModel* footer = nullptr;
    // The footer's model is found by the class name in its meta-object, so its type need not be
    // known here.
    for (auto* model : grid->findChildren<QAbstractItemModel*>())
        if (qstrcmp(model->metaObject()->className(), "FooterModel") == 0)
            footer = model;
    if (!footer)
        return QStringLiteral("the browser has no footer");
    double einnahmen = 0;
    double ausgaben = 0;
    QStringList cells;
    // The footer has its cells under the same column numbers as the table, so the table's header
    // tells which cell holds income and which expense.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString label = view->model()->headerData(column, Qt::Horizontal).toString();
        const QString value = footer->index(0, column).data().toString();
        cells += label + u'=' + value;
        if (label.startsWith(QStringLiteral("Einnahme")))
            einnahmen = amount(value);
        else if (label.startsWith(QStringLiteral("Ausgabe")))
            ausgaben = amount(value);
    }
    // The caption names the period the browser shows: "<account> dd.MM.yyyy - dd.MM.yyyy".
    const QStringList period = cashBook()
                                   ->windowTitle()
                                   .mid(Konto.size())
                                   .split(QStringLiteral(" - "), Qt::SkipEmptyParts);
    // With the account's name cut off, " 01.01.2018 - 31.12.2018" splits into exactly two dates.
    // Any other number means the caption does not give a period to ask the database for.
    if (period.size() != 2)
        return QStringLiteral("the browser's caption names no period: ") +
               cashBook()->windowTitle();
    // The caption writes the day first, while the statement compares with dates in ISO form. The
    // trimming removes the blank left behind the account's name.
    const auto iso = [](const QString& date) {
        return QDate::fromString(date.trimmed(), QStringLiteral("dd.MM.yyyy"))
            .toString(Qt::ISODate);
    };
    // SUM over no rows is NULL; COALESCE makes it 0, which fits an empty footer.
    const QString sum =
        scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(E.BETRAG), 0) AS NUMERIC(18,2)) "
                              "FROM VQ_QIVEA E JOIN VQ_QIV K ON K.ID = E.QIV_ID "
                              "WHERE K.KURZ = '%1' AND E.DATUM BETWEEN '%2' AND '%3'")
                   .arg(Konto, iso(period[0]), iso(period[1])));
    return noFault(
        qAbs(einnahmen - ausgaben - sum.toDouble()) < 0.005,
        QStringLiteral("the footer shows %1 income and %2 expense, SUM(BETRAG) is %3; %4")
            .arg(einnahmen)
            .arg(ausgaben)
            .arg(sum, cells.join(u' ')));
}

// Books an expense by hand. The form takes the amount without a sign, and the database must hold
// it as negative. Later steps find the entry by the text "Briefmarken".
void Road::newEntry(Walk& walk)
{
    walk.step(7, QStringLiteral("eintrag"));
    walk.act(QStringLiteral("Neu"), [] { click(control(cashBook(), "bb_Neu")); });
    walk.waitFor(QStringLiteral("the entry form am_qivKassenbuchEingabe"),
                 [] { return modal("am_qivKassenbuchEingabe") != nullptr; });
    walk.act(QStringLiteral("the entry's fields"), [] {
        QWidget* form = modal("am_qivKassenbuchEingabe");
        type(control(form, "ed_Ausgabe"), QStringLiteral("12,34"));
        type(control(form, "ed_Kurz"), QStringLiteral("Briefmarken"));
    });
    walk.pause(200);
    walk.shot(QStringLiteral("eintrag"));
    walk.act(QStringLiteral("Speichern"),
             [] { click(control(modal("am_qivKassenbuchEingabe"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the browser on the new row"), [] {
        return !QApplication::activeModalWidget() &&
               currentRowText(cashBook()).contains(QStringLiteral("Briefmarken"));
    });
    walk.check(QStringLiteral("the entry"), [this] {
        // For a day_ of 05.03.2024 the expected text is "-12.34|2024-03-05|2024 03 0001": amount,
        // date and a voucher number made of year, month and 0001.
        const QDate day = QDate::fromString(day_, QStringLiteral("dd.MM.yyyy"));
        return expect(
            QStringLiteral("SELECT CAST(BETRAG AS NUMERIC(18,2)) || '|' || DATUM || '|' || "
                           "BELEG FROM VQ_QIVEA WHERE KURZ = 'Briefmarken'"),
            QStringLiteral("-12.34|") + day.toString(QStringLiteral("yyyy-MM-dd")) + u'|' +
                day.toString(QStringLiteral("yyyy MM ")) + QStringLiteral("0001"));
    });
    // The browser fills its information page a moment after the current row changed.
    walk.pause(400);
    walk.shot(QStringLiteral("kassenbuch-eintrag"));
    walk.done();
}

// Needs the entry of the step before, because its text and amount are looked for in the printed
// list together with the account's name.
void Road::printList(Walk& walk)
{
    walk.step(8, QStringLiteral("drucken"));
    printToPdf(walk, pdfFile());
    walk.check(QStringLiteral("the PDF's text"), [this] {
        return pdfFault(pdfFile(), {Konto, QStringLiteral("Briefmarken"), QStringLiteral("12,34")});
    });
    walk.done();
}

// Opens the file and collects the text of all its pages, so a wanted part may stand on any of
// them. The fault names the first part that is missing and quotes at most 400 characters of the
// text.
QString Road::pdfFault(const QString& file, const QStringList& wanted)
{
    QPdfDocument pdf;
    if (pdf.load(file) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        return QStringLiteral("%1 does not open as a PDF with pages").arg(file);
    QString text;
    for (int page = 0; page < pdf.pageCount(); ++page)
        text += pdf.getAllText(page).text() + u'\n';
    for (const QString& part : wanted)
        if (!text.contains(part))
            return QStringLiteral("the PDF does not hold \"%1\": %2").arg(part, text.left(400));
    return QString();
}

// Prints the list of the open cash book into the given file, by way of print dialog, preview and
// file dialog, and ends with the cash book active again. printList() and demoData() share it, each
// with a file of its own.
void Road::printToPdf(Walk& walk, const QString& pdf)
{
    walk.act(QStringLiteral("Zeitraum Liste drucken"),
             [] { press(action(cashBook(), "ax_ListeZeitraum")); });
    walk.waitFor(QStringLiteral("the print dialog am_qivKassenbuchVorlage"),
                 [] { return modal("am_qivKassenbuchVorlage") != nullptr; });
    walk.pause(300);
    // Entries that begin with "[" do not count as templates. If there is no other, the dialog is
    // cancelled before the reason is returned, so that it does not stay open.
    walk.skipWhen([] {
        QWidget* dialog = modal("am_qivKassenbuchVorlage");
        auto* templates = qobject_cast<QComboBox*>(control(dialog, "cb_Auswahl"));
        for (int i = 0; i < templates->count(); ++i)
            if (!templates->itemText(i).startsWith(u'['))
                return QString();
        click(control(dialog, "bb_Cancel"));
        return QStringLiteral("no shipped template in \"Qiv_Umsätze\" yet");
    });
    walk.act(QStringLiteral("the template"), [] {
        auto* templates =
            qobject_cast<QComboBox*>(control(modal("am_qivKassenbuchVorlage"), "cb_Auswahl"));
        // Takes the first entry that is not in brackets; the check above has made sure that there
        // is one.
        for (int i = 0; i < templates->count(); ++i)
            if (!templates->itemText(i).startsWith(u'[')) {
                choose(templates, templates->itemText(i));
                return;
            }
    });
    // The button may only become usable after a template has been chosen, so the click waits for
    // it.
    walk.waitFor(QStringLiteral("\"Vorschau\" enabled"), [] {
        return control(modal("am_qivKassenbuchVorlage"), "bb_Vorschau")->isEnabled();
    });
    walk.shot(QStringLiteral("druckdialog"));
    walk.act(QStringLiteral("Vorschau"),
             [] { click(control(modal("am_qivKassenbuchVorlage"), "bb_Vorschau")); });
    walk.waitFor(QStringLiteral("the preview DruckVorschauDlg"),
                 [] { return modal("DruckVorschauDlg") != nullptr; });
    walk.pause(500);
    walk.shot(QStringLiteral("vorschau"));
    walk.act(QStringLiteral("PDF"), [] { click(control(modal("DruckVorschauDlg"), "btnPdf")); });
    walk.waitFor(QStringLiteral("the file dialog of the PDF"),
                 [] { return modal("dlgSave") != nullptr; });
    walk.check(QStringLiteral("the file dialog in German"), [] {
        QWidget* dialog = modal("dlgSave");
        QStringList buttons;
        // Only visible buttons count, and the "&" that marks the shortcut letter is taken out
        // before the labels are compared.
        for (auto* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons << button->text().remove(u'&');
        return noFault(dialog->windowTitle() == QStringLiteral("Speichern unter") &&
                           buttons.contains(QStringLiteral("Abbrechen")),
                       QStringLiteral("the file dialog \"%1\" shows %2")
                           .arg(dialog->windowTitle(), buttons.join(QStringLiteral(", "))));
    });
    walk.act(QStringLiteral("the PDF file's name"), [pdf] {
        auto* name = modal("dlgSave")->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        type(name, pdf);
        // Return in the name field confirms the dialog, so no button has to be looked up.
        QTest::keyClick(name, Qt::Key_Return);
    });
    walk.waitFor(QStringLiteral("the PDF file"),
                 [pdf] { return !modal("dlgSave") && QFileInfo(pdf).size() > 0; });
    walk.waitFor(QStringLiteral("the end of the preview and the print dialog"), [] {
        // The preview closes itself once its PDF is written; what stays open is closed.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            click(box->buttons().value(0));
        else if (QWidget* preview = modal("DruckVorschauDlg"))
            click(control(preview, "EndeButton"));
        else if (QWidget* dialog = modal("am_qivKassenbuchVorlage"))
            click(control(dialog, "bb_Cancel"));
        return !QApplication::activeModalWidget() && activeChild() == cashBook();
    });
}

// Creates the administrator password, which switches the administrator mode on, and then makes a
// backup. The mode stays on for the restore two steps later, where the program is still the same
// one.
void Road::backup(Walk& walk)
{
    walk.step(9, QStringLiteral("sicherung"), 120);
    walk.act(QStringLiteral("Optionen → Administrator"),
             [] { press(action(mainWindow(), "ax_Admin")); });
    walk.waitFor(QStringLiteral("the offer to create the administrator password"), [] {
        return messageBox(QStringLiteral("kein Administratorpasswort")) != nullptr;
    });
    walk.act(QStringLiteral("Ja"), [] {
        answer(messageBox(QStringLiteral("kein Administratorpasswort")), QStringLiteral("Ja"));
    });
    walk.waitFor(QStringLiteral("the password dialog am_PasswortAendern"),
                 [] { return modal("am_PasswortAendern") != nullptr; });
    walk.act(QStringLiteral("the password twice"), [] {
        QWidget* dialog = modal("am_PasswortAendern");
        type(control(dialog, "ed_Neu"), Passwort);
        type(control(dialog, "ed_Neu2"), Passwort);
    });
    walk.shot(QStringLiteral("passwort"));
    walk.act(QStringLiteral("OK"), [] { click(control(modal("am_PasswortAendern"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the administrator mode"), [] {
        // The action shows as checked once the mode is on. Only then is the wait for the backup
        // command worth starting.
        return !QApplication::activeModalWidget() && action(mainWindow(), "ax_Admin")->isChecked();
    });
    walk.waitFor(QStringLiteral("\"Sichern der Datenbank\" enabled"),
                 [] { return action(mainWindow(), "ax_Backup")->isEnabled(); });
    walk.act(QStringLiteral("Datensicherung → Sichern der Datenbank"),
             [] { press(action(mainWindow(), "ax_Backup")); });
    walk.waitFor(QStringLiteral("the backup dialog am_Backup_2"),
                 [] { return modal("am_Backup_2") != nullptr; });
    walk.act(QStringLiteral("mode 0"), [] {
        QWidget* modes = control(modal("am_Backup_2"), "rg_Modus");
        // The modes are reached by position here: the first button of the group is mode 0.
        click(modes->findChildren<QAbstractButton*>().value(0));
    });
    walk.shot(QStringLiteral("sicherung"));
    walk.act(QStringLiteral("Sichern"), [] { click(control(modal("am_Backup_2"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the message of the finished backup"), [] {
        return messageBox(QStringLiteral("Die Datenbank wurde gesichert nach")) != nullptr;
    });
    walk.shot(QStringLiteral("sicherung-fertig"));
    walk.act(QStringLiteral("OK"), [] {
        answer(messageBox(QStringLiteral("Die Datenbank wurde gesichert nach")),
               QStringLiteral("OK"));
    });
    // The program returns to the start page after the backup and not to the cash book, which is
    // why deleteEntry() opens the account by its link again.
    walk.waitFor(QStringLiteral("the start page"), [] { return startPageActive(); });
    walk.check(QStringLiteral("the backup file"), [this] {
        const QFileInfo base(database_);
        // The backup lies beside the database with the last suffix replaced: "a.b.fdb" gives
        // "a.b.gbk". restore() builds the same path.
        const QString backup =
            base.path() + u'/' + base.completeBaseName() + QStringLiteral(".gbk");
        return noFault(QFileInfo(backup).size() > 0, backup + QStringLiteral(" is missing"));
    });
    walk.check(QStringLiteral("DATENSICHERUNG_AM"), [this] {
        const QString text =
            scalar(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'DATENSICHERUNG_AM'"));
        return noFault(
            readStamp(text) > firstBackup_,
            QStringLiteral("DATENSICHERUNG_AM \"%1\" is not later than \"%2\"")
                .arg(text, firstBackup_.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))));
    });
    walk.done();
}

// Removes the entry after the backup was made, so the database and the backup differ by it and
// restart() can tell that the restore took effect.
void Road::deleteEntry(Walk& walk)
{
    walk.step(10, QStringLiteral("loeschen"));
    walk.act(QStringLiteral("the account's link"), [] { clickLink(statusView(), Konto); });
    walk.waitFor(QStringLiteral("the cash-book browser of the account"),
                 [] { return cashBook() && activeChild() == cashBook(); });
    walk.act(QStringLiteral("the row \"Briefmarken\""),
             [] { clickCell(cashBook(), QStringLiteral("Briefmarken")); });
    // The deletion works on the current row, so the click on "Löschen" waits until that row is the
    // right one and the action is enabled.
    walk.waitFor(QStringLiteral("\"Briefmarken\" as the current row"), [] {
        return currentRowText(cashBook()).contains(QStringLiteral("Briefmarken")) &&
               action(cashBook(), "ax_Del")->isEnabled();
    });
    walk.act(QStringLiteral("Löschen"), [] { click(control(cashBook(), "bb_Del")); });
    walk.waitFor(QStringLiteral("the question before deleting"),
                 [] { return messageBox(QStringLiteral("gelöscht werden")) != nullptr; });
    walk.shot(QStringLiteral("loeschen"));
    walk.act(QStringLiteral("Ja"),
             [] { answer(messageBox(QStringLiteral("gelöscht werden")), QStringLiteral("Ja")); });
    // The list is only asked for its current row here; that the entry is really gone is shown by
    // the count below.
    walk.waitFor(QStringLiteral("the list without the row"), [] {
        return !QApplication::activeModalWidget() &&
               !currentRowText(cashBook()).contains(QStringLiteral("Briefmarken"));
    });
    walk.check(QStringLiteral("the row is gone"), [this] {
        return expect(QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE KURZ = 'Briefmarken'"),
                      QStringLiteral("0"));
    });
    walk.done();
}

// Restores the backup and ends part 1, since the program closes itself when the final message is
// confirmed. What the restore brought back is checked after the next start, by restart().
void Road::restore(Walk& walk)
{
    walk.step(11, QStringLiteral("ruecksicherung"), 120);
    walk.act(QStringLiteral("Datensicherung → Rücksichern der Datenbank"),
             [] { press(action(mainWindow(), "ax_Restore")); });
    walk.waitFor(QStringLiteral("the restore dialog am_Restore"),
                 [] { return modal("am_Restore") != nullptr; });
    walk.act(QStringLiteral("the backup file"), [this] {
        const QFileInfo base(database_);
        type(control(modal("am_Restore"), "ed_Restore"),
             base.path() + u'/' + base.completeBaseName() + QStringLiteral(".gbk"));
    });
    walk.shot(QStringLiteral("ruecksicherung"));
    walk.act(QStringLiteral("Rücksichern"), [] { click(control(modal("am_Restore"), "bb_OK")); });
    walk.waitFor(QStringLiteral("the message of the finished restore"), [] {
        // Success and failure both end the wait, so a failed restore is reported by the check
        // right away and with a picture of its message.
        return messageBox(QStringLiteral("Die Datenbank wurde rückgesichert")) ||
               messageBox(QStringLiteral("NICHT rückgesichert"));
    });
    walk.shot(QStringLiteral("ruecksicherung-fertig"));
    walk.check(QStringLiteral("the restore"), [] {
        return noFault(messageBox(QStringLiteral("Die Datenbank wurde rückgesichert")),
                       QStringLiteral("the database was not restored"));
    });
    // The step is reported as done before the click, because the program ends after it and nothing
    // could be recorded any more.
    walk.done(QStringLiteral("the program ends by itself"));
    walk.act(QStringLiteral("OK"), [] {
        answer(messageBox(QStringLiteral("Die Datenbank wurde rückgesichert")),
               QStringLiteral("OK"));
    });
    // The condition never holds, so the walk stays here until the program is gone; a program that
    // does not end cannot pass for one that did.
    walk.waitFor(QStringLiteral("the end of the program"), [] { return false; });
}

// Looks at the restored database after a new start. The first two checks need only the database
// and its directory, so they do not wait for a window.
void Road::restart(Walk& walk)
{
    walk.step(12, QStringLiteral("neustart"), 90);
    // The entry was deleted after the backup, so a count of 1 shows that the restore replaced the
    // data.
    walk.check(QStringLiteral("the restored entry"), [this] {
        return expect(QStringLiteral("SELECT COUNT(*) FROM VQ_QIVEA WHERE KURZ = 'Briefmarken'"),
                      QStringLiteral("1"));
    });
    walk.check(QStringLiteral("the safety copy of the old database"), [this] {
        const QFileInfo base(database_);
        const QStringList copies =
            QDir(base.path())
                .entryList({base.completeBaseName() + QStringLiteral("*vor_Restore*")},
                           QDir::Files);
        return noFault(!copies.isEmpty(), QStringLiteral("no safety copy beside ") + database_);
    });
    walk.waitFor(QStringLiteral("the start page without the federal-state question"), [&walk] {
        // The question would block the start page. Failing as soon as it appears gives the real
        // cause instead of a wait that runs out.
        if (modal("am_EingabeKeyComboBox"))
            walk.fail(QStringLiteral("the federal-state question was asked again"));
        return mainWindow() && startPageActive() && statusText().contains(Konto);
    });
    walk.pause(500);
    walk.check(QStringLiteral("the balance"), [this] {
        const QString sum =
            scalar(QStringLiteral("SELECT CAST(COALESCE(SUM(BETRAG), 0) AS NUMERIC(18,2)) "
                                  "FROM VQ_QIVEA E JOIN VQ_QIV K ON K.ID = E.QIV_ID "
                                  "WHERE K.KURZ = '") +
                   Konto + u'\'');
        const QString text = statusText();
        // The 80 characters from the account's name on are taken as its line, with line breaks and
        // runs of blanks reduced to single blanks, so the balance is looked for near this account
        // only.
        const QString line = text.mid(text.indexOf(Konto), 80).simplified();
        return noFault(line.contains(euro(sum)),
                       QStringLiteral("the start page shows \"%1\", not %2").arg(line, euro(sum)));
    });
    walk.check(QStringLiteral("the accounts and entries"), [this] {
        // The report of part 1 says which imports ran.
        QFile report(qEnvironmentVariable("VT_WALK_REPORT"));
        report.open(QIODevice::ReadOnly | QIODevice::Text);
        const QString walked = QString::fromUtf8(report.readAll());
        // One entry was made by hand; the rows of an import are added only if the report marks its
        // step as ok. With 7 CSV entries and both imports that is 1 + 7 + 2 = 10, so "1|10" is
        // expected. The searched text must match the report's spacing exactly.
        const int entries =
            1 + (walked.contains(QStringLiteral("ok      05")) ? csvCount().toInt() : 0) +
            (walked.contains(QStringLiteral("ok      06")) ? CamtRows : 0);
        // RDB$DATABASE holds a single row, so the two counts come back as one line.
        return expect(QStringLiteral("SELECT (SELECT COUNT(*) FROM VQ_QIV) || '|' || "
                                     "(SELECT COUNT(*) FROM VQ_QIVEA) FROM RDB$DATABASE"),
                      QStringLiteral("1|%1").arg(entries));
    });
    walk.shot(QStringLiteral("startseite-neustart"));
    walk.done(QStringLiteral("Datei → Beenden"));
    walk.act(QStringLiteral("Datei → Beenden"), [] { press(action(mainWindow(), "ax_Ende")); });
    // As after the restore, the walk waits here for the program to end, having reported the step
    // beforehand.
    walk.waitFor(QStringLiteral("the end of the program"), [] { return false; });
}

// Goes from the start page to the question before the installation and leaves it open; the caller
// has to answer it.
void Road::openDemoDialog(Walk& walk)
{
    walk.act(QStringLiteral("Demodaten"), [] { click(control(anfang(), "bt_Demodaten")); });
    walk.waitFor(QStringLiteral("the demo dialog am_Demo2"),
                 [] { return demoDialog() != nullptr; });
    walk.act(DemoSzenario, [] { choose(control(demoDialog(), "cb_Demo2"), DemoSzenario); });
    walk.waitFor(QStringLiteral("the description of the scenario"), [] {
        // The heading alone could belong to the scenario shown before, so the text must also name
        // the chosen one before the installation is started.
        auto* page = control(demoDialog(), "frDemo2")->findChild<QTextEdit*>();
        return page && page->toPlainText().contains(QStringLiteral("Demodaten:")) &&
               page->toPlainText().contains(DemoSzenario);
    });
    walk.act(QStringLiteral("Installieren"), [] { click(control(demoDialog(), "bb_OK")); });
    walk.waitFor(QStringLiteral("the question before installing"),
                 [] { return messageBox(DemoFrage) != nullptr; });
}

// Goes through the demo dialog three times: cancelled, refused at the question, and accepted. The
// first two must leave the database as it is. Then the list of a demo account is printed. The
// account of part 1 has to exist, since the start page is expected to show it.
void Road::demoData(Walk& walk)
{
    walk.step(13, QStringLiteral("demodaten"), 180);
    walk.waitFor(QStringLiteral("the start page with its box \"Demodaten\""), [] {
        return mainWindow() && startPageActive() && statusText().contains(Konto) &&
               control(anfang(), "gb_Demodaten")->isVisible();
    });
    walk.act(QStringLiteral("Demodaten"), [] { click(control(anfang(), "bt_Demodaten")); });
    walk.waitFor(QStringLiteral("the demo dialog am_Demo2"),
                 [] { return demoDialog() != nullptr; });
    walk.check(
        QStringLiteral("\"Installieren\" in place of OK, the frame's own button hidden"), [] {
            auto* ok = qobject_cast<QAbstractButton*>(control(demoDialog(), "bb_OK"));
            // Two things must hold: the dialog's OK button carries the label "Installieren", and
            // the button inside the embedded frame is not visible, so there is one way to install.
            return noFault(ok->text().remove(u'&') == QStringLiteral("Installieren") &&
                               !control(demoDialog(), "bb_Demo2")->isVisible(),
                           QStringLiteral("the dialog's button reads \"%1\"").arg(ok->text()));
        });
    walk.shot(QStringLiteral("demodaten"));
    walk.act(QStringLiteral("Abbrechen"), [] { click(control(demoDialog(), "bb_Cancel")); });
    walk.waitFor(QStringLiteral("the start page"), [] { return startPageActive(); });

    // "Nein", which the question offers first, changes nothing.
    openDemoDialog(walk);
    walk.check(QStringLiteral("\"Nein\" preselected"), [] {
        // The button Enter presses.
        QString preset;
        // Only push buttons can be the default one. If none is, preset stays empty and the check
        // fails.
        for (QAbstractButton* button : messageBox(DemoFrage)->buttons())
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                preset = push->text().remove(u'&');
        return noFault(preset == QStringLiteral("Nein"),
                       QStringLiteral("the question preselects \"%1\"").arg(preset));
    });
    walk.shot(QStringLiteral("demodaten-frage"));
    walk.act(QStringLiteral("Nein"), [] { answer(messageBox(DemoFrage), QStringLiteral("Nein")); });
    walk.waitFor(QStringLiteral("the start page"), [] { return startPageActive(); });
    walk.check(QStringLiteral("nothing installed"), [this] {
        // "1|0" means that there is still just the account of part 1 and that no DEMODATEN entry
        // was written.
        return expect(QStringLiteral("SELECT (SELECT COUNT(*) FROM VQ_QIV) || '|' || "
                                     "(SELECT COUNT(*) FROM VQ_PAR WHERE NAME = 'DEMODATEN') "
                                     "FROM RDB$DATABASE"),
                      QStringLiteral("1|0"));
    });

    openDemoDialog(walk);
    walk.act(QStringLiteral("Ja"), [] { answer(messageBox(DemoFrage), QStringLiteral("Ja")); });
    const QString fertig = QStringLiteral("anlegen ... nach");
    walk.waitFor(QStringLiteral("the message of the finished generation"),
                 [fertig] { return messageBox(fertig) != nullptr; });
    walk.act(QStringLiteral("OK"), [fertig] { answer(messageBox(fertig), QStringLiteral("OK")); });
    walk.waitFor(QStringLiteral("the start page listing the demo accounts"), [] {
        // The message may be gone before the page is filled again, so the wait also asks for the
        // name of a demo account.
        return !QApplication::activeModalWidget() && startPageActive() &&
               statusText().contains(DemoKonto);
    });
    walk.check(QStringLiteral("DEMODATEN"), [this] {
        return expect(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = 'DEMODATEN'"),
                      QStringLiteral("79"));
    });
    walk.shot(QStringLiteral("demodaten-installiert"));
    walk.act(DemoKonto, [] { clickLink(statusView(), DemoKonto); });
    walk.waitFor(QStringLiteral("the cash book of the demo account"), [] {
        return cashBook() && activeChild() == cashBook() &&
               cashBook()->windowTitle().startsWith(DemoKonto);
    });
    walk.pause(300);
    walk.shot(QStringLiteral("demodaten-kassenbuch"));
    // A name of its own keeps the list printed in part 1 from being overwritten.
    const QString pdf = work_ + QStringLiteral("/demodaten.pdf");
    printToPdf(walk, pdf);
    walk.check(QStringLiteral("the PDF's text"), [pdf] { return pdfFault(pdf, {DemoKonto}); });
    // Back to the start page first, so the program is closed from the same place as in restart().
    walk.act(QStringLiteral("Anfang"), [] { press(action(cashBook(), "ax_Zurueck")); });
    walk.waitFor(QStringLiteral("the start page"), [] { return startPageActive(); });
    walk.done(QStringLiteral("Datei → Beenden"));
    walk.act(QStringLiteral("Datei → Beenden"), [] { press(action(mainWindow(), "ax_Ende")); });
    walk.waitFor(QStringLiteral("the end of the program"), [] { return false; });
}
