/*
 * Lets a host write the content of a report page and turns clicks on its links into actions. Each
 * build calls the host's callback, if there is one, at the header step. A click looks up the jump
 * entry and either opens a mail or passes type and index on.
 */
#include "framework/reportpages/rv_minimal.h"

#include "base/message_boxes.h"
#include "base/ui/ui_shell.h"

#include <QTextDocument>
#include <algorithm>

namespace {

constexpr int kMailType = 14;

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

Tam_rvMinimal::Tam_rvMinimal(QWidget* parent, std::function<void()> onInhalt, int width1,
                             int width2, int width3)
    : Tam_rvGrundlage(parent), onInhalt_(std::move(onInhalt))
{
    SetWidth1(width1);
    SetWidth2(width2);
    SetWidth3(width3);
    SetTextWidths(width1 + width2 + width3, width1 + width2 + width3);
}

void Tam_rvMinimal::BuildHeader()
{
    Tam_rvGrundlage::BuildHeader();
    if (onInhalt_)
        onInhalt_();
}

void Tam_rvMinimal::Jump(int id)
{
    QuyrvDispatchJump(*sl_Jump(), id, [this](int type, int index) { PostJump(type, index); });
}

void QuyrvDispatchJump(const TStringListBox& jumps, int id,
                       const std::function<void(int type, int index)>& postJump)
{
    if (id < 0 || id >= jumps.Count()) {
        QuyInfoBox(QStringLiteral("Für diesen Verweis ist kein Sprungziel eingetragen."));
        return;
    }
    const QStringList fields = jumps.GetString(id).split(QLatin1Char(';'));
    // In "3;42;5;text;" field 1 gives index 42 and field 2 type 5; a missing or non-numeric field
    // counts as 0.
    const int index = fields.value(1).toInt();
    const int type = fields.value(2).toInt() & 0xFF;
    // Type 14 ends here in each case: with an empty address or a control character in it, nothing
    // is opened or posted.
    if (type == kMailType) {
        const QString address = fields.value(3);
        if (!address.isEmpty() && !hasControlCharacter(address))
            QuyMailTo(address);
        return;
    }
    postJump(type, index);
}
