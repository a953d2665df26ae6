/*
 * Keeps the state of a form's or frame's controls, its window geometry and the column layout of
 * its tables in an ini file. Speichern and Laden mirror each other: both choose the section, walk
 * the named controls below the owner, filter them by tag and pass each one to saveControl or
 * loadControl, which have to agree on keys and formats. withIni decides for reads and writes alike
 * between the object's own file and the program's ini. The single-value methods use the same
 * section, which Laden fixes for later calls. Control kinds registered from outside take part
 * through one list shared by all instances.
 */
#include "framework/forms/quy_parameter.h"

#include "base/command_line.h"
#include "base/dates/date_text.h"
#include "base/ini_file.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "base/text/string_tokens.h"
#include "base/ui/ui_layout.h"
#include "framework/controls/quy_directory_key_combo_box.h"
#include "framework/controls/quy_file_key_combo_box.h"
#include "framework/controls/quy_key_combo_box.h"
#include "framework/controls/quy_key_list_box.h"
#include "framework/forms/component_tag.h"
#include "framework/forms/control_align.h"
#include "framework/forms/window_message.h"
#include "framework/forms/zym_form.h"
#include "framework/forms/zym_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

// The section used by Speichern and Laden when GetSection finds none.
const QString Standard = QStringLiteral("Standard");
// Ends a list of numbered keys when read as the default.
const QString EndMark = QStringLiteral("@#@");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// Created on first use, so a kind can be registered at any point of start-up without depending on
// the order of static initialisers.
QList<TQuyParameter::ControlKind>& controlKinds()
{
    static QList<TQuyParameter::ControlKind> kinds;
    return kinds;
}

// Numbered lines "<name>_0", "<name>_1", ...
void writeLines(TZymIniFile& ini, const QString& section, const QString& name,
                const QStringList& lines)
{
    for (int n = 0; n < lines.size(); ++n)
        ini.WriteString(section, name + QLatin1Char('_') + QString::number(n), lines.at(n));
}

// Stops at the first missing number. With the keys _0, _1 and _3 the result has two lines, because
// _2 comes back as the end mark.
QStringList readLines(const TZymIniFile& ini, const QString& section, const QString& name)
{
    QStringList lines;
    for (int n = 0;; ++n) {
        const QString line =
            ini.ReadString(section, name + QLatin1Char('_') + QString::number(n), EndMark);
        if (line == EndMark)
            break;
        lines.append(line);
    }
    return lines;
}

// The key combo box that stands for a control, also the inner one of the folder and file
// boxes.
TQuyKeyComboBox* keyComboOf(QObject* object)
{
    if (auto* box = qobject_cast<TQuyKeyComboBox*>(object))
        return box;
    if (auto* box = qobject_cast<TQuyDirectoryKeyComboBox*>(object))
        return box->ComboBox();
    if (auto* box = qobject_cast<TQuyFileKeyComboBox*>(object))
        return box->ComboBox();
    return nullptr;
}

// Stores the selected key instead of its index, so the selection does not depend on the order of
// the entries. If the box asks for it, the entries follow as numbered pairs of key and text.
void saveKeyCombo(TZymIniFile& ini, const QString& section, const QString& name,
                  TQuyKeyComboBox* box)
{
    ini.WriteString(section, name, box->Key());
    if (!box->QuyPAR_Save_Keys())
        return;
    // Keys and visible texts are two separate lists, so the loop ends with the shorter one.
    for (int i = 0; i < box->KeyList().size() && i < box->count(); ++i) {
        ini.WriteString(section, name + QStringLiteral("_Keys_") + QuyIntToStr2(i),
                        QuySemicolonItem(box->KeyList().at(i)) +
                            QuySemicolonItem(box->itemText(i)));
    }
}

