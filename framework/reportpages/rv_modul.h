#pragma once

#include "framework/controls/quy_string_list.h"

#include <QString>
#include <functional>

// A part of a data-bound report page that the user may hide and move: its id and source name
// its stored row in VQ_RVMODULE, the position orders the parts, the build routine writes it.
class TQuyrvModul : public QuyListObject
{
public:
    int ModulID = 0;
    int Quelle = 0;
    int Position = 0;
    bool Sichtbar = true;
    QString Caption;
    std::function<void()> Build;
};
