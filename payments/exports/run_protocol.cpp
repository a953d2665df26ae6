/*
 * Thin helpers over the report canvas for the protocols of export runs. The canvas holds all the
 * state: each stop is placed from the stops already on it, so stops must be added from left to
 * right.
 */
#include "payments/exports/run_protocol.h"

#include "base/text/number_format.h"
#include "framework/report/report_routines.h"

void RunProtocolStop(ReportCanvas* report, TabAlign align, double width, double margin, int shade)
{
    ReportTab tab;
    // With the left edge at 10 and widths 20 and 30, the stops lie at 10, 30 and 60; the margin
    // does not move them.
    tab.position = report->tabs().isEmpty()
                       ? report->sectionLeft()
                       : report->tabs().last().position + report->tabs().last().width;
    tab.align = align;
    tab.width = width;
    tab.margin = margin;
    tab.shade = shade;
    report->addTab(tab);
}

double RunProtocolRest(const ReportCanvas* report, double n)
{
    return QuyRPPrintWidth(report) - n;
}

void RunProtocolTitle(ReportCanvas* report, const QString& left, const QString& middle,
                      Currency summe)
{
    QuyRPPrintThreeColumns(
        report, left + u'\t' + middle + u'\t' + QuyFormatN(summe) + QStringLiteral(" EUR"), false,
        0);
}

void RunProtocolLine(ReportCanvas* report, const QString& row)
{
    report->print(row);
    report->newLine();
}

bool RunProtocolPageTest(ReportCanvas* report)
{
    if (report->linesLeft() >= 2)
        return false;
    report->newPage();
    return true;
}