void loadKeyCombo(const TZymIniFile& ini, const QString& section, const QString& name,
                  TQuyKeyComboBox* box)
{
    if (box->QuyPAR_Save_Keys()) {
        // The entries are rebuilt before the key is set further down, so that the key is applied
        // to the stored list and not to the designed one.
        box->Clear();
        for (int i = 0;; ++i) {
            const QString value =
                ini.ReadString(section, name + QStringLiteral("_Keys_") + QuyIntToStr2(i), EndMark);
            if (value == EndMark)
                break;
            // Item 0 is the key and item 1 the text, the order in which saveKeyCombo joins them.
            box->AddKey(QuySemicolonToken(value, 0), QuySemicolonToken(value, 1));
        }
    }
    box->SetKey(ini.ReadString(section, name, box->Key()));
}

// Key combo boxes are left out because saveKeyCombo already writes their key under the same name;
// an index written afterwards would replace it.
bool isPlainComboBox(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) && !qobject_cast<const TQuyKeyComboBox*>(object);
}

// The tests are independent and not an else chain, so an object is handled by each branch it
// matches. The object name is the key, so two controls of the same name in one section would
// overwrite each other. A branch added here needs its counterpart in loadControl.
void saveControl(TZymIniFile& ini, const QString& section, QObject* object)
{
    const QString name = object->objectName();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        writeLines(ini, section, name, memo->toPlainText().split(QLatin1Char('\n')));
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        ini.WriteString(section, name, edit->text());
    // For a folder or file box, name is that of the outer control, not of the combo box inside it.
    if (TQuyKeyComboBox* box = keyComboOf(object))
        saveKeyCombo(ini, section, name, box);
    // The format is fixed and does not follow the system's locale: 5 March 2024 is written as
    // 05.03.2024 and read back with the same pattern.
    if (auto* date = qobject_cast<QDateEdit*>(object))
        ini.WriteString(section, name, date->date().toString(DateFormat));
    if (auto* amount = qobject_cast<QDoubleSpinBox*>(object))
        ini.WriteFloat(section, name, amount->value());
    if (auto* spin = qobject_cast<QSpinBox*>(object))
        ini.WriteInteger(section, name, spin->value());
    for (const TQuyParameter::ControlKind& kind : controlKinds()) {
        if (kind.matches(object))
            kind.save(ini, section, object);
    }
    if (auto* check = qobject_cast<QCheckBox*>(object))
        ini.WriteBool(section, name, check->isChecked());
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        ini.WriteBool(section, name, radio->isChecked());
    if (auto* speed = qobject_cast<QToolButton*>(object))
        ini.WriteBool(section, name, speed->isChecked());
    if (isPlainComboBox(object))
        ini.WriteInteger(section, name, static_cast<QComboBox*>(object)->currentIndex());
    // The current row goes under the plain name and the texts under name_0, name_1 and so on, so
    // the two do not collide. Key list boxes are skipped altogether.
    if (auto* list = qobject_cast<QListWidget*>(object);
        list && !qobject_cast<TQuyKeyListBox*>(object)) {
        ini.WriteInteger(section, name, list->currentRow());
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        writeLines(ini, section, name, items);
    }
    // Actions have no branch of their own and are stored through their toolbar, each under its own
    // name. Actions without a name, such as plain separators, have no key and are passed over.
    if (auto* toolBar = qobject_cast<QToolBar*>(object)) {
        for (QAction* action : toolBar->actions()) {
            if (!action->objectName().isEmpty())
                ini.WriteBool(section, action->objectName(), action->isChecked());
        }
    }
}

