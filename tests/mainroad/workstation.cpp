/*
 * Queues the whole walk of one workstation as lambdas, which run once WalkDriver starts the Walk.
 * The lambdas look the windows up again on each call instead of keeping pointers, since forms open
 * and close between steps; many capture this, so the Workstation must outlive the Walk. Both
 * programs run the same opening and closing steps and differ in the middle one. They meet through
 * empty mark files in the shared work folder: X-offen, then A-gespeichert, then B-fertig. A mark
 * left from an earlier run would let a wait pass too soon, so the folder has to start without
 * them.
 */
#include "tests/mainroad/workstation.h"

#include "tests/mainroad/walk.h"
#include "tests/mainroad/walk_database.h"
#include "tests/mainroad/walk_gui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTextBrowser>

using namespace walk;

namespace {

// The account and entry the script puts into the database before the two start.
const QString Konto = QStringLiteral("Kasse Arbeitsplatz");
const QString Eintrag = QStringLiteral("Briefmarken");
// Begins with the old text, so a search for Eintrag matches the row before and after A's save.
// Waits that must see the change therefore look for this longer text.
const QString GeaendertVonA = QStringLiteral("Briefmarken Porto");
// Part of the conflict message; messageBox() finds the box by this fragment.
const QString Geaendert = QStringLiteral("an einem anderen Arbeitsplatz geändert");

QWidget* mainWindow()
{
    return window("am_Main");
}

QWidget* cashBook()
{
    return window("am_qivKassenbuch_2012");
}

QWidget* entryForm()
{
    return modal("am_qivKassenbuchEingabe");
}

// The text browser is a descendant of the named control, so it is looked up inside it. Null while
// the control is missing, which the first wait of the walk takes as not ready yet.
QTextBrowser* statusView()
{
    QWidget* page = control(window("am_qivAnfang"), "rv_QIVStatus");
    return page ? page->findChild<QTextBrowser*>() : nullptr;
}

// The named control may be the line edit itself or a compound control that holds one, so both are
// tried.
QString fieldText(const char* name)
{
    auto* edit = qobject_cast<QLineEdit*>(control(entryForm(), name));
    if (!edit)
        edit = control(entryForm(), name)->findChild<QLineEdit*>();
    return edit ? edit->text() : QString();
}

} // namespace

// An unset variable gives an empty string. That is normal when a part of the road is walked
// instead, because WalkDriver constructs a Workstation in either case.
Workstation::Workstation()
    : name_(qEnvironmentVariable("VT_WALK_WORKSTATION")),
      database_(qEnvironmentVariable("VT_WALK_DATABASE")),
      password_(qEnvironmentVariable("VT_WALK_PASSWORD")),
      work_(qEnvironmentVariable("VT_WALK_WORK"))
{
}

// With the work folder /tmp/w, "A-offen" becomes /tmp/w/A-offen. Both programs must be given the
// same folder, or neither sees the other's marks.
QString Workstation::mark(const QString& what) const
{
    return work_ + u'/' + what;
}

// Returns an empty text when the value matches, else the reason for the failure. Exceptions of the
// query are turned into such a reason too, so they don't escape into the walk. The texts go into
// one arg() call because chained calls would also replace a %2 that happens to stand in the SQL or
// the value.
QString Workstation::expect(const QString& sql, const QString& expected) const
{
    try {
        const QString value = scalar(database_, sql, password_);
        return value == expected
                   ? QString()
                   : QStringLiteral("%1 gives \"%2\", not \"%3\"").arg(sql, value, expected);
    } catch (const std::exception& error) {
        return QStringLiteral("%1 fails: %2").arg(sql, QString::fromLocal8Bit(error.what()));
    }
}

// Any name other than exactly "A" takes B's part, lower-case "a" included.
void Workstation::walk(Walk& walk)
{
    openEntry(walk);
    if (name_ == u"A")
        saveFirst(walk);
    else
        saveSecond(walk);
    end(walk);
}

