/*
 * Manages a set of radio buttons whose ids in the button group equal their item indexes. Choosing,
 * reading and arranging all go through these ids, so SetItems renews buttons and item list
 * together before it calls arrange.
 */
#include "framework/controls/radio_group.h"

#include "base/ui/qt_edge.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this))
{
    // idClicked comes from user clicks, not from setChecked, so SetItemIndex does not trigger
    // OnClick.
    connect(buttons_, &QButtonGroup::idClicked, this, QuyGuard([this] {
                if (OnClick)
                    OnClick(this);
            }));
}

void TRadioGroup::SetItems(const QStringList& items)
{
    const auto old = buttons_->buttons();
    for (QAbstractButton* button : old) {
        buttons_->removeButton(button);
        delete button;
    }
    items_ = items;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_.at(i), this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        buttons_->addButton(button, i);
    }
    arrange();
}

void TRadioGroup::SetColumns(int columns)
{
    // Keeps the divisor in arrange at 1 or more.
    columns_ = qMax(1, columns);
    arrange();
}

int TRadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for a moment.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

void TRadioGroup::arrange()
{
    // Rounds up: 5 items in 2 columns give 3 rows, and item 4 lands in row 1, column 1. Without
    // items rows is 0, but the loop that divides by it does not run.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (QAbstractButton* button : buttons_->buttons())
        layout_->removeWidget(button);
    for (int i = 0; i < items_.size(); ++i)
        layout_->addWidget(buttons_->button(i), i % rows, i / rows);
}
