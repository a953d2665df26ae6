/*
 * Passes text both ways between a memo field and the editor: link_ calls ReadField on record and
 * state changes, and textChanged leads to link_.Write unless reading_ marks the change as
 * ReadField's own.
 */
#include "framework/controls/db_memo.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"

TQuyDBMemo::TQuyDBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(
                                  this, [this] { ReadField(); }, [this] { ReadField(); })
{
    connect(this, &QPlainTextEdit::textChanged, this, QuyGuard([this] {
                if (!reading_)
                    link_.Write(toPlainText());
            }));
    ReadField();
}

void TQuyDBMemo::ReadField()
{
    const fb::Field* field = link_.Active() ? Field() : nullptr;
    // Set before the early return below, because a state change can alter this while the text
    // stays equal.
    setReadOnly(link_.WritableField() == nullptr);
    const QString value = field ? field->asString() : QString();
    // Rewriting the same text would move the cursor while the user types.
    if (value == toPlainText())
        return;
    reading_ = true;
    setPlainText(value);
    reading_ = false;
}
