/*
 * Walks the drawing operations in their order and joins consecutive texts with exactly the same y
 * position: "A" and "B" both at 20 give "A|B". Operations other than text are skipped.
 */
#include "tests/support/report_lines.h"

namespace vt::test {

QStringList ReportLines(const ReportDocument& document)
{
    QStringList lines;
    double lineY = -1;
    for (const ReportPage& page : document.pages)
        for (const ReportOp& op : page.ops)
            if (const auto* text = std::get_if<ReportTextOp>(&op)) {
                if (text->pos.y() == lineY && !lines.isEmpty())
                    lines.last() += u'|' + text->text;
                else
                    lines << text->text;
                lineY = text->pos.y();
            }
    return lines;
}

} // namespace vt::test
