/*
 * Adds the choice of a connection file to the settings window. The name in edIBConf decides,
 * through ConnectionFileName, which file is read and which one the inherited save button writes.
 * Loading goes through the inherited ListeLesen and StatusSetzen, so the remaining fields behave
 * as in the base window.
 */
#include "confeditor/am_main.h"

#include "base/program_folders.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "confeditor/edit_buttons.h"
#include "database/ib_config_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolButton>

namespace confeditor {

Tam_Main::Tam_Main(QWidget* owner) : TfmMain(owner)
{
    setWindowTitle(QStringLiteral("Vaxo-IBConf-Editor"));
    edIBConf = new QLineEdit;
    edIBConf->setObjectName(QStringLiteral("edIBConf"));
    auto* btnIBConfDatei =
        EditButton(QStringLiteral("btnIBConfDatei"), QStringLiteral("Dateiauswahl"),
                   QStringLiteral("Dateiauswahl"));
    auto* btnIBConfHistory = EditButton(QStringLiteral("btnIBConfHistory"),
                                        QStringLiteral("History"), QStringLiteral("History"));
    // Row 0 places the file choice above the server group that the base class has put in first.
    Fields()->insertRow(0, QStringLiteral("IBConfdatei"),
                        EditWithButtons(edIBConf, {btnIBConfDatei, btnIBConfHistory}));
    connect(btnIBConfDatei, &QToolButton::clicked, this,
            QuyGuard(this, &Tam_Main::ibConfAuswaehlen));
    connect(btnIBConfHistory, &QToolButton::clicked, this,
            QuyGuard([this] { edIBConf->setText(QFileInfo(IbConfDatei(Defaults())).fileName()); }));
}

void Tam_Main::ZymFormCreate()
{
    // The base class must run first: it loads the defaults from which the name of the connection
    // file is taken.
    TfmMain::ZymFormCreate();
    edIBConf->setText(QFileInfo(IbConfDatei(Defaults())).fileName());
}

QString Tam_Main::ConnectionFileName() const
{
    return FindFileIgnoringCase(QDir(ProgramFolder()).filePath(edIBConf->text()));
}

void Tam_Main::IbConfLaden()
{
    ListeLesen(ReadIBConfLines(ConnectionFileName()));
    StatusSetzen();
}

void Tam_Main::ibConfAuswaehlen()
{
    QString fileName = ConnectionFileName();
    if (!QuyOpenFileDialog(QStringLiteral("IBConf-Datei auswählen"), fileName,
                           QStringLiteral("*.IBConf")))
        return;
    // The edit must be set before IbConfLaden, which finds its file through this text. A cancelled
    // dialog leaves both the edit and the window's values as they were.
    edIBConf->setText(QFileInfo(fileName).fileName());
    IbConfLaden();
}

void Tam_Main::DatenbankAuswaehlen()
{
    DatenbankDateiWaehlen(QStringLiteral("Datenbank-Datei auswählen"), QStringLiteral("*.fdb"));
}

} // namespace confeditor
