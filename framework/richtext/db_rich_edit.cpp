/*
 * Keeps a text edit and a database field in step. The link's callback loads the field into the
 * edit, and each text change writes the document back; two flags keep one direction from setting
 * off the other.
 */
#include "framework/richtext/db_rich_edit.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"

#include <QKeyEvent>

TDBRichEdit::TDBRichEdit(QWidget* parent)
    : QTextEdit(parent), link_(
                             this, [this] { ReadField(); }, [] {})
{
    connect(this, &QTextEdit::textChanged, this, QuyGuard([this] { WriteField(); }));
}

void TDBRichEdit::ReadField()
{
    if (writing_)
        return; // the user's own change coming back
    const fb::Field* field = link_.Field();
    const QString text = field && link_.Active() ? field->asString() : QString();
    reading_ = true;
    if (Qt::mightBeRichText(text))
        setHtml(text);
    else
        setPlainText(text);
    // Freshly loaded text counts as unmodified.
    document()->setModified(false);
    reading_ = false;
}

void TDBRichEdit::keyPressEvent(QKeyEvent* event)
try {
    // Typing starts the edit; a format change on a browsing record does not.
    fb::AbstractDataSet* dataSet = link_.DataSource();
    // Keys without text, such as the arrows, start no edit. The edit state must come before the
    // base handler, or WriteField would ignore the change it causes.
    if (!event->text().isEmpty() && link_.WritableField() && !dataSet->editing())
        dataSet->edit();
    QTextEdit::keyPressEvent(event);
} catch (...) {
    QuyShowCaught();
}

void TDBRichEdit::WriteField()
{
    if (reading_ || !link_.WritableField() || !link_.DataSource()->editing())
        return;
    writing_ = true;
    // toHtml() returns markup even for an empty document, so that case is stored as an empty
    // string.
    link_.Write(document()->isEmpty() ? QString() : toHtml());
    writing_ = false;
}
