#include "framework/controls/quy_groupbox.h"

#include "base/ui/qt_edge.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPalette>

TQuy_Groupbox::TQuy_Groupbox(QWidget* parent) : QGroupBox(parent), checkBox_(new QCheckBox(this))
{
    checkBox_->setObjectName(QStringLiteral("checkBox"));
    checkBox_->move(8, 0);
    checkBox_->setChecked(true);
    connect(checkBox_, &QCheckBox::clicked, this, QuyGuard([this](bool checked) {
                SetAllEnabled(checked);
                if (OnAfterClick)
                    OnAfterClick(this);
            }));
}

void TQuy_Groupbox::SetAllEnabled(bool on)
{
    allEnabled_ = on;
    checkBox_->setChecked(on);
    enableChildren(this, on);
}

QString TQuy_Groupbox::Caption() const
{
    return checkBox_->text();
}

void TQuy_Groupbox::SetCaption(const QString& text)
{
    checkBox_->setText(text);
    checkBox_->resize(QFontMetrics(font()).horizontalAdvance(text) + 22,
                      checkBox_->sizeHint().height());
}

void TQuy_Groupbox::SetEnabled(bool on)
{
    setEnabled(on);
    if (on) {
        enableChildren(this, checkBox_->isChecked());
    } else {
        checkBox_->setChecked(false);
        allEnabled_ = false;
        enableChildren(this, false);
    }
    checkBox_->setEnabled(on);
}

// Plain group boxes inside are followed down and get a grey caption; nested check group boxes
// and other containers are only switched themselves.
void TQuy_Groupbox::enableChildren(QWidget* container, bool on) const
{
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child == checkBox_)
            continue;
        child->setEnabled(on);
        auto* group = qobject_cast<QGroupBox*>(child);
        if (!group || qobject_cast<TQuy_Groupbox*>(child))
            continue;
        const QPalette standard = QApplication::palette(group);
        QPalette palette = group->palette();
        palette.setColor(QPalette::WindowText,
                         on ? standard.color(QPalette::Active, QPalette::WindowText)
                            : standard.color(QPalette::Disabled, QPalette::Text));
        group->setPalette(palette);
        enableChildren(group, on);
    }
}
