/*
 * Shows a date field and stores the typed date in two stages: a key that changes the text first
 * puts the dataset into edit state, and leaving the control writes the parsed date. link_ reports
 * record changes to dataChanged and state changes to editingChanged, which alone lifts the
 * read-only state set by the constructor.
 */
#include "framework/controls/db_date_edit.h"

#include "base/convert_error.h"
#include "base/dates/date_format.h"
#include "base/fb/abstract_data_set.h"
#include "base/message_sink.h"
#include "base/text/format_settings.h"
#include "base/ui/qt_edge.h"
#include "base/ui/quy_application.h"

#include <QKeyEvent>

TDBDateEdit::TDBDateEdit(QWidget* parent)
    : TDateEdit(parent), link_(
                             this, [this] { dataChanged(); }, [this] { editingChanged(); })
{
    SetReadOnly(true);
    // A day from the calendar is taken only when the record can be edited.
    OnAcceptDate = [this](QObject*, TDateTime&, bool& action) { action = startEdit(); };
}

void TDBDateEdit::SetDataSource(fb::AbstractDataSet* dataSet)
{
    link_.SetDataSource(dataSet);
    dataChanged();
    // The link calls only dataChanged for a new dataset, so the read-only state has to be brought
    // up to date here.
    editingChanged();
}

void TDBDateEdit::SetDataField(const QString& fieldName)
{
    link_.SetDataField(fieldName);
    dataChanged();
}

void TDBDateEdit::dataChanged()
{
    fb::Field* field = link_.Active() ? link_.Field() : nullptr;
    if (field)
        SetDate(field->isNull() ? TDateTime() : field->asDateTime());
    else
        SetDate(TDateTime());
}

void TDBDateEdit::editingChanged()
{
    fb::AbstractDataSet* ds = link_.DataSource();
    const bool editing = ds && ds->editing();
    SetReadOnly(!editing);
    // Only the step from not editing to editing fills in today. editing_ remembers the last state,
    // so a date the user clears is not filled in again by a later state change within the same
    // edit.
    if (editing && !editing_ && DefaultToday()) {
        fb::Field* field = link_.WritableField();
        if (field && (field->isNull() || field->asDateTime().value() == 0))
            field->setAsDateTime(TDateTime::currentDateTime());
    }
    editing_ = editing;
}

bool TDBDateEdit::startEdit()
{
    fb::AbstractDataSet* ds = link_.DataSource();
    if (!ds || !link_.WritableField() || !ds->canModify())
        return false;
    if (!ds->editing())
        ds->edit();
    // Asks the dataset again instead of assuming that edit() worked; the calendar takes its day
    // only on true.
    return ds->editing();
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event)
try {
    const QString text = event->text();
    const bool bound = link_.Field() != nullptr;
    if (event->key() == Qt::Key_Escape) {
        // Escape puts the field's value back over the typed text; the dataset stays in its edit
        // state.
        dataChanged();
        selectAll();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
        (event->key() == Qt::Key_Insert && event->modifiers() & Qt::ShiftModifier) ||
        event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        startEdit();
    } else if (text.size() == 1 && text.at(0) >= QLatin1Char(' ') &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (text.at(0).isDigit()) {
            // Must come before TDateEdit handles the key: the state change lets editingChanged
            // lift read-only, so this first digit is not lost.
            startEdit();
        } else if (bound && text != formatSettings().dateSeparator) {
            messageSink().beep();
            return;
        }
    }
    TDateEdit::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

bool TDBDateEdit::UpdateRecord()
{
    fb::Field* field = link_.WritableField();
    fb::AbstractDataSet* ds = link_.DataSource();
    // Nothing to store also counts as success.
    if (!field || !ds || !ds->editing())
        return true;
    TDateTime date;
    try {
        date = GetDate();
    } catch (const QuyConvertError&) {
        selectAll();
        setFocus();
        throw;
    }
    // A date value of 0 means no date and is stored as null.
    if (date.value() != 0)
        field->setAsDateTime(date);
    else
        field->setValue(fb::Value());
    return true;
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event)
try {
    QLineEdit::focusOutEvent(event);
    try {
        UpdateRecord();
    } catch (const QuyConvertError&) {
        // The text stays as typed and the focus in the edit, so the user can mend it.
        QuyApplication::showException(std::current_exception());
    }
} catch (...) {
    QuyShowCaught();
}
