/*
 * Lets the user enter the short name and description of one row of the table in art_. Edit, Copy
 * and New load the dataset through open, set the caption and run the form modally. OK goes through
 * ZymFormCloseQuery, which checks both texts, posts, commits and reloads the lookup cache;
 * beforePost fills in the id and the stamp during the post. The row has to stay open until the new
 * id is read, so closing the dataset comes last.
 */
#include "cashbook/codes/qiv_code_eingabe.h"

#include "base/dates/program_date.h"
#include "base/db/db_metadata.h"
#include "base/db/db_read.h"
#include "base/db/db_records.h"
#include "base/db/db_transactions.h"
#include "base/message_boxes.h"
#include "base/text/string_charsets.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_layout.h"
#include "database/datenbank.h"
#include "framework/controls/db_text_edit.h"
#include "services/cache/dm_fast.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Puts a titled group box with one edit into the parent and returns the edit. The parent must
// already have a layout, which is why the constructor creates one first.
TDBEdit* fieldBox(QWidget* parent, QGroupBox*& box, const char* boxName, const QString& title,
                  const char* editName)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(boxName));
    auto* edit = new TDBEdit(box);
    edit->setObjectName(QLatin1String(editName));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(edit);
    parent->layout()->addWidget(box);
    return edit;
}

const QString kKurz = QStringLiteral("KURZ");
const QString kBez = QStringLiteral("BEZ");

} // namespace

TqivCodeEingabe::TqivCodeEingabe(const Art& art, QWidget* owner) : Td_FormFIB(owner), art_(art)
{
    new QVBoxLayout(ClientArea());
    ed_Kurz = fieldBox(ClientArea(), gb_Kurz, "gb_Kurz", QStringLiteral("Kurzname"), "ed_Kurz");
    ed_Bez = fieldBox(ClientArea(), gb_Bez, "gb_Bez", QStringLiteral("Bezeichnung"), "ed_Bez");
    for (TDBEdit* edit : {ed_Kurz, ed_Bez}) {
        edit->SetDataSource(dt);
        edit->setClearButtonEnabled(false);
    }
    ed_Kurz->SetDataField(kKurz);
    ed_Bez->SetDataField(kBez);
    // Lets eventFilter notice when the description gets the focus, so that bezEntered can suggest
    // the short name.
    ed_Bez->installEventFilter(this);
    dt->beforePost = [this](fb::AbstractDataSet& row) { beforePost(row); };
    dt->refuseChangedRows = true;

    if (art_.titleCase) {
        ax_TitleCase =
            new QAction(QStringLiteral("Jedes Wort mit großem Anfangsbuchstaben "), this);
        ax_TitleCase->setObjectName(QStringLiteral("ax_TitleCase"));
        connect(ax_TitleCase, &QAction::triggered, this, QuyGuard([this] { titleCase(); }));
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("pm_Edit"));
        menu->addAction(ax_TitleCase);
        for (TDBEdit* edit : {ed_Kurz, ed_Bez}) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            // The signal gives a position relative to the edit, while popup expects screen
            // coordinates.
            connect(edit, &QWidget::customContextMenuRequested, menu,
                    [menu, edit](const QPoint& at) { menu->popup(edit->mapToGlobal(at)); });
        }
    }
    resize(380, 180);
}

bool TqivCodeEingabe::open(int id)
{
    EnsureCreated();
    // An edit left pending by an earlier run is cancelled before the dataset is closed and opened
    // for another row.
    QuyCancelIfEditing(*dt);
    dt->close();
    QuyOpenById(*dt, art_.table, id);
    // Id 0 is the request for a new row, so finding nothing is no failure there; for another id an
    // empty result means the row does not exist.
    return id == 0 || !dt->isEmpty();
}

bool TqivCodeEingabe::Edit(int id)
{
    // open accepts 0 for the sake of New, so Edit and Copy have to turn it down themselves.
    if (!open(id) || id == 0) {
        dt->close();
        return false;
    }
    setWindowTitle(art_.noun + QStringLiteral(" bearbeiten ..."));
    const bool saved = ShowModal() == ModalResult::OK;
    dt->close();
    return saved;
}

int TqivCodeEingabe::Copy(int id)
{
    if (!open(id) || id == 0) {
        dt->close();
        return 0;
    }
    setWindowTitle(art_.noun + QStringLiteral(" kopieren ..."));
    QuyNameList values;
    // The values are collected before append, which moves the dataset to a new, empty row.
    QuyRecordToList(*dt, values, true);
    dt->append();
    QuyListToRecord(dt, &values);
    // With the id cleared, beforePost draws a fresh one, and the duplicate check counts the
    // original as another row. The copied short name must therefore be changed before OK is
    // accepted.
    dt->fieldByName(QStringLiteral("ID")).clear();
    return runForNewId();
}

int TqivCodeEingabe::New(const QString& kurz, const QString& bez)
{
    open(0);
    setWindowTitle(art_.noun + QStringLiteral(" anlegen ..."));
    dt->append();
    // The suggested texts are used only by a form with title case; otherwise the row starts
    // without them.
    if (art_.titleCase) {
        dt->fieldByName(kKurz).setAsString(kurz);
        dt->fieldByName(kBez).setAsString(bez);
    }
    return runForNewId();
}

