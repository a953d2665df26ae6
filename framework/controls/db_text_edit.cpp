#include "framework/controls/db_text_edit.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"

#include <QScopedValueRollback>

TDBEdit::TDBEdit(QWidget* parent)
    : QLineEdit(parent), link_(
                             this, [this] { ReadField(); }, [this] { ReadField(); })
{
    connect(this, &QLineEdit::textEdited, this, QuyGuard([this](const QString& text) {
                const QScopedValueRollback<bool> writing(writing_, true);
                link_.Write(text);
            }));
    ReadField();
}

void TDBEdit::ReadField()
{
    if (writing_)
        return; // the user's own typing coming back
    const fb::Field* field = link_.Active() ? Field() : nullptr;
    setEnabled(link_.WritableField() != nullptr);
    setMaxLength(field && field->size() > 0 ? field->size() : 32767);
    const QString value = field ? field->asString() : QString();
    // Rewriting the same text would move the cursor while the user types.
    if (value != text())
        setText(value);
}
