#pragma once

#include "framework/report/report_canvas.h"

#include <QStringList>

namespace vt::test {

// The texts of the printed pages line by line, "|" between the cells of a line.
QStringList ReportLines(const ReportDocument& document);

} // namespace vt::test
