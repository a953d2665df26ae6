#pragma once

#include <QPointer>
#include <QWidget>

class FooterModel;
class QHeaderView;

// The footer row under a grid: one cell per column of the footer model, painted exactly under
// the header's section of that column, so it follows resizing, moving, hiding and horizontal
// scrolling of the columns.
class QuyFooterRow : public QWidget
{
    Q_OBJECT

public:
    QuyFooterRow(QHeaderView* header, FooterModel* model, QWidget* parent = nullptr);

    // The cell of a column in this widget's coordinates; empty for a hidden column.
    QRect cellRect(int column) const;
    QString cellText(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QHeaderView> header_;
    QPointer<FooterModel> model_;
};
