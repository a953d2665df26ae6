/*
 * Turns a recorded report into lines of text. Each page gives a size line followed by one line per
 * drawing operation in recorded order, and every line starts with the page number. std::visit
 * picks the OpDump overload for an operation, and small helpers format its positions, font, pen
 * and brush. Nothing is kept between calls, so equal recordings give equal lines.
 */
#include "framework/report/report_dump.h"

namespace {

// Rounds to one decimal with a dot in every locale, so 12.34 becomes "12.3" and differences below
// the printed digit can vanish from a comparison.
QString mm(double value)
{
    return QString::number(value, 'f', 1);
}

QString point(const QPointF& p)
{
    return mm(p.x()) + QLatin1Char(' ') + mm(p.y());
}

QString penStyleName(ReportPenStyle style)
{
    // Indexed by the enum's number, so the order must follow ReportPenStyle and a new style needs
    // its name here; the mode and brush tables below work the same way.
    static const char* const names[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "clear"};
    return QLatin1String(names[int(style)]);
}

QString pen(const ReportPen& p)
{
    // Copy adds nothing: a black solid pen gives "pen=0,solid,0.0", with Xor
    // "pen=0,solid,0.0,xor".
    static const char* const modes[] = {"", ",xor", ",notxor", ",merge", ",mask"};
    return QStringLiteral("pen=%1,%2,%3%4")
        .arg(p.color)
        .arg(penStyleName(p.style), mm(p.width), QLatin1String(modes[int(p.mode)]));
}

QString brush(const ReportBrush& b)
{
    static const char* const styles[] = {"solid", "clear", "cross"};
    return QStringLiteral("brush=%1,%2").arg(b.color).arg(QLatin1String(styles[int(b.style)]));
}

QString font(const ReportFont& f)
{
    QString text = f.name + QLatin1Char(' ') + QString::number(f.size);
    const std::pair<bool, const char*> styles[] = {{f.bold, " bold"},
                                                   {f.italic, " italic"},
                                                   {f.underline, " underline"},
                                                   {f.superscript, " sup"},
                                                   {f.subscript, " sub"}};
    // Only styles that are on are written, in this fixed order, so a plain font shows just name,
    // size, colour and rotation.
    for (const auto& [on, name] : styles)
        if (on)
            text += QLatin1String(name);
    return text + QStringLiteral(" color=%1 rot=%2").arg(f.color).arg(f.rotation);
}

// Needs one overload for each alternative of ReportOp; std::visit does not compile without it.
struct OpDump
{
    QString operator()(const ReportTextOp& op) const
    {
        return QStringLiteral("text ") + point(op.pos) + QLatin1Char(' ') + font(op.font) +
               QStringLiteral(" \"") + op.text + QLatin1Char('"');
    }
    QString operator()(const ReportLineOp& op) const
    {
        return QStringLiteral("line ") + point(op.from) + QLatin1Char(' ') + point(op.to) +
               QLatin1Char(' ') + pen(op.pen);
    }
    QString operator()(const ReportRectOp& op) const
    {
        return QStringLiteral("rect ") + point(op.rect.topLeft()) + QLatin1Char(' ') +
               point(op.rect.bottomRight()) + QLatin1Char(' ') + pen(op.pen) + QLatin1Char(' ') +
               brush(op.brush);
    }
    QString operator()(const ReportPolygonOp& op) const
    {
        QString text = QStringLiteral("polygon");
        for (const QPointF& p : op.points)
            text += QLatin1Char(' ') + point(p);
        return text + QLatin1Char(' ') + pen(op.pen) + QLatin1Char(' ') + brush(op.brush);
    }
    QString operator()(const ReportImageOp& op) const
    {
        // Shows only the number of picture bytes, so two different pictures of equal size and
        // place dump alike.
        return QStringLiteral("image ") + point(op.rect.topLeft()) + QLatin1Char(' ') +
               point(op.rect.bottomRight()) + QStringLiteral(" bytes=%1").arg(op.data.size());
    }
};

} // namespace

QStringList QuyReportPageDump(const ReportDocument& document, int pageNumber)
{
    QStringList lines;
    // A page number outside 1 to the page count gives an empty list, the same as a page without
    // operations.
    if (pageNumber < 1 || pageNumber > document.pages.size())
        return lines;
    const QString prefix = QString::number(pageNumber) + QLatin1Char(' ');
    for (const ReportOp& op : document.pages[pageNumber - 1].ops)
        lines.append(prefix + std::visit(OpDump{}, op));
    return lines;
}

QStringList QuyReportDump(const ReportDocument& document)
{
    QStringList lines;
    for (int page = 1; page <= document.pages.size(); ++page) {
        const QSizeF size = document.pages[page - 1].size;
        lines.append(
            QStringLiteral("%1 page %2x%3").arg(page).arg(mm(size.width()), mm(size.height())));
        lines += QuyReportPageDump(document, page);
    }
    return lines;
}
