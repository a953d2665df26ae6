#pragma once

#include <QStringView>
#include <array>

// The first four dot-separated numbers of the engine's version text:
// "LI-V3.0.11.33637 Firebird 3.0" gives 3, 0, 11, 33637; all 0 when the text holds no such group.
// A number beyond the integer range counts as 0.
std::array<int, 4> ServerVersionNumbers(QStringView text);