void Workstation::openEntry(Walk& walk)
{
    walk.step(1, QStringLiteral("arbeitsplatz-%1-eintrag").arg(name_.toLower()), 90);
    walk.waitFor(QStringLiteral("the start page with the account"), [] {
        return mainWindow() && statusView() && statusView()->toPlainText().contains(Konto) &&
               !QApplication::activeModalWidget();
    });
    walk.act(QStringLiteral("the account's link"), [] { clickLink(statusView(), Konto); });
    // The grid must have rows before the next action can click one; the open window alone is not
    // enough.
    walk.waitFor(QStringLiteral("the cash book of the account"), [] {
        return cashBook() && activeChild() == cashBook() && gridOf(cashBook()) &&
               gridOf(cashBook())->model()->rowCount() > 0;
    });
    walk.act(QStringLiteral("the row \"Briefmarken\""), [] { clickCell(cashBook(), Eintrag); });
    // Selecting the row and enabling the action are both awaited, since a click on a disabled
    // button throws a Fault.
    walk.waitFor(QStringLiteral("\"Briefmarken\" as the current row, Bearbeiten enabled"), [] {
        return currentRowText(cashBook()).contains(Eintrag) &&
               action(cashBook(), "ax_Edit")->isEnabled();
    });
    walk.act(QStringLiteral("Bearbeiten"), [] { click(control(cashBook(), "bb_Edit")); });
    walk.waitFor(QStringLiteral("the entry form am_qivKassenbuchEingabe"),
                 [] { return entryForm() != nullptr; });
    // Opening for writing creates the empty file, and the temporary QFile closes it at once. Its
    // existence is the whole message.
    walk.act(QStringLiteral("the mark that this form is open"),
             [this] { QFile(mark(name_ + QStringLiteral("-offen"))).open(QIODevice::WriteOnly); });
    const QString other = name_ == u"A" ? QStringLiteral("B") : QStringLiteral("A");
    // Neither side saves before both forms are open. B's form thus holds the entry as it was
    // before A's change, which is what makes B's later save a conflict.
    walk.waitFor(QStringLiteral("the entry open at workstation ") + other, [this, other] {
        return QFileInfo::exists(mark(other + QStringLiteral("-offen")));
    });
    walk.shot(QStringLiteral("arbeitsplatz-%1-offen").arg(name_.toLower()));
    walk.done();
}

void Workstation::saveFirst(Walk& walk)
{
    walk.step(2, QStringLiteral("arbeitsplatz-a-speichert"));
    walk.act(QStringLiteral("a new short text"),
             [] { type(control(entryForm(), "ed_Kurz"), GeaendertVonA); });
    walk.act(QStringLiteral("Speichern"), [] { click(control(entryForm(), "bb_OK")); });
    // A closed form alone would not show that the browser was refreshed; the current row must
    // carry the new text as well.
    walk.waitFor(QStringLiteral("the browser on the changed row"), [] {
        return !QApplication::activeModalWidget() &&
               currentRowText(cashBook()).contains(GeaendertVonA);
    });
    // Reads the row from the database, not from the grid. The cast fixes two decimals, so the
    // expected value is "Briefmarken Porto|-5.00".
    walk.check(QStringLiteral("the saved row"), [this] {
        return expect(QStringLiteral("SELECT KURZ || '|' || CAST(BETRAG AS NUMERIC(18,2)) FROM "
                                     "VQ_QIVEA WHERE ID = 1"),
                      GeaendertVonA + QStringLiteral("|-5.00"));
    });
    // Queued after the check of the row, because this mark is B's signal to save.
    walk.act(QStringLiteral("the mark that A saved"),
             [this] { QFile(mark(QStringLiteral("A-gespeichert"))).open(QIODevice::WriteOnly); });
    walk.shot(QStringLiteral("arbeitsplatz-a-gespeichert"));
    walk.done();
}