// Reads what saveControl wrote. Most branches pass the control's present value as the default, so
// a missing key changes nothing there.
void loadControl(const TZymIniFile& ini, const QString& section, QObject* object)
{
    const QString name = object->objectName();
    // There is no default here: without stored lines the joined text is empty and the memo is
    // cleared.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        memo->setPlainText(readLines(ini, section, name).join(QLatin1Char('\n')));
    if (auto* edit = qobject_cast<QLineEdit*>(object))
        edit->setText(ini.ReadString(section, name, edit->text()));
    if (TQuyKeyComboBox* box = keyComboOf(object))
        loadKeyCombo(ini, section, name, box);
    if (auto* date = qobject_cast<QDateEdit*>(object)) {
        // A missing or malformed date parses to an invalid QDate, and the control then keeps its
        // present one.
        const QDate read = QDate::fromString(ini.ReadString(section, name, QString()), DateFormat);
        if (read.isValid())
            date->setDate(read);
    }
    if (auto* amount = qobject_cast<QDoubleSpinBox*>(object))
        amount->setValue(ini.ReadFloat(section, name, amount->value()));
    if (auto* spin = qobject_cast<QSpinBox*>(object))
        spin->setValue(ini.ReadInteger(section, name, spin->value()));
    for (const TQuyParameter::ControlKind& kind : controlKinds()) {
        if (kind.matches(object))
            kind.load(ini, section, object);
    }
    if (auto* check = qobject_cast<QCheckBox*>(object))
        check->setChecked(ini.ReadBool(section, name, check->isChecked()));
    // Qt ignores setChecked(false) on the checked button of an exclusive group. The selection
    // therefore moves when the stored true reaches its button, whatever the order of the buttons.
    if (auto* radio = qobject_cast<QRadioButton*>(object))
        radio->setChecked(ini.ReadBool(section, name, radio->isChecked()));
    if (auto* speed = qobject_cast<QToolButton*>(object))
        speed->setChecked(ini.ReadBool(section, name, speed->isChecked()));
    // Only the index is kept, not the entries, so the box must already hold the same entries in
    // the same order when the settings are loaded.
    if (isPlainComboBox(object)) {
        auto* combo = static_cast<QComboBox*>(object);
        combo->setCurrentIndex(ini.ReadInteger(section, name, combo->currentIndex()));
    }
    if (auto* list = qobject_cast<QListWidget*>(object);
        list && !qobject_cast<TQuyKeyListBox*>(object)) {
        // addItems appends, so the designed entries have to go first. The row is selected last
        // because it must exist by then.
        list->clear();
        list->addItems(readLines(ini, section, name));
        list->setCurrentRow(ini.ReadInteger(section, name, list->currentRow()));
    }
    if (auto* toolBar = qobject_cast<QToolBar*>(object)) {
        for (QAction* action : toolBar->actions()) {
            if (!action->objectName().isEmpty())
                action->setChecked(
                    ini.ReadBool(section, action->objectName(), action->isChecked()));
        }
    }
}

// Collects the named controls of the owner; a nested form or frame keeps its own.
void collectComponents(const QObject* parent, QList<QObject*>& result)
{
    for (QObject* child : parent->children()) {
        const QString name = child->objectName();
        // Qt names inner parts of its own widgets with the prefix qt_, for example the line edit
        // inside a spin box. These would otherwise be stored as controls of their own.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            result.append(child);
        // The nested form or frame itself is already in the result; only its children are left
        // out.
        if (qobject_cast<TZymForm*>(child) || qobject_cast<TZymFrame*>(child))
            continue;
        // The parts of compound controls are kept through the control itself.
        if (keyComboOf(child) && !qobject_cast<TQuyKeyComboBox*>(child))
            continue;
        // Also descends into children without a name, so a named control inside an unnamed
        // container is found.
        collectComponents(child, result);
    }
}

} // namespace

TQuyParameter::TQuyParameter(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("PAR"));
}

// Does not look for duplicates: a kind added twice is run twice for each matching control.
void TQuyParameter::RegisterControlKind(const ControlKind& kind)
{
    controlKinds().append(kind);
}

QString TQuyParameter::IniDateiName() const
{
    const QString own = dateiName_.trimmed();
    return own.isEmpty() ? ProgramIni().FileName() : own;
}

