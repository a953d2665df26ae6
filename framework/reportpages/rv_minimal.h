#pragma once

#include "framework/reportpages/rv_grundlage.h"

#include <functional>

// A report page whose content comes from its host: OnInhalt writes it on every build. A link
// click opens the mail program for type 14 (the link text is the address) and posts the jump
// message for every other type. A link id beyond the jump list shows
// "Für diesen Verweis ist kein Sprungziel eingetragen.".
class Tam_rvMinimal : public Tam_rvGrundlage
{
    Q_OBJECT

public:
    // The widths go to Width1 to Width3; the page is exactly as wide as their sum.
    Tam_rvMinimal(QWidget* parent, std::function<void()> onInhalt, int width1, int width2,
                  int width3);

    void BuildHeader() override;
    void Jump(int id) override;

private:
    std::function<void()> onInhalt_;
};

// The dispatch of a clicked link of a report page: the jump-list entry of the id decides.
// Shared by the pages whose links post the jump message.
void QuyrvDispatchJump(const TStringListBox& jumps, int id,
                       const std::function<void(int type, int index)>& postJump);
