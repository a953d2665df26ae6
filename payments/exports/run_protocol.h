#pragma once

#include "base/currency.h"
#include "framework/report/report_canvas.h"

#include <QString>

// What every protocol of an export run shares on the report canvas: column stops set one after
// the other from the section's left edge, widths taken from the printable width, the title line
// and the page test before a position.

// A column stop after the last one (the first at the section's left edge).
void RunProtocolStop(ReportCanvas* report, TabAlign align, double width, double margin = 5,
                     int shade = 0);
// The printable width less n millimetres ("W − n").
double RunProtocolRest(const ReportCanvas* report, double n);
// The title in three columns over the whole width: left part, middle part, the sum and " EUR".
void RunProtocolTitle(ReportCanvas* report, const QString& left, const QString& middle,
                      Currency summe);
// Prints the tab-separated row and ends its line.
void RunProtocolLine(ReportCanvas* report, const QString& row);
// Starts a new page when fewer than two lines are left; true when it did.
bool RunProtocolPageTest(ReportCanvas* report);