int TqivCodeEingabe::runForNewId()
{
    int id = 0;
    // The id was assigned while posting and is read before the close below takes the row away.
    if (ShowModal() == ModalResult::OK)
        id = dt->fieldByName(QStringLiteral("ID")).asInteger();
    dt->close();
    return id;
}

void TqivCodeEingabe::beforePost(fb::AbstractDataSet& row)
{
    fb::Field& id = row.fieldByName(QStringLiteral("ID"));
    // An existing id is kept, so an edit updates its row; a new or copied row has none yet and
    // gets the next one.
    if (id.isNull() || id.asInteger() == 0)
        id.setAsInteger(Datenbank()->NextId(art_.table, 0));
    // Set on each post, so an edit replaces the earlier time and user.
    row.fieldByName(QStringLiteral("ERFASSTAM")).setAsDateTime(QuySystemNow());
    row.fieldByName(QStringLiteral("ERFASSTVON")).setAsInteger(Datenbank()->BearbeiterID);
    for (const QString& name : {kKurz, kBez}) {
        fb::Field& field = row.fieldByName(name);
        // Empty texts are stored as NULL, so the table does not hold two kinds of "nothing".
        if (!field.isNull() && field.asString().isEmpty())
            field.clear();
    }
}

bool TqivCodeEingabe::ZymFormCloseQuery()
{
    // Leaving in another way than by OK discards the changes and is not held up by the checks
    // below.
    if (GetModalResult() != ModalResult::OK) {
        CancelChanges();
        return true;
    }
    const QString kurz = dt->fieldByName(kKurz).asString();
    // The row's own id is passed along so that saving an unchanged name does not report the row as
    // its own duplicate. A new row passes 0, as its id is still empty.
    if (QuyValueExists(*qu, art_.table, QStringLiteral("ID"),
                       dt->fieldByName(QStringLiteral("ID")).asInteger(), kKurz, kurz)) {
        qu->close();
        QuyInfoBox(QStringLiteral("Es existiert bereits ") + art_.article + u' ' + art_.noun +
                   QStringLiteral("\rmit der Bezeichnung ") + kurz);
        ed_Kurz->setFocus();
        return false;
    }
    qu->close();
    // CheckRequired returns true when the field is missing a value, so true keeps the form open
    // here, unlike CanSave and PostUnlessChanged, where false does.
    if (CheckRequired(dt->fieldByName(kKurz), gb_Kurz->title(), ed_Kurz))
        return false;
    if (CheckRequired(dt->fieldByName(kBez), gb_Bez->title(), ed_Bez))
        return false;
    if (!CanSave())
        return false;
    if (!PostUnlessChanged())
        return false;
    // The order matters: the cache is reloaded only after the row is posted and committed.
    QuyCommitRetaining(&Tr);
    dmFast()->LoadAll();
    return true;
}

bool TqivCodeEingabe::event(QEvent* event)
try {
    if (event->type() == QEvent::WindowActivate)
        ed_Kurz->setFocus();
    return Td_FormFIB::event(event);
} catch (...) {
    QuyShowCaught();
    return true;
}

bool TqivCodeEingabe::eventFilter(QObject* watched, QEvent* event)
try {
    if (watched == ed_Bez && event->type() == QEvent::FocusIn)
        bezEntered();
    // The event is still passed on after bezEntered, as the edit needs it to take the focus.
    return Td_FormFIB::eventFilter(watched, event);
} catch (...) {
    QuyShowCaught();
    return true;
}

void TqivCodeEingabe::resizeEvent(QResizeEvent* event)
try {
    Td_FormFIB::resizeEvent(event);
    QuyStretchRight(ed_Kurz);
    QuyStretchRight(ed_Bez);
} catch (...) {
    QuyShowCaught();
}

void TqivCodeEingabe::bezEntered()
{
    // An existing description is never overwritten, and without a short name there is nothing to
    // suggest. Otherwise "Miete" as short name also becomes the description, selected so that
    // typing replaces it.
    if (!dt->active() || !dt->fieldByName(kBez).asString().isEmpty() ||
        dt->fieldByName(kKurz).asString().isEmpty())
        return;
    if (!dt->editing())
        dt->edit();
    dt->fieldByName(kBez).setAsString(dt->fieldByName(kKurz).asString());
    ed_Bez->selectAll();
}

void TqivCodeEingabe::titleCase()
{
    QWidget* focus = QApplication::focusWidget();
    // Works on whichever of the two edits has the focus; with the focus elsewhere nothing changes.
    TDBEdit* edit = focus == ed_Kurz ? ed_Kurz : focus == ed_Bez ? ed_Bez : nullptr;
    if (!edit || !dt->active())
        return;
    // A row just appended is already being edited; calling edit is needed only for a row that is
    // merely open.
    if (!dt->editing())
        dt->edit();
    fb::Field* field = edit->Field();
    field->setAsString(QuyCapitalizeWords(field->asString()));
}
