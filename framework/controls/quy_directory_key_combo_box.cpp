/*
 * Joins a key combo box and a folder button in one widget; the button opens the folder dialog, and
 * a confirmed folder is added to the list and selected.
 */
#include "framework/controls/quy_directory_key_combo_box.h"

#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "framework/controls/picker_layout.h"

#include <QPushButton>

TQuyDirectoryKeyComboBox::TQuyDirectoryKeyComboBox(QWidget* parent)
    : QWidget(parent), combo_(new TQuyKeyComboBox(this)),
      button_(new QPushButton(QStringLiteral("..."), this))
{
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Verzeichnis wählen"));
    connect(button_, &QPushButton::clicked, this,
            QuyGuard(this, &TQuyDirectoryKeyComboBox::ChooseDirectory));
    QuyArrangePickerControls(this, combo_, button_);
}

QString TQuyDirectoryKeyComboBox::Directory() const
{
    QString folder = combo_->Key();
    // An empty key stays empty, since a slash alone would mean the root directory.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void TQuyDirectoryKeyComboBox::ChooseDirectory()
{
    QString folder = combo_->Key();
    if (!QuySelectFolder(folder))
        return;
    // The folder is its own key and text. AddKey() is virtual, so an override also sees picked
    // folders, and it must run before SelectKey().
    AddKey(folder, folder);
    combo_->SelectKey(folder);
}

void TQuyDirectoryKeyComboBox::resizeEvent(QResizeEvent* event)
try {
    QWidget::resizeEvent(event);
    QuyArrangePickerControls(this, combo_, button_);
} catch (...) {
    QuyShowCaught();
}
