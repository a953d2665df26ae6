/*
 * Runs a folder prompt on one shared form: Execute sets caption, button text and directory anew on
 * every call, so nothing from an earlier call shows through.
 */
#include "framework/forms/am_verzeichnis_eingabe.h"

#include "base/folder_utils.h"
#include "base/instances.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/zym_button_edit.h"

#include <QPointer>
#include <QPushButton>

Tam_VerzeichnisEingabe::Tam_VerzeichnisEingabe(QWidget* owner) : Td_FormF2(owner)
{
    setObjectName(QStringLiteral("am_VerzeichnisEingabe"));
    setWindowTitle(QStringLiteral("Verzeichnis wählen"));
    bb_OK->setText(QStringLiteral("Öffnen"));
    ed_Dir = new TZymDirectoryEdit(ClientArea());
    ed_Dir->setObjectName(QStringLiteral("ed_Dir"));
    ed_Dir->setGeometry(8, 12, 300, ed_Dir->sizeHint().height());
    resize(420, 80);
}

bool Tam_VerzeichnisEingabe::Execute(const QString& caption, QString& folder,
                                     const QString& okCaption)
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Verzeichnis wählen") : caption);
    bb_OK->setText(okCaption);
    ed_Dir->SetDirectory(folder);
    // The folder is tested after OK alone, as || stops at the first true operand.
    if (ShowModal() != ModalResult::OK || !QuyDirExists(ed_Dir->Directory()))
        return false;
    folder = ed_Dir->Directory();
    return true;
}

// The left offset counts twice: at width 420 and x 8 the edit becomes 420 - 16 = 404 wide.
void Tam_VerzeichnisEingabe::resizeEvent(QResizeEvent* event)
try {
    Td_FormF2::resizeEvent(event);
    // Equal margins left and right.
    ed_Dir->resize(width() - 2 * ed_Dir->x(), ed_Dir->height());
} catch (...) {
    QuyShowCaught();
}

Tam_VerzeichnisEingabe* am_VerzeichnisEingabe()
{
    // The QPointer turns null by itself when the form is deleted, so the static does not dangle.
    static QPointer<Tam_VerzeichnisEingabe> instance;
    return QuyModuleInstance(instance, [] {
        auto* form = new Tam_VerzeichnisEingabe;
        form->EnsureCreated();
        return form;
    });
}