// A section set explicitly wins. Otherwise the run-time class name of the owning form or frame is
// used, so a derived form has its own section while two instances of one class share theirs. For
// other owners the result is empty: Speichern and Laden then use "Standard", while the
// single-value methods return the default or write nothing.
QString TQuyParameter::GetSection() const
{
    if (!section_.isEmpty())
        return section_;
    const QObject* owner = parent();
    if (qobject_cast<const TZymForm*>(owner) || qobject_cast<const TZymFrame*>(owner))
        return QString::fromLatin1(owner->metaObject()->className());
    return QString();
}

// With both tags 0 no control is stored. An inclusive tag of 1 alone picks the controls tagged 1;
// an exclusive tag of 2 alone picks all but those tagged 2. If both are set, one match is enough:
// with 1 and 2 as above, the tags 0, 1 and 3 match and 2 does not.
bool TQuyParameter::TagMatches(int tag) const
{
    if (tagExclusive_ == 0 && tagInclusive_ == 0)
        return false;
    return (tagInclusive_ != 0 && tag == tagInclusive_) ||
           (tagExclusive_ != 0 && tag != tagExclusive_);
}

// An own file is opened for this one call and closed after it, so the action must not keep the
// reference. A name made only of blanks counts as none.
void TQuyParameter::withIni(const std::function<void(TZymIniFile&)>& action) const
{
    const QString own = dateiName_.trimmed();
    if (own.isEmpty()) {
        action(ProgramIni());
        return;
    }
    TZymIniFile ini(own);
    action(ini);
}

QList<QObject*> TQuyParameter::ownedComponents() const
{
    QList<QObject*> result;
    // Needs a parent, which Speichern and Laden check before they come here.
    collectComponents(parent(), result);
    // This object is itself a named child of the owner and is therefore collected too; it is no
    // control to store.
    result.removeOne(const_cast<TQuyParameter*>(this));
    return result;
}

