/*
 * Paints a row of footer texts whose cells take their position and width from the header at paint
 * time. No geometry is stored: signals from the header, the scroll bar and the model merely
 * request a repaint, and paintEvent then asks cellRect and cellText for each column. Header and
 * model are held as guarded pointers, so the row paints only its background once either is gone.
 */
#include "framework/browsers/footer_row.h"

#include "base/ui/qt_edge.h"
#include "framework/models/footer_model.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>

QuyFooterRow::QuyFooterRow(QHeaderView* header, FooterModel* model, QWidget* parent)
    : QWidget(parent), header_(header), model_(model)
{
    setObjectName(QStringLiteral("FooterRow"));
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    // Horizontal scrolling shifts the sections without any of the header signals above, so the
    // scroll bar is watched as well.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(header->parentWidget()))
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model, &QAbstractItemModel::dataChanged, this, repaint);
    connect(model, &QAbstractItemModel::modelReset, this, repaint);
}

QRect QuyFooterRow::cellRect(int column) const
{
    if (!header_ || header_->isSectionHidden(column) || column >= header_->count())
        return {};
    // The header sits inside the view's frame; the footer spans the grid's width.
    const int offset = header_->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    return QRect(offset + header_->sectionViewportPosition(column), 0, header_->sectionSize(column),
                 height());
}

QString QuyFooterRow::cellText(int column) const
{
    return model_ ? model_->text(column) : QString();
}

QSize QuyFooterRow::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

// Exceptions must not escape into Qt's event handling, so they are caught and shown here.
void QuyFooterRow::paintEvent(QPaintEvent*)
try {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!header_ || !model_)
        return;
    for (int column = 0; column < header_->count(); ++column) {
        const QRect cell = cellRect(column);
        if (cell.isEmpty() || !cell.intersects(rect()))
            continue;
        painter.setPen(palette().mid().color());
        // A one pixel pen draws the right and bottom edges just outside the rectangle; taking one
        // off keeps the frame inside the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const QString text = cellText(column);
        if (text.isEmpty())
            continue;
        painter.setPen(palette().windowText().color());
        painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, text);
    }
} catch (...) {
    QuyShowCaught();
}
