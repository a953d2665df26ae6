/*
 * Checks two combo boxes with a browse button: one takes a file from the dialog into its key list
 * and signals the change once, the other returns its folder with a slash at the end. The click
 * blocks while the dialog is open, so the answer is queued beforehand.
 */
#include "framework/controls/quy_directory_key_combo_box.h"
#include "framework/controls/quy_file_key_combo_box.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Accepts the next file dialog with the given name.
void acceptNextDialog(const QString& name)
{
    // The name is captured by value because the step runs after this function has returned.
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(name);
        // QFileDialog::accept is protected, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

TEST(FileKeyComboBox, ChosenFileIsAddedSelectedAndAnnounced)
{
    TempDir dir;
    QFile file(dir.file("vorlage.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    TQuyFileKeyComboBox box;
    EXPECT_EQ(box.Button()->text(), "...");
    EXPECT_EQ(box.Button()->toolTip(), "Datei wählen");
    int changes = 0;
    QObject::connect(box.ComboBox(), &TQuyKeyComboBox::changed, [&] { ++changes; });
    acceptNextDialog(file.fileName());
    box.Button()->click();
    EXPECT_EQ(box.FileName(), file.fileName());
    EXPECT_EQ(box.KeyList(), QStringList{file.fileName()});
    EXPECT_EQ(changes, 1);

    // A name not yet in the list is added as a second key and selected.
    box.SetFileName("/tmp/andere.txt");
    EXPECT_EQ(box.FileName(), "/tmp/andere.txt");
    EXPECT_EQ(box.KeyList().size(), 2);
}

TEST(DirectoryKeyComboBox, FolderEndsWithASlash)
{
    TQuyDirectoryKeyComboBox box;
    EXPECT_EQ(box.Button()->toolTip(), "Verzeichnis wählen");
    EXPECT_EQ(box.Directory(), "");
    // The key itself has no slash; Directory() adds it, but leaves an empty choice empty.
    box.AddKey("/srv/daten", "/srv/daten");
    box.SetDirectory("/srv/daten");
    EXPECT_EQ(box.Directory(), "/srv/daten/");
}