// For an MDI child, place and size belong to the sub window around the form, so that one is
// returned. An owner that is no form, such as a frame, has no geometry of its own and gives
// nullptr.
QWidget* TQuyParameter::geometryWidget() const
{
    auto* form = qobject_cast<TZymForm*>(parent());
    if (!form)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

void TQuyParameter::saveGeometry(TZymIniFile& ini, const QString& section)
{
    QWidget* window = geometryWidget();
    if (!window)
        return;
    // With this switch the main window has the fixed size that loadGeometry gives it, not one
    // chosen by the user.
    if (QuyHas8X6Switch() && parent() == QuyMainForm())
        return;
    const bool maximized = window->windowState() & Qt::WindowMaximized;
    // The alignment is read from the form itself, even where the geometry is taken from the sub
    // window around it.
    const QuyAlign align = QuyAlignOf(qobject_cast<QWidget*>(parent()));
    const bool left = align == QuyAlign::Left;
    const bool right = align == QuyAlign::Right;
    ini.WriteBool(section, QStringLiteral("__MAXIMIZED"), maximized);
    ini.WriteBool(section, QStringLiteral("__ALIGNLEFT"), left);
    ini.WriteBool(section, QStringLiteral("__ALIGNRIGHT"), right);
    // The present size is that of the maximised window and not its normal one, so it is not
    // written. loadGeometry returns before the size keys in this case as well.
    if (maximized)
        return;
    // An aligned form gets its place and height from its surroundings, so only the width is worth
    // keeping. A left-aligned form 250 wide writes the three flags and __WIDTH=250.
    if (!left && !right) {
        ini.WriteInteger(section, QStringLiteral("__TOP"), window->y());
        ini.WriteInteger(section, QStringLiteral("__LEFT"), window->x());
    }
    ini.WriteInteger(section, QStringLiteral("__WIDTH"), window->width());
    if (!left && !right)
        ini.WriteInteger(section, QStringLiteral("__HEIGHT"), window->height());
}

void TQuyParameter::loadGeometry(TZymIniFile& ini, const QString& section)
{
    QWidget* window = geometryWidget();
    if (!window)
        return;
    QWidget* main = QuyMainForm();
    // If no main form is known yet, the window being loaded is taken for it.
    if (QuyHas8X6Switch() && (!main || parent() == main)) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(800, 600);
        if (!window->isVisible()) {
            // Centres the window: on a 1920 x 1080 screen at the origin the centre is (959, 539),
            // that of the 800 x 600 window is (399, 299), and the window goes to (560, 240). A
            // visible window stays where it is.
            if (QScreen* screen = QGuiApplication::primaryScreen())
                window->move(screen->geometry().center() - window->rect().center());
        }
        return;
    }
    const bool current = window->windowState() & Qt::WindowMaximized;
    if (ini.ReadBool(section, QStringLiteral("__MAXIMIZED"), current)) {
        // The MDI frame and stay-on-top windows just take the state; other forms and children
        // go to the default position first.
        const bool mdiFrame =
            window->findChild<QMdiArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        if (mdiFrame || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        else
            QuyMaximizeForm(window);
        return;
    }
    // Not null here, because geometryWidget has already found a form as the parent.
    auto* form = qobject_cast<QWidget*>(parent());
    const QuyAlign align = QuyAlignOf(form);
    if (ini.ReadBool(section, QStringLiteral("__ALIGNLEFT"), align == QuyAlign::Left))
        QuySetAlign(form, QuyAlign::Left);
    if (ini.ReadBool(section, QStringLiteral("__ALIGNRIGHT"), align == QuyAlign::Right))
        QuySetAlign(form, QuyAlign::Right);
    // The present values are the defaults, so an aligned form, stored without place and height,
    // keeps those it has and takes only the width.
    window->move(ini.ReadInteger(section, QStringLiteral("__LEFT"), window->x()),
                 ini.ReadInteger(section, QStringLiteral("__TOP"), window->y()));
    window->resize(ini.ReadInteger(section, QStringLiteral("__WIDTH"), window->width()),
                   ini.ReadInteger(section, QStringLiteral("__HEIGHT"), window->height()));
    // A place stored on another screen setup or off the top edge would hide title and menu.
    if (window->isWindow())
        QuyKeepOnScreen(window);
}

void TQuyParameter::Speichern()
{
    if (!parent())
        return;
    Q_EMIT beforeSpeichern(this);
    QString section = GetSection();
    if (section.isEmpty())
        section = Standard;
    withIni([&](TZymIniFile& ini) {
        ini.WriteTogether([&] {
            // Clears leftovers first: a memo cut from five lines to two would otherwise read back
            // its old lines _2 to _4. Single values and grid widths written to this section
            // earlier disappear as well and have to be written again by a handler of speichern or
            // afterwards.
            ini.EraseSection(section);
            if (formPosSizeSave_)
                saveGeometry(ini, section);
            for (QObject* component : ownedComponents()) {
                if (!TagMatches(QuyTag(component)))
                    continue;
                // The standard value goes first, so that whatever SpeichernComponent writes for
                // the same control comes later.
                saveControl(ini, section, component);
                SpeichernComponent(ini, component, section);
            }
            // Emitted after the section was erased, so the keys a handler writes are kept.
            Q_EMIT speichern(this);
        });
    });
    Q_EMIT afterSpeichern(this);
}

void TQuyParameter::Laden()
{
    if (!parent())
        return;
    // Before the object's own file exists, loading ends without any signal, so the designed values
    // stay and handlers of beforeLaden and afterLaden do not run.
    const QString own = dateiName_.trimmed();
    if (!own.isEmpty() && !QFile::exists(own))
        return;
    Q_EMIT beforeLaden(this);
    // From here on the section is fixed, also for the single-value methods. The fallback
    // "Standard" stays in the local variable, so GetSection goes on returning an empty name in
    // that case.
    section_ = GetSection();
    QString section = section_;
    if (section.isEmpty())
        section = Standard;
    withIni([&](TZymIniFile& ini) {
        if (formPosSizeSave_)
            loadGeometry(ini, section);
        for (QObject* component : ownedComponents()) {
            if (!TagMatches(QuyTag(component)))
                continue;
            loadControl(ini, section, component);
            LadenComponent(ini, component, section);
        }
        Q_EMIT laden(this);
    });
    Q_EMIT afterLaden(this);
}

QString TQuyParameter::ReadString(const QString& key, const QString& defaultValue) const
{
    return ReadSectionString(GetSection(), key, defaultValue);
}

int TQuyParameter::ReadInteger(const QString& key, int defaultValue) const
{
    return ReadSectionInteger(GetSection(), key, defaultValue);
}

// The default takes the same way through text as a stored value, so one conversion serves both.
bool TQuyParameter::ReadBool(const QString& key, bool defaultValue) const
{
    return QuyIsJa(ReadString(key, QuyJaNein(defaultValue)));
}

TDateTime TQuyParameter::ReadDate(const QString& key, TDateTime defaultValue) const
{
    // The default covers a missing key as well as a stored text that is no date.
    return QuyStrToDateDef(ReadString(key, QuyDateToStr(defaultValue)), defaultValue);
}

void TQuyParameter::WriteString(const QString& key, const QString& value)
{
    WriteSectionString(GetSection(), key, value);
}

void TQuyParameter::WriteInteger(const QString& key, int value)
{
    WriteSectionInteger(GetSection(), key, value);
}

void TQuyParameter::WriteBool(const QString& key, bool value)
{
    WriteSectionBool(GetSection(), key, value);
}

void TQuyParameter::WriteDate(const QString& key, TDateTime value)
{
    WriteString(key, QuyDateToStr(value));
}

QString TQuyParameter::ReadSectionString(const QString& section, const QString& key,
                                         const QString& defaultValue) const
{
    // Without a section or key the file is not touched at all.
    if (section.isEmpty() || key.isEmpty())
        return defaultValue;
    QString value = defaultValue;
    withIni([&](TZymIniFile& ini) { value = ini.ReadString(section, key, defaultValue); });
    return value;
}

int TQuyParameter::ReadSectionInteger(const QString& section, const QString& key,
                                      int defaultValue) const
{
    if (section.isEmpty() || key.isEmpty())
        return defaultValue;
    int value = defaultValue;
    withIni([&](TZymIniFile& ini) { value = ini.ReadInteger(section, key, defaultValue); });
    return value;
}

void TQuyParameter::WriteSectionString(const QString& section, const QString& key,
                                       const QString& value)
{
    // The value is dropped without a message, for example when the owner is neither form nor frame
    // and no section was set.
    if (section.isEmpty() || key.isEmpty())
        return;
    withIni([&](TZymIniFile& ini) { ini.WriteString(section, key, value); });
}

void TQuyParameter::WriteSectionInteger(const QString& section, const QString& key, int value)
{
    if (section.isEmpty() || key.isEmpty())
        return;
    withIni([&](TZymIniFile& ini) { ini.WriteInteger(section, key, value); });
}

void TQuyParameter::WriteSectionBool(const QString& section, const QString& key, bool value)
{
    WriteSectionString(section, key, QuyJaNein(value));
}

// The file lies beside the ini file: for /data/app.ini, the prefix Main and a grid without a name
// it is /data/app_Main_grid.dat. Two unnamed grids with the same prefix would share one file.
QString TQuyParameter::GridLayoutFileName(const QString& prefix, const QTableView* grid) const
{
    const QFileInfo ini(IniDateiName());
    const QString gridName =
        grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
    return ini.path() + QLatin1Char('/') + ini.completeBaseName() + QLatin1Char('_') + prefix +
           QLatin1Char('_') + gridName + QStringLiteral(".dat");
}

// The layout file holds one line per column: its position, width and whether it is hidden.
void TQuyParameter::SaveGrid(const QString& prefix, QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int columns = header->count();
    // LoadGrid ignores a layout with fewer than two columns, so none is written.
    if (columns > 1) {
        // QSaveFile replaces the old file only on commit, so an interrupted save leaves the
        // previous layout in place.
        QSaveFile file(GridLayoutFileName(prefix, grid));
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&file);
            for (int i = 0; i < columns; ++i) {
                // The line number is the logical column and the first value its position on
                // screen. If the columns A, B and C with widths 100, 80 and 60 are shown as C, A,
                // B, the lines are 1;100;0 and 2;80;0 and 0;60;0.
                out << header->visualIndex(i) << ';' << header->sectionSize(i) << ';'
                    << (header->isSectionHidden(i) ? 1 : 0) << '\n';
            }
            file.commit();
        }
    }
    // Width and visibility are also kept in the ini section, numbered by logical column; the order
    // of the columns is only in the layout file. LoadGrid has to build the same key names.
    const QString base =
        prefix + QLatin1Char('_') +
        (grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName());
    for (int i = 0; i < columns; ++i) {
        WriteInteger(base + QStringLiteral("_Width_") + QuyIntToStr2(i), header->sectionSize(i));
        WriteBool(base + QStringLiteral("_Visible_") + QuyIntToStr2(i),
                  !header->isSectionHidden(i));
    }
}