void Workstation::saveSecond(Walk& walk)
{
    walk.step(2, QStringLiteral("arbeitsplatz-b-speichert"));
    walk.waitFor(QStringLiteral("workstation A's save"),
                 [this] { return QFileInfo::exists(mark(QStringLiteral("A-gespeichert"))); });
    // B changes another field than A did. The query for text and amount together would therefore
    // show a lost short text as well as a changed amount.
    walk.act(QStringLiteral("a new amount"),
             [] { type(control(entryForm(), "ed_Ausgabe"), QStringLiteral("7,00")); });
    walk.act(QStringLiteral("Speichern"), [] { click(control(entryForm(), "bb_OK")); });
    walk.waitFor(QStringLiteral("the message that another workstation changed the entry"),
                 [] { return messageBox(Geaendert) != nullptr; });
    walk.shot(QStringLiteral("arbeitsplatz-b-geaendert"));
    // Checked while the message is still open, so the row is proved unchanged before B answers.
    walk.check(QStringLiteral("nothing overwritten"), [this] {
        return expect(QStringLiteral("SELECT KURZ || '|' || CAST(BETRAG AS NUMERIC(18,2)) FROM "
                                     "VQ_QIVEA WHERE ID = 1"),
                      GeaendertVonA + QStringLiteral("|-5.00"));
    });
    walk.act(QStringLiteral("Ja, neu laden"),
             [] { answer(messageBox(Geaendert), QStringLiteral("Ja")); });
    // B never typed this text and its form was opened with the old one, so finding it in the field
    // shows that the entry was reloaded.
    walk.waitFor(QStringLiteral("the form with workstation A's short text"), [] {
        return entryForm() && !messageBox(Geaendert) && fieldText("ed_Kurz") == GeaendertVonA;
    });
    walk.shot(QStringLiteral("arbeitsplatz-b-neu-geladen"));
    // Leaves without saving; the check below then confirms that neither the reload nor the cancel
    // altered the row.
    walk.act(QStringLiteral("Abbrechen"), [] { click(control(entryForm(), "bb_Cancel")); });
    walk.waitFor(QStringLiteral("the form closed"),
                 [] { return !QApplication::activeModalWidget(); });
    walk.check(QStringLiteral("the row as workstation A saved it"), [this] {
        return expect(QStringLiteral("SELECT KURZ || '|' || CAST(BETRAG AS NUMERIC(18,2)) FROM "
                                     "VQ_QIVEA WHERE ID = 1"),
                      GeaendertVonA + QStringLiteral("|-5.00"));
    });
    walk.act(QStringLiteral("the mark that B is through"),
             [this] { QFile(mark(QStringLiteral("B-fertig"))).open(QIODevice::WriteOnly); });
    walk.done();
}

// Shared by both workstations. For B the first wait passes at once, as B has just written that
// mark itself.
void Workstation::end(Walk& walk)
{
    walk.step(3, QStringLiteral("arbeitsplatz-%1-ende").arg(name_.toLower()));
    // A stays open until B is through, so that B's save meets a live server session of A's.
    walk.waitFor(QStringLiteral("workstation B through"),
                 [this] { return QFileInfo::exists(mark(QStringLiteral("B-fertig"))); });
    // The first close only goes back from the cash book to the start page.
    walk.act(QStringLiteral("Datei → Beenden"), [] { press(action(mainWindow(), "ax_Ende")); });
    // The cash book must be gone as well, because the second Beenden is meant to end the program
    // from the start page.
    walk.waitFor(QStringLiteral("the start page"), [] {
        return activeChild() && activeChild()->objectName() == QLatin1String("am_qivAnfang") &&
               !cashBook();
    });
    // The step is closed before the last press, since the program ends during it.
    walk.done(QStringLiteral("Datei → Beenden"));
    walk.act(QStringLiteral("Datei → Beenden"), [] { press(action(mainWindow(), "ax_Ende")); });
    // The condition never holds: it keeps the walk waiting while the program shuts down.
    walk.waitFor(QStringLiteral("the end of the program"), [] { return false; });
}
