/*
 * Shows a directory dialog and hands back the confirmed folder with a closing slash, leaving the
 * caller's text unchanged on cancel.
 */
#include "printing/manage/folder_choice.h"

#include <QApplication>
#include <QFileDialog>

bool QuyChooseFolder(const QString& title, const QString& button, QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, folder);
    dialog.setObjectName(QStringLiteral("VerzeichnisEingabe"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, button);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = dialog.selectedFiles().constFirst();
    // The root folder "/" already ends with the slash and must not become "//".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return true;
}