void TQuyParameter::LoadGrid(const QString& prefix, QTableView* grid)
{
    QFile file(GridLayoutFileName(prefix, grid));
    // Without a layout file the values in the ini section are not applied either.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QHeaderView* header = grid->horizontalHeader();
    struct Column
    {
        int visual, width;
        bool hidden;
    };
    QList<Column> loaded;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(';'));
        // Also passes over the empty piece that follows the last line break.
        if (parts.size() == 3)
            loaded.append({parts[0].toInt(), parts[1].toInt(), parts[2] == QLatin1String("1")});
    }
    // A layout of one column or none keeps the designed columns.
    if (loaded.size() > 1) {
        // The table may have gained or lost columns since the layout was saved; only those present
        // on both sides are arranged.
        const int columns = qMin(int(loaded.size()), header->count());
        QList<int> order; // logical columns by their stored position
        for (int i = 0; i < columns; ++i)
            order.append(i);
        // The stored positions 1, 2, 0 give the order 2, 0, 1: logical column 2 comes first.
        // Columns with equal positions keep their logical order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return loaded[a].visual < loaded[b].visual; });
        // Fills the positions from left to right, so those before v are final. The present
        // position is looked up anew each time, because every move shifts other columns.
        for (int v = 0; v < columns; ++v)
            header->moveSection(header->visualIndex(order[v]), v);
        for (int i = 0; i < columns; ++i) {
            header->resizeSection(i, loaded[i].width);
            header->setSectionHidden(i, loaded[i].hidden);
        }
    }
    const QString base =
        prefix + QLatin1Char('_') +
        (grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName());
    // Applied after the layout file, so the ini values win where both exist. The loop covers every
    // column of the table, and one without a key keeps its present width and visibility.
    for (int i = 0; i < header->count(); ++i) {
        header->resizeSection(i, ReadInteger(base + QStringLiteral("_Width_") + QuyIntToStr2(i),
                                             header->sectionSize(i)));
        header->setSectionHidden(i, !ReadBool(base + QStringLiteral("_Visible_") + QuyIntToStr2(i),
                                              !header->isSectionHidden(i)));
    }
}

// Puts the section in front of the prefix, so that forms with different sections can use the same
// prefix. LoadGridLayout must form the name in the same way.
void TQuyParameter::SaveGridLayout(const QString& prefix, QTableView* grid)
{
    SaveGrid(QuyJoin(GetSection(), prefix, QStringLiteral("_")), grid);
}

void TQuyParameter::LoadGridLayout(const QString& prefix, QTableView* grid)
{
    LoadGrid(QuyJoin(GetSection(), prefix, QStringLiteral("_")), grid);
}
