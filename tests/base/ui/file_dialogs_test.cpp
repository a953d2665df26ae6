/*
 * Drives the program's modal open and save dialogs without a user and checks how Qt's own dialogs
 * are set up and worded. A modal call blocks until its dialog closes, so acceptNextDialog has to
 * be called first: its timer fires inside the dialog's event loop, notes the settings in a
 * DialogSeen and accepts the dialog. The test then compares the returned name and the noted
 * settings. The developer flag decides whether the save dialog asks before overwriting.
 */
#include "base/developer_flag.h"
#include "base/ui/ui_file_dialogs.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Accepts the next file dialog with the file name after noting how it was set up.
struct DialogSeen
{
    QStringList filters;
    QString suffix;
    bool confirmsOverwrite = false;
};

// The lambda keeps a reference to seen, so seen must live until the modal call has returned.
void acceptNextDialog(const QString& fileName, DialogSeen& seen)
{
    QTimer::singleShot(0, [fileName, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen.filters = dialog->nameFilters();
        seen.suffix = dialog->defaultSuffix();
        // The Qt option is a negative one, hence the inversion.
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(fileName);
        // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

TEST(FileDialogs, ExtensionBecomesMask)
{
    EXPECT_EQ(QuyExtToMask(QStringLiteral(".xls")), QStringLiteral("*.xls"));
    EXPECT_EQ(QuyExtToMask(QStringLiteral("*.csv")), QStringLiteral("*.csv"));
}

TEST(FileDialogs, OpenAndSaveTakeTheChosenName)
{
    vt::test::TempDir dir;
    const QString existing = dir.file(QStringLiteral("umsatz.csv"));
    // The temporary QFile creates an empty file and closes it at once, which gives the open dialog
    // an existing file to choose.
    QFile(existing).open(QIODevice::WriteOnly);

    DialogSeen seen;
    QString name = dir.file(QStringLiteral("vorschlag.csv"));
    acceptNextDialog(existing, seen);
    ASSERT_TRUE(QuyOpenFileDialog2(QStringLiteral("Import"), name, QStringLiteral(".csv"),
                                   QStringLiteral(".txt")));
    EXPECT_EQ(name, existing);
    EXPECT_EQ(seen.filters, (QStringList{"*.csv (*.csv)", "*.txt (*.txt)", "* (*)"}));
    EXPECT_EQ(seen.suffix, QStringLiteral("csv"));

    QuySetMeinComputer(false);
    name = dir.file(QStringLiteral("export"));
    acceptNextDialog(dir.file(QStringLiteral("liste")), seen);
    ASSERT_TRUE(
        QuySaveFileDialog(QStringLiteral("Speichern als XLS-Datei"), name, QStringLiteral(".xls")));
    // The chosen name "liste" has no extension; the save function returns it with ".xls" added.
    EXPECT_EQ(name, dir.file(QStringLiteral("liste.xls")));
    EXPECT_TRUE(seen.confirmsOverwrite);

    QuySetMeinComputer(true);
    acceptNextDialog(dir.file(QStringLiteral("liste.xls")), seen);
    QuySaveFileDialog(QStringLiteral("Speichern"), name, QStringLiteral(".xls"));
    EXPECT_FALSE(seen.confirmsOverwrite);
    // Sets the developer flag anew, so that the value forced above does not reach later tests.
    QuyInitSystem();
}

TEST(FileDialogs, QtsOwnDialogsSpeakGerman)
{
    QFileDialog dialog;
    // Only Qt's own widget dialog has push buttons that findChildren can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList buttons;
    for (auto* button : dialog.findChildren<QPushButton*>())
        buttons << button->text().remove(u'&');
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen"))) << buttons.join(u'|').toStdString();
    EXPECT_EQ(QFileDialog::tr("Save As"), QStringLiteral("Speichern unter"));

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QStringList answers;
    for (QAbstractButton* button : box.buttons())
        answers << button->text().remove(u'&');
    // Sorting makes the comparison independent of the order in which the box returns its buttons.
    answers.sort();
    EXPECT_EQ(answers, QStringList({"Abbrechen", "Ja", "Nein"}));

    // Qt's number fields write the German decimal comma.
    QDoubleSpinBox amount;
    amount.setDecimals(2);
    amount.setMaximum(1000);
    amount.setValue(50);
    EXPECT_EQ(amount.text(), QStringLiteral("50,00"));
}
