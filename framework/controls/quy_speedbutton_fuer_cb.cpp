/*
 * Provides a "..." button that passes itself to a stored handler on click, so that the handler can
 * read the bound values from it.
 */
#include "framework/controls/quy_speedbutton_fuer_cb.h"

#include "base/ui/qt_edge.h"
#include "framework/controls/quy_db_key_combo_box.h"

TQuySpeedbuttonFuerCB::TQuySpeedbuttonFuerCB(QWidget* parent) : QToolButton(parent)
{
    setText(QStringLiteral("..."));
    connect(this, &QToolButton::clicked, this, QuyGuard([this] {
                if (onClick_)
                    onClick_(this);
            }));
}

void TQuySpeedbuttonFuerCB::Bind(fb::Field* field, TQuyDBKeyComboBox* comboBox,
                                 TNotifyEvent onClick, int kind)
{
    field_ = field;
    comboBox_ = comboBox;
    onClick_ = std::move(onClick);
    kind_ = kind;
    // Text set for an earlier binding must not reach the new handler.
    text_.clear();
}
