#pragma once

#include "framework/report/report_document.h"

#include <QStringList>

// A recording as text, one line per page start and per operation, positions in mm to 0.1:
//   1 page 210.0x297.0
//   1 text 20.0 13.0 Arial 10 bold color=0 rot=0 "Fett"
//   1 line 20.0 30.0 190.0 30.0 pen=0,solid,0.0
//   1 rect 20.0 30.0 190.0 40.0 pen=0,solid,0.0 brush=12632256,solid
// so tests compare whole pages as text.
QStringList QuyReportDump(const ReportDocument& document);
// The lines of one page (numbered from 1) without its page line.
QStringList QuyReportPageDump(const ReportDocument& document, int pageNumber);
