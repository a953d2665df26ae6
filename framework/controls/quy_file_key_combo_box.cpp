#include "framework/controls/quy_file_key_combo_box.h"

#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "framework/controls/picker_layout.h"

#include <QPushButton>

TQuyFileKeyComboBox::TQuyFileKeyComboBox(QWidget* parent)
    : QWidget(parent), combo_(new TQuyKeyComboBox(this)),
      button_(new QPushButton(QStringLiteral("..."), this))
{
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Datei wählen"));
    connect(button_, &QPushButton::clicked, this, QuyGuard(this, &TQuyFileKeyComboBox::ChooseFile));
    QuyArrangePickerControls(this, combo_, button_);
}

void TQuyFileKeyComboBox::SetFileName(const QString& fileName)
{
    if (!combo_->HasKey(fileName))
        AddKey(fileName, fileName);
    combo_->SetKey(fileName);
}

void TQuyFileKeyComboBox::ChooseFile()
{
    QString fileName = combo_->Key();
    if (!QuyOpenFileDialog(dlgCaption_, fileName, dlgJoker_))
        return;
    AddKey(fileName, fileName);
    combo_->SelectKey(fileName);
}

void TQuyFileKeyComboBox::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    QuyArrangePickerControls(this, combo_, button_);
} catch (...) {
    QuyShowCaught();
}
